// The edit and the masked edit: any change of the text, set by code or typed, raises OnChange
// before it returns; the masked edit keeps its text in the mask's form.

#include <gtest/gtest.h>

#include "components/TEdit.h"
#include "components/TMaskEdit.h"
#include "support/EventLog.h"
#include "support/RecordingPeers.h"

TEST(Edit, SettingTheTextFromCodeRaisesOnChangeBeforeReturningAndOnlyForAChange) {
    TEdit edit(nullptr);
    EventLog log;
    bool textWasInDuringTheHandler = false;
    edit.OnChange = [&](TObject*) {
        // Read inside the handler, so it proves that the new text is already in place when
        // OnChange runs.
        textWasInDuringTheHandler = edit.Text() == "C:\\UT";
        log.Add("OnChange");
    };
    edit.SetText("C:\\UT");
    EXPECT_EQ(log.Take(), Events{"OnChange"});
    EXPECT_TRUE(textWasInDuringTheHandler);

    // The same text again is no change and must stay silent.
    edit.SetText("C:\\UT");
    EXPECT_EQ(log.Take(), Events{});

    // Code is not cut to MaxLength.
    edit.SetMaxLength(2);
    edit.SetText("");
    // Six characters stay whole under a limit of two. The two events come from emptying the text
    // and from this call.
    edit.SetText("abcdef");
    EXPECT_EQ(edit.Text(), "abcdef");
    EXPECT_EQ(log.Take(), (Events{"OnChange", "OnChange"}));
}

TEST(Edit, ThePeerHearsOfTheTextBeforeTheHandlerRuns) {
    RecordingPeers peers;
    TEdit edit(nullptr);
    edit.SetName("Edit1");
    edit.SetPeer(peers.CreatePeer(edit));
    // The handler writes into the peers' own record, so a single list shows which of the two came
    // first.
    edit.OnChange = [&](TObject*) { peers.Log.push_back("Edit1.OnChange"); };
    peers.Take();

    edit.SetText("x");
    edit.SetText("x");
    EXPECT_EQ(peers.Take(), (std::vector<std::string>{"Edit1.Text", "Edit1.OnChange"}));
}

TEST(MaskEdit, TheVersionMaskKeepsFivePositionsOfDigitOrBlank) {
    struct Row {
        const char* name;
        const char* set;
        const char* stored;
    } rows[] = {
        {"three digits fill from the left", "100", "100  "},
        {"empty gives five blanks", "", "     "},
        {"five digits", "22400", "22400"},
        {"beyond the mask is dropped", "1234567", "12345"},
        {"a non-digit leaves its place blank", "1a3", "1 3  "},
        {"blanks stay where they are", " 2 4", " 2 4 "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TMaskEdit edit(nullptr);
        edit.SetEditMask("99999;1; ");
        // Each character keeps its own place: "1a3" becomes 1, a blank and 3 with two blanks
        // behind, while "1234567" loses what lies past the fifth place. The result has five
        // characters in every row.
        edit.SetText(row.set);
        EXPECT_EQ(edit.Text(), row.stored);
    }
}

TEST(MaskEdit, SettingTheMaskFormsTheTextAndNormalisedEqualTextsAreNoChange) {
    TMaskEdit edit(nullptr);
    EventLog log;
    edit.OnChange = [&](TObject*) { log.Add("OnChange [" + edit.Text() + "]"); };
    // The empty text becomes five blanks under the mask. That is a change, so OnChange runs though
    // no text was set.
    edit.SetEditMask("99999;1; ");
    // The limit comes from the mask's five positions; nothing here sets it directly.
    EXPECT_EQ(edit.MaxLength(), 5);
    EXPECT_EQ(log.Take(), Events{"OnChange [     ]"});

    edit.SetText("100");
    // "100" and "100  " are the same text once masked.
    edit.SetText("100  ");
    edit.SetText("100");
    // The empty text turns into five blanks, which differ from "100  ", so this is the second and
    // last event of the four calls.
    edit.SetText("");
    EXPECT_EQ(log.Take(), (Events{"OnChange [100  ]", "OnChange [     ]"}));
}
