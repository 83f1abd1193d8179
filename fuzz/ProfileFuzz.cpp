// The profile reader, on its own and through TIniFile on a real file, with one edit.
//
// Input: the file's bytes, then (each after a "=====" line) a section, a key, a value and the edit:
// "erase", "delete", "keys" (EditKeys sets the key and removes the section's second key), or
// anything else to set the key. An empty section or key picks the file's first section or its
// first key.
//
// Properties: the document gives back the file's bytes; it reads as a reader written once more
// from the rules reads it; every name it lists is found again; after the edit it reads as its
// bytes read when parsed again, the edited key reads as written and nothing else changed;
// TIniFile reads the same values (cut to 2,047 characters) and names (cut to the 16 KB list),
// and its edit leaves on the disk the bytes the document's edit gives, in the file's encoding.

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "components/IniFiles.h"
#include "components/StringList.h"
#include "system/Ansi.h"
#include "system/Exceptions.h"
#include "system/Profile.h"

namespace {

using Reading = std::map<std::pair<std::string, std::string>, std::string>;  // upper-cased names

std::string TrimText(std::string_view s) {
    return Trim(s);
}

// The rules of the profile reader, written once more: the file's lines, each read through its
// Windows-1252 text; a name holding a character without a Windows-1252 byte reads as nothing.
Reading ReferenceReading(const std::string& bytes) {
    const bool utf16 = bytes.starts_with("\xFF\xFE");
    std::string_view text = bytes;
    if (utf16)
        text.remove_prefix(2);
    else if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<std::string> lines;
    std::vector<std::vector<size_t>> unmapped;
    if (utf16) {
        // Split at the code units CR and LF.
        std::string unit, line;
        size_t i = 0;
        auto flush = [&]() {
            unmapped.emplace_back();
            lines.push_back(Utf16LeToAnsi(line, &unmapped.back()));
            line.clear();
        };
        for (; i + 1 < text.size(); i += 2) {
            const bool cr = text[i] == '\r' && text[i + 1] == 0, lf = text[i] == '\n' && text[i + 1] == 0;
            if (cr || lf) {
                flush();
                if (cr && i + 3 < text.size() && text[i + 2] == '\n' && text[i + 3] == 0)
                    i += 2;
            } else {
                line.append(text.substr(i, 2));
            }
        }
        if (!line.empty())
            flush();
    } else {
        std::string line;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' || text[i] == '\n') {
                lines.push_back(line);
                line.clear();
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
            } else {
                line += text[i];
            }
        }
        if (!line.empty())
            lines.push_back(line);
        unmapped.resize(lines.size());
    }
    Reading r;
    std::map<std::string, bool> seen;  // section -> reading its first block
    std::string current;
    bool reading = false, reachable = false;
    for (size_t l = 0; l < lines.size(); ++l) {
        const std::string& line = lines[l];
        // Whether [from, from + size) of the line holds no '?' that stands for a lost character.
        auto mapped = [&](size_t from, size_t size) {
            return std::none_of(unmapped[l].begin(), unmapped[l].end(),
                                [&](size_t at) { return at >= from && at < from + size; });
        };
        const size_t first =
            line.find_first_not_of(std::string("\0\x01\x02\x03\x04\x05\x06\x07\x08\t\n\x0B\x0C\r"
                                               "\x0E\x0F\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19"
                                               "\x1A\x1B\x1C\x1D\x1E\x1F ",
                                               33));
        if (first == std::string::npos || line[first] == ';')
            continue;
        const std::string trimmed = TrimText(line);
        if (line[first] == '[') {
            const size_t close = trimmed.rfind(']');
            if (close == 0 || close == std::string::npos)
                continue;
            const std::string name = TrimText(trimmed.substr(1, close - 1));
            const size_t at = line.find(name, first + 1);
            reachable = mapped(at, name.size());
            current = AnsiUpperCase(name);
            reading = reachable && seen.emplace(current, true).second;
            if (!reachable)
                reading = false;
            continue;
        }
        const size_t eq = trimmed.find('=');
        if (eq == std::string::npos || !reading)
            continue;
        const std::string name = TrimText(trimmed.substr(0, eq));
        if (name.empty())
            continue;
        std::string value = TrimText(trimmed.substr(eq + 1));
        if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
            value = value.substr(1, value.size() - 2);
        const size_t at = line.find(name, first);
        if (!mapped(at, name.size()))
            continue;
        r.emplace(std::make_pair(current, AnsiUpperCase(name)), value);
    }
    return r;
}

