/*
 * Checks TRegistry against Wine's hive files. Each test builds the text of a hive with SystemReg,
 * or writes damaged text by hand, stores it in a fake prefix as system.reg or user.reg, and then
 * reads keys and values through TRegistry. Two fixture helpers open the registry anew for each
 * question, so a hive that was replaced halfway through a test is seen by the next call.
 */
#include <gtest/gtest.h>

#include "components/Registry.h"
#include "support/FakeWinePrefix.h"
#include "support/SystemReg.h"
#include "system/Exceptions.h"

namespace {

const std::string kApps = SystemReg::kInstalledApps;

class RegistryTest : public ::testing::Test {
  protected:
    // Replaces the whole system.reg, so nothing of a hive stored earlier in the test remains.
    void Hive(const SystemReg& reg) const { prefix.Write("system.reg", reg.Text()); }

    std::vector<std::string> Games() {
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        TStringList names;
        // If the key cannot be opened, the list stays empty, so a missing hive and a hive without
        // games look the same here.
        if (reg.OpenKey(kApps, false))
            reg.GetKeyNames(names);
        return names.ToVector();
    }

    std::string Folder(const std::string& game) {
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        // The marker tells a missing key from a key without a Folder value, which reads as "".
        return reg.OpenKey(kApps + "\\" + game, false) ? reg.ReadString("Folder") : "<no key>";
    }

    FakeWinePrefix prefix;
};

}  // namespace

TEST_F(RegistryTest, InstalledGamesAreListedInWinesOrderWithTheirFolders) {
    Hive(SystemReg()
             .InstalledApp("Unreal Tournament", "C:\\UnrealTournament\\")
             .InstalledApp("deus ex", "D:\\Games\\Deus Ex")
             .Key(kApps + "\\Rune")
             .String("Version", "107")
             .InstalledApp("Caf\xE9 \"Q\"", "C:\\Caf\xE9"));
    // Sorted without regard to case: "deus ex" comes before "Rune", though by plain byte order a
    // small d would follow a capital U. Rune is listed although it has no folder.
    EXPECT_EQ(Games(), (std::vector<std::string>{"Caf\xE9 \"Q\"", "deus ex", "Rune", "Unreal Tournament"}));
    EXPECT_EQ(Folder("unreal tournament"), "C:\\UnrealTournament\\");
    // E9 and C9 are the small and the capital e acute in Windows-1252, so names match regardless
    // of case beyond ASCII too.
    EXPECT_EQ(Folder("Caf\xC9 \"q\""), "C:\\Caf\xE9");
    EXPECT_EQ(Folder("Rune"), "");  // a missing value reads as ""
    EXPECT_EQ(Folder("Missing"), "<no key>");
}

TEST_F(RegistryTest, The32BitViewLooksInWow6432NodeFirst) {
    // The final true stores an app below Wow6432Node. In64 is stored in both places with different
    // folders, which shows which one answers.
    Hive(SystemReg()
             .InstalledApp("In64", "C:\\In64")
             .InstalledApp("Only64", "C:\\Only64")
             .InstalledApp("In64", "C:\\In32", true)
             .InstalledApp("Only32", "C:\\Only32", true));
    // The names come from the Wow6432Node key alone. The two lists are not merged, so Only64 is
    // absent even though its folder can still be read below.
    EXPECT_EQ(Games(), (std::vector<std::string>{"In64", "Only32"}));
    EXPECT_EQ(Folder("In64"), "C:\\In32");
    EXPECT_EQ(Folder("Only32"), "C:\\Only32");
    EXPECT_EQ(Folder("Only64"), "C:\\Only64");  // not in the 32-bit view: the plain key answers

    Hive(SystemReg().InstalledApp("Plain", "C:\\Plain"));  // a 32-bit prefix has no Wow6432Node
    EXPECT_EQ(Games(), (std::vector<std::string>{"Plain"}));
    EXPECT_EQ(Folder("Plain"), "C:\\Plain");
}

