// The registry hive reader (Wine's system.reg), from its text and from a file.
//
// Properties: a text that does not begin with the format's line is an empty hive; every key that
// a plain header names is found; the subkeys listed are found again, once each without regard to
// case, those in ASCII in order; a plain string value reads back as the last plain line of its
// name gave it; the hive loaded from a file holds the file's text.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "system/Ansi.h"
#include "system/RegistryHive.h"

namespace {

bool IsPlainChar(char c) {
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
}

std::string_view WithoutCr(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(WithoutCr(text.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

// The key path of a plain header ("[A\\\\B] 123": names of plain characters, separated by the
// escaped backslash), as a path text; false for any other line.
bool PlainHeader(std::string_view line, std::string& path) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] != '[')
        return false;
    const size_t close = line.find(']', first);
    if (close == std::string_view::npos)
        return false;
    const std::string_view inside = line.substr(first + 1, close - first - 1);
    path.clear();
    for (size_t i = 0; i < inside.size(); ++i) {
        if (inside[i] == '\\') {
            if (i + 1 >= inside.size() || inside[i + 1] != '\\')
                return false;
            ++i;
            if (!path.empty() && path.back() != '\\')
                path += '\\';
        } else if (IsPlainChar(inside[i]) || inside[i] == '"') {
            path += inside[i];
        } else {
            return false;
        }
    }
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    return true;
}

// "name"="text" with plain characters, the name's line as Value reads it.
bool ValueLine(std::string_view line, std::string& name, std::string* text) {
    size_t pos = line.find_first_not_of(" \t");
    if (pos == std::string_view::npos || line[pos] != '"')
        return false;
    const size_t end = line.find('"', pos + 1);
    if (end == std::string_view::npos)
        return false;
    name = line.substr(pos + 1, end - pos - 1);
    if (!std::all_of(name.begin(), name.end(), IsPlainChar))
        return false;
    pos = line.find_first_not_of(" \t", end + 1);
    if (pos == std::string_view::npos || line[pos] != '=')
        return false;
    if (!text)
        return true;
    pos = line.find_first_not_of(" \t", pos + 1);
    if (pos == std::string_view::npos || line[pos] != '"')
        return false;
    const size_t close = line.find('"', pos + 1);
    if (close == std::string_view::npos)
        return false;
    *text = line.substr(pos + 1, close - pos - 1);
    return std::all_of(text->begin(), text->end(), IsPlainChar);
}

void CheckTree(const RegistryHive& hive, const std::string& path, int& budget) {
    if (--budget < 0)
        return;
    FUZZ_CHECK(hive.KeyExists(path), "a listed key is not found: " + path);
    const std::vector<std::string> names = hive.SubkeyNames(path);
    std::set<std::string> seen;
    std::string lastAscii;
    for (const std::string& name : names) {
        FUZZ_CHECK(!name.empty() && name.find('\\') == std::string::npos, "a subkey name is empty or split");
        if (name.find('?') != std::string::npos)
            continue;  // a character without a Windows-1252 byte: no path text spells it
        FUZZ_CHECK(seen.insert(AnsiUpperCase(name)).second, "a subkey is listed twice: " + name);
        const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; });
        if (ascii) {
            FUZZ_CHECK(lastAscii <= UpperCase(name), "subkeys out of order: " + lastAscii + ", " + name);
            lastAscii = UpperCase(name);
        }
        CheckTree(hive, path.empty() ? name : path + "\\" + name, budget);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const RegistryHive hive(text);
    const std::vector<std::string_view> lines = Lines(text);

    std::string_view first = lines.empty() ? std::string_view() : lines.front();
    if (first.starts_with("\xEF\xBB\xBF"))
        first.remove_prefix(3);
    while (!first.empty() && (first.back() == ' ' || first.back() == '\t'))
        first.remove_suffix(1);
    if (first != "WINE REGISTRY Version 2") {
        FUZZ_CHECK(hive.SubkeyNames("").empty(), "a text without the format's line gave keys");
        return 0;
    }

    // Headers and the plain values below them. A value whose name has another line below the
    // same key, or follows a continued line, is not predicted; nor is any value of a key with a
    // value line that is not plain, nor any value at all when a header is not plain (it may name
    // the same key in another spelling).
    std::map<std::pair<std::string, std::string>, std::string> values;
    std::set<std::pair<std::string, std::string>> unknown;
    std::set<std::string> unclear;
    std::string current;
    bool plainKey = false, continued = false, allPlain = true;
    for (size_t l = 1; l < lines.size(); ++l) {
        const std::string_view line = lines[l];
        const size_t start = line.find_first_not_of(" \t");
        const bool wasContinued = continued;
        continued = !line.empty() && line.back() == '\\';
        if (start != std::string_view::npos && line[start] == '[') {
            plainKey = PlainHeader(line, current);
            allPlain = allPlain && plainKey;
            if (plainKey)
                FUZZ_CHECK(hive.KeyExists(current), "a key its header names is not found: " + current);
            current = AnsiUpperCase(current);
            continue;
        }
        if (!plainKey || start == std::string_view::npos || (line[start] != '"' && line[start] != '@'))
            continue;
        std::string name, value;
        if (!ValueLine(line, name, nullptr)) {
            unclear.insert(current);
            continue;
        }
        const auto key = std::make_pair(current, AnsiUpperCase(name));
        if (!wasContinued && ValueLine(line, name, &value)) {
            values[key] = value;
            unknown.erase(key);
        } else {
            unknown.insert(key);
        }
    }
    for (const auto& [key, value] : values) {
        if (!allPlain || unknown.count(key) || unclear.count(key.first))
            continue;
        const auto read = hive.Value(key.first, key.second);
        FUZZ_CHECK(read && read->Type == REG_SZ && RegistryValueText(*read) == value,
                   "a plain value does not read back: [" + key.first + "] " + key.second);
    }

    int budget = 2000;
    CheckTree(hive, "", budget);

    FuzzWorld& world = FuzzWorld::Get();
    world.WriteOnC("P/system.reg", text);
    FUZZ_CHECK(RegistryHive::Load(world.OnC("P/system.reg").string())->Text() == text,
               "the hive loaded from the file is not the file's text");
    return 0;
}
