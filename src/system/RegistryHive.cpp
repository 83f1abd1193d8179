/*
 * Reads a registry text in Wine's version 2 format and answers key and value lookups by path. The
 * constructor parses only the headers into a tree of nodes and notes for each header the range of
 * text that holds its value lines. Value() walks those ranges and decodes data on demand, so the
 * ranges must keep matching m_text. Names are compared upper-cased in UTF-16, while callers pass
 * and get Windows-1252 bytes. Load() shares parsed hives between callers through a cache under a
 * mutex.
 */
#include "system/RegistryHive.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "system/Ansi.h"
#include "system/FileStamp.h"

namespace {

constexpr std::string_view kFormatLine = "WINE REGISTRY Version 2";
// The C letters Wine writes for control characters, and their codes.
constexpr std::string_view kLetterEscapes = "abefnrtv";
// In the order of kLetterEscapes: the place found there picks the code here, so n at index 4 gives
// 10.
constexpr char16_t kLetterCodes[] = {7, 8, 27, 12, 10, 13, 9, 11};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Gives -1 for any other character, which ends the digit loops of the callers.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A code point above 0xFFFF becomes a surrogate pair: 0x1F600 leaves 0xF600 after the subtraction
// and gives 0xD83D and 0xDE00.
void AppendCodePoint(std::u16string& out, char32_t cp) {
    if (cp > 0xFFFF) {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        out += static_cast<char16_t>(cp);
    }
}

// One character of unescaped text at pos: UTF-8 when it is well formed, else a Windows-1252 byte.
void AppendRawChar(std::u16string& out, std::string_view s, std::size_t& pos) {
    unsigned char c = static_cast<unsigned char>(s[pos]);
    // The lead byte tells how many bytes follow. Stray continuation bytes, 0xC0 and 0xC1 get 0;
    // bytes from 0xF5 up would get 2 here and are set back below.
    int extra = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c <= 0xDF ? 1 : 0;
    if (c >= 0xF5)
        extra = 0;
    // The whole sequence must lie within the line.
    if (extra > 0 && pos + static_cast<std::size_t>(extra) < s.size()) {
        // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
        // three bytes to follow.
        char32_t cp = c & (0x3F >> extra);
        bool ok = true;
        for (int i = 1; i <= extra && ok; ++i) {
            unsigned char d = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(i)]);
            ok = (d & 0xC0) == 0x80;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and values past 0x10FFFF are not well-formed UTF-8. Such a
        // lead byte is taken alone as Windows-1252, and the bytes after it are tried afresh.
        bool shortest = extra == 1 || (extra == 2 && cp >= 0x800) || (extra == 3 && cp >= 0x10000);
        if (ok && shortest && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
            AppendCodePoint(out, cp);
            pos += static_cast<std::size_t>(extra) + 1;
            return;
        }
    }
    AppendCodePoint(out, AnsiToCodePoint(c));
    ++pos;
}

// A quoted text from pos (just after its opening delimiter) up to its closing delimiter, which
// pos passes. False when the line ends first.
bool ParseQuoted(std::string_view s, std::size_t& pos, char delim, std::u16string& out) {
    while (pos < s.size()) {
        char c = s[pos];
        // An escaped delimiter does not get here, because the code for the backslash consumes the
        // character after it.
        if (c == delim) {
            ++pos;
            return true;
        }
        if (c != '\\') {
            AppendRawChar(out, s, pos);
            continue;
        }
        if (++pos >= s.size())
            return false;
        char e = s[pos];
        if (std::size_t letter = kLetterEscapes.find(e); letter != std::string_view::npos) {
            out += kLetterCodes[letter];
            ++pos;
        } else if (e == 'x') {
            ++pos;
            unsigned unit = 0;
            int digits = 0;
            // Takes up to four hex digits and stops early at any other character, so \x41g gives
            // 0x41 and then g. Without digits the x stands for itself.
            for (int d; digits < 4 && pos < s.size() && (d = HexDigit(s[pos])) >= 0; ++digits, ++pos)
                unit = unit * 16 + static_cast<unsigned>(d);
            out += digits ? static_cast<char16_t>(unit) : u'x';
        } else if (e >= '0' && e <= '7') {
            unsigned unit = 0;
            // Takes up to three octal digits: \101 gives 65.
            for (int digits = 0; digits < 3 && pos < s.size() && s[pos] >= '0' && s[pos] <= '7'; ++digits)
                unit = unit * 8 + static_cast<unsigned>(s[pos++] - '0');
            out += static_cast<char16_t>(unit);
        } else {
            AppendRawChar(out, s, pos);  // any other escaped character stands for itself
        }
    }
    return false;
}

