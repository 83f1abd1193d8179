// The text and path conversions: UTF-8 and UTF-16 against Windows-1252 (checked against a decoder
// of another shape), integers, line splitting, and path texts against host paths.
//
// Properties: Utf8ToAnsi gives what the reference decoder gives; the conversions round-trip where
// they promise to; StrToIntDef agrees with the number rules written out again and reads back
// what IntToStr writes; the lines of a text hold no line end and lose no character; a path text
// below the game folder that does not leave it maps to a host path below the game folder, with
// no "." or ".." left in it; a host path below a folder that does not exist becomes a path text
// that maps back to it.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "project/Project.h"
#include "system/Ansi.h"
#include "system/Paths.h"
#include "system/TextLines.h"

namespace {

// The code point of the UTF-8 sequence of exactly len bytes at s, or -1 when those bytes are no
// shortest form of a scalar value.
long Decode(std::string_view s, size_t len) {
    if (s.size() < len)
        return -1;
    static const unsigned char leadMask[] = {0, 0x80, 0xE0, 0xF0, 0xF8};
    static const unsigned char leadBits[] = {0, 0x00, 0xC0, 0xE0, 0xF0};
    static const long least[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    if ((byte(0) & leadMask[len]) != leadBits[len])
        return -1;
    long cp = byte(0) & static_cast<unsigned char>(~leadMask[len]);
    for (size_t i = 1; i < len; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return -1;
        cp = cp * 64 + (byte(i) & 0x3F);
    }
    if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return -1;
    return cp;
}

std::string ReferenceUtf8ToAnsi(std::string_view s) {
    std::string r;
    size_t i = 0;
    while (i < s.size()) {
        long cp = -1;
        size_t len = 1;
        for (; len <= 4; ++len)
            if ((cp = Decode(s.substr(i), len)) >= 0)
                break;
        if (cp < 0) {
            r += '?';
            ++i;
            continue;
        }
        unsigned char b;
        r += CodePointToAnsi(static_cast<char32_t>(cp), b) ? static_cast<char>(b) : '?';
        i += len;
    }
    return r;
}

bool IsWellFormedUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        size_t len = 1;
        while (len <= 4 && Decode(s.substr(i), len) < 0)
            ++len;
        if (len > 4)
            return false;
        i += len;
    }
    return true;
}

// The number rules of the classic reader, written out once more.
bool ReferenceStrToInt(std::string_view s, int& out) {
    size_t i = s.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return false;
    const bool negative = s[i] == '-';
    if (s[i] == '+' || s[i] == '-')
        ++i;
    unsigned base = 10;
    if (s.substr(i, 1) == "$" || s.substr(i, 1) == "x" || s.substr(i, 1) == "X") {
        base = 16;
        i += 1;
    } else if (s.substr(i, 2) == "0x" || s.substr(i, 2) == "0X") {
        base = 16;
        i += 2;
    }
    if (i == s.size())
        return false;
    unsigned long long value = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        value = value * base + digit;
        if (value > 0xFFFFFFFFull)
            return false;
    }
    if (negative) {
        if (value > 0x80000000ull)
            return false;
        out = static_cast<int>(-static_cast<long long>(value));
        return true;
    }
    if (base == 10 && value > static_cast<unsigned long long>(INT_MAX))
        return false;
    out = static_cast<int>(static_cast<unsigned int>(value));
    return true;
}

