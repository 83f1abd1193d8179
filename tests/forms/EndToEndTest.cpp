// One package from start to end, as a person makes it: the game chosen from the detected ones,
// the seven pages filled through their buttons and dialogs, and Finish, with a fake UCC.EXE in the
// game's System folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "IniSectionDialog/IniSectionForm.h"
#include "Main/MainForm.h"
#include "RequirementDialog/RequirementForm.h"
#include "support/FakeUcc.h"
#include "support/MainWindowFixture.h"
#include "support/ScopedCurrentDir.h"
#include "system/Files.h"

namespace fs = std::filesystem;

namespace {

std::string Golden(const std::string& name) {
    std::ifstream in(std::string(KELVANE_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

class EndToEndTest : public MainWindowFixture {
  protected:
    ~EndToEndTest() override {
        App.DestroyForms();
        IniSectionForm = nullptr;
        RequirementForm = nullptr;
        MainForm = nullptr;
    }

    // The INI file scan moves the current folder into the game's System folder.
    ScopedCurrentDir m_cwd{fs::current_path()};
};

TEST_F(EndToEndTest, FromStartUpThroughTheSevenPagesToThePackage) {
    const fs::path game = Prefix.DriveC() / "Game";
    InstallGames({{"UnrealTournament", "C:\\Game\\"}});
    InstallFakeUcc(game);
    AddGameFile("System\\MyMod.u");
    AddGameFile("Help\\MyMod.txt");
    AddGameFile("System\\UnrealTournament.ini", "[Engine.GameEngine]\r\nServerPackages=Core\r\n");
    AddGameFile("System\\Manifest.ini", "the game's Manifest.ini");
    AddGameFile("System\\Manifest.int", "the game's Manifest.int");
    const std::string system = std::string(GamePath) + "\\System\\";

    // Start-up makes the three forms.
    TMainForm& f = CreateMainWindow();
    App.CreateForm(RequirementForm);
    App.CreateForm(IniSectionForm);

    // Page 1: the detected game.
    ASSERT_EQ(f.UnrealAppList->Items().ToVector(), std::vector<std::string>{"UnrealTournament"});
    f.UnrealAppList->UserPick(0);
    EXPECT_EQ(f.UnrealAppPath->Text(), GamePath);
    f.UserKey(TKey::Enter);  // Next is the default button
    ASSERT_EQ(f.ActivePage, 2);

    // Page 2: a group with the MOD's code, chosen with a click on it.
    Desk.ExpectInputQuery("Create Group", "Enter a name for the group", "Code");
    f.CreateGroupBtn->UserPress();
    f.TreeView1->UserMouseDown(mbLeft, ssLeft, 30, f.TreeView1->ItemHeight() / 2);
    f.TreeView1->UserMouseUp(mbLeft, 0, 30, f.TreeView1->ItemHeight() / 2);
    Desk.ExpectOpenDialog(ScriptedDesktop::ChooseFiles({system + "MyMod.u"}));
    f.AddBtn->UserPress();
    Desk.Verify();
    f.Btn3->UserPress();
    ASSERT_EQ(f.ActivePage, 3);

    // Page 3: one INI change through the INI value dialog.
    Desk.ExpectModal("IniSectionForm", [](TForm&) {
        IniSectionForm->FileNameCBox->UserType("UnrealTournament.ini");
        IniSectionForm->SectionCBox->UserType("Engine.GameEngine");
        IniSectionForm->KeyCBox->UserType("ServerPackages");
        IniSectionForm->ValueEdit->UserType("MyMod");
        IniSectionForm->OkBtn->UserPress();
    });
    f.IniAddBtn->UserPress();
    Desk.Verify();
    f.Btn3->UserPress();
    ASSERT_EQ(f.ActivePage, 4);

    // Page 4: one requirement through the requirement dialog.
    Desk.ExpectModal("RequirementForm", [](TForm&) {
        RequirementForm->PEdit->UserType("UnrealTournament");
        RequirementForm->VEdit->UserType("400");
        RequirementForm->OkBtn->UserPress();
    });
    f.AddRBtn->UserPress();
    Desk.Verify();
    EXPECT_EQ(f.ListBox->Items().ToVector(), std::vector<std::string>{"UnrealTournament400"});
    f.Btn3->UserPress();
    ASSERT_EQ(f.ActivePage, 5);
    EXPECT_FALSE(f.Btn3->Enabled());

    // Page 5: the MOD information, the readme chosen in the game folder.
    f.ProductNameEdit->UserType("My Mod");
    f.DeveloperEdit->UserType("Me");
    f.ProductURLEdit->UserType("MyModHomePage");
    Desk.ExpectOpenDialog(ScriptedDesktop::ChooseFiles({std::string(GamePath) + "\\Help\\MyMod.txt"}));
    f.ReadMeBrowseBtn->UserPress();
    Desk.Verify();
    EXPECT_EQ(f.ReadMeEdit->Text(), "Help\\MyMod.txt");
    ASSERT_TRUE(f.Btn3->Enabled());
    f.Btn3->UserPress();
    ASSERT_EQ(f.ActivePage, 6);

    // Page 6: the archive name made from the product name; no logo.
    EXPECT_EQ(f.umodNameEdit->Text(), "My Mod.umod");
    f.Btn3->UserPress();
    ASSERT_EQ(f.ActivePage, 7);
    EXPECT_EQ(f.Caption(), "Kelvane v1.25 - [File Options]");

    // Page 7: build the package, keep the description files to look at them.
    f.CheckBox->UserToggle();
    ASSERT_FALSE(f.CheckBox->Checked());
    ASSERT_EQ(f.Btn3->Caption(), "&Finish");
    Desk.ExpectMessageDlg(
        "The file \"My Mod.umod\" will be created in the\nfollowing folder:\n\nC:\\GAME\\SYSTEM\\\n\nClick "
        "OK to "
        "continue.",
        mtInformation, mbOK | mbCancel, mrOk);
    Desk.ExpectMessageBox("Would you like to save the MOD information to file for later use?", "Queston",
                          MB_YESNO | MB_ICONQUESTION, IDYES);
    Desk.ExpectSaveDialog([&](TSaveDialog& dialog) {
        EXPECT_EQ(dialog.InitialDir(), ProgramFolder() + "mod info");
        dialog.SetFileName(ProgramFolder() + "mod info\\My Mod");
        return true;
    });
    Desk.ExpectMessageBox("Create another umod file?", "Question", MB_YESNO | MB_ICONQUESTION, IDNO);
    f.Btn3->UserPress();
    Desk.Verify();
    EXPECT_EQ(Desk.Sounds(), std::vector<std::string>{"SystemInformation"});

    // The project saved before the build, with its file list.
    const std::string project = ReadWholeFile(ProgramFolder() + "mod info\\My Mod.kvpj");
    EXPECT_NE(project.find("ActivePage=7\r\n"), std::string::npos);
    EXPECT_NE(project.find("UnrealAppPath=C:\\Game\r\n"), std::string::npos);
    EXPECT_NE(ReadWholeFile(ProgramFolder() + "mod info\\My Mod.flst").find("\tSystem\\MyMod.u\r\n"),
              std::string::npos);

    // The description files, byte for byte.
    EXPECT_EQ(ReadWholeFile(system + "My ModMOD.ini"), Golden("worked-example-MOD.ini"));
    EXPECT_EQ(ReadWholeFile(system + "My ModMOD.int"), Golden("worked-example-MOD.int"));

    // UCC ran once with the quoted base name, in the folder the INI scan made current, while the
    // game's manifests stood aside.
    const std::vector<FakeUccRun> runs = ReadFakeUccRuns(game);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Args, (std::vector<std::string>{"master", "My ModMOD"}));
    EXPECT_EQ(runs[0].CurrentDir, fs::canonical(game / "System").string());
    EXPECT_EQ(runs[0].SystemFiles,
              (std::vector<std::string>{"Manifest_ini.kvb", "Manifest_int.kvb", "My ModMOD.ini",
                                        "My ModMOD.int", "MyMod.u", "UnrealTournament.ini", "ucc.exe"}));

    // The package is there, the game's manifests are back and no backup is left; the answer No
    // closed the window, which ends the program.
    EXPECT_EQ(ReadWholeFile(system + "My Mod.umod"), "Fake package built from My ModMOD\n");
    EXPECT_EQ(ReadWholeFile(system + "Manifest.ini"), "the game's Manifest.ini");
    EXPECT_EQ(ReadWholeFile(system + "Manifest.int"), "the game's Manifest.int");
    EXPECT_FALSE(FileExists(system + "Manifest_ini.kvb"));
    EXPECT_FALSE(FileExists(system + "Manifest_int.kvb"));
    EXPECT_TRUE(App.Terminated());
}
