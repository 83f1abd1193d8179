// The scripted desktop holds every form test to what it expects: these cases check that it fails
// a test for the right reasons and with messages that name the actual call.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "components/Dialogs.h"
#include "components/TButton.h"
#include "components/TForm.h"
#include "components/TMenuItem.h"
#include "components/TOpenDialog.h"
#include "components/TPopupMenu.h"
#include "components/TSaveDialog.h"
#include "support/EventLog.h"
#include "support/ScriptedApp.h"

namespace {
// A form with nothing on it but the name "BlankForm", which is what the modal expectation and the
// failure messages below refer to. Destroying() is called from this class's own destructor, so it
// runs while the object is still a TBlankForm and not yet reduced to its TForm base.
class TBlankForm : public TForm {
  public:
    explicit TBlankForm(TComponent* owner) : TForm(owner) {
        Construct([this] { SetName("BlankForm"); });
    }
    ~TBlankForm() override { Destroying(); }
};

using ScriptedDesktopTest = ScriptedApp;
}  // namespace

// EXPECT_NONFATAL_FAILURE passes only when its statement produces exactly one non-fatal failure
// whose message contains the given text. That makes the second check a double one: the inner
// EXPECT_EQ against IDNO has to hold, because a wrong answer would add a second failure to the one
// for the unexpected box.
TEST_F(ScriptedDesktopTest, AnUnexpectedMessageBoxFailsWithItsCaptionTextAndButtons) {
    EXPECT_NONFATAL_FAILURE(App.MessageBox("Are you sure you want to clear the file list?", "Question",
                                           MB_YESNO | MB_ICONQUESTION),
                            "MessageBox(\"Question\", \"Are you sure you want to clear the file list?\", "
                            "MB_YESNO|MB_ICONQUESTION)");
    // Nobody answered: the box counts as closed.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(App.MessageBox("Q", "Question", MB_YESNO), IDNO), "Unexpected");
}

// A call of the right kind with wrong arguments uses up its expectation. If the first mismatch
// left "Info" waiting, the "Delete?" box would be compared with that one and would answer IDOK
// instead of IDYES.
TEST_F(ScriptedDesktopTest, ACallThatDiffersFromTheExpectedOneFailsWithBothAndTakesTheScriptedAnswer) {
    Desk.ExpectMessageBox("Files must be within the Unreal folder tree", "Info", MB_OK, IDOK);
    EXPECT_NONFATAL_FAILURE(App.MessageBox("Files must be within the Unreal folder tree", "Warning", MB_OK),
                            "actual:   MessageBox(\"Warning\"");
    // Only the icon flag differs from the call below, so the flags are compared as a whole and not
    // just by their buttons.
    Desk.ExpectMessageBox("Delete?", "Question", MB_YESNO | MB_ICONQUESTION, IDYES);
    // Starts at a value that is not the scripted answer, so IDYES can only have come from the box.
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = App.MessageBox("Delete?", "Question", MB_YESNO), "expected: MessageBox");
    EXPECT_EQ(answer, IDYES);
}

// The kind of call decides whether an expectation is used up. ShowMessage does not fit the waiting
// InputQuery, so it fails alone, and the later InputQuery still finds its expectation and receives
// "Maps".
TEST_F(ScriptedDesktopTest, ACallOfAnotherKindThanTheNextExpectedFailsAndLeavesTheExpectationWaiting) {
    Desk.ExpectInputQuery("Create Group", "Enter a name for the group", "Maps");
    EXPECT_NONFATAL_FAILURE(ShowMessage("One or more fields have not been entered."),
                            "next expected: InputQuery(\"Create Group\"");
    std::string value;
    EXPECT_TRUE(InputQuery("Create Group", "Enter a name for the group", value));
    EXPECT_EQ(value, "Maps");
}