// Upper case by the Windows-1252 rules, on UTF-16 code units: how names are compared and ordered.
char16_t Upper(char16_t c) {
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - 32);
    // 0xF7 is the division sign and has no case; subtracting 32 would turn it into the
    // multiplication sign 0xD7.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<char16_t>(c - 32);
    // The capitals of these letters do not lie 32 below them in Unicode.
    switch (c) {
        case 0xFF:
            return 0x178;
        case 0x161:
            return 0x160;
        case 0x153:
            return 0x152;
        case 0x17E:
            return 0x17D;
        default:
            return c;
    }
}

std::u16string Upper(std::u16string s) {
    for (auto& c : s)
        c = Upper(c);
    return s;
}

std::u16string AnsiToUtf16(std::string_view s) {
    std::u16string r;
    r.reserve(s.size());
    for (char c : s)
        AppendCodePoint(r, AnsiToCodePoint(static_cast<unsigned char>(c)));
    return r;
}

// A character that Windows-1252 lacks becomes "?", so the conversion cannot always be undone.
std::string Utf16ToAnsi(std::u16string_view s) {
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // A surrogate pair is joined first, so that it gives one "?" and not two.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
        unsigned char b;
        r += CodePointToAnsi(cp, b) ? static_cast<char>(b) : '?';
    }
    return r;
}

// Writes the low byte of each unit first and ends with a two-byte NUL: the text A becomes 41 00 00
// 00.
std::string Utf16Bytes(const std::u16string& s) {
    std::string r;
    r.reserve(s.size() * 2 + 2);
    for (char16_t c : s) {
        r += static_cast<char>(c & 0xFF);
        r += static_cast<char>(c >> 8);
    }
    r.append(2, '\0');
    return r;
}

