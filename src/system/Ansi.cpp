/*
 * Treats each byte of a text as one Windows-1252 character and converts such text to and from
 * UTF-8 and UTF-16LE. Both directions rest on one table for 0x80 to 0x9F: AnsiToCodePoint indexes
 * it, CodePointToAnsi searches it, and the string converters call one of the two per character.
 * Conversion into the code page puts '?' where no byte fits and carries on, so it loses characters
 * rather than failing.
 */
#include "system/Ansi.h"

#include <charconv>
#include <climits>

namespace {

// Takes an unsigned char because plain char may be signed: 0xE9 (é) would then be negative and be
// trimmed as a blank.
bool IsTrimmed(unsigned char c) {
    return c <= 32;
}

// Windows-1252 0x80..0x9F; 0 marks the five unassigned bytes, which map to themselves.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsTrimmed(static_cast<unsigned char>(s[b])))
        ++b;
    // For a text of blanks alone b has already reached e, so this loop does not run and the result
    // is empty.
    while (e > b && IsTrimmed(static_cast<unsigned char>(s[e - 1])))
        --e;
    return std::string(s.substr(b, e - b));
}

std::string TrimLeft(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && IsTrimmed(static_cast<unsigned char>(s[b])))
        ++b;
    return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && IsTrimmed(static_cast<unsigned char>(s[e - 1])))
        --e;
    return std::string(s.substr(0, e));
}

char AnsiUpperChar(char ch) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 32);
    // These pairs break the usual distance of 32: 0x9A to 0x8A is 16, 0xFF to 0x9F is 96.
    switch (c) {
        case 0x9A:
            return static_cast<char>(0x8A);  // š
        case 0x9C:
            return static_cast<char>(0x8C);  // œ
        case 0x9E:
            return static_cast<char>(0x8E);  // ž
        case 0xFF:
            return static_cast<char>(0x9F);  // ÿ
        default:
            break;
    }
    // Latin-1 lower-case letters à..þ, except the division sign ÷.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<char>(c - 32);
    // ß (0xDF) ends up here unchanged, since its capital has no Windows-1252 byte.
    return ch;
}

std::string AnsiUpperCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        c = AnsiUpperChar(c);
    return r;
}

bool AnsiSameText(std::string_view a, std::string_view b) {
    // Upper-casing maps one byte to one byte, so texts of different lengths cannot match.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AnsiUpperChar(a[i]) != AnsiUpperChar(b[i]))
            return false;
    return true;
}

std::string UpperCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return r;
}

std::string IntToStr(long long value) {
    return std::to_string(value);
}

// Writes value only on success. The digits must run to the end of the text: "12 " and "1.5" both
// fail.
bool TryStrToInt(std::string_view s, int& value) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;  // the classic reader skips leading blanks
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    int base = 10;
    // The sign precedes the prefix: "-$10" gives -16, while "$-10" fails because from_chars
    // accepts no minus for an unsigned type.
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= s.size())
        return false;
    unsigned long long magnitude = 0;
    const char* first = s.data() + i;
    const char* last = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(first, last, magnitude, base);
    if (ec != std::errc() || ptr != last)
        return false;
    if (base == 16 && !negative) {
        // Hexadecimal texts may spell the full 32-bit pattern, as the classic reader allows.
        if (magnitude > 0xFFFFFFFFull)
            return false;
        // "$FFFFFFFF" becomes -1.
        value = static_cast<int>(static_cast<unsigned int>(magnitude));
        return true;
    }
    if (negative) {
        // The negative range reaches one further, so "-2147483648" passes; its magnitude does not
        // fit an int, hence the negation in long long.
        if (magnitude > static_cast<unsigned long long>(INT_MAX) + 1)
            return false;
        value = static_cast<int>(-static_cast<long long>(magnitude));
    } else {
        if (magnitude > static_cast<unsigned long long>(INT_MAX))
            return false;
        value = static_cast<int>(magnitude);
    }
    return true;
}

int StrToIntDef(std::string_view s, int def) {
    int v;
    return TryStrToInt(s, v) ? v : def;
}

namespace {
// Position after the last backslash or colon.
size_t NameStart(std::string_view path) {
    // A forward slash does not separate here. "C:x.txt" gives 2, and a path without either
    // separator gives 0.
    size_t p = path.find_last_of("\\:");
    return p == std::string_view::npos ? 0 : p + 1;
}
}  // namespace

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
    size_t start = NameStart(path);
    size_t dot = path.rfind('.');
    std::string r;
    // A dot before the name belongs to a folder: in "C:\a.b\file" the dot is at 4 and the name at
    // 7, so ext is appended.
    if (dot != std::string_view::npos && dot >= start)
        r = std::string(path.substr(0, dot));
    else
        r = std::string(path);
    r += ext;
    return r;
}

std::string ExtractFileName(std::string_view path) {
    return std::string(path.substr(NameStart(path)));
}

