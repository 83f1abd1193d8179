/*
 * Checks how RegistryHive reads Wine registry text, first from strings in memory and in the last
 * test from a file. Three of the tests parse the shared text kHive anew and query it by key path
 * and value name, so they can run in any order. Another feeds in damaged and foreign text. The
 * file test is a chain: each step relies on the bytes and the write time that the step before left
 * on disk.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "support/TempDir.h"
#include "system/RegistryHive.h"

namespace {

// Lookup paths use single backslashes between keys, while the headers in kHive double them.
const char* const kApps = "Software\\Unreal Technology\\Installed Apps";

// Escapes stack here: four backslashes in this source are two in the text and one in the parsed
// key. The order matters too: "Dup" appears twice, ALPHA follows Alpha, and beta is named only
// through a deeper key.
const std::string kHive =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\Machine\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Software\\\\Unreal Technology\\\\Installed Apps\\\\Unreal Tournament] 1600000000\n"
    "#time=1d6a1b2c3d4e5f6\n"
    "\"Folder\"=\"C:\\\\UnrealTournament\\\\\"\n"
    "\n"
    "[Software\\\\Unreal Technology\\\\Installed Apps\\\\Say \\\"Hi\\\"] 1600000000\n"
    "\"Folder\"=\"C:\\\\Games\\\\Say \\\"Hi\\\"\"\n"
    "\"Na\\\"me\"=\"v\"\n"
    "@=\"default\"\n"
    "\"Size\"=dword:0000001a\n"
    "\"Bin\"=hex:01,02,\\\n"
    "  03,04\n"
    "\"Exp\"=str(2):\"%ProgramFiles%\\\\Game\"\n"
    "\"ExpHex\"=hex(2):43,00,3a,00,00,00\n"
    "\"Multi\"=str(7):\"a\\0b\\0\"\n"
    "\"Empty\"=\"\"\n"
    "\"Accents\"=\"Caf\\xe9 \\x20ac \\x4e2d \xC3\xA9\"\n"
    "\"Controls\"=\"a\\tb\\nc\\0d\"\n"
    "\"Dup\"=\"first\"\n"
    "\"Dup\"=\"second\"\n"
    "\n"
    "[Software\\\\Unreal Technology\\\\Installed Apps\\\\zeta] 1600000000\n"
    "[Software\\\\Unreal Technology\\\\Installed Apps\\\\Alpha] 1600000000\n"
    "[Software\\\\Unreal Technology\\\\Installed Apps\\\\_under] 1600000000\n"
    "[Software\\\\Unreal Technology\\\\Installed Apps\\\\beta\\\\Deeper\\\\Still] 1600000000\n"
    "[Software\\\\Unreal Technology\\\\Installed Apps\\\\ALPHA] 1600000000\n"
    "\"Later\"=\"merged\"\n";

// The marker for a missing value keeps it apart from a value that exists but is empty.
std::string Text(const RegistryHive& hive, const std::string& key, const std::string& name) {
    auto v = hive.Value(key, name);
    return v ? RegistryValueText(*v) : "<missing>";
}

}  // namespace

TEST(RegistryHive, StringValuesUnescapeAndBecomeWindows1252) {
    const RegistryHive hive(kHive);
    const std::string ut = std::string(kApps) + "\\Unreal Tournament";
    // Spelt in another case than the header, so each row using it also tests key lookup without
    // regard to case.
    const std::string hi = std::string(kApps) + "\\say \"HI\"";
    // ExpHex holds UTF-16LE: 43,00 is C, 3a,00 is the colon and 00,00 ends the string. In Accents,
    // \x20ac is the euro sign, byte 80 in Windows-1252, while \x4e2d has no place there and turns
    // into a question mark.
    struct Row {
        const char* name;
        std::string key, value, text;
    } rows[] = {
        {"escaped backslashes", ut, "Folder", "C:\\UnrealTournament\\"},
        {"value names without regard to case", ut, "FOLDER", "C:\\UnrealTournament\\"},
        {"escaped quotes in key and value", hi, "Folder", "C:\\Games\\Say \"Hi\""},
        {"escaped quote in a value name", hi, "Na\"me", "v"},
        {"default value", hi, "", "default"},
        {"expandable string", hi, "Exp", "%ProgramFiles%\\Game"},
        {"expandable string in hex", hi, "ExpHex", "C:"},
        {"empty string", hi, "Empty", ""},
        {"\\x escapes and UTF-8; what 1252 lacks is ?", hi, "Accents", "Caf\xE9 \x80 ? \xE9"},
        {"C escapes, text ends at NUL", hi, "Controls", "a\tb\nc"},
        {"last of repeated values", hi, "Dup", "second"},
        {"repeated header merges", std::string(kApps) + "\\alpha", "Later", "merged"},
        {"missing value", ut, "Version", "<missing>"},
        {"missing key", std::string(kApps) + "\\Nothing", "Folder", "<missing>"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Text(hive, r.key, r.value), r.text);
    }
}

TEST(RegistryHive, NonStringValuesKeepTypeAndBytes) {
    const RegistryHive hive(kHive);
    const std::string hi = std::string(kApps) + "\\Say \"Hi\"";
    // Strings are kept as UTF-16LE with their final NUL: the 17 characters of Folder make 18
    // units, thus 36 bytes. The lengths are given because a std::string built from a plain literal
    // would stop at the first NUL. The dword 0000001a is stored low byte first.
    struct Row {
        const char* name;
        std::uint32_t type;
        std::string data;
    } rows[] = {
        {"Size", REG_DWORD, std::string("\x1a\0\0\0", 4)},
        {"Bin", REG_BINARY, "\x01\x02\x03\x04"},
        {"Multi", REG_MULTI_SZ, std::string("a\0\0\0b\0\0\0\0\0", 10)},
        {"Folder", REG_SZ, std::string("C\0:\0\\\0G\0a\0m\0e\0s\0\\\0S\0a\0y\0 \0\"\0H\0i\0\"\0\0\0", 36)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto v = hive.Value(hi, r.name);
        // Ends the test before an absent value is dereferenced below.
        ASSERT_TRUE(v);
        EXPECT_EQ(v->Type, r.type);
        EXPECT_EQ(v->Data, r.data);
    }
}

TEST(RegistryHive, SubkeysAreSortedWithoutRegardToCaseAndImpliedByDeeperKeys) {
    const RegistryHive hive(kHive);
    // Alpha and ALPHA are one key under its first spelling. The underscore sorts after zeta
    // because it lies above the capital letters but below the small ones, so names compare as if
    // in upper case.
    EXPECT_EQ(hive.SubkeyNames(kApps), (std::vector<std::string>{"Alpha", "beta", "Say \"Hi\"",
                                                                 "Unreal Tournament", "zeta", "_under"}));
    EXPECT_TRUE(hive.KeyExists("SOFTWARE\\unreal technology"));
    EXPECT_TRUE(hive.KeyExists(std::string(kApps) + "\\Beta\\deeper"));
    EXPECT_EQ(hive.SubkeyNames(std::string(kApps) + "\\beta"), (std::vector<std::string>{"Deeper"}));
    EXPECT_FALSE(hive.KeyExists(std::string(kApps) + "\\gamma"));
    // The empty path stands for the root.
    EXPECT_EQ(hive.SubkeyNames(""), (std::vector<std::string>{"Software"}));
}

TEST(RegistryHive, DamagedLinesAreSkippedAndAForeignTextIsEmpty) {
    const RegistryHive damaged(
        "WINE REGISTRY Version 2\n"
        "[Software\\\\Good] 1\n"
        "\"A\"=\"a\"\n"
        "\"Open\"=\"no closing quote\n"
        "\"Bad\"=dword:zz\n"
        "\"Worse\"=what\n"
        "\"Name only\"\n"
        "garbage \x01\xFF line\n"
        "[Software\\\\Broken header\n"
        "\"Lost\"=\"x\"\n"
        "[Software\\\\Next] 1\n"
        "\"B\"=\"b\"\n"
        "\"Cut\"=hex:01,\\\n");
    EXPECT_EQ(Text(damaged, "Software\\Good", "A"), "a");
    // "Lost" follows a header without its closing bracket and must not land in Good, the key
    // before it.
    for (const char* name : {"Open", "Bad", "Worse", "Name only", "Lost"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(damaged.Value("Software\\Good", name));
    }
    EXPECT_EQ(Text(damaged, "Software\\Next", "B"), "b");
    // The text ends right after a continuation mark, and the byte read up to there is kept.
    EXPECT_EQ(damaged.Value("Software\\Next", "Cut")->Data, "\x01");
    EXPECT_EQ(damaged.SubkeyNames("Software"), (std::vector<std::string>{"Good", "Next"}));

    // The REGEDIT4 text has a well-formed key and value, yet gives no keys because its first line
    // is not Wine's.
    for (const char* text : {"", "REGEDIT4\n[Software\\\\Good]\n\"A\"=\"a\"\n", "\x01\x02\xFF"}) {
        const RegistryHive foreign(text);
        EXPECT_FALSE(foreign.KeyExists("Software"));
        EXPECT_TRUE(foreign.SubkeyNames("").empty());
    }
}

TEST(RegistryHive, LoadKeepsTheParsedFileUntilItChanges) {
    TempDir dir;
    const std::string path =
        dir.Write("system.reg", "WINE REGISTRY Version 2\n[A] 1\n\"V\"=\"1\"\n").string();
    // Kept so that the rewritten file can be given the same time again.
    const auto tick = std::filesystem::last_write_time(path);
    EXPECT_EQ(Text(*RegistryHive::Load(path), "A", "V"), "1");
    // Changed within the same clock tick: same size, same time. The bytes tell.
    dir.Write("system.reg", "WINE REGISTRY Version 2\n[A] 1\n\"V\"=\"2\"\n");
    std::filesystem::last_write_time(path, tick);
    EXPECT_EQ(Text(*RegistryHive::Load(path), "A", "V"), "2");

    // A file whose stamp has long stood still is not read again: the same bytes with another
    // value under the old stamp go unseen.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(path, old);
    auto settled = RegistryHive::Load(path);
    EXPECT_EQ(Text(*settled, "A", "V"), "2");
    dir.Write("system.reg", "WINE REGISTRY Version 2\n[A] 1\n\"V\"=\"3\"\n");
    std::filesystem::last_write_time(path, old);
    // Compares the pointers, not the contents: the file now says 3, but the hive parsed earlier
    // comes back.
    EXPECT_EQ(RegistryHive::Load(path), settled);

    std::filesystem::remove(path);
    // A file that is gone yields a hive without keys, not the one loaded before.
    EXPECT_FALSE(RegistryHive::Load(path)->KeyExists("A"));
    EXPECT_FALSE(RegistryHive::Load(dir.Path().string())->KeyExists("A"));  // a folder
}
