#include "system/Profile.h"

#include "system/Ansi.h"

#include <algorithm>

namespace {

constexpr std::size_t npos = std::string::npos;

// Bytes up to 32 count as blanks, so tabs and the line end go too. The cast to unsigned keeps
// bytes from 0x80 up from comparing as negative and being trimmed.
std::string_view TrimView(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32)
        --e;
    return s.substr(b, e - b);
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";

struct LineInfo {
    enum Kind { Other, Header, Key } kind = Other;
    std::string_view name;
    std::string_view value;
    std::string_view raw;  // the value with its quotes
};

// What one line of the file is (its Windows-1252 text); the line may still carry its line end.
LineInfo Classify(std::string_view line) {
    std::string_view s = TrimView(line);
    LineInfo info;
    if (s.empty() || s[0] == ';')
        return info;
    if (s[0] == '[') {
        // The last "]" closes the name, so that a name holding "]" reads back as it was written.
        std::size_t close = s.rfind(']');
        if (close == 0 || close == npos)
            return info;
        info.kind = LineInfo::Header;
        info.name = TrimView(s.substr(1, close - 1));
        return info;
    }
    std::size_t eq = s.find('=');
    if (eq == npos)
        return info;
    info.name = TrimView(s.substr(0, eq));
    if (info.name.empty())
        return info;
    info.kind = LineInfo::Key;
    std::string_view v = TrimView(s.substr(eq + 1));
    info.raw = v;
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
        v = v.substr(1, v.size() - 2);
    info.value = v;
    return info;
}

bool HoldsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != npos;
}

// The index key of a name. A name of a UTF-16 file holding a character that Windows-1252 cannot
// spell gets a key that no asked name gives (those are trimmed, so they never begin with NUL).
std::string NameKey(std::string_view name, std::string_view line, const std::vector<std::size_t>& unmapped) {
    std::string key = AnsiUpperCase(name);
    const std::size_t at = static_cast<std::size_t>(name.data() - line.data());
    auto it = std::lower_bound(unmapped.begin(), unmapped.end(), at);
    if (it != unmapped.end() && *it < at + name.size())
        key.insert(key.begin(), '\0');
    return key;
}

}  // namespace

ProfileDocument::ProfileDocument(std::string_view bytes) {
    if (bytes.starts_with(kUtf16Mark)) {
        m_mark = kUtf16Mark;
        m_utf16 = true;
    } else if (bytes.starts_with(kUtf8Mark)) {
        m_mark = kUtf8Mark;
    }
    Split(bytes.substr(m_mark.size()));
    Index();
}

void ProfileDocument::Split(std::string_view text) {
    m_lines.clear();
    // A UTF-16 text is split by its code units; a last odd byte is no character and is dropped.
    const std::size_t unit = m_utf16 ? 2 : 1;
    const std::size_t size = text.size() - text.size() % unit;
    auto at = [&](std::size_t i) -> char { return m_utf16 && text[i + 1] != '\0' ? 'x' : text[i]; };
    std::size_t start = 0;
    for (std::size_t i = 0; i < size; i += unit) {
        if (at(i) == '\r' && i + unit < size && at(i + unit) == '\n')
            i += unit;
        if (at(i) == '\r' || at(i) == '\n') {
            m_lines.emplace_back(text.substr(start, i + unit - start));
            start = i + unit;
        }
    }
    if (start < size)
        m_lines.emplace_back(text.substr(start, size - start));
}

void ProfileDocument::Index() {
    m_sections.clear();
    m_sectionIndex.clear();
    std::size_t current = npos;
    bool firstBlock = false;
    std::string converted;
    std::vector<std::size_t> unmapped;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        std::string_view line = m_lines[i];
        if (m_utf16) {
            unmapped.clear();
            converted = Utf16LeToAnsi(line, &unmapped);
            line = converted;
        }
        LineInfo info = Classify(line);
        if (info.kind == LineInfo::Header) {
            if (current != npos)
                m_sections[current].blocks.back().second = i;
            auto [it, added] =
                m_sectionIndex.try_emplace(NameKey(info.name, line, unmapped), m_sections.size());
            if (added)
                m_sections.push_back(Section{std::string(info.name), {}, i, {}, {}});
            current = it->second;
            firstBlock = added;
            m_sections[current].blocks.emplace_back(i, m_lines.size());
        } else if (info.kind == LineInfo::Key && current != npos && firstBlock) {
            Section& s = m_sections[current];
            s.lastKeyLine = i;
            if (s.keyIndex.try_emplace(NameKey(info.name, line, unmapped), s.keys.size()).second)
                s.keys.push_back(Key{std::string(info.name), std::string(info.raw),
                                     info.value.size() != info.raw.size(), i});
        }
    }
}

