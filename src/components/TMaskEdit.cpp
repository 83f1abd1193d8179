#include "components/TMaskEdit.h"

#include <cctype>
#include <vector>

#include "components/Peer.h"

namespace {
// One position of an edit mask: a class of characters the person may put there, or a literal.
struct MaskPosition {
    char kind;     // '9', '0', '#', 'L', 'l', 'A', 'a', 'C', 'c', or 0 for a literal
    char literal;  // for literals
};

struct ParsedMask {
    std::vector<MaskPosition> positions;
    char blank = '_';
};

// "edit mask;save literals;blank": the last two fields are optional.
ParsedMask Parse(const std::string& mask) {
    ParsedMask parsed;
    std::string edit = mask;
    if (edit.size() >= 2 && edit[edit.size() - 2] == ';') {
        parsed.blank = edit.back();
        edit.resize(edit.size() - 2);
        if (edit.size() >= 2 && edit[edit.size() - 2] == ';')
            edit.resize(edit.size() - 2);
    }
    for (size_t i = 0; i < edit.size(); ++i) {
        const char c = edit[i];
        switch (c) {
            case '!':
            case '>':
            case '<':
                break;  // modifiers take no position
            case '\\':
                if (i + 1 < edit.size())
                    parsed.positions.push_back({0, edit[++i]});
                break;
            case '9':
            case '0':
            case '#':
            case 'L':
            case 'l':
            case 'A':
            case 'a':
            case 'C':
            case 'c':
                parsed.positions.push_back({c, 0});
                break;
            default:
                parsed.positions.push_back({0, c});
        }
    }
    return parsed;
}

bool Fits(char kind, char c) {
    const auto u = static_cast<unsigned char>(c);
    switch (kind) {
        case '9':
        case '0':
            return std::isdigit(u);
        case '#':
            return std::isdigit(u) || c == '+' || c == '-';
        case 'L':
        case 'l':
            return std::isalpha(u) || u >= 0xC0;
        case 'A':
        case 'a':
            return std::isalnum(u) || u >= 0xC0;
        default:
            return c != 0;
    }
}
}  // namespace

TMaskEdit::TMaskEdit(TComponent* Owner) : TEdit(Owner) {}

void TMaskEdit::SetEditMask(const std::string& mask) {
    if (mask == m_mask)
        return;
    m_mask = mask;
    if (!m_mask.empty())
        SetMaxLength(static_cast<int>(Parse(m_mask).positions.size()));
    Changed(TAspect::Style);
    // The text takes the new mask's form; a different text is a change like any other.
    SetText(Text());
}

std::string TMaskEdit::Normalize(const std::string& text) const {
    if (m_mask.empty())
        return text;
    const ParsedMask mask = Parse(m_mask);
    std::string result;
    result.reserve(mask.positions.size());
    for (size_t i = 0; i < mask.positions.size(); ++i) {
        const MaskPosition& p = mask.positions[i];
        if (p.kind == 0) {
            result += p.literal;
            continue;
        }
        const char c = i < text.size() ? text[i] : mask.blank;
        result += Fits(p.kind, c) ? c : mask.blank;
    }
    return result;
}

std::unique_ptr<TControlPeer> TMaskEdit::CreatePeer(PeerFactory& factory) {
    return factory.CreatePeer(*this);
}