// In a UTF-16 file a "?" may stand for a character that no Windows-1252 text spells: names
// holding one are left out of the comparisons, as nothing can ask for them.
bool Askable(const ProfileDocument& doc, std::string_view name) {
    return !doc.IsUtf16() || name.find('?') == std::string_view::npos;
}

Reading WithoutUnaskable(Reading r, bool utf16) {
    if (!utf16)
        return r;
    std::erase_if(r, [](const auto& entry) {
        return entry.first.first.find('?') != std::string::npos ||
               entry.first.second.find('?') != std::string::npos;
    });
    return r;
}

// What the document reads, by its own listing.
Reading ReadingOf(const ProfileDocument& doc) {
    Reading r;
    std::vector<std::string> sections = doc.SectionNames();
    if (doc.HasSection(""))
        sections.push_back("");
    for (const auto& section : sections) {
        if (!Askable(doc, section))
            continue;
        for (const auto& entry : doc.Entries(section)) {
            if (!Askable(doc, entry.name))
                continue;
            const auto value = doc.Value(section, entry.name);
            FUZZ_CHECK(value && *value == entry.value,
                       "Entries and Value disagree on " + std::string(entry.name));
            FUZZ_CHECK(doc.RawValue(section, entry.name) == entry.raw, "Entries and RawValue disagree");
            r.emplace(std::make_pair(AnsiUpperCase(section), AnsiUpperCase(entry.name)), std::string(*value));
        }
    }
    return r;
}

void CheckListedNamesAreFound(const ProfileDocument& doc) {
    for (const auto& section : doc.SectionNames()) {
        if (!Askable(doc, section))
            continue;
        FUZZ_CHECK(doc.HasSection(section), "a listed section is not found: " + section);
        for (const auto& key : doc.KeyNames(section))
            FUZZ_CHECK(!Askable(doc, key) || doc.Value(section, key), "a listed key is not found: " + key);
    }
}

// A name a caller may write and find again: as it reads once trimmed, on one line, and for a key
// neither holding "=" nor beginning as a comment or a header does.
bool PlainSection(const std::string& s) {
    return s == Trim(s) && s.find_first_of("\r\n") == std::string::npos;
}
bool PlainKey(const std::string& k) {
    return !k.empty() && k == Trim(k) && k.find_first_of("\r\n=") == std::string::npos && k[0] != ';' &&
           k[0] != '[';
}

std::string ExpectedValue(const std::string& v) {
    std::string r = Trim(v);
    if (r.size() >= 2 && (r[0] == '"' || r[0] == '\'') && r.back() == r[0])
        r = r.substr(1, r.size() - 2);
    return r;
}

enum class Edit { Set, Erase, Delete, Keys };

// The key that the edit "keys" removes while it sets the other.
std::string g_removed;

// Applies the edit to the document; returns whether it changed it.
bool Apply(ProfileDocument& doc, Edit edit, const std::string& s, const std::string& k,
           const std::string& v) {
    switch (edit) {
        case Edit::Keys:
            return doc.EditKeys(s, {{k, v}, {g_removed, std::nullopt}});
        case Edit::Erase:
            return doc.EraseSection(s);
        case Edit::Delete:
            return doc.DeleteKey(s, k);
        case Edit::Set:
            doc.SetValue(s, k, v);
            return true;
    }
    return false;
}

void CheckEdit(const ProfileDocument& before, ProfileDocument& after, Edit edit, const std::string& s,
               const std::string& k, const std::string& v) {
    const Reading was = ReadingOf(before);
    Apply(after, edit, s, k, v);
    const ProfileDocument reparsed(after.Bytes());
    FUZZ_CHECK(ReadingOf(after) == ReadingOf(reparsed), "the edited document reads otherwise than its bytes");
    FUZZ_CHECK(reparsed.Bytes() == after.Bytes(), "the edited bytes do not come back");
    FUZZ_CHECK(after.IsUtf16() == before.IsUtf16(), "the edit changed the encoding");
    // A line break in a written text, or a key name that is no plain key, may make lines that
    // change what other keys read, as it would on Windows.
    const bool sets = edit == Edit::Set || edit == Edit::Keys;
    if (!PlainSection(s) || (sets && (!PlainKey(k) || v.find_first_of("\r\n") != std::string::npos)))
        return;
    const std::string us = AnsiUpperCase(s), uk = AnsiUpperCase(Trim(k)), ur = AnsiUpperCase(Trim(g_removed));
    if (edit == Edit::Keys && ur == uk)
        FUZZ_CHECK(!after.Value(s, k), "a key set and then removed is still there");
    else if (sets)
        FUZZ_CHECK(after.Value(s, k) == ExpectedValue(v), "the written value does not read back");
    if (edit == Edit::Keys && ur != uk && !ur.empty())
        FUZZ_CHECK(!after.Value(s, g_removed), "the removed key is still there: " + g_removed);
    if (edit == Edit::Erase)
        FUZZ_CHECK(!after.HasSection(s), "the erased section is still there");
    Reading now = ReadingOf(after);
    for (const auto& [names, value] : was) {
        if (names.first == us &&
            (edit == Edit::Erase || names.second == uk || (edit == Edit::Keys && names.second == ur)))
            continue;
        auto it = now.find(names);
        FUZZ_CHECK(it != now.end() && it->second == value,
                   "the edit changed another key: [" + names.first + "] " + names.second);
    }
}

