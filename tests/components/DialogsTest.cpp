// The classic dialog functions reach the desktop with the program's title and texts.

#include <gtest/gtest.h>

#include "components/Dialogs.h"
#include "components/TOpenDialog.h"
#include "support/ScriptedApp.h"

using DialogsTest = ScriptedApp;

TEST_F(DialogsTest, APlainMessageIsAnOkBoxUnderTheTitleWithoutIcon) {
    // The desktop is scripted: the expected box comes before the call that shows it.
    Desk.ExpectShowMessage("One or more fields have not been entered.");
    ShowMessage("One or more fields have not been entered.");
    EXPECT_EQ(Desk.Log(),
              (std::vector<std::string>{
                  "MessageBox(\"Kelvane\", \"One or more fields have not been entered.\", MB_OK)"}));
    Desk.Verify();
}

TEST_F(DialogsTest, TheMessageDialogIsCaptionedByItsKind) {
    EXPECT_EQ(MsgDlgCaption(mtInformation), "Information");
    EXPECT_EQ(MsgDlgCaption(mtConfirmation), "Confirm");
    EXPECT_EQ(MsgDlgCaption(mtWarning), "Warning");
    EXPECT_EQ(MsgDlgCaption(mtError), "Error");
    // The custom kind has no caption of its own and falls back to the program's title.
    EXPECT_EQ(MsgDlgCaption(mtCustom), "Kelvane");
    Desk.ExpectMessageDlg("Some files are missing. Import anyway?", mtConfirmation, mbYes | mbNo, mrNo);
    // The answer is the one scripted above, handed back through MessageDlg unchanged.
    EXPECT_EQ(MessageDlg("Some files are missing. Import anyway?", mtConfirmation, mbYes | mbNo, 0), mrNo);
    EXPECT_EQ(Desk.Calls().back().Caption, "Confirm");
}

TEST(OpenDialog, TheFilterSplitsIntoDescriptionAndPatterns) {
    TOpenDialog dialog(nullptr);
    using Entries = std::vector<std::pair<std::string, std::string>>;
    dialog.SetFilter("Readme File (*.txt, *.htm, *.html)|*.txt;*.htm;*.html");
    // The bar alone separates: commas inside the description and semicolons inside the patterns
    // stay where they are.
    EXPECT_EQ(dialog.FilterEntries(),
              (Entries{{"Readme File (*.txt, *.htm, *.html)", "*.txt;*.htm;*.html"}}));
    // Four pieces between bars make two pairs, description first, and the patterns keep their
    // case.
    dialog.SetFilter("Kelvane config files (*.kvpj)|*.KVPJ|All Files (*.*)|*.*");
    EXPECT_EQ(dialog.FilterEntries(),
              (Entries{{"Kelvane config files (*.kvpj)", "*.KVPJ"}, {"All Files (*.*)", "*.*"}}));
    dialog.SetFilter("");
    // An empty filter gives an empty list, not one pair of empty texts.
    EXPECT_EQ(dialog.FilterEntries(), Entries{});
}
