// Browsing the game's INI files in the INI value dialog: the sections of the chosen file, the keys
// of the chosen section as the file's lines give them, and when either list is read again.

#include "forms/IniSectionDialogTest.h"

#include <gtest/gtest.h>

#include <chrono>

using Names = std::vector<std::string>;

namespace {

// A game INI file with the shapes the key reading must cope with.
constexpr const char* kGameIni =
    "; above every section\r\n"
    "TopKey=1\r\n"
    ";TopComment=1\r\n"
    "[Engine.GameEngine.Extra]\r\n"
    "LongKey=1\r\n"
    "[Engine.GameEngine]\r\n"
    "CacheSizeMegs=4\r\n"
    "[Core.System]\r\n"
    "Paths=../System/*.u\r\n"
    "Paths=../Maps/*.unr\n"
    "paths=../Textures/*.utx\r"
    "PATHS=../Sounds/*.uax\r\n"
    ";Comment=1\r\n"
    " ;Spaced=1\r\n"
    "Blanks = around\r\n"
    "  Lead=1\r\n"
    "NoEquals\r\n"
    "=NoName\r\n"
    "\r\n"
    " [NotAHeader]\r\n"
    "AfterFake=1\r\n"
    "[Next]\r\n"
    "NextKey=1\r\n";

class IniBrowsingTest : public IniSectionDialogFixture {
  protected:
    IniBrowsingTest() {
        AddIniFile("Game.ini", kGameIni);
        AddIniFile("Other.ini", "[Core.System]\r\nOtherKey=1\r\n[Extra]\r\nX=1\r\n");
        Main->FillIniFileList(Dlg->FileNameCBox);
        Dlg->ResetDialog();
        // Shown, not modal, so that the gestures reach it without a play around each test.
        Dlg->Show();
    }
    // Picks a listed item by its text, as a person picks it from the drop-down list.
    static void Pick(TComboBox* box, const std::string& text) {
        const int index = box->Items().IndexOf(text);
        ASSERT_GE(index, 0) << text << " is not listed in " << box->Name();
        box->UserPick(index);
    }
};

TEST_F(IniBrowsingTest, PickingAFileListsItsSectionsAndKeepsTheKeyList) {
    Pick(Dlg->FileNameCBox, "Other.ini");
    Pick(Dlg->SectionCBox, "Core.System");
    ASSERT_EQ(ItemsOf(Dlg->KeyCBox), Names{"OtherKey"});
    Dlg->KeyCBox->UserType("OtherKey");

    Pick(Dlg->FileNameCBox, "Game.ini");
    EXPECT_EQ(ItemsOf(Dlg->SectionCBox),
              (Names{"Core.System", "Engine.GameEngine", "Engine.GameEngine.Extra", "Next", "NotAHeader"}));
    EXPECT_EQ(Dlg->SectionCBox->Text(), "");
    EXPECT_EQ(Dlg->KeyCBox->Text(), "");
    EXPECT_EQ(ItemsOf(Dlg->KeyCBox), Names{"OtherKey"});
    EXPECT_EQ(Dlg->LastFile, "Game.ini");
    EXPECT_EQ(Dlg->LastSection, "Core.System");
}

TEST_F(IniBrowsingTest, TheKeysOfASectionComeFromTheLinesAsTheyStand) {
    struct Row {
        const char* name;
        const char* section;
        Names keys;
    };
    const Row rows[] = {
        {"repeated keys once, as first written; comments, empty names and lines without = give none; a "
         "line not beginning with [ ends nothing",
         "Core.System",
         {"  Lead", " ;Spaced", "AfterFake", "Blanks ", "Paths"}},
        {"a longer header containing the name comes first", "Engine.GameEngine", {"LongKey"}},
        {"a name in no header: the lines above the first header", "Missing", {"TopKey"}},
        {"headers are searched with regard to case", "core.system", {"TopKey"}},
        {"the last section ends with the file", "Next", {"NextKey"}},
    };
    Pick(Dlg->FileNameCBox, "Game.ini");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Dlg->SectionCBox->UserType(row.section);
        Dlg->KeyCBox->UserDropDown();
        EXPECT_EQ(ItemsOf(Dlg->KeyCBox), row.keys);
        EXPECT_EQ(Dlg->LastSection, row.section);
    }
}