void CheckConversions(const std::string& text) {
    const std::string ansi = Utf8ToAnsi(text);
    FUZZ_CHECK(ansi == ReferenceUtf8ToAnsi(text), "Utf8ToAnsi differs from the reference");
    const std::string utf8 = AnsiToUtf8(text);
    FUZZ_CHECK(IsWellFormedUtf8(utf8), "AnsiToUtf8 made ill-formed UTF-8");
    FUZZ_CHECK(Utf8ToAnsi(utf8) == text, "Windows-1252 does not come back from UTF-8");
    if (IsWellFormedUtf8(text) && ansi.find('?') == std::string::npos)
        FUZZ_CHECK(AnsiToUtf8(ansi) == text, "UTF-8 of Windows-1252 characters does not come back");

    std::vector<size_t> unmapped;
    const std::string fromUtf16 = Utf16LeToAnsi(text, &unmapped);
    FUZZ_CHECK(fromUtf16.size() <= text.size() / 2, "Utf16LeToAnsi gave more characters than code units");
    for (size_t at : unmapped)
        FUZZ_CHECK(at < fromUtf16.size() && fromUtf16[at] == '?', "an unmapped position holds no '?'");
    FUZZ_CHECK(Utf16LeToAnsi(AnsiToUtf16Le(text)) == text, "Windows-1252 does not come back from UTF-16");

    int value = 0, expected = 0;
    const bool read = TryStrToInt(text, value);
    const bool expectedRead = ReferenceStrToInt(text, expected);
    FUZZ_CHECK(read == expectedRead && (!read || value == expected),
               "TryStrToInt differs from the rules: " + text);
}

void CheckLines(const std::string& text) {
    const std::string kept = text.substr(0, text.find('\0'));
    std::string joined, withoutEnds;
    for (const std::string& line : SplitLines(text)) {
        FUZZ_CHECK(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos,
                   "a line holds a line end");
        joined += line;
    }
    for (char c : kept)
        if (c != '\r' && c != '\n')
            withoutEnds += c;
    FUZZ_CHECK(joined == withoutEnds, "the lines lost or gained characters");
}

// The names of a relative path text, split at both separators.
std::vector<std::string> Names(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\\' || text[i] == '/') {
            names.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return names;
}

void CheckPaths(const std::string& relative, int number) {
    const std::string gameHost = HostPathOf(FuzzWorld::GamePath);
    if (!TProject::LeavesGameFolder(relative)) {
        const std::string host = HostPathOf(std::string(FuzzWorld::GamePath) + "\\" + relative);
        FUZZ_CHECK(host == gameHost || host.starts_with(gameHost + "/"),
                   "a path that stays in the game folder maps outside it: " + relative + " -> " + host);
        for (const std::string& name : Names(host.substr(gameHost.size())))
            FUZZ_CHECK(name != "." && name != "..", "a host path keeps a dot name: " + host);
    }

    // Names that a path text can spell: no separator, no NUL, not "." or "..", and the last one
    // not ending in a blank or a dot (Windows drops those).
    std::vector<std::string> names;
    for (std::string name : Names(relative)) {
        name.erase(std::remove(name.begin(), name.end(), '\0'), name.end());
        if (!name.empty() && name != "." && name != "..")
            names.push_back(name);
    }
    while (!names.empty() && !names.back().empty() &&
           (names.back().back() == ' ' || names.back().back() == '.'))
        names.back().pop_back();
    if (names.empty() || names.back().empty())
        return;
    std::string host = FuzzWorld::Get().OnC("Nowhere").string();
    std::string text = "C:\\Nowhere";
    for (const std::string& name : names) {
        host += "/" + AnsiToUtf8(name);
        text += "\\" + name;
    }
    FUZZ_CHECK(PathTextOf(host) == text, "PathTextOf(" + host + ") is " + PathTextOf(host));
    FUZZ_CHECK(HostPathOf(text) == host, "HostPathOf(" + text + ") is " + HostPathOf(text));
    FUZZ_CHECK(StrToIntDef(IntToStr(number), number ^ 1) == number, "IntToStr does not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld::Get();
    FuzzedDataProvider input(data, size);
    const int number = input.ConsumeIntegral<int>();
    const std::string relative = input.ConsumeRandomLengthString(256);
    const std::string text = input.ConsumeRemainingBytesAsString();
    CheckConversions(text);
    CheckConversions(relative);
    CheckLines(text);
    CheckPaths(relative, number);
    return 0;
}
