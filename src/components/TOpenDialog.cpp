/*
 * Splits the filter text into pairs and hands the dialog to the desktop to show, giving false when
 * there is no Application.
 */
#include "components/TOpenDialog.h"

#include "components/TApplication.h"

TOpenDialog::TOpenDialog(TComponent* Owner) : TComponent(Owner) {}

TOpenDialog::~TOpenDialog() = default;

std::vector<std::pair<std::string, std::string>> TOpenDialog::FilterEntries() const {
    std::vector<std::string> parts;
    size_t start = 0;
    // After a trailing bar, start equals the size and substr still gives an empty last part; an
    // empty filter gives no parts.
    while (start <= m_filter.size() && !m_filter.empty()) {
        const size_t bar = m_filter.find('|', start);
        if (bar == std::string::npos) {
            parts.push_back(m_filter.substr(start));
            break;
        }
        parts.push_back(m_filter.substr(start, bar - start));
        start = bar + 1;
    }
    std::vector<std::pair<std::string, std::string>> entries;
    // The text A|*.a|B gives (A, *.a) and then B with empty patterns.
    for (size_t i = 0; i < parts.size(); i += 2)
        entries.emplace_back(parts[i], i + 1 < parts.size() ? parts[i + 1] : std::string());
    return entries;
}

bool TOpenDialog::Execute() {
    // Each showing starts without chosen files; FileName keeps what the caller set.
    m_files.Clear();
    return Application && Application->GetDesktop().ExecuteOpenDialog(*this);
}
