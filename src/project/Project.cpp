#include "project/Project.h"

#include "components/TApplication.h"
#include "components/TListBox.h"
#include "system/Ansi.h"

TProject::~TProject() = default;

namespace {
// The first page whose flag is clear, or 7 when every page is done.
int FirstPageNotDone(const std::array<bool, 7>& done) {
    for (int p = 1; p <= 7; ++p)
        if (!done[static_cast<size_t>(p - 1)])
            return p;
    return 7;
}
}  // namespace

int TProject::SetPageDone(int page) {
    PageDone[static_cast<size_t>(page - 1)] = true;
    return FirstPageNotDone(PageDone);
}

int TProject::ClearPageDone(int page) {
    PageDone[static_cast<size_t>(page - 1)] = false;
    return FirstPageNotDone(PageDone);
}

void TProject::AddRequirement(_Requirement requirement) {
    int slot = -1;
    for (int i = 0; i < RequirementSlots; ++i) {
        if (Requirements[static_cast<size_t>(i)].Product.empty()) {
            slot = i;
            break;
        }
    }
    if (slot < 0)
        return;

    const std::string row = RequirementRowText(requirement);
    TStrings& rows = ListBox->Items();
    for (int i = 0; i < rows.Count(); ++i)
        if (AnsiSameText(rows.Strings(i), row))
            return;

    Requirements[static_cast<size_t>(slot)] = std::move(requirement);
    rows.Add(row);
    // Rows and slots go in step; a list that has fallen out of step is reported, not repaired.
    if (slot >= rows.Count() || rows.Strings(slot) != row)
        Application->MessageBox("Error: Indexed strings are not identical!", "Error", MB_OK);
    ShowRequirementInfo(slot);
}

void TProject::SetINIChange(int index, _INIChange change) {
    // The table has 500 slots and nothing beyond them.
    if (index < 0 || index >= INIChangeSlots)
        return;
    if (change.File.empty())
        return;
    INIChanges[static_cast<size_t>(index)] = std::move(change);
}