std::string ExtractFilePath(std::string_view path) {
    return std::string(path.substr(0, NameStart(path)));
}

std::string ExtractFileExt(std::string_view path) {
    size_t start = NameStart(path);
    size_t dot = path.rfind('.');
    // A leading dot counts too: for ".profile" the whole name is the extension.
    if (dot != std::string_view::npos && dot >= start)
        return std::string(path.substr(dot));
    return "";
}

char32_t AnsiToCodePoint(unsigned char c) {
    // Bytes from 0xA0 up equal their Latin-1 code points and need no table.
    if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] != 0)
        return kHigh[c - 0x80];
    return c;
}

bool CodePointToAnsi(char32_t cp, unsigned char& out) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        out = static_cast<unsigned char>(cp);
        return true;
    }
    // The index gives the byte: U+20AC sits at 0 and becomes 0x80.
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == cp && cp != 0) {
            out = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    // Other code points from U+0080 to U+009F are refused; otherwise U+0080 would turn into the
    // byte of the euro sign.
    if (cp == 0x81 || cp == 0x8D || cp == 0x8F || cp == 0x90 || cp == 0x9D) {
        out = static_cast<unsigned char>(cp);
        return true;
    }
    return false;
}

std::string AnsiToUtf8(std::string_view ansi) {
    std::string r;
    r.reserve(ansi.size());
    for (char ch : ansi) {
        char32_t cp = AnsiToCodePoint(static_cast<unsigned char>(ch));
        // Three bytes are enough, as the highest code point here is U+2122. The euro sign, U+20AC,
        // becomes E2 82 AC.
        if (cp < 0x80) {
            r += static_cast<char>(cp);
        } else if (cp < 0x800) {
            r += static_cast<char>(0xC0 | (cp >> 6));
            r += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            r += static_cast<char>(0xE0 | (cp >> 12));
            r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return r;
}

namespace {

// The length of the well-formed UTF-8 sequence at the start of s and its code point, or 0: only
// shortest forms, no surrogates, nothing above U+10FFFF.
size_t DecodeUtf8(std::string_view s, char32_t& cp) {
    // Reads the first byte unchecked, so s must not be empty; the loop in Utf8ToAnsi sees to that.
    const unsigned char c = static_cast<unsigned char>(s[0]);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    size_t len;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // 0xC0 and 0xC1 could only start overlong forms, and 0x80 to 0xBF only continue a sequence, so
    // these fall through to 0.
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
        if (c == 0xE0)
            low = 0xA0;  // below that, an overlong form
        else if (c == 0xED)
            high = 0x9F;  // above that, a surrogate
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;  // above that, beyond U+10FFFF
    } else {
        return 0;
    }
    if (s.size() < len)
        return 0;
    for (size_t k = 1; k < len; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[k]);
        if (cc < (k == 1 ? low : 0x80) || cc > (k == 1 ? high : 0xBF))
            return 0;
        // Each further byte adds six bits: C3 A9 starts with 3 and ends as 0xE9. After a return of
        // 0, cp may hold a partial value.
        cp = (cp << 6) | (cc & 0x3F);
    }
    return len;
}

}  // namespace

std::string Utf8ToAnsi(std::string_view utf8) {
    std::string r;
    r.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp;
        const size_t len = DecodeUtf8(utf8.substr(i), cp);
        if (len == 0) {
            // A byte that starts no well-formed sequence stands for itself alone.
            r += '?';
            ++i;
            continue;
        }
        unsigned char out;
        r += CodePointToAnsi(cp, out) ? static_cast<char>(out) : '?';
        i += len;
    }
    return r;
}

std::string Utf16LeToAnsi(std::string_view bytes, std::vector<size_t>* unmapped) {
    std::string r;
    r.reserve(bytes.size() / 2);
    auto unit = [&](size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    };
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t cp = unit(i);
        // A high surrogate without a low one after it stays as it is, finds no byte below and
        // becomes one '?'.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t next = unit(i + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra step skips the low
                // half.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (next - 0xDC00);
                i += 2;
            }
        }
        unsigned char out;
        if (CodePointToAnsi(cp, out)) {
            r += static_cast<char>(out);
        } else {
            // Taken before the '?' is added, the size is its index, which tells it from a '?' in
            // the source. Positions are appended; the list is not cleared first.
            if (unmapped)
                unmapped->push_back(r.size());
            r += '?';
        }
    }
    return r;
}

std::string AnsiToUtf16Le(std::string_view ansi) {
    std::string r;
    r.reserve(ansi.size() * 2);
    for (char ch : ansi) {
        const char32_t cp = AnsiToCodePoint(static_cast<unsigned char>(ch));
        // Low byte first; no code point from the table exceeds 16 bits, so two bytes always
        // suffice.
        r += static_cast<char>(cp & 0xFF);
        r += static_cast<char>(cp >> 8);
    }
    return r;
}