// The lines of a stretch of the text, without their line ends.
class LineCursor {
  public:
    // The text is cut only at its end, so m_pos stays an offset into the whole text and Position()
    // can be stored in a node's bodies.
    LineCursor(std::string_view text, std::size_t begin, std::size_t end)
        : m_text(text.substr(0, end)), m_pos(begin) {}
    bool Next(std::string_view& line) {
        if (m_pos >= m_text.size())
            return false;
        std::size_t eol = m_text.find('\n', m_pos);
        if (eol == std::string_view::npos)
            eol = m_text.size();
        line = m_text.substr(m_pos, eol - m_pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Goes one past the end after a last line without a line end, which is why Position()
        // clamps it.
        m_pos = eol + 1;
        return true;
    }
    // Where the next line begins.
    std::size_t Position() const { return std::min(m_pos, m_text.size()); }

  private:
    std::string_view m_text;
    std::size_t m_pos;
};

void SkipBlanks(std::string_view s, std::size_t& pos) {
    while (pos < s.size() && IsBlank(s[pos]))
        ++pos;
}

// pos moves only on a match, so a caller can try one word after another. It must not exceed
// s.size(), because substr throws beyond that.
bool TakeWord(std::string_view s, std::size_t& pos, std::string_view word) {
    if (s.substr(pos, word.size()) != word)
        return false;
    pos += word.size();
    return true;
}

// "(N):" after "str" or "hex", N in hex; or just ":" when kind is the default.
bool ParseKind(std::string_view s, std::size_t& pos, std::uint32_t& type) {
    // Without "(" type keeps the default the caller put there; "(7):" sets it to 7.
    if (pos < s.size() && s[pos] == '(') {
        ++pos;
        std::uint32_t n = 0;
        int digits = 0;
        for (int d; pos < s.size() && digits < 8 && (d = HexDigit(s[pos])) >= 0; ++pos, ++digits)
            n = n * 16 + static_cast<std::uint32_t>(d);
        if (!digits || !TakeWord(s, pos, ")"))
            return false;
        type = n;
    }
    return TakeWord(s, pos, ":");
}

// Comma-separated hex bytes; a line ending in "\" continues on the next line of the cursor.
bool ParseHexBytes(std::string_view line, std::size_t pos, LineCursor& more, std::string& out) {
    for (;;) {
        SkipBlanks(line, pos);
        if (pos >= line.size())
            return true;
        // The cursor belongs to the caller, so the continued lines are used up here and Value()
        // goes on after them. A backslash on the last line of the range simply ends the data.
        if (line[pos] == '\\') {
            if (!more.Next(line))
                return true;
            pos = 0;
            continue;
        }
        int hi = HexDigit(line[pos]);
        if (hi < 0)
            return false;
        int value = hi;
        // A single digit is a byte too: a,0b gives 0A 0B.
        if (++pos < line.size() && HexDigit(line[pos]) >= 0)
            value = value * 16 + HexDigit(line[pos++]);
        out += static_cast<char>(value);
        SkipBlanks(line, pos);
        if (pos < line.size() && line[pos] == ',')
            ++pos;
    }
}

// The data after "name"=; false for data the format does not know.
bool ParseData(std::string_view line, std::size_t pos, LineCursor& more, RegistryValue& value) {
    // value is assigned only once the data has parsed, so a failure leaves it untouched.
    SkipBlanks(line, pos);
    std::u16string text;
    if (pos < line.size() && line[pos] == '"') {
        ++pos;
        if (!ParseQuoted(line, pos, '"', text))
            return false;
        value = {REG_SZ, Utf16Bytes(text)};
        return true;
    }
    std::uint32_t type = REG_SZ;
    if (TakeWord(line, pos, "str")) {
        if (!ParseKind(line, pos, type) || !TakeWord(line, pos, "\""))
            return false;
        if (!ParseQuoted(line, pos, '"', text))
            return false;
        value = {type, Utf16Bytes(text)};
        return true;
    }
    if (TakeWord(line, pos, "dword:")) {
        std::uint32_t n = 0;
        int digits = 0;
        for (int d; pos < line.size() && digits < 8 && (d = HexDigit(line[pos])) >= 0; ++pos, ++digits)
            n = n * 16 + static_cast<std::uint32_t>(d);
        if (!digits)
            return false;
        std::string bytes;
        // Stored with the low byte first: dword:0000000a becomes 0A 00 00 00.
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((n >> (8 * i)) & 0xFF);
        value = {REG_DWORD, bytes};
        return true;
    }
    // The type of plain "hex:"; a number in parentheses replaces it.
    type = REG_BINARY;
    if (TakeWord(line, pos, "hex")) {
        if (!ParseKind(line, pos, type))
            return false;
        std::string bytes;
        if (!ParseHexBytes(line, pos, more, bytes))
            return false;
        value = {type, bytes};
        return true;
    }
    return false;
}

}  // namespace

// Decodes the data as little-endian UTF-16 up to the first NUL, whatever the type says. An odd
// last byte is dropped, and a list of strings gives only its first.
std::string RegistryValueText(const RegistryValue& value) {
    std::u16string units;
    for (std::size_t i = 0; i + 1 < value.Data.size(); i += 2) {
        char16_t c = static_cast<char16_t>(static_cast<unsigned char>(value.Data[i]) |
                                           (static_cast<unsigned char>(value.Data[i + 1]) << 8));
        if (c == 0)
            break;
        units += c;
    }
    return Utf16ToAnsi(units);
}