// The first Verify may report one failure only, so the optional MessageDlg has to stay silent
// while the folder expectation is named. The last Verify stands outside the macro: it would fail
// this test if the folder expectation were still waiting after having been reported once.
TEST_F(ScriptedDesktopTest, AnExpectationLeftUnusedFailsAtVerifyUnlessOptional) {
    Desk.ExpectMessageDlg("Continue?", mtConfirmation, mbYes | mbNo, mrYes).Optional();
    Desk.ExpectBrowseForFolder("Select the game folder", ScriptedDesktop::Cancel);
    EXPECT_NONFATAL_FAILURE(Desk.Verify(), "never came: BrowseForFolder(\"Select the game folder\")");
    Desk.ExpectShowMessage("Saved").Optional();
    Desk.Verify();
}

// The MessageDlg call skips the optional ShowMessage at the head of the queue and is matched with
// the expectation behind it. The log holds the calls that were made, so the skipped expectation
// leaves no trace there.
TEST_F(ScriptedDesktopTest, AnOptionalExpectationThatDoesNotFitIsPassedOver) {
    Desk.ExpectShowMessage("Maybe").Optional();
    Desk.ExpectMessageDlg("The output will be created in C:\\UT\\System", mtInformation, mbOK | mbCancel,
                          mrOk);
    EXPECT_EQ(MessageDlg("The output will be created in C:\\UT\\System", mtInformation, mbOK | mbCancel, 0),
              mrOk);
    EXPECT_EQ(Desk.Log(), (std::vector<std::string>{
                              "MessageDlg(mtInformation \"Information\", \"The output will be created in "
                              "C:\\UT\\System\", [mbOK|mbCancel])"}));
}

TEST_F(ScriptedDesktopTest, InputQueriesCheckTheInitialValueWhenToldAndCutTheAnswerTo255Characters) {
    // The scripted answer is 300 characters long and the caller receives the first 255 of them.
    // Initial() adds a check on what the variable holds when the query opens, here "Unreal" on
    // both sides.
    Desk.ExpectInputQuery("Save Preset", "Please enter a name for the preset", std::string(300, 'x'))
        .Initial("Unreal");
    std::string value = "Unreal";
    EXPECT_TRUE(InputQuery("Save Preset", "Please enter a name for the preset", value));
    EXPECT_EQ(value, std::string(255, 'x'));

    Desk.ExpectInputQuery("Save Preset", "Please enter a name for the preset", ScriptedDesktop::Cancel)
        .Initial("");
    value = "Rune";
    // The variable is both input and output, so what it holds before the call is the initial value
    // that the failure message quotes.
    EXPECT_NONFATAL_FAILURE(InputQuery("Save Preset", "Please enter a name for the preset", value),
                            "initial \"Rune\"");
}

// A play is a function that receives the dialog being shown, and its return value decides how the
// showing ends. It can therefore check the title and folder at the moment of the call and then
// choose files or cancel.
TEST_F(ScriptedDesktopTest, FileDialogsHandTheDialogToThePlay) {
    TOpenDialog open(nullptr);
    open.SetTitle("Add Files");
    open.SetFilter("All Files (*.*)|*.*");
    open.SetInitialDir("C:\\UT");
    Desk.ExpectOpenDialog([](TOpenDialog& d) {
        EXPECT_EQ(d.Title(), "Add Files");
        EXPECT_EQ(d.InitialDir(), "C:\\UT");
        // ChooseFiles only builds a play. It is called at once with the same dialog, and its
        // result becomes the result of this play.
        return ScriptedDesktop::ChooseFiles({"C:\\UT\\System\\A.u", "C:\\UT\\System\\B.u"})(d);
    });
    ASSERT_TRUE(open.Execute());
    // With several files chosen, FileName is the first of them, while Files holds them all in the
    // order given.
    EXPECT_EQ(open.FileName(), "C:\\UT\\System\\A.u");
    EXPECT_EQ(open.Files().ToVector(),
              (std::vector<std::string>{"C:\\UT\\System\\A.u", "C:\\UT\\System\\B.u"}));

    // A cancelled showing leaves no chosen files and the file name as it was.
    Desk.ExpectOpenDialog(ScriptedDesktop::CancelDialog());
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.Files().Count(), 0);
    EXPECT_EQ(open.FileName(), "C:\\UT\\System\\A.u");

    TSaveDialog save(nullptr);
    Desk.ExpectSaveDialog(ScriptedDesktop::CancelDialog());
    EXPECT_FALSE(save.Execute());
    // An open dialog where a save dialog was expected is another kind of call.
    Desk.ExpectSaveDialog(ScriptedDesktop::CancelDialog());
    // The save expectation survives this open call, just as with message boxes of another kind,
    // and is used by the save dialog on the next line.
    EXPECT_NONFATAL_FAILURE(open.Execute(), "Unexpected desktop call OpenDialog(title \"Add Files\"");
    EXPECT_FALSE(save.Execute());
    // The five calls are open, open, save, the unexpected open and save, so the failed call is
    // recorded at index 3 as well. The size is asserted first because the indexing below depends
    // on it.
    ASSERT_EQ(Desk.Calls().size(), 5u);
    EXPECT_EQ(Desk.Calls()[3].Kind, "OpenDialog");
    EXPECT_EQ(Desk.Calls()[4].Kind, "SaveDialog");
}