TEST_F(IniBrowsingTest, TheKeyListIsReadAgainOnlyWhenFileOrSectionDiffer) {
    Pick(Dlg->FileNameCBox, "Game.ini");
    Dlg->SectionCBox->UserType("  Next ");
    Dlg->KeyCBox->UserType("Typed");  // leaving the section field reads its keys
    EXPECT_EQ(Dlg->SectionCBox->Text(), "Next");
    EXPECT_EQ(ItemsOf(Dlg->KeyCBox), Names{"NextKey"});
    EXPECT_EQ(Dlg->KeyCBox->Text(), "Typed");

    // Same file and section, whatever the case: the list opens as it is, the key text stays.
    Dlg->SectionCBox->SetText("NEXT");
    Dlg->KeyCBox->UserDropDown();
    EXPECT_EQ(Dlg->KeyCBox->Text(), "Typed");
    EXPECT_EQ(Dlg->LastSection, "Next");

    // The file's lines change on disk; a section text that differs reads them again.
    AddIniFile("Game.ini", "[Next]\r\nFresh=1\r\n");
    Dlg->KeyCBox->UserDropDown();
    EXPECT_EQ(ItemsOf(Dlg->KeyCBox), Names{"NextKey"});
    Dlg->SectionCBox->UserType("Nex");
    Dlg->KeyCBox->UserDropDown();
    EXPECT_EQ(ItemsOf(Dlg->KeyCBox), Names{"Fresh"});
    EXPECT_EQ(Dlg->KeyCBox->Text(), "");

    // A pick from the key list checks the same way: a section set while the key field has the
    // focus (no exit from the section field) is read by the pick, which empties the key text.
    AddIniFile("Game.ini", "[Next]\r\nFresh=1\r\n[Other]\r\nLater=1\r\n");
    Dlg->SectionCBox->SetText("Other");
    Dlg->KeyCBox->UserPick(0);
    EXPECT_EQ(ItemsOf(Dlg->KeyCBox), Names{"Later"});
    EXPECT_EQ(Dlg->KeyCBox->Text(), "");
    EXPECT_EQ(Dlg->LastSection, "Other");
}

TEST_F(IniBrowsingTest, ASectionTypedAsTheOneReadForAnotherFileKeepsThatFilesKeys) {
    Pick(Dlg->FileNameCBox, "Game.ini");
    Pick(Dlg->SectionCBox, "Next");
    Pick(Dlg->FileNameCBox, "Other.ini");
    Dlg->SectionCBox->UserType("next");
    Dlg->KeyCBox->UserFocus();
    EXPECT_EQ(ItemsOf(Dlg->KeyCBox), Names{"NextKey"});

    Pick(Dlg->SectionCBox, "Core.System");
    EXPECT_EQ(ItemsOf(Dlg->KeyCBox), Names{"OtherKey"});
}

TEST_F(IniBrowsingTest, AnUnlistedFileNameEmptiesTheSectionAndKeyFieldsInsteadOfReading) {
    for (const char* typed : {"game.ini", "Missing.ini"}) {
        SCOPED_TRACE(typed);
        Pick(Dlg->FileNameCBox, "Other.ini");
        Pick(Dlg->SectionCBox, "Extra");
        Dlg->KeyCBox->UserType("X");

        Dlg->FileNameCBox->UserType(std::string(" ") + typed);
        Dlg->SectionCBox->UserFocus();
        EXPECT_EQ(Dlg->FileNameCBox->Text(), typed);
        EXPECT_EQ(Dlg->SectionCBox->Text(), "");
        EXPECT_EQ(Dlg->KeyCBox->Text(), "");
        EXPECT_TRUE(ItemsOf(Dlg->SectionCBox).empty());
        EXPECT_TRUE(ItemsOf(Dlg->KeyCBox).empty());
        EXPECT_EQ(Dlg->LastFile, "Other.ini");
        EXPECT_EQ(Dlg->LastSection, "Extra");

        // The file text still differs from the one read: leaving a typed section empties it again.
        Dlg->SectionCBox->UserType("Extra");
        Dlg->KeyCBox->UserFocus();
        EXPECT_EQ(Dlg->SectionCBox->Text(), "");
    }
}

TEST_F(IniBrowsingTest, AListedFileMissingInTheCurrentGameFolderListsNoSectionsAndCannotGiveKeys) {
    Pick(Dlg->FileNameCBox, "Other.ini");
    Pick(Dlg->SectionCBox, "Extra");
    AddFolderOnC("Second\\System");
    Main->UnrealAppPath->SetText("C:\\Second");

    Pick(Dlg->FileNameCBox, "Game.ini");  // no message
    EXPECT_TRUE(ItemsOf(Dlg->SectionCBox).empty());
    EXPECT_EQ(Dlg->LastFile, "Game.ini");

    Dlg->SectionCBox->UserType("Core.System");
    Desk.ExpectExceptionBox("Cannot open file C:\\Second\\System\\Game.ini");
    Dlg->KeyCBox->UserFocus();
    EXPECT_EQ(ItemsOf(Dlg->KeyCBox), Names{"X"});
    EXPECT_EQ(Dlg->LastSection, "Extra");

    // From the key list the key text is emptied before the reading fails.
    Dlg->KeyCBox->UserType("X");
    Desk.ExpectExceptionBox("Cannot open file C:\\Second\\System\\Game.ini");
    Dlg->KeyCBox->UserDropDown();
    EXPECT_EQ(Dlg->KeyCBox->Text(), "");
    EXPECT_EQ(ItemsOf(Dlg->KeyCBox), Names{"X"});
}