std::string ProfileDocument::KeyIndexName(std::size_t line) const {
    std::string converted;
    std::vector<std::size_t> unmapped;
    std::string_view text = m_lines[line];
    if (m_utf16) {
        converted = Utf16LeToAnsi(text, &unmapped);
        text = converted;
    }
    const LineInfo info = Classify(text);
    return info.kind == LineInfo::Key ? NameKey(info.name, text, unmapped) : std::string();
}

void ProfileDocument::Reparse() {
    const std::string bytes = Bytes();
    Split(std::string_view(bytes).substr(m_mark.size()));
    Index();
}

std::string ProfileDocument::Bytes() const {
    std::size_t size = m_mark.size();
    for (const auto& l : m_lines)
        size += l.size();
    std::string r;
    r.reserve(size);
    r += m_mark;
    for (const auto& l : m_lines)
        r += l;
    return r;
}

const ProfileDocument::Section* ProfileDocument::FindSection(std::string_view section) const {
    auto it = m_sectionIndex.find(AnsiUpperCase(TrimView(section)));
    return it == m_sectionIndex.end() ? nullptr : &m_sections[it->second];
}

const ProfileDocument::Key* ProfileDocument::FindKey(const Section& s, std::string_view key) const {
    auto it = s.keyIndex.find(AnsiUpperCase(TrimView(key)));
    return it == s.keyIndex.end() ? nullptr : &s.keys[it->second];
}

std::optional<std::string_view> ProfileDocument::Value(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    const Key* k = s ? FindKey(*s, key) : nullptr;
    if (!k)
        return std::nullopt;
    return k->Value();
}

std::optional<std::string_view> ProfileDocument::RawValue(std::string_view section,
                                                          std::string_view key) const {
    const Section* s = FindSection(section);
    const Key* k = s ? FindKey(*s, key) : nullptr;
    if (!k)
        return std::nullopt;
    return std::string_view(k->raw);
}

bool ProfileDocument::HasSection(std::string_view section) const {
    return FindSection(section) != nullptr;
}

std::vector<std::string> ProfileDocument::SectionNames() const {
    std::vector<std::string> r;
    r.reserve(m_sections.size());
    for (const auto& s : m_sections)
        if (!s.name.empty())
            r.push_back(s.name);
    return r;
}

std::vector<std::string> ProfileDocument::KeyNames(std::string_view section) const {
    std::vector<std::string> r;
    if (const Section* s = FindSection(section)) {
        r.reserve(s->keys.size());
        for (const auto& k : s->keys)
            r.push_back(k.name);
    }
    return r;
}

std::vector<ProfileDocument::Entry> ProfileDocument::Entries(std::string_view section) const {
    std::vector<Entry> r;
    if (const Section* s = FindSection(section)) {
        r.reserve(s->keys.size());
        for (const auto& k : s->keys)
            r.push_back({k.name, k.Value(), k.raw});
    }
    return r;
}

std::string ProfileDocument::MakeLine(std::string_view text) const {
    std::string line(text);
    line += "\r\n";
    return m_utf16 ? AnsiToUtf16Le(line) : line;
}

void ProfileDocument::EndLine(std::string& l) const {
    const std::size_t unit = m_utf16 ? 2 : 1;
    const bool ended = l.size() >= unit && (l[l.size() - unit] == '\n' || l[l.size() - unit] == '\r') &&
                       (!m_utf16 || l.back() == '\0');
    if (!ended)
        l += MakeLine("");
}

void ProfileDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    std::string_view sectionName = TrimView(section), keyName = TrimView(key);
    std::string inserted;  // the Windows-1252 text of the lines put in
    if (const Section* s = FindSection(sectionName)) {
        if (const Key* k = FindKey(*s, keyName)) {
            // The key keeps its place and its spelling in the file.
            const std::string text = k->name + "=" + std::string(value);
            m_lines[k->line] = MakeLine(text);
            const LineInfo info = Classify(text);
            if (HoldsLineBreak(text) || info.kind != LineInfo::Key || info.name != k->name) {
                Reparse();
                return;
            }
            // Nothing but this key's value changed: no other line needs reading again.
            Key& changed = const_cast<Key&>(*k);
            changed.raw = info.raw;
            changed.quoted = info.value.size() != info.raw.size();
            return;
        }
        std::size_t after = s->lastKeyLine;
        EndLine(m_lines[after]);
        inserted = std::string(keyName) + "=" + std::string(value);
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(after + 1), MakeLine(inserted));
    } else {
        if (!m_lines.empty())
            EndLine(m_lines.back());
        const std::string header = "[" + std::string(sectionName) + "]";
        inserted = header + std::string(keyName) + "=" + std::string(value);
        m_lines.push_back(MakeLine(header));
        m_lines.push_back(MakeLine(std::string(keyName) + "=" + std::string(value)));
    }
    if (HoldsLineBreak(inserted))
        Reparse();
    else
        Index();
}