TEST_F(RegistryTest, ReadStringRaisesForAValueThatIsNoText) {
    // Four types: a number, an expandable string (2), binary data of no length, and a multi-string
    // (7). Only the number and the multi-string are refused.
    Hive(SystemReg()
             .Key(kApps + "\\Game")
             .Dword("Folder", 1)
             .Line("\"Path\"=str(2):\"%ProgramFiles%\\\\Game\"")
             .Line("\"Nothing\"=hex:")
             .Line("\"Multi\"=str(7):\"a\\0b\\0\""));
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey(kApps + "\\Game", false));
    try {
        reg.ReadString("Folder");
        ADD_FAILURE() << "no exception";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), "Invalid data type for 'Folder'");
    }
    EXPECT_THROW(reg.ReadString("Multi"), ERegistryException);
    // The expandable string is returned as stored, with its variable not filled in.
    EXPECT_EQ(reg.ReadString("Path"), "%ProgramFiles%\\Game");
    EXPECT_EQ(reg.ReadString("Nothing"), "");  // no data reads as "" whatever its type
    EXPECT_TRUE(reg.ValueExists("folder"));
    EXPECT_FALSE(reg.ValueExists("Missing"));
}

TEST_F(RegistryTest, OpenKeyNeverCreatesAndGoesOnFromTheOpenKey) {
    Hive(SystemReg().InstalledApp("Game", "C:\\Game"));
    const std::string before = prefix.Read("system.reg");
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    // Even with true, which asks for creation, a missing key is only reported as false, and the
    // hive must keep its bytes.
    EXPECT_FALSE(reg.OpenKey("Software\\New Key", true));
    EXPECT_FALSE(reg.OpenKey("Software\\New Key", false));
    EXPECT_EQ(prefix.Read("system.reg"), before);

    // The leading and trailing backslashes do not get in the way of finding the key.
    ASSERT_TRUE(reg.OpenKey("\\Software\\Unreal Technology\\", false));
    ASSERT_TRUE(reg.OpenKey("Installed Apps", false));  // relative to the open key
    EXPECT_FALSE(reg.OpenKey("Nothing", false));        // a failed open keeps the open key
    ASSERT_TRUE(reg.OpenKey("Game", false));
    EXPECT_EQ(reg.ReadString("Folder"), "C:\\Game");
    ASSERT_TRUE(reg.OpenKey("\\Software", false));  // a leading backslash starts at the root
    TStringList names;
    reg.GetKeyNames(names);
    EXPECT_EQ(names.ToVector(), (std::vector<std::string>{"Unreal Technology"}));
    reg.CloseKey();
    // The list still holds a name from the call above. Without an open key it has to be emptied,
    // not left as it was.
    reg.GetKeyNames(names);
    EXPECT_EQ(names.Count(), 0);
    EXPECT_EQ(reg.ReadString("Folder"), "");
}

TEST_F(RegistryTest, MissingOrDamagedHiveIsAnEmptyRegistry) {
    EXPECT_TRUE(Games().empty());  // no system.reg at all
    // The section is well formed, but the first line is not that of a hive, so the whole file is
    // passed over.
    prefix.Write("system.reg", "not a hive\n[Software\\\\Unreal Technology\\\\Installed Apps\\\\Game]\n");
    EXPECT_TRUE(Games().empty());
    // The header of Broken lacks its closing bracket. The Folder lines after it must not be taken
    // for values of Good, and the malformed number at the end must not replace the folder of
    // Later.
    prefix.Write("system.reg", SystemReg()
                                   .InstalledApp("Good", "C:\\Good")
                                   .Line("[Software\\\\Unreal Technology\\\\Installed Apps\\\\Broken")
                                   .Line("\"Folder\"=\"C:\\\\Broken\"")
                                   .Line("\"Folder\"=\"unterminated")
                                   .InstalledApp("Later", "C:\\Later")
                                   .Line("\"Folder\"=dword:zz")
                                   .Text());
    EXPECT_EQ(Games(), (std::vector<std::string>{"Good", "Later"}));
    EXPECT_EQ(Folder("Good"), "C:\\Good");
    EXPECT_EQ(Folder("Later"), "C:\\Later");
}

TEST_F(RegistryTest, CurrentUserReadsTheUserHive) {
    // The same key is in both hives, and its default value, the one with the empty name, tells
    // which hive was read.
    prefix.Write("user.reg", SystemReg().Key("Software\\Kelvane").String("", "user").Text());
    Hive(SystemReg().Key("Software\\Kelvane").String("", "machine"));
    TRegistry reg;
    EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey("Software\\Kelvane", false));
    EXPECT_EQ(reg.ReadString(""), "user");
    reg.SetRootKey(HKEY_LOCAL_MACHINE);  // closes the open key
    // Both hives hold this value, so false can only mean that no key is open after the change of
    // root.
    EXPECT_FALSE(reg.ValueExists(""));
    ASSERT_TRUE(reg.OpenKey("Software\\Kelvane", false));
    EXPECT_EQ(reg.ReadString(""), "machine");
}
