/*
 * Keeps an INI text as a list of raw lines and answers lookups from an index built over them. The
 * constructor splits the bytes into lines, and Index() classifies each line to fill the section
 * table, the key tables and the maps of upper-cased names. Lookups read only the index, while
 * edits change m_lines and then rebuild it. The index holds line numbers, so it is right only
 * until m_lines shifts.
 */
#include "system/Profile.h"

#include "system/Ansi.h"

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

// The views point into the classified line and last only as long as it does, so Index() copies
// them into strings.
struct LineInfo {
    enum Kind { Other, Header, Key } kind = Other;
    std::string_view name;
    std::string_view value;
};

// What one line of the file is; the line may still carry its line end.
LineInfo Classify(std::string_view line, bool first) {
    // Left in place, the mark would hide the "[" of a header on the first line.
    if (first && line.starts_with("\xEF\xBB\xBF"))
        line.remove_prefix(3);  // a UTF-8 byte-order mark
    std::string_view s = TrimView(line);
    LineInfo info;
    if (s.empty() || s[0] == ';')
        return info;
    if (s[0] == '[') {
        // The last "]" closes the name, so that a name holding "]" reads back as it was written.
        std::size_t close = s.rfind(']');
        // A header without "]" counts as Other, so Index() leaves the section before it open and
        // the keys below go there.
        if (close == 0 || close == npos)
            return info;
        info.kind = LineInfo::Header;
        info.name = TrimView(s.substr(1, close - 1));
        return info;
    }
    // The first "=" splits the line: a=b=c is the key a with the value b=c.
    std::size_t eq = s.find('=');
    if (eq == npos)
        return info;
    info.name = TrimView(s.substr(0, eq));
    if (info.name.empty())
        return info;
    info.kind = LineInfo::Key;
    std::string_view v = TrimView(s.substr(eq + 1));
    // One pair is removed at most, and a lone quote stays because two characters are needed.
    // Blanks inside the quotes are kept, since the trimming came before.
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
        v = v.substr(1, v.size() - 2);
    info.value = v;
    return info;
}

bool HasLineEnd(const std::string& line) {
    return !line.empty() && (line.back() == '\n' || line.back() == '\r');
}

}  // namespace

ProfileDocument::ProfileDocument(std::string_view bytes) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Steps onto the LF so that CR LF ends one line and not two.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            m_lines.emplace_back(bytes.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < bytes.size())
        m_lines.emplace_back(bytes.substr(start));
    Index();
}

// A repeated header only adds a block to the section first met, and firstBlock then shuts out the
// keys below it. With [A] x=1, [B], [a] x=2, section A has two blocks and x stays 1.
void ProfileDocument::Index() {
    m_sections.clear();
    m_sectionIndex.clear();
    std::size_t current = npos;
    bool firstBlock = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        LineInfo info = Classify(m_lines[i], i == 0);
        if (info.kind == LineInfo::Header) {
            // The open block ends at this header; the last one keeps the end it was given,
            // m_lines.size().
            if (current != npos)
                m_sections[current].blocks.back().second = i;
            auto [it, added] = m_sectionIndex.try_emplace(AnsiUpperCase(info.name), m_sections.size());
            if (added)
                m_sections.push_back(Section{std::string(info.name), {}, i, {}, {}});
            current = it->second;
            firstBlock = added;
            m_sections[current].blocks.emplace_back(i, m_lines.size());
        } else if (info.kind == LineInfo::Key && current != npos && firstBlock) {
            Section& s = m_sections[current];
            // Moved for repeated keys too, so that a new key lands below them.
            s.lastKeyLine = i;
            if (s.keyIndex.try_emplace(AnsiUpperCase(info.name), s.keys.size()).second)
                s.keys.push_back(Key{std::string(info.name), std::string(info.value), i});
        }
    }
}

std::string ProfileDocument::Bytes() const {
    std::size_t size = 0;
    for (const auto& l : m_lines)
        size += l.size();
    std::string r;
    r.reserve(size);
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

// The view points into the index and is good only until the document next changes.
std::optional<std::string_view> ProfileDocument::Value(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    const Key* k = s ? FindKey(*s, key) : nullptr;
    if (!k)
        return std::nullopt;
    return std::string_view(k->value);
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

// A line must have its end before another is put after it, or the two would run together.
void ProfileDocument::EndLine(std::size_t line) {
    if (!HasLineEnd(m_lines[line]))
        m_lines[line] += "\r\n";
}

void ProfileDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    std::string_view sectionName = TrimView(section), keyName = TrimView(key);
    if (const Section* s = FindSection(sectionName)) {
        if (const Key* k = FindKey(*s, keyName)) {
            // The key keeps its place and its spelling in the file.
            m_lines[k->line] = k->name + "=" + std::string(value) + "\r\n";
        } else {
            // This is the header when the section has no keys. Comments and blank lines that
            // follow the last key stay below the new one.
            std::size_t after = s->lastKeyLine;
            EndLine(after);
            m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(after + 1),
                           std::string(keyName) + "=" + std::string(value) + "\r\n");
        }
    } else {
        if (!m_lines.empty())
            EndLine(m_lines.size() - 1);
        m_lines.push_back("[" + std::string(sectionName) + "]\r\n");
        m_lines.push_back(std::string(keyName) + "=" + std::string(value) + "\r\n");
    }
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

bool ProfileDocument::EraseSection(std::string_view section) {
    const Section* s = FindSection(section);
    if (!s)
        return false;
    // Erasing from the last block back keeps the line numbers of the earlier blocks right.
    auto blocks = s->blocks;
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(it->first),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(it->second));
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