void CheckIniFile(const std::string& bytes, const ProfileDocument& doc, const ProfileDocument& edited,
                  Edit edit, const std::string& s, const std::string& k, const std::string& v) {
    FuzzWorld& world = FuzzWorld::Get();
    world.WriteOnC("P/Fuzz.ini", bytes);
    TIniFile ini("C:\\P\\Fuzz.ini");
    TStringList names;
    ini.ReadSections(names);
    FUZZ_CHECK(names.ToVector() == FitNamesInBuffer(doc.SectionNames(), 16384),
               "ReadSections lists otherwise");
    int read = 0;
    for (const auto& section : doc.SectionNames()) {
        for (const auto& key : doc.KeyNames(section)) {
            if (++read > 200 || !Askable(doc, section) || !Askable(doc, key))
                break;
            const auto value = doc.Value(section, key);
            if (value)
                FUZZ_CHECK(ini.ReadString(section, key, "\x01") == value->substr(0, 2047),
                           "ReadString reads otherwise: " + key);
        }
    }
    try {
        switch (edit) {
            case Edit::Erase:
                ini.EraseSection(s);
                break;
            case Edit::Delete:
                ini.DeleteKey(s, k);
                break;
            case Edit::Set:
                ini.WriteString(s, k, v);
                break;
            case Edit::Keys:
                ini.ApplyEdits([&](ProfileDocument& edited) {
                    return edited.EditKeys(s, {{k, v}, {g_removed, std::nullopt}});
                });
                break;
        }
    } catch (const EIniFileException&) {
        FUZZ_CHECK(false, "a file in a folder that exists could not be written");
    }
    const std::string disk = world.ReadOnC("P/Fuzz.ini");
    ProfileDocument unchanged(bytes);
    const bool changed = Apply(unchanged, edit, s, k, v);
    FUZZ_CHECK(disk == (changed ? edited.Bytes() : bytes), "the file on the disk is not the edited document");
    if (doc.IsUtf16())
        FUZZ_CHECK(disk.starts_with("\xFF\xFE"), "a UTF-16 file lost its mark");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> parts = InputParts(data, size, 5);
    const std::string& bytes = parts[0];
    const ProfileDocument doc(bytes);
    const size_t kept = doc.IsUtf16() ? bytes.size() - (bytes.size() % 2) : bytes.size();
    FUZZ_CHECK(doc.Bytes() == bytes.substr(0, kept), "the document does not give back the file's bytes");
    FUZZ_CHECK(ReadingOf(doc) == WithoutUnaskable(ReferenceReading(bytes), doc.IsUtf16()),
               "the document reads otherwise than the rules");
    CheckListedNamesAreFound(doc);

    std::string section = parts[1], key = parts[2];
    const std::vector<std::string> sections = doc.SectionNames();
    if (section.empty() && !sections.empty())
        section = sections.front();
    if (key.empty()) {
        const std::vector<std::string> keys = doc.KeyNames(section);
        key = keys.empty() ? "Key" : keys.front();
    }
    const Edit edit = parts[4] == "erase"    ? Edit::Erase
                      : parts[4] == "delete" ? Edit::Delete
                      : parts[4] == "keys"   ? Edit::Keys
                                             : Edit::Set;
    const std::vector<std::string> keys = doc.KeyNames(section);
    g_removed = keys.size() > 1 ? keys[1] : "Removed";
    ProfileDocument edited = doc;
    CheckEdit(doc, edited, edit, section, key, parts[3]);
    CheckIniFile(bytes, doc, edited, edit, section, key, parts[3]);
    return 0;
}
