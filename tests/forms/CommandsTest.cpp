/*
 * Presses the main window's command buttons as a user would and checks the results: toolbar and
 * hint states, the readme opened, the files written or read through the save and open dialogs, and
 * the reset to a new project. A dialog or box that a press will open is scripted on Desk
 * beforehand, since the script's lambda runs while the press is still in progress. CommandsTest
 * makes the window and the folders on the test's C drive. ResetTest builds on it with a filled
 * project and wrapped change handlers that record the order in which the reset runs them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "IniSectionDialog/IniSectionForm.h"
#include "Main/MainForm.h"
#include "RequirementDialog/RequirementForm.h"
#include "support/MainWindowFixture.h"

namespace {

// Both answers to the reset question are scripted with this one text, so a change of the wording
// is made here once.
const char* const ResetQuestion =
    "Warning: You are about to start creating a new umod file. All currently "
    "entered information will be "
    "lost. OK to continue?";

class CommandsTest : public MainWindowFixture {
  protected:
    // CreateMainWindow gives a reference, so W is not null, and this class does not delete it.
    CommandsTest() : W(&CreateMainWindow()) {
        AddFolderOnC("Projects");
        AddFolderOnC("Lists");
        // The dot in the folder name serves the save test: it must not be taken for the start of a
        // file extension.
        AddFolderOnC("Pro.jects");
    }

    // The dialogs' globals are left behind by the forms' destruction.
    ~CommandsTest() override {
        // HintsSkipDialogsNotMade asserts that both pointers are null, so a test that made the
        // dialogs must not leave its pointers to a later one in the same process.
        RequirementForm = nullptr;
        IniSectionForm = nullptr;
    }

    // Takes a path from the root of the drive with forward slashes: "Lists/Out.flst" reads the
    // file that the program knows as C:\Lists\Out.flst.
    std::string ReadOnC(const std::string& relative) const { return Prefix.Read("drive_c/" + relative); }
    // Relies on ProgramFolder() ending with a backslash, as the folder name is appended directly.
    std::string ModInfo() const { return ProgramFolder() + "mod info"; }

    TMainForm* W;
};

TEST_F(CommandsTest, ToolbarToggledTwiceReturnsToItsState) {
    struct State {
        int height;
        std::string caption, hint;
        bool visible;
    };
    // Reads the controls anew at each call, so a snapshot taken after a press shows that press's
    // effect.
    auto now = [&] {
        return State{W->Height(), W->ToolbarSpBtn->Caption(), W->ToolbarSpBtn->Hint(), W->ToolbarVisible};
    };
    // Row 0 is the state before any press. Row 2 repeats it, so the height must go from 380 to 415
    // and back with nothing left over.
    const State states[] = {
        {380, "Toolbar >>", "Show Toolbar", false},
        {415, "Toolbar <<", "Hide Toolbar", true},
        {380, "Toolbar >>", "Show Toolbar", false},
    };
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        // Step 0 checks the starting state without a press, so the three rows take two presses.
        if (step > 0)
            W->ToolbarSpBtn->UserPress();
        const State s = now();
        EXPECT_EQ(s.height, states[step].height);
        EXPECT_EQ(s.caption, states[step].caption);
        EXPECT_EQ(s.hint, states[step].hint);
        EXPECT_EQ(s.visible, states[step].visible);
    }
}

TEST_F(CommandsTest, HintsToggleOnAllThreeForms) {
    App.CreateForm(RequirementForm);
    App.CreateForm(IniSectionForm);
    // The array copies the pointers, so both dialogs must be created before it is filled.
    const TForm* forms[] = {W, RequirementForm, IniSectionForm};
    // Hints are on at the start, so the first press turns them off and the sequence begins with
    // false.
    for (bool on : {false, true, false}) {
        SCOPED_TRACE(on);
        W->HintSpBtn->UserPress();
        EXPECT_EQ(W->HintSpBtn->Caption(), on ? "Hints on" : "Hints off");
        for (const TForm* form : forms)
            EXPECT_EQ(form->ShowHint(), on) << form->Name();
        // The button's own hint text stays the same in both states; only its caption follows the
        // toggle.
        EXPECT_EQ(W->HintSpBtn->Hint(), "Turn hints off");
    }
}

TEST_F(CommandsTest, HintsSkipDialogsNotMade) {
    ASSERT_EQ(RequirementForm, nullptr);
    ASSERT_EQ(IniSectionForm, nullptr);
    // The press must pass over the two null form pointers and still change the main form.
    W->HintSpBtn->UserPress();
    EXPECT_FALSE(W->ShowHint());
    // A caption other than "Hints on" (compared with case) switches hints on.
    W->HintSpBtn->SetCaption("hints on");
    // A comparison without regard to case would take this caption for the on state and leave the
    // hints off.
    W->HintSpBtn->UserPress();
    EXPECT_TRUE(W->ShowHint());
    EXPECT_EQ(W->HintSpBtn->Caption(), "Hints on");
}

TEST_F(CommandsTest, HomePageIsTheReadmeBesideTheProgram) {
    Desk.SetOpenDocumentResult(false);  // a failure is not reported
    // No readme lies beside the program yet, so this press falls back to the path in the parent
    // folder. The second press finds the file written in between.
    W->SpeedButton1->UserPress();
    ProgramDir.Write("README.md", "# Kelvane\n");
    W->SpeedButton1->UserPress();
    EXPECT_EQ(Desk.Documents(),
              (std::vector<ScriptedDesktop::Document>{{ProgramFolder() + "..\\README.md", ProgramFolder()},
                                                      {ProgramFolder() + "README.md", ProgramFolder()}}));
}

TEST_F(CommandsTest, SaveDialogWritesTheProjectUnderTheKvpjExtension) {
    // The rows cover a name without extension, a foreign extension that is replaced, a name where
    // only the part after the last dot is replaced (Two.dots.flst becomes Two.dots.kvpj), and a
    // dot in the folder alone.
    const struct {
        const char* chosen;
        const char* written;
    } rows[] = {
        {"C:\\Projects\\Typed", "Projects/Typed.kvpj"},
        {"C:\\Projects\\Other.txt", "Projects/Other.kvpj"},
        {"C:\\Projects\\Two.dots.flst", "Projects/Two.dots.kvpj"},
        {"C:\\Pro.jects\\Plain", "Pro.jects/Plain.kvpj"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chosen);
        Desk.ExpectSaveDialog([&](TSaveDialog& d) {
            EXPECT_EQ(d.Filter(), "Kelvane config files (*.kvpj)|*.KVPJ");
            EXPECT_EQ(d.Title(), "Save info file");
            // Expected empty in each round, so the name chosen in the round before must not show
            // up again.
            EXPECT_EQ(d.FileName(), "");
            EXPECT_EQ(d.InitialDir(), ModInfo());
            d.SetFileName(row.chosen);
            return true;
        });
        W->SaveConfigBtn->UserPress();
        // The 20 characters are 10 for the section header, 2 for the line end and 8 for
        // "Version=". The version itself is left open.
        EXPECT_EQ(ReadOnC(row.written).substr(0, 20), "[FileInfo]\r\nVersion=");
    }
}

TEST_F(CommandsTest, OpenDialogChoosesOneProjectAndLoadsItsKvpjFile) {
    Prefix.WriteOnC("Projects/MyMod.kvpj", "[PageInfo]\r\nLastPage=5\r\n[Page5]\r\nProduct=My Mod\r\n");
    // Both files exist, so loading the chosen .txt itself instead of the .kvpj beside it would not
    // give the product name checked below.
    Prefix.WriteOnC("Projects/MyMod.txt", "text");
    Desk.ExpectOpenDialog([&](TOpenDialog& d) {
        EXPECT_EQ(d.Filter(), "Kelvane config files (*.kvpj)|*.KVPJ");
        EXPECT_EQ(d.Title(), "Open info file");
        EXPECT_EQ(d.FileName(), "");
        EXPECT_EQ(d.InitialDir(), ModInfo());
        // Several files are barred only while this dialog is open. The option must be back
        // afterwards, because the import test expects it set in its own dialog.
        EXPECT_EQ(d.Options() & ofAllowMultiSelect, 0u);
        d.SetFileName("C:\\Projects\\MyMod.txt");
        d.Files().Clear();
        d.Files().Add(d.FileName());
        return true;
    });
    W->LoadConfigBtn->UserPress();
    EXPECT_EQ(W->ProductNameEdit->Text(), "My Mod");
    EXPECT_NE(W->OpenDialog->Options() & ofAllowMultiSelect, 0u);

    // Cancel loads nothing and allows several files again, too.
    Desk.ExpectOpenDialog(ScriptedDesktop::CancelDialog());
    W->LoadConfigBtn->UserPress();
    EXPECT_EQ(W->ProductNameEdit->Text(), "My Mod");
    EXPECT_NE(W->OpenDialog->Options() & ofAllowMultiSelect, 0u);
}

TEST_F(CommandsTest, LoadingAFileThatIsNotThereGivesTheDefaults) {
    // Filled first, so that the empty text afterwards shows that the load replaced it.
    W->ProductNameEdit->SetText("Before");
    // Neither Note.txt nor Note.kvpj exists in the folder, and no exception box is expected.
    Desk.ExpectOpenDialog(ScriptedDesktop::ChooseFiles({"C:\\Projects\\Note.txt"}));
    W->LoadConfigBtn->UserPress();
    EXPECT_EQ(W->ProductNameEdit->Text(), "");
    EXPECT_EQ(W->LastPage, 1);
}

TEST_F(CommandsTest, ExportAndImportUseTheFlstExtension) {
    AddGameFile("System\\A.u");
    TTreeNode* group = W->TreeView1->Items().Add(nullptr, "Code");
    W->TreeView1->Items().AddChild(group, "System\\A.u");
    W->UnrealAppPath->SetText(GamePath);

    Desk.ExpectSaveDialog([&](TSaveDialog& d) {
        EXPECT_EQ(d.Filter(), "Kelvane file list (*.flst)|*.FLST");
        EXPECT_EQ(d.Title(), "Export file list");
        EXPECT_EQ(d.FileName(), "");
        EXPECT_EQ(d.InitialDir(), ModInfo());
        d.SetFileName("C:\\Lists\\Out");
        return true;
    });
    W->SaveList->UserPress();
    // A group stands on its own line and each of its files follows on a line that begins with a
    // tab.
    EXPECT_EQ(ReadOnC("Lists/Out.flst"), "Code\r\n\tSystem\\A.u\r\n");

    // Of several chosen files, only the first is imported.
    Prefix.WriteOnC("Lists/Second.flst", "Second\r\n\tSystem\\A.u\r\n");
    // Cleared so that whatever the tree holds afterwards comes from the import.
    W->TreeView1->Items().Clear();
    Desk.ExpectOpenDialog([&](TOpenDialog& d) {
        EXPECT_EQ(d.Filter(), "Kelvane file list (*.flst)|*.FLST");
        EXPECT_EQ(d.Title(), "Import file list");
        EXPECT_EQ(d.FileName(), "");
        EXPECT_EQ(d.InitialDir(), ModInfo());
        EXPECT_NE(d.Options() & ofAllowMultiSelect, 0u);
        d.Files().Clear();
        // Out.txt was never written. The import has to change the extension and read the Out.flst
        // exported above.
        d.Files().Add("C:\\Lists\\Out.txt");
        d.Files().Add("C:\\Lists\\Second.flst");
        d.SetFileName("C:\\Lists\\Out.txt");
        return true;
    });
    W->LoadList->UserPress();
    // An import of the second file as well would add the group "Second" and make two roots. The
    // assertion also guards Root(0) below.
    ASSERT_EQ(W->TreeView1->Items().RootCount(), 1);
    EXPECT_EQ(W->TreeView1->Items().Root(0)->Text(), "Code");
}

TEST_F(CommandsTest, CancelledDialogsDoNothing) {
    // Returning false from the script stands for Cancel.
    Desk.ExpectSaveDialog([](TSaveDialog&) { return false; });
    W->SaveConfigBtn->UserPress();
    Desk.ExpectSaveDialog([](TSaveDialog&) { return false; });
    W->SaveList->UserPress();
    Desk.ExpectOpenDialog(ScriptedDesktop::CancelDialog());
    W->LoadList->UserPress();
    // is_empty throws on a path that does not exist, so this needs the folders made by the
    // fixture.
    EXPECT_TRUE(std::filesystem::is_empty(Prefix.DriveC() / "Projects"));
    EXPECT_TRUE(std::filesystem::is_empty(Prefix.DriveC() / "Lists"));
}

TEST_F(CommandsTest, AnErrorOfTheOperationReachesTheExceptionBox) {
    // Nowhere is not among the folders the fixture makes, so the file cannot be created. The
    // message names MyMod.kvpj, which shows that the extension is added before the file is opened.
    Desk.ExpectSaveDialog([](TSaveDialog& d) {
        d.SetFileName("C:\\Nowhere\\MyMod");
        return true;
    });
    Desk.ExpectExceptionBox("Cannot create file C:\\Nowhere\\MyMod.kvpj");
    W->SaveConfigBtn->UserPress();
}

// The reset's fixture: a project on every page, with option 1 chosen after the
// clean-up box was unchecked.
class ResetTest : public CommandsTest {
  protected:
    ResetTest() {
        AddGameFile("System\\A.u");
        W->UnrealAppPath->SetText(GamePath);
        W->TreeView1->Items().AddChild(W->TreeView1->Items().Add(nullptr, "Code"), "System\\A.u");
        W->IniListBox->Items().Add("File: Game.ini,  Engine.Speed=2");
        W->SetINIChange(0, {"System\\Game.ini", "Engine", "Speed", "2"});
        W->AddRequirement({"Game", "http://game", "400  ", "", "", ""});
        W->ProductNameEdit->SetText("My Mod");
        W->ProductURLEdit->SetText("http://mod");
        W->VersionEdit->SetText("2");
        W->DeveloperEdit->SetText("Me");
        W->DeveloperURLEdit->SetText("me@mod");
        W->ReadMeEdit->SetText("Help\\ReadMe.txt");
        W->SetupWndTitleEdit->SetText("Setup");
        W->LogoPathEdit->SetText("Logo.bmp");
        W->umodNameEdit->SetText("MyMod.umod");
        W->CheckBox->SetChecked(false);
        // Must follow the unchecking above: the reset leaves option 1 again, and the test then
        // expects the unchecked state to return.
        W->RadioGroup->SetItemIndex(1);
        W->ActivePage = 4;
        W->LastPage = 7;
        // All seven start as true, so each entry that the reset clears can be seen.
        W->PageDone = {true, true, true, true, true, true, true};
        W->ShowPage(4);
        // Enabled after ShowPage, so both buttons start enabled whatever it made of them.
        W->Btn2->SetEnabled(true);
        W->Btn3->SetEnabled(true);

        // Which change handlers the reset runs, in order.
        auto log = [this](TNotifyEvent& event, const std::string& name) {
            // The capture copies the old handler before the event is overwritten, and the wrapper
            // still calls it, so the page state changes as it would without the log. The name is
            // logged before the handler runs, so a nested change would appear after its cause.
            event = [this, name, handler = event](TObject* sender) {
                Log.push_back(name);
                if (handler)
                    handler(sender);
            };
        };
        // Wrapped only now, so that filling the fields above leaves the log empty.
        log(W->UnrealAppPath->OnChange, "UnrealAppPath");
        for (TEdit* e :
             {W->ProductNameEdit, W->ProductURLEdit, static_cast<TEdit*>(W->VersionEdit), W->VersionURLEdit,
              W->DeveloperEdit, W->DeveloperURLEdit, W->ReadMeEdit, W->SetupWndTitleEdit, W->umodNameEdit})
            log(e->OnChange, e->Name());
        log(W->RadioGroup->OnClick, "RadioGroup");
    }

    std::vector<std::string> Log;
};

TEST_F(ResetTest, AnsweredNoKeepsTheProject) {
    Desk.ExpectMessageBox(ResetQuestion, "Question", MB_YESNO | MB_ICONQUESTION, IDNO);
    W->ResetBtn->UserPress();
    // An empty log shows that No stops the reset before it changes a logged field, not merely that
    // the values look the same.
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(W->ProductNameEdit->Text(), "My Mod");
    EXPECT_EQ(W->ActivePage, 4);
}

TEST_F(ResetTest, AnsweredYesStartsANewProject) {
    Desk.ExpectMessageBox(ResetQuestion, "Question", MB_YESNO | MB_ICONQUESTION, IDYES);
    W->ResetBtn->UserPress();

    // VersionURLEdit is wrapped too but missing here: the fixture never filled it, so emptying it
    // changes nothing.
    EXPECT_EQ(Log, (std::vector<std::string>{"UnrealAppPath", "ProductNameEdit", "ProductURLEdit",
                                             "VersionEdit", "DeveloperEdit", "DeveloperURLEdit", "ReadMeEdit",
                                             "SetupWndTitleEdit", "umodNameEdit", "RadioGroup"}));
    EXPECT_EQ(W->UnrealAppList->Text(), "<select product>");
    EXPECT_EQ(W->UnrealAppPath->Text(), "");
    EXPECT_EQ(W->TreeView1->Items().Count(), 0);
    EXPECT_EQ(W->IniListBox->Items().Count(), 0);
    EXPECT_EQ(W->ListBox->Items().Count(), 0);
    for (const TEdit* e :
         {W->ProductNameEdit, W->ProductURLEdit, W->VersionURLEdit, W->DeveloperEdit, W->DeveloperURLEdit,
          W->ReadMeEdit, W->SetupWndTitleEdit, W->LogoPathEdit, W->umodNameEdit})
        EXPECT_EQ(e->Text(), "") << e->Name();
    // The version returns to a default padded with two spaces, not to an empty text, which is why
    // it is left out of the loop above.
    EXPECT_EQ(W->VersionEdit->Text(), "100  ");
    // Leaving option 1 gives the clean-up box back the state it had before.
    EXPECT_EQ(W->RadioGroup->ItemIndex(), 0);
    EXPECT_TRUE(W->CheckBox->Enabled());
    EXPECT_FALSE(W->CheckBox->Checked());
    // The slots keep their texts but the requirement's product.
    EXPECT_EQ(W->INIChanges[0], (_INIChange{"System\\Game.ini", "Engine", "Speed", "2"}));
    EXPECT_EQ(W->Requirements[0], (_Requirement{"", "http://game", "400  ", "", "", ""}));

    EXPECT_EQ(W->ActivePage, 1);
    EXPECT_EQ(W->LastPage, 1);
    // Entries 0, 1, 4 and 5 have gone from true to false; 2, 3 and 6 are true as the fixture set
    // them.
    EXPECT_EQ(W->PageDone, (std::array<bool, 7>{false, false, true, true, false, false, true}));
    EXPECT_FALSE(W->Btn2->Enabled());
    EXPECT_FALSE(W->Btn3->Enabled());
    EXPECT_EQ(W->Btn3->Caption(), "&Next >");
    EXPECT_TRUE(W->Panel1->Visible());
    EXPECT_FALSE(W->Panel4->Visible());
}

TEST_F(ResetTest, APartialResetLeavesThePageShown) {
    // Called directly rather than through the button, so no question is scripted.
    W->ResetPages(false);
    EXPECT_EQ(W->ProductNameEdit->Text(), "");
    EXPECT_EQ(W->ActivePage, 4);
    EXPECT_TRUE(W->Panel4->Visible());
    EXPECT_TRUE(W->Btn2->Enabled());
    // What the change handlers made of the page state stays.
    EXPECT_FALSE(W->PageDone[0]);
    // Went from 7 to 1 although ActivePage is still 4, so the two do not move together here.
    EXPECT_EQ(W->LastPage, 1);
}

}  // namespace