TEST_F(ScriptedDesktopTest, AModalPlayMustLeaveTheFormWithAModalResult) {
    auto* form = new TBlankForm(&App);
    // This play returns without setting a modal result. The desktop reports that and the form
    // still closes, with mrCancel, so ShowModal returns to its caller instead of waiting.
    Desk.ExpectModal("BlankForm", [](TForm&) {});
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = form->ShowModal(), "BlankForm was left without a modal result");
    EXPECT_EQ(result, mrCancel);
    // The one expectation was used up by the first showing, so this second showing has none. The
    // form must not stay visible after it either.
    EXPECT_NONFATAL_FAILURE(form->ShowModal(), "Unexpected desktop call Modal(BlankForm");
    EXPECT_FALSE(form->Visible());
}

TEST_F(ScriptedDesktopTest, APopupPlayChoosesAnItemByName) {
    TPopupMenu menu(nullptr);
    menu.SetName("PopupMenu1");
    EventLog log;
    auto* item = new TMenuItem(&menu);
    item->SetName("RemoveFile");
    item->OnClick = log.Notify("RemoveFile.OnClick");
    menu.Items().Add(item);
    // ChooseItem looks for the item by its component name, not by a caption; this item is never
    // given one. Choosing it raises the item's OnClick, which the log picks up.
    Desk.ExpectPopup("PopupMenu1", ScriptedDesktop::ChooseItem("RemoveFile"));
    menu.Popup(10, 20);
    EXPECT_EQ(log.Take(), Events{"RemoveFile.OnClick"});
    Desk.ExpectPopup("PopupMenu1", ScriptedDesktop::ChooseItem("Rename"));
    EXPECT_NONFATAL_FAILURE(menu.Popup(10, 20), "Menu PopupMenu1 has no item Rename");
}

// Sounds and documents need no expectation beforehand and cause no failure. A document is recorded
// even when the scripted result makes ShellOpen return false, and the common log receives one
// entry for the sound and one for the document.
TEST_F(ScriptedDesktopTest, SoundsAndDocumentsAreRecordedNotExpected) {
    PlaySystemSound("SystemInformation");
    Desk.SetOpenDocumentResult(false);
    EXPECT_FALSE(ShellOpen("http://www.example.com/kelvane", ProgramFolder()));
    EXPECT_EQ(Desk.Sounds(), std::vector<std::string>{"SystemInformation"});
    EXPECT_EQ(Desk.Documents(),
              (std::vector<ScriptedDesktop::Document>{{"http://www.example.com/kelvane", ProgramFolder()}}));
    EXPECT_EQ(Desk.Log().size(), 2u);
}