// One key of the tree. m_nodes owns the nodes through unique_ptr, so the plain pointers in
// children and index stay good while m_nodes grows. A key whose header is repeated has one range
// in bodies for each.
struct RegistryHive::Node {
    std::string name;      // Windows-1252
    std::u16string upper;  // how the name is compared and ordered
    std::vector<const Node*> children;
    std::unordered_map<std::u16string, Node*> index;          // by upper-cased name
    std::vector<std::pair<std::size_t, std::size_t>> bodies;  // the value lines of each header
};

// Makes the root, which stands for the empty path. It must stay at the front of m_nodes, where
// Find() starts, even in a hive without text.
RegistryHive::RegistryHive() {
    m_nodes.push_back(std::make_unique<Node>());
}

// Defined here because destroying the nodes needs the complete Node type.
RegistryHive::~RegistryHive() = default;

// The delegated constructor makes the root first, so a text without the expected format line
// leaves a hive with no keys below it.
RegistryHive::RegistryHive(std::string text) : RegistryHive() {
    m_text = std::move(text);
    std::string_view all = m_text;
    LineCursor lines(all, 0, all.size());
    std::string_view line;
    if (!lines.Next(line))
        return;
    if (line.starts_with("\xEF\xBB\xBF"))
        line.remove_prefix(3);
    while (!line.empty() && IsBlank(line.back()))
        line.remove_suffix(1);
    if (line != kFormatLine)
        return;

    Node* current = nullptr;
    std::size_t offset = 0;
    auto lineStart = [&](std::string_view l) { return static_cast<std::size_t>(l.data() - all.data()); };
    while (lines.Next(line)) {
        offset = lineStart(line);
        std::size_t pos = 0;
        SkipBlanks(line, pos);
        if (pos >= line.size() || line[pos] != '[')
            continue;
        // Any line beginning with "[" ends the open body, even a damaged header, so that the
        // values below it are not read as those of the key before.
        if (current)
            current->bodies.back().second = offset;
        current = nullptr;
        ++pos;
        std::u16string path;
        if (!ParseQuoted(line, pos, ']', path))
            continue;  // a damaged header: its values are skipped

        Node* node = m_nodes.front().get();
        std::size_t start = 0;
        // ParseQuoted has already turned each escaped backslash into a single one. Empty parts are
        // skipped, and each part not met before gets a node, so a parent without a header of its
        // own exists as a key without values.
        while (start <= path.size()) {
            std::size_t end = path.find(u'\\', start);
            if (end == std::u16string::npos)
                end = path.size();
            if (end > start) {
                std::u16string name = path.substr(start, end - start);
                std::u16string upper = Upper(name);
                auto [it, added] = node->index.try_emplace(upper, nullptr);
                if (added) {
                    m_nodes.push_back(std::make_unique<Node>());
                    Node* child = m_nodes.back().get();
                    child->name = Utf16ToAnsi(name);
                    child->upper = std::move(upper);
                    it->second = child;
                    node->children.push_back(child);
                }
                node = it->second;
            }
            start = end + 1;
        }
        // The body starts on the line after the header and runs to the end of the text until a
        // later header shortens it.
        node->bodies.emplace_back(lines.Position(), all.size());
        current = node;
    }
    // Sorting waits until all headers are read, so SubkeyNames() gives name order whatever the
    // order in the text.
    for (auto& n : m_nodes)
        std::sort(n->children.begin(), n->children.end(),
                  [](const Node* a, const Node* b) { return a->upper < b->upper; });
}

// Splits the path as the constructor does, so extra backslashes do not matter and an empty path
// gives the root. The result is null as soon as one part is missing.
const RegistryHive::Node* RegistryHive::Find(std::string_view path) const {
    const Node* node = m_nodes.front().get();
    std::size_t start = 0;
    while (node && start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start) {
            auto it = node->index.find(Upper(AnsiToUtf16(path.substr(start, end - start))));
            node = it == node->index.end() ? nullptr : it->second;
        }
        start = end + 1;
    }
    return node;
}