// Only the indexed line goes, so a repeat of the key further down in the first block becomes the
// one that reads.
bool ProfileDocument::DeleteKey(std::string_view section, std::string_view key) {
    const Section* s = FindSection(section);
    const Key* k = s ? FindKey(*s, key) : nullptr;
    if (!k)
        return false;
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(k->line));
    Index();
    return true;
}

bool ProfileDocument::EditKeys(std::string_view section, const std::vector<KeyEdit>& edits) {
    // The edit of each name: the last one given.
    std::unordered_map<std::string, std::size_t> byName;
    for (std::size_t e = 0; e < edits.size(); ++e)
        byName[AnsiUpperCase(TrimView(edits[e].key))] = e;
    auto last = [&](std::size_t e) { return byName[AnsiUpperCase(TrimView(edits[e].key))] == e; };
    std::vector<bool> placed(edits.size(), false);
    bool changed = false, lineBreak = false;
    auto newKeys = [&](std::vector<std::string>& out) {
        for (std::size_t e = 0; e < edits.size(); ++e) {
            if (placed[e] || !edits[e].value || !last(e))
                continue;
            const std::string text = std::string(TrimView(edits[e].key)) + "=" + *edits[e].value;
            lineBreak = lineBreak || HoldsLineBreak(text);
            out.push_back(MakeLine(text));
            changed = true;
        }
    };

    const Section* s = FindSection(section);
    if (!s) {
        std::vector<std::string> added;
        newKeys(added);
        if (added.empty())
            return false;
        if (!m_lines.empty())
            EndLine(m_lines.back());
        const std::string header = "[" + std::string(TrimView(section)) + "]";
        lineBreak = lineBreak || HoldsLineBreak(header);
        m_lines.push_back(MakeLine(header));
        for (auto& line : added)
            m_lines.push_back(std::move(line));
        lineBreak ? Reparse() : Index();
        return true;
    }

    // One pass over the lines: the first block's key lines are replaced or dropped, and the keys
    // that are new go after the block's last key line, as SetValue puts them.
    const auto [begin, end] = s->blocks.front();
    const std::size_t lastKey = s->lastKeyLine;
    std::vector<std::string> lines;
    lines.reserve(m_lines.size() + edits.size());
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        std::string name = i > begin && i < end ? KeyIndexName(i) : std::string();
        auto it = name.empty() ? byName.end() : byName.find(name);
        if (it == byName.end()) {
            lines.push_back(std::move(m_lines[i]));
        } else if (!edits[it->second].value) {
            changed = true;  // every line of a key that goes
        } else if (!placed[it->second]) {
            placed[it->second] = true;
            const std::string text = s->keys[s->keyIndex.at(name)].name + "=" + *edits[it->second].value;
            lineBreak = lineBreak || HoldsLineBreak(text);
            std::string line = MakeLine(text);
            changed = changed || line != m_lines[i];
            lines.push_back(std::move(line));
        } else {
            lines.push_back(std::move(m_lines[i]));  // a later copy, which does not read
        }
        if (i == lastKey) {
            std::vector<std::string> added;
            newKeys(added);
            if (!added.empty())
                EndLine(lines.back());
            for (auto& line : added)
                lines.push_back(std::move(line));
        }
    }
    m_lines = std::move(lines);
    if (changed)
        lineBreak ? Reparse() : Index();
    return changed;
}

bool ProfileDocument::EraseSection(std::string_view section) {
    const Section* s = FindSection(section);
    if (!s)
        return false;
    // The blocks stand in file order; the lines between them are moved once.
    std::vector<std::string> kept;
    kept.reserve(m_lines.size());
    std::size_t next = 0;
    for (const auto& [begin, end] : s->blocks) {
        for (std::size_t i = next; i < begin; ++i)
            kept.push_back(std::move(m_lines[i]));
        next = end;
    }
    for (std::size_t i = next; i < m_lines.size(); ++i)
        kept.push_back(std::move(m_lines[i]));
    m_lines = std::move(kept);
    Index();
    return true;
}

std::vector<std::string> FitNamesInBuffer(const std::vector<std::string>& names, std::size_t bufferSize) {
    std::vector<std::string> r;
    if (bufferSize < 2)
        return r;
    // The last byte is kept for the NUL that ends the list.
    std::size_t used = 0;
    for (const auto& name : names) {
        // Each name costs its size and one NUL. With a buffer of 8 and the names abc and defg, abc
        // uses 4 bytes and defg is cut to 8 - 2 - 4 = 2 characters, de.
        if (used + name.size() + 1 <= bufferSize - 1) {
            r.push_back(name);
            used += name.size() + 1;
            continue;
        }
        // The name that does not fit is cut so that it and two NULs fill the buffer.
        if (used + 2 < bufferSize)
            r.push_back(name.substr(0, bufferSize - 2 - used));
        // The list ends at the first name that does not fit, even when a later one would.
        break;
    }
    return r;
}
