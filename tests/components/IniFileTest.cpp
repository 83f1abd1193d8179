/*
 * Drives TIniFile on real files in a fake Wine prefix and compares both the values read and the
 * exact bytes left on disk. The tests place files by host path while the ini object names them by
 * Windows path, so the mapping between the two takes part. Parsed files sit in one cache shared by
 * all ini objects and keyed by host path, so a change made through one object, or directly on
 * disk, has to show in another. Tests that count file accesses put a CountingFiles in place of the
 * file system for the length of a scope.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "components/IniFiles.h"
#include "support/FakeWinePrefix.h"
#include "support/PassThroughFiles.h"
#include "system/Exceptions.h"
#include "system/Files.h"
#include "system/Profile.h"

namespace {

namespace fs = std::filesystem;

class IniFileTest : public ::testing::Test {
  protected:
    // The file as the program names it, and where it lies on the host.
    const std::string Name = "C:\\Kelvane\\Kelvane.ini";
    fs::path Host() const { return prefix.DriveC() / "Kelvane" / "Kelvane.ini"; }
    void Put(const std::string& bytes) const { prefix.WriteOnC("Kelvane/Kelvane.ini", bytes); }
    std::string Disk() const { return prefix.Read("drive_c/Kelvane/Kelvane.ini"); }
    // Dates the file back, as a file that has stood for a while.
    void Age() const {
        // An old time lets the cache trust an unchanged stamp. For a file written a moment ago it
        // reads the bytes again, because another change could carry the same time.
        fs::last_write_time(Host(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    }

    // Google Test makes a new fixture for each test, so each one starts with its own prefix.
    FakeWinePrefix prefix;
};

}  // namespace

TEST_F(IniFileTest, ReadsTextsIntegersAndBooleansWithTheirDefaults) {
    Put("[Settings]\r\n"
        "Text=  Hello  \r\n"
        "Empty=\r\n"
        "Dec=-12\r\n"
        "Dollar=$1A\r\n"
        "Hex=0x1A\r\n"
        "X=x1A\r\n"
        "UpperX=X1a\r\n"
        "Blank= 7 \r\n"
        "NoNumber=abc\r\n"
        "Zero=0\r\n"
        "Two=2\r\n");
    TIniFile ini(Name);
    // Sections and keys match without regard to case, and the blanks around the value are dropped.
    EXPECT_EQ(ini.ReadString("settings", "TEXT", "d"), "Hello");
    EXPECT_EQ(ini.ReadString("Settings", "Empty", "d"), "");  // present and empty is not the default
    // Blanks at the end of a default are dropped too, though blanks inside it stay, as the next
    // check shows.
    EXPECT_EQ(ini.ReadString("Settings", "Missing", "d  "), "d");
    EXPECT_EQ(ini.ReadString("Nowhere", "Text", "<select product>"), "<select product>");
    struct Row {
        const char* key;
        int value;
    } ints[] = {{"Dec", -12}, {"Dollar", 26},   {"Hex", 26},   {"X", 26},      {"UpperX", 26},
                {"Blank", 7}, {"NoNumber", 99}, {"Empty", 99}, {"Missing", 99}};
    // "$", "0x", "x" and "X" all introduce hex digits: 1A is 1 * 16 + 10 = 26. Text that is no
    // number, an empty value and a missing key all give the default, 99.
    for (const auto& r : ints) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(ini.ReadInteger("Settings", r.key, 99), r.value);
    }
    EXPECT_FALSE(ini.ReadBool("Settings", "Zero", true));
    // Any number other than 0 reads as true, so 2 does. A text that is no number gives the default
    // instead.
    EXPECT_TRUE(ini.ReadBool("Settings", "Two", false));
    EXPECT_TRUE(ini.ReadBool("Settings", "NoNumber", true));
    EXPECT_FALSE(ini.ReadBool("Settings", "Missing", false));

    // The folder exists, so the file could be made; the last check shows that reading does not
    // make it.
    TIniFile missing("C:\\Kelvane\\None.ini");
    EXPECT_EQ(missing.ReadString("Settings", "Text", "d"), "d");
    EXPECT_TRUE(missing.ReadBool("Settings", "ShowHints", true));
    EXPECT_FALSE(fs::exists(prefix.DriveC() / "Kelvane" / "None.ini"));
}

TEST_F(IniFileTest, ValueIsCutAt2047Characters) {
    // The value is 2050 characters long, so exactly its last three are lost. "Fit" has the full
    // 2047 and comes back whole.
    const std::string longValue = std::string(2047, 'a') + "bcd";
    Put("[S]\r\nLong=" + longValue + "\r\nFit=" + std::string(2047, 'x') + "\r\n");
    TIniFile ini(Name);
    EXPECT_EQ(ini.ReadString("S", "Long", ""), std::string(2047, 'a'));
    EXPECT_EQ(ini.ReadString("S", "Fit", ""), std::string(2047, 'x'));
    // The cut is made after the choice between value and default, so a long default is shortened
    // as well.
    EXPECT_EQ(ini.ReadString("S", "Missing", longValue), std::string(2047, 'a'));
}

TEST_F(IniFileTest, NewFileHoldsTheSectionThenTheKeysInWriteOrder) {
    // A write makes a missing file but not its folder.
    fs::create_directories(Host().parent_path());
    {
        TIniFile ini(Name);
        ini.WriteBool("Settings", "ShowHints", true);
        ini.WriteBool("Settings", "ShowToolbar", false);
        ini.WriteString("Settings", "LastAppName", "Unreal Tournament");
        ini.WriteInteger("Settings", "LastAppPath", -5);
        // This finds the key written just before in spite of the different case. The value -5 is
        // replaced, while the key keeps its place and its first spelling.
        ini.WriteString("settings", "LASTAPPPATH", "C:\\UT");
    }
    EXPECT_EQ(Disk(),
              "[Settings]\r\nShowHints=1\r\nShowToolbar=0\r\nLastAppName=Unreal Tournament\r\n"
              "LastAppPath=C:\\UT\r\n");
    TIniFile again(Name);
    EXPECT_EQ(again.ReadString("Settings", "LastAppPath", ""), "C:\\UT");
}

TEST_F(IniFileTest, WritesToAnExistingFileKeepItsOtherLinesByteForByte) {
    const std::string before =
        "; Kelvane settings\n"
        "[Window]\n"
        "Left=10\n"
        "\n"
        "[Settings]\n"
        "ShowHints = 0\n"
        "LastAppName=Old\n"
        "\n"
        "[Other]\n"
        "Kept=yes\n";
    Put(before);
    TIniFile ini(Name);
    // The whole line is written anew, so "ShowHints = 0" loses the blanks around "=" and its lone
    // LF becomes CR LF. Lines that are not touched keep their LF.
    ini.WriteBool("Settings", "ShowHints", true);
    // A new key goes after the last key of its section and before the blank line that follows; a
    // new section goes to the end of the file.
    ini.WriteString("Settings", "LastAppPath", "C:\\Games\\UT");
    ini.WriteString("Fresh", "Key", "v");
    EXPECT_EQ(Disk(),
              "; Kelvane settings\n"
              "[Window]\n"
              "Left=10\n"
              "\n"
              "[Settings]\n"
              "ShowHints=1\r\n"
              "LastAppName=Old\n"
              "LastAppPath=C:\\Games\\UT\r\n"
              "\n"
              "[Other]\n"
              "Kept=yes\n"
              "[Fresh]\r\n"
              "Key=v\r\n");
}

TEST_F(IniFileTest, FailedWriteRaisesAndLeavesTheFileAsItWas) {
    const std::string before = "[Settings]\r\nShowHints=0\r\n; note\r\n";
    Put(before);
    fs::permissions(Host(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    TIniFile ini(Name);
    // Catching the exception by hand allows its text to be checked: it names the file as the
    // program did, not by its host path.
    try {
        ini.WriteBool("Settings", "ShowHints", true);
        ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), "Unable to write to C:\\Kelvane\\Kelvane.ini");
    }
    EXPECT_THROW(ini.WriteString("New", "Key", "v"), EIniFileException);
    EXPECT_THROW(ini.EraseSection("Settings"), EIniFileException);
    // Unlike the other changes, deleting a key does not report a failed write.
    EXPECT_NO_THROW(ini.DeleteKey("Settings", "ShowHints"));
    EXPECT_EQ(Disk(), before);
    // The cache takes over the changed document only after a successful write, so a read still
    // gives the 0 on disk and not the 1 that was refused.
    EXPECT_FALSE(ini.ReadBool("Settings", "ShowHints", true));

    // A file that cannot be made cannot be written, even when there is nothing to erase.
    for (const char* name : {"C:\\Missing\\Kelvane.ini", "Q:\\Kelvane.ini"}) {
        SCOPED_TRACE(name);
        TIniFile noFolder(name);
        EXPECT_THROW(noFolder.WriteString("S", "K", "v"), EIniFileException);
        // With no section to erase, nothing is written and UpdateProfile's result rests on whether
        // the folder exists. It does not for either name, so the call raises.
        EXPECT_THROW(noFolder.EraseSection("S"), EIniFileException);
        EXPECT_NO_THROW(noFolder.DeleteKey("S", "K"));
    }
    // In a folder that exists, a missing file has nothing to erase, and none is made.
    TIniFile missing("C:\\Kelvane\\None.ini");
    // The same path through UpdateProfile succeeds here because the folder is there.
    EXPECT_NO_THROW(missing.EraseSection("S"));
    EXPECT_FALSE(fs::exists(prefix.DriveC() / "Kelvane" / "None.ini"));
}

TEST_F(IniFileTest, AUtf16FileStaysUtf16) {
    // Builds little-endian UTF-16 behind its byte order mark, low byte first: U+00E9 becomes E9
    // 00.
    auto utf16 = [](std::u16string_view text) {
        std::string bytes = "\xFF\xFE";
        for (char16_t c : text) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
        return bytes;
    };
    Put(utf16(u"[Engine]\r\nTitle=\u4E2D Caf\u00E9\r\nSpeed=1\r\n[Old]\r\nx=1\r\n"));
    TIniFile ini(Name);
    // U+4E2D has no place in Windows-1252 and reads as "?", while U+00E9 becomes the single byte
    // E9.
    EXPECT_EQ(ini.ReadString("Engine", "Title", ""), "? Caf\xE9");
    EXPECT_EQ(ini.ReadInteger("engine", "speed", 0), 1);
    ini.WriteInteger("Engine", "Speed", 2);
    // Byte 80 is the euro sign in Windows-1252, so it has to reach the file as U+20AC.
    ini.WriteString("New", "Name", "\x80\xE9");
    ini.EraseSection("Old");
    // Title still holds U+4E2D although it was read as "?": changing other lines must not pass
    // this one through Windows-1252.
    EXPECT_EQ(Disk(),
              utf16(u"[Engine]\r\nTitle=\u4E2D Caf\u00E9\r\nSpeed=2\r\n[New]\r\nName=\u20AC\u00E9\r\n"));
    TStringList names;
    TIniFile again(Name);
    again.ReadSections(names);
    EXPECT_EQ(names.ToVector(), (std::vector<std::string>{"Engine", "New"}));
    EXPECT_EQ(again.ReadString("New", "Name", ""), "\x80\xE9");
}

TEST_F(IniFileTest, ApplyEditsWritesTheFileOnceOrRaises) {
    Put("[S]\r\na=1\r\n");
    CountingFiles counting;
    {
        ScopedFileSystem scope(counting);
        TIniFile ini(Name);
        // The 50 new values and the deletion are made on one document in memory, which is written
        // once after the callback returns true.
        ini.ApplyEdits([](ProfileDocument& doc) {
            for (int i = 0; i < 50; ++i)
                doc.SetValue("S", "k" + std::to_string(i), std::to_string(i));
            doc.DeleteKey("S", "a");
            return true;
        });
        // Returning false says that nothing changed, so this call adds no write and the count
        // stays at 1.
        ini.ApplyEdits([](ProfileDocument&) { return false; });
    }
    EXPECT_EQ(counting.writes, 1);
    EXPECT_EQ(TIniFile(Name).ReadInteger("S", "k49", 0), 49);
    EXPECT_FALSE(TIniFile(Name).ValueExists("S", "a"));

    fs::permissions(Host(), fs::perms::owner_read);
    const std::string before = Disk();
    TIniFile ini(Name);
    // The callback changes a copy of the document, so when the write fails neither the file nor
    // the cached document has the new key.
    EXPECT_THROW(ini.ApplyEdits([](ProfileDocument& doc) {
        doc.SetValue("S", "x", "y");
        return true;
    }),
                 EIniFileException);
    EXPECT_EQ(Disk(), before);
}

TEST_F(IniFileTest, SectionsKeysAndTheirRemoval) {
    Put("[Presets]\r\nPresetCount=2\r\nPreset[0]=A\r\nPreset[1]=B\r\n[A]\r\nProduct=Game\r\n[B]\r\nProduct="
        "Other\r\n"
        "[Empty]\r\n");
    TIniFile ini(Name);
    TStringList names;
    ini.ReadSections(names);
    EXPECT_EQ(names.ToVector(), (std::vector<std::string>{"Presets", "A", "B", "Empty"}));
    // The list still holds the section names from above; reading the keys replaces them and does
    // not add to them.
    ini.ReadSection("presets", names);
    EXPECT_EQ(names.ToVector(), (std::vector<std::string>{"PresetCount", "Preset[0]", "Preset[1]"}));
    EXPECT_TRUE(ini.SectionExists("empty"));
    EXPECT_FALSE(ini.SectionExists("Nowhere"));
    EXPECT_TRUE(ini.ValueExists("a", "PRODUCT"));
    EXPECT_FALSE(ini.ValueExists("A", "Version"));

    ini.DeleteKey("Presets", "Preset[1]");
    // Removing a key or a section that is not there is no error and leaves the file alone.
    ini.DeleteKey("Presets", "Missing");
    ini.EraseSection("b");
    ini.EraseSection("Nowhere");
    ini.UpdateFile();
    EXPECT_EQ(Disk(), "[Presets]\r\nPresetCount=2\r\nPreset[0]=A\r\n[A]\r\nProduct=Game\r\n[Empty]\r\n");
}

TEST_F(IniFileTest, ReadSectionsListsWhatFitsIn16384Bytes) {
    // 2000 names of 11 characters take 12 bytes each: 1365 fit whole into 16,383 bytes, the 1366th
    // is cut to the 2 characters that leave room for the two closing NULs.
    std::string bytes;
    for (int i = 0; i < 2000; ++i) {
        char name[16];
        // The longest name, "Section1999", takes 11 characters and a NUL, which fits in the 16
        // bytes.
        std::snprintf(name, sizeof name, "Section%04d", i);
        bytes += std::string("[") + name + "]\r\nk=v\r\n";
    }
    Put(bytes);
    TIniFile ini(Name);
    TStringList names;
    ini.ReadSections(names);
    // The checks below index up to 1365, so the test stops here if the list is shorter.
    ASSERT_EQ(names.Count(), 1366);
    EXPECT_EQ(names.Strings(1364), "Section1364");
    EXPECT_EQ(names.Strings(1365), "Se");
    // The limit applies to the list of names alone; a section beyond it can still be read by name.
    EXPECT_EQ(ini.ReadString("Section1999", "k", ""), "v");  // the sections are still there
}

TEST_F(IniFileTest, ParsedFileStaysInStepWithTheDisk) {
    Put("[S]\r\nK=1\r\n");
    // Kept so that it can be put back after the next change, which makes the two versions of the
    // file alike in size and time.
    const auto tick = fs::last_write_time(Host());
    TIniFile ini(Name);
    EXPECT_EQ(ini.ReadString("S", "K", ""), "1");
    // Changed within the same clock tick: same size, same time. The bytes tell.
    Put("[S]\r\nK=2\r\n");
    fs::last_write_time(Host(), tick);
    EXPECT_EQ(ini.ReadString("S", "K", ""), "2");

    TIniFile other(Name);
    // The write stores its new document in the shared cache, so the first object sees the 3
    // without being told.
    other.WriteString("S", "K", "3");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "3");
    fs::remove(Host());
    // When the file is gone its cache entry is dropped and an empty document stands in, so the
    // default is returned.
    EXPECT_EQ(ini.ReadString("S", "K", "gone"), "gone");
}

TEST_F(IniFileTest, FileThatHasStoodIsReadOnceForManyKeys) {
    std::string bytes;
    for (int s = 0; s < 100; ++s) {
        bytes += "[Section" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 20; ++k)
            bytes += "Key" + std::to_string(k) + "=" + std::to_string(s * k) + "\r\n";
    }
    Put(bytes);
    // Without this the stamp would be too fresh to rely on, and the lookups below would go back to
    // the file again and again.
    Age();
    CountingFiles counting;
    ScopedFileSystem scope(counting);
    TIniFile ini(Name);
    int right = 0;
    // Each matching value adds 1, so 100 sections of 20 keys give 2000. The default -1 can never
    // pass for a right answer, since s * k is not negative.
    for (int s = 0; s < 100; ++s)
        for (int k = 0; k < 20; ++k)
            right += ini.ReadInteger("Section" + std::to_string(s), "Key" + std::to_string(k), -1) == s * k;
    EXPECT_EQ(right, 2000);
    // The first lookup reads and parses the file; the other 1999 find its stamp unchanged and use
    // the cached document.
    EXPECT_EQ(counting.reads, 1);
}