bool RegistryHive::KeyExists(std::string_view path) const {
    return Find(path) != nullptr;
}

// A missing key and a key without subkeys both give an empty list; KeyExists() tells them apart.
std::vector<std::string> RegistryHive::SubkeyNames(std::string_view path) const {
    std::vector<std::string> r;
    if (const Node* node = Find(path))
        for (const Node* child : node->children)
            r.push_back(child->name);
    return r;
}

// Reads every body to its end and keeps the last match whose data parses, so a later line wins
// over an earlier one. An empty name asks for the default value, written as "@".
std::optional<RegistryValue> RegistryHive::Value(std::string_view path, std::string_view name) const {
    const Node* node = Find(path);
    if (!node)
        return std::nullopt;
    const std::u16string wanted = Upper(AnsiToUtf16(name));
    std::optional<RegistryValue> found;
    for (auto [begin, end] : node->bodies) {
        LineCursor lines(m_text, begin, end);
        std::string_view line;
        while (lines.Next(line)) {
            std::size_t pos = 0;
            SkipBlanks(line, pos);
            if (pos >= line.size())
                continue;
            std::u16string valueName;
            if (line[pos] == '@') {
                ++pos;
            } else if (line[pos] == '"') {
                ++pos;
                if (!ParseQuoted(line, pos, '"', valueName))
                    continue;
            } else {
                continue;  // options, comments, continued bytes
            }
            SkipBlanks(line, pos);
            if (pos >= line.size() || line[pos] != '=')
                continue;
            if (Upper(valueName) != wanted)
                continue;
            RegistryValue value;
            if (ParseData(line, pos + 1, lines, value))
                found = std::move(value);
        }
    }
    return found;
}

namespace {

struct HiveCache {
    std::mutex mutex;
    struct Entry {
        FileStamp stamp;
        std::shared_ptr<const RegistryHive> hive;
    };
    std::unordered_map<std::string, Entry> hives;
};

// Binary mode keeps the bytes as they stand, which the comparison in Load() relies on.
bool ReadHostFile(const std::string& hostPath, std::string& bytes) {
    std::ifstream in(hostPath, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    // Copying an empty file sets the failbit of s and not the badbit of in, so it still reads as
    // an empty text.
    if (in.bad())
        return false;
    bytes = std::move(s).str();
    return true;
}

}  // namespace

// The result is not null: a missing or unreadable file gives an empty hive. The mutex is held
// through reading and parsing, so threads asking at once do not parse the same unchanged text
// twice.
std::shared_ptr<const RegistryHive> RegistryHive::Load(const std::string& hostPath) {
    static HiveCache cache;
    std::lock_guard lock(cache.mutex);
    // Taken before the read, so if the file changes in between, the entry holds the older stamp
    // and a later call can notice the difference.
    FileStamp stamp = StampOf(hostPath);
    auto it = cache.hives.find(hostPath);
    // Equal stamps count only once the stored one has settled; until then the file is read again
    // and its bytes are compared.
    if (it != cache.hives.end() && it->second.stamp.SameAs(stamp) && it->second.stamp.Settled())
        return it->second.hive;
    std::string bytes;
    if (!stamp.Exists || !ReadHostFile(hostPath, bytes)) {
        if (it != cache.hives.end())
            cache.hives.erase(it);
        // This hive is not cached, so a file that appears later is picked up by the next call.
        return std::make_shared<const RegistryHive>();
    }
    // The same bytes need no new parse: the entry gets the new stamp and callers go on sharing one
    // hive.
    if (it != cache.hives.end() && it->second.hive->Text() == bytes) {
        it->second.stamp = stamp;
        return it->second.hive;
    }
    auto hive = std::make_shared<const RegistryHive>(std::move(bytes));
    // Replacing the entry does not disturb callers that still hold the old hive, as their
    // shared_ptr keeps it alive.
    cache.hives[hostPath] = {stamp, hive};
    return hive;
}