TEST_F(IniBrowsingTest, AnEditedChangeCountsAsReadUntilItsFileOrSectionChanges) {
    Pick(Dlg->FileNameCBox, "Other.ini");
    Pick(Dlg->SectionCBox, "Extra");
    Dlg->LoadINIChange(0, {"System\\Game.ini", "Next", "NextKey", "1"});
    EXPECT_EQ(Dlg->LastFile, "Game.ini");
    EXPECT_EQ(Dlg->LastSection, "Next");

    // The lists of the last use stay: nothing differs from what counts as read.
    Dlg->KeyCBox->UserDropDown();
    Dlg->FileNameCBox->UserFocus();
    Dlg->SectionCBox->UserFocus();
    EXPECT_EQ(ItemsOf(Dlg->SectionCBox), (Names{"Core.System", "Extra"}));
    EXPECT_EQ(ItemsOf(Dlg->KeyCBox), Names{"X"});
    EXPECT_EQ(Dlg->KeyCBox->Text(), "NextKey");

    Dlg->SectionCBox->UserType("Core.System");
    Dlg->KeyCBox->UserDropDown();
    EXPECT_EQ(ItemsOf(Dlg->KeyCBox), (Names{"  Lead", " ;Spaced", "AfterFake", "Blanks ", "Paths"}));
}

TEST_F(IniBrowsingTest, AGameSizedFileIsReadInOnePass) {
    // Hundreds of sections, and one with tens of thousands of keys, each also written in other case.
    std::string text;
    for (int s = 0; s < 400; ++s) {
        text += "[Package" + std::to_string(s) + ".Class]\r\n";
        for (int k = 0; k < 25; ++k)
            text += "Setting" + std::to_string(k) + "=" + std::to_string(s) + "\r\n";
    }
    text += "[Big]\r\n";
    constexpr int kKeys = 30000;
    for (int k = kKeys; k > 0; --k)
        text += "Key" + std::to_string(k) + "=1\r\nKEY" + std::to_string(k) + "=2\r\n";
    AddIniFile("Huge.ini", text);
    Dlg->FileNameCBox->Items().Clear();
    Main->FillIniFileList(Dlg->FileNameCBox);

    const auto start = std::chrono::steady_clock::now();
    Pick(Dlg->FileNameCBox, "Huge.ini");
    Pick(Dlg->SectionCBox, "Big");
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(Dlg->SectionCBox->Items().Count(), 401);
    ASSERT_EQ(Dlg->KeyCBox->Items().Count(), kKeys);
    EXPECT_EQ(Dlg->KeyCBox->Items().Strings(0), "Key1");
    EXPECT_EQ(Dlg->KeyCBox->Items().Strings(1), "Key10");
    // Linear work takes a small fraction of this even on a busy machine; quadratic work does not.
    EXPECT_LT(elapsed, std::chrono::seconds(3));
}

}  // namespace

// The lists keep the order of a sorted Windows combo box: punctuation first, an accented letter
// beside its base letter, case ignored.
TEST_F(IniBrowsingTest, SectionsAndKeysAreListedInTheLocalesCaseBlindOrder) {
    AddIniFile("Order.ini",
               "[b]\r\n[_Under]\r\n[A]\r\n[Zed]\r\nzeta=1\r\n\xC9tat=1\r\nEcho=1\r\n_x=1\r\n[\xC9toile]\r\n["
               "Echo]\r\n"
               "[Fox]\r\n");
    AddIniFile("_first.ini", "");
    Dlg->FileNameCBox->Items().Clear();
    Main->FillIniFileList(Dlg->FileNameCBox);
    EXPECT_EQ(ItemsOf(Dlg->FileNameCBox), (Names{"_first.ini", "Game.ini", "Order.ini", "Other.ini"}));

    Pick(Dlg->FileNameCBox, "Order.ini");
    EXPECT_EQ(ItemsOf(Dlg->SectionCBox), (Names{"_Under", "A", "b", "Echo", "\xC9toile", "Fox", "Zed"}));
    Pick(Dlg->SectionCBox, "Zed");
    EXPECT_EQ(ItemsOf(Dlg->KeyCBox), (Names{"_x", "Echo", "\xC9tat", "zeta"}));
}
