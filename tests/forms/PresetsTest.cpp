/*
 * Drives the preset part of the requirement dialog through its controls and compares the whole
 * Presets.ini, byte for byte in most tests, with text built by List and Section. A test usually
 * writes a starting file, creates the forms, opens the dialog with a lambda that acts as the user,
 * and reads the file again after the dialog has closed. Message boxes and name queries are
 * scripted on Desk before the press that raises them. The combo box and the file are checked
 * separately, because the box shows at most a hundred names while the file may list more.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "forms/RequirementDialogTest.h"
#include "support/PassThroughFiles.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// The list section as the dialog writes it.
std::string List(const Strings& names, const std::string& count = "") {
    // An empty count means the real number of names. A given one is written as it stands, so
    // List({"UT"}, "3") claims three presets but has only the key Preset[0], which is how the
    // tests imitate a list edited by hand.
    std::string text =
        "[Presets]\r\nPresetCount=" + (count.empty() ? std::to_string(names.size()) : count) + "\r\n";
    // Keys count from zero, so the last key is one below a correct PresetCount. Names go in raw: a
    // test that needs quotes in the file must pass them itself.
    for (size_t n = 0; n < names.size(); ++n)
        text += "Preset[" + std::to_string(n) + "]=" + names[n] + "\r\n";
    return text;
}

// A preset's section, its six keys in the order a save writes them.
std::string Section(const std::string& name, const _Requirement& r) {
    // An empty text still gets its line: Deus yields "VersionURL=" with nothing after the sign.
    // The members are written by name because the file order differs from the order in which the
    // constants below are initialised.
    return "[" + name + "]\r\nProduct=" + r.Product + "\r\nVersion=" + r.Version +
           "\r\nDeveloper=" + r.Developer + "\r\nProductURL=" + r.ProductURL +
           "\r\nVersionURL=" + r.VersionURL + "\r\nDeveloperURL=" + r.DeveloperURL + "\r\n";
}

// The initialisers run in pairs: product and its URL, version and its URL, developer and its URL.
// Swapping two of them still compiles, as they are all strings, but would put the texts under the
// wrong keys.
const _Requirement UT{"UnrealTournament", "http://ut", "436", "http://ut/v", "Epic", "http://epic"};
const _Requirement Deus{"Deus Ex", "http://dx", "1112", "", "Ion Storm", ""};
const _Requirement Rune{"Rune", "", "107", "", "Human Head", "http://hh"};

// Adds to the dialog fixture the two scripts that most tests here share. Save covers one full
// press of the button, and ExpectListFull is meant to be passed to it as alsoExpect, so that the
// refusal is expected after the name query.
class PresetsTest : public RequirementDialogFixture {
  protected:
    // Presses "Save preset" and answers the name query with answer (Cancel when none); then may
    // come what alsoExpect expects.
    void Save(TRequirementForm& d, const std::string& initial, const std::optional<std::string>& answer,
              const std::function<void()>& alsoExpect = {}) {
        // An optional tells Cancel from an empty answer: std::nullopt cancels the query, while ""
        // confirms it with no text, which is a name the dialog accepts.
        if (answer)
            Desk.ExpectInputQuery("Save Preset", "Please enter a name for the preset", *answer)
                .Initial(initial);
        else
            Desk.ExpectInputQuery("Save Preset", "Please enter a name for the preset",
                                  ScriptedDesktop::Cancel)
                .Initial(initial);
        // Runs after the query is scripted and before the press, so further boxes are queued in
        // the order in which they come up.
        if (alsoExpect)
            alsoExpect();
        // The whole save happens inside this call, so everything it may ask has to be scripted by
        // now.
        d.SaveBtn->UserPress();
    }
    // The text has to match exactly, including the limit of 100 that the tests of long lists count
    // up to.
    void ExpectListFull() {
        Desk.ExpectMessageBox(
            "The preset list is full: it holds 100 presets. Please delete a preset before you save a new "
            "one.",
            "Info", MB_OK, IDOK);
    }
};

TEST_F(PresetsTest, FirstSavesMakeTheFileWithTheListFirstAndTheKeysInOrder) {
    CreateForms();
    // Creating the forms must not make the file; it is the first save that does.
    ASSERT_FALSE(fs::exists(ProgramDir.Path() / "Presets.ini"));
    // A save works in add mode too; the texts are stored trimmed.
    OpenAdd([this](TRequirementForm& d) {
        Type(d, {" UnrealTournament ", "http://ut ", "436", " http://ut/v", "Epic\t", "http://epic"});
        // The blanks around the name are gone already in the query, which offers "UT" as its
        // initial text.
        d.CBox->UserType("  UT ");
        Save(d, "UT", "UT");
        EXPECT_EQ(d.CBox->Text(), "UT");
        EXPECT_EQ(d.CBox->Items().ToVector(), Strings{"UT"});
        // Only the stored copy is trimmed. The edit keeps its blanks, so a save does not change
        // what the user sees in the fields.
        EXPECT_EQ(d.PEdit->Text(), " UnrealTournament ");
        // Cancel closes the dialog but does not take the preset back: the file was written during
        // the save, as the check after the lambda shows.
        d.CancelBtn->UserPress();
    });
    EXPECT_EQ(Presets(), List({"UT"}) + Section("UT", UT));

    OpenPresets([this](TRequirementForm& d) {
        EXPECT_EQ(d.CBox->Items().ToVector(), Strings{"UT"});
        Type(d, Deus);
        Save(d, "", "Deus");
        EXPECT_EQ(d.CBox->Items().ToVector(), (Strings{"UT", "Deus"}));
        d.OkBtn->UserPress();
    });
    EXPECT_EQ(Presets(), List({"UT", "Deus"}) + Section("UT", UT) + Section("Deus", Deus));
    // OK in a dialog opened for the presets adds no requirement to the main window's list.
    EXPECT_EQ(MainForm->ListBox->Items().Count(), 0);
}

TEST_F(PresetsTest, SavingUnderANameInAnotherCaseRewritesThatPreset) {
    WritePresets(List({"UT", "Deus"}) + Section("UT", UT) + Section("Deus", Deus));
    CreateForms();
    OpenPresets([this](TRequirementForm& d) {
        // The pick fills the edits from the UT preset, so the one developer text typed next is the
        // only difference when all six are saved again.
        d.CBox->UserPick(0);
        d.DEdit->UserType("Digital Extremes");
        Save(d, "UT", "ut");
        EXPECT_EQ(d.CBox->Items().ToVector(), (Strings{"ut", "Deus"}));
        EXPECT_EQ(d.CBox->Text(), "ut");
        d.OkBtn->UserPress();
    });
    // The expected file has the new developer under the old header [UT], although the list now
    // says "ut". Section names are matched without regard to case, so the preset is still found
    // under its new spelling.
    _Requirement changed = UT;
    changed.Developer = "Digital Extremes";
    // The section keeps its header and its place; the list entry takes the name as now typed.
    EXPECT_EQ(Presets(), List({"ut", "Deus"}) + Section("UT", changed) + Section("Deus", Deus));
}

TEST_F(PresetsTest, NameWithBlanksIsStoredTrimmed) {
    CreateForms();
    OpenPresets([this](TRequirementForm& d) {
        Type(d, Rune);
        Save(d, "", "  Rune Classic \t");
        EXPECT_EQ(d.CBox->Text(), "Rune Classic");
        EXPECT_EQ(d.CBox->Items().ToVector(), Strings{"Rune Classic"});
        d.OkBtn->UserPress();
    });
    EXPECT_EQ(Presets(), List({"Rune Classic"}) + Section("Rune Classic", Rune));
}

// The reader takes a pair of quotes off a value: a name or text that begins and ends with one quote
// is still listed once, however often it is saved, and fills the edits as it was typed.
TEST_F(PresetsTest, QuotedNamesAndTextsComeBackAsTyped) {
    // Covers matched pairs of both kinds, a lone quote at either end, an inner quote, a mixed
    // pair, and the two shortest cases: a pair with nothing between, and a single quote that is
    // first and last character at once.
    const std::string values[] = {"\"Say hello\"", "'Say hello'",  "Say \"hello", "\"Say hello",
                                  "Say hello'",    "\"Say hello'", "\"\"",        "\""};
    CreateForms();
    for (const std::string& v : values) {
        SCOPED_TRACE(v);
        // Each value starts without a file. Otherwise the presets of earlier rounds would still be
        // listed and the count of 1 below could not hold.
        fs::remove(ProgramDir.Path() / "Presets.ini");
        OpenPresets([&](TRequirementForm& d) {
            Type(d, {v, v, "436", v, v, v});
            Save(d, "", v);
            // The second save is the real test of the name search. If it compared the typed name
            // with a value that had lost its quotes, it would find no match and add a second
            // entry.
            Save(d, v, v);
            EXPECT_EQ(d.CBox->Items().ToVector(), Strings{v});
            d.OkBtn->UserPress();
        });
        const std::string file = Presets();
        EXPECT_NE(file.find("\r\nPresetCount=1\r\n"), std::string::npos);
        // The section header keeps the name as typed.
        EXPECT_NE(file.find("\r\n[" + v + "]\r\n"), std::string::npos);
        OpenPresets([&](TRequirementForm& d) {
            ASSERT_EQ(d.CBox->Items().ToVector(), Strings{v});
            d.CBox->UserPick(0);
            // The version comes back as "436  ", filled with blanks to five characters, while the
            // file holds it trimmed. The same padding makes an empty version read as five blanks
            // in the other tests.
            EXPECT_EQ(Edits(d), (_Requirement{v, v, "436  ", v, v, v}));
            d.OkBtn->UserPress();
        });
    }
}

TEST_F(PresetsTest, CancelInTheNameQueryWritesNothing) {
    CreateForms();
    OpenPresets([this](TRequirementForm& d) {
        Type(d, Rune);
        d.CBox->UserType("Rune");
        Save(d, "Rune", std::nullopt);
        EXPECT_EQ(d.CBox->Text(), "Rune");
        d.OkBtn->UserPress();
    });
    EXPECT_FALSE(fs::exists(ProgramDir.Path() / "Presets.ini"));
}

TEST_F(PresetsTest, PickingAPresetFillsAllSixEdits) {
    // Bare has a single key, and Same is listed twice with one section to serve both entries.
    WritePresets(List({"UT", "Bare", "Same", "Same"}) + Section("UT", UT) +
                 "[Bare]\r\nProduct=Bare game\r\n" + Section("Same", Rune));
    CreateForms();
    OpenPresets([](TRequirementForm& d) {
        d.CBox->UserPick(0);
        EXPECT_EQ(Edits(d), (_Requirement{"UnrealTournament", "http://ut", "436  ", "http://ut/v", "Epic",
                                          "http://epic"}));
        // Texts the preset lacks empty the edits.
        d.CBox->UserPick(1);
        EXPECT_EQ(Edits(d), (_Requirement{"Bare game", "", "     ", "", "", ""}));
        EXPECT_TRUE(d.DeleteBtn->Enabled());
        // Either of two items of one text fills the edits.
        for (int item : {3, 2}) {
            SCOPED_TRACE(item);
            // Overwrites the product first, so a pick that did nothing would leave "typed" and
            // fail. Without this the second pick would pass on the texts of the first.
            d.PEdit->UserType("typed");
            d.CBox->UserPick(item);
            EXPECT_EQ(Edits(d), (_Requirement{"Rune", "", "107  ", "", "Human Head", "http://hh"}));
        }
        d.OkBtn->UserPress();
    });
}

TEST_F(PresetsTest, TypingANameOnlyEnablesDelete) {
    WritePresets(List({"UT"}) + Section("UT", UT));
    CreateForms();
    OpenPresets([](TRequirementForm& d) {
        EXPECT_FALSE(d.DeleteBtn->Enabled());
        // The name is matched without regard to case, so "uT" finds UT. The edits stay empty,
        // since only a pick loads a preset and typing must not overwrite what the user has
        // entered.
        d.CBox->UserType("uT");
        EXPECT_TRUE(d.DeleteBtn->Enabled());
        EXPECT_EQ(Edits(d), (_Requirement{"", "", "     ", "", "", ""}));
        // The text is not trimmed for this test.
        d.CBox->UserType("UT ");
        EXPECT_FALSE(d.DeleteBtn->Enabled());
        d.CBox->UserType("UT");
        EXPECT_TRUE(d.DeleteBtn->Enabled());
        d.CBox->UserType("");
        EXPECT_FALSE(d.DeleteBtn->Enabled());
        d.OkBtn->UserPress();
    });
}

// One deletion: the file before, what the user does, and the file, items and combo text expected
// after it. An answer of IDYES also means that the preset is expected to be gone; a row without a
// question uses 0.
struct DeleteRow {
    const char* name;
    std::string file;
    std::string typed;        // the combo's text as the person types it
    bool press;               // false: Delete is disabled for the text, the handler runs alone
    std::string changedFile;  // the file as changed by hand after the dialog opened, or ""
    std::string question;     // "" when no question may come
    int answer;
    std::string fileAfter;
    Strings itemsAfter;
    std::string textAfter;
    // Lets GoogleTest print a row by its name in place of its raw bytes. It is found through the
    // type of its argument, so it has to stay a friend or stand in the same namespace.
    friend void PrintTo(const DeleteRow& row, std::ostream* os) { *os << row.name; }
};

class PresetDeleteTest : public PresetsTest, public ::testing::WithParamInterface<DeleteRow> {};

TEST_P(PresetDeleteTest, DeletesEveryListedCopyAndKeepsTheCount) {
    const DeleteRow& row = GetParam();
    WritePresets(row.file);
    CreateForms();
    OpenPresets([this, &row](TRequirementForm& d) {
        d.CBox->UserType(row.typed);
        // Marks one edit, so that the check below can tell a deletion, which empties the edits,
        // from a refused one, which leaves "typed" alone.
        d.PEdit->UserType("typed");
        // The file changes while the dialog still holds the old list, so Delete is enabled for a
        // name the file no longer lists. The row that uses this expects the orphaned section to be
        // removed all the same.
        if (!row.changedFile.empty())
            WritePresets(row.changedFile);
        if (!row.question.empty())
            Desk.ExpectMessageBox(row.question, "Question", MB_YESNO | MB_ICONQUESTION, row.answer);
        if (row.press) {
            ASSERT_TRUE(d.DeleteBtn->Enabled());
            d.DeleteBtn->UserPress();
        } else {
            EXPECT_FALSE(d.DeleteBtn->Enabled());
            // Calls the handler directly, because a disabled button cannot be pressed. It must ask
            // nothing and write nothing, but it does trim the combo's text: "  Unreal  " becomes
            // "Unreal".
            d.DeleteBtnClick(d.DeleteBtn);
        }
        EXPECT_EQ(d.CBox->Items().ToVector(), row.itemsAfter);
        EXPECT_EQ(d.CBox->Text(), row.textAfter);
        const bool deleted = row.answer == IDYES;
        EXPECT_EQ(d.PEdit->Text(), deleted ? "" : "typed");
        if (deleted) {
            EXPECT_FALSE(d.DeleteBtn->Enabled());
        }
        d.OkBtn->UserPress();
    });
    EXPECT_EQ(Presets(), row.fileAfter);
}

// Built while the program starts, from UT, Deus and Rune. They are defined earlier in this same
// file and so are initialised first; moving this above them would read strings not yet
// constructed.
const std::string threeFile =
    List({"UT", "Deus", "Rune"}) + Section("UT", UT) + Section("Deus", Deus) + Section("Rune", Rune);

// In these rows a deletion moves the later entries up and writes a count one above the last key
// left. With keys 0, 1 and 2147483646, removing entry 0 leaves keys 0 and 2147483645 and the count
// 2147483646. With keys 0 and 1 only, the same huge count falls to 1. Where Preset[1] stands
// twice, the first value, Deus, is the one that counts, and the second goes with the move.
INSTANTIATE_TEST_SUITE_P(
    Rows, PresetDeleteTest,
    ::testing::Values(DeleteRow{"TheOnly",
                                List({"UT"}) + Section("UT", UT),
                                "UT",
                                true,
                                "",
                                "OK to delete the 'UT' preset?",
                                IDYES,
                                "[Presets]\r\nPresetCount=0\r\n",
                                {},
                                ""},
                      DeleteRow{"FirstOfThree",
                                threeFile,
                                "ut",
                                true,
                                "",
                                "OK to delete the 'ut' preset?",
                                IDYES,
                                List({"Deus", "Rune"}) + Section("Deus", Deus) + Section("Rune", Rune),
                                {"Deus", "Rune"},
                                ""},
                      DeleteRow{"AnsweredNo",
                                threeFile,
                                "Deus",
                                true,
                                "",
                                "OK to delete the 'Deus' preset?",
                                IDNO,
                                threeFile,
                                {"UT", "Deus", "Rune"},
                                "Deus"},
                      DeleteRow{"NotListed",
                                threeFile,
                                "  Unreal  ",
                                false,
                                "",
                                "",
                                0,
                                threeFile,
                                {"UT", "Deus", "Rune"},
                                "Unreal"},
                      DeleteRow{"ListedTwiceByHand",
                                List({"UT", "Deus", "ut"}) + Section("UT", UT) + Section("Deus", Deus),
                                "UT",
                                true,
                                "",
                                "OK to delete the 'UT' preset?",
                                IDYES,
                                List({"Deus"}) + Section("Deus", Deus),
                                {"Deus"},
                                ""},
                      DeleteRow{"NoLongerListed",
                                threeFile,
                                "Rune",
                                true,
                                List({"UT", "Deus"}) + Section("Rune", Rune),
                                "OK to delete the 'Rune' preset?",
                                IDYES,
                                List({"UT", "Deus"}),
                                {"UT", "Deus"},
                                ""},
                      DeleteRow{"RepeatedListKeyGoesWithEveryCopy",
                                List({"UT", "Deus"}) + "Preset[1]=Rune\r\n",
                                "UT",
                                true,
                                "",
                                "OK to delete the 'UT' preset?",
                                IDYES,
                                List({"Deus"}),
                                {"Deus"},
                                ""},
                      // A name that is quoted in the file keeps its quotes when it moves up.
                      DeleteRow{"QuotedNameMovesWithItsQuotes",
                                List({"UT", "\"\"Q\"\"", "'R'"}),
                                "UT",
                                true,
                                "",
                                "OK to delete the 'UT' preset?",
                                IDYES,
                                List({"\"\"Q\"\"", "'R'"}),
                                {"\"Q\"", "R"},
                                ""},
                      // A count and a list key far beyond the others: the entries between are
                      // empty names, which stay empty, and nothing is written for them.
                      DeleteRow{"KeyFarBeyondTheOthers",
                                List({"UT", "Deus"}, "2147483647") + "Preset[2147483646]=Far\r\n", "UT", true,
                                "", "OK to delete the 'UT' preset?", IDYES,
                                "[Presets]\r\nPresetCount=2147483646\r\nPreset[0]=Deus\r\n"
                                "Preset[2147483645]=Far\r\n",
                                [] {
                                    // The box stops at a hundred items: Deus and 99 empty names
                                    // for entries without a key. Far lies beyond them and shows
                                    // only in the file.
                                    Strings items(100);
                                    items[0] = "Deus";
                                    return items;
                                }(),
                                ""},
                      DeleteRow{"CountFarBeyondTheKeys",
                                List({"UT", "Deus"}, "2147483647") + Section("UT", UT),
                                "UT",
                                true,
                                "",
                                "OK to delete the 'UT' preset?",
                                IDYES,
                                "[Presets]\r\nPresetCount=1\r\nPreset[0]=Deus\r\n",
                                {"Deus"},
                                ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A list longer than the 16 KB that the key names of a section fill: every name stays, and the new
// list is written in one write of the file.
TEST_F(PresetsTest, DeletingFromALongListKeepsEveryOtherNameAndWritesOnce) {
    // With a terminator each, the 2000 list keys take 24,890 characters: 10 of 10, 90 of 11, 900
    // of 12 and 1000 of 13. A search that read them through one 16 KB buffer would lose the names
    // at the end.
    Strings names;
    for (int i = 0; i < 2000; ++i)
        names.push_back("Preset number " + std::to_string(i));
    WritePresets(List(names) + Section(names[5], UT) + Section(names[1999], Rune));
    CreateForms();
    // Declared outside the lambda because the scope inside keeps using it and its counter is read
    // there; it has to outlive that scope.
    CountingFiles counting;
    OpenPresets([&](TRequirementForm& d) {
        ScopedFileSystem scope(counting);
        d.CBox->UserPick(5);
        Desk.ExpectMessageBox("OK to delete the 'Preset number 5' preset?", "Question",
                              MB_YESNO | MB_ICONQUESTION, IDYES);
        // Taken just before the press, so only what the deletion itself writes is counted.
        const int before = counting.writes;
        d.DeleteBtn->UserPress();
        EXPECT_EQ(counting.writes - before, 1);
        d.OkBtn->UserPress();
    });
    // Name 6 now stands at index 5 and so on, so List numbers the expected keys exactly as the
    // deletion must have renumbered them.
    names.erase(names.begin() + 5);
    EXPECT_EQ(Presets(), List(names) + Section("Preset number 1999", Rune));
}

// Only the keys the list has are looked at: a count and a key far beyond the others cost nothing.
TEST_F(PresetsTest, ASaveFindsANameFarDownAHandEditedList) {
    // The list claims 999999999 entries and has two keys. A search that stepped through every
    // index would take a very long time here.
    WritePresets(List({"UT"}, "999999999") + "Preset[999999998]=Far\r\n");
    CreateForms();
    OpenPresets([this](TRequirementForm& d) {
        Type(d, Rune);
        // Matches Far at key 999999998 and rewrites it in place, so the count stays. The next save
        // brings a new name, and as the count is already past 100 it is refused.
        Save(d, "", "far");
        Save(d, "far", "New", [this] { ExpectListFull(); });
        d.OkBtn->UserPress();
    });
    EXPECT_EQ(Presets(), List({"UT"}, "999999999") + "Preset[999999998]=far\r\n" + Section("far", Rune));
}

// An entry without a key is an empty name: saving the empty name rewrites that entry, also when
// it lies after the last key.
TEST_F(PresetsTest, SavingTheEmptyNameFindsAnEntryWithoutAKey) {
    WritePresets("[Presets]\r\nPresetCount=1\r\n");
    CreateForms();
    OpenPresets([this](TRequirementForm& d) {
        Type(d, Rune);
        // The count promises one entry and no key gives it a name, so the empty name matches index
        // 0. Without that match a save would add Preset[1] and raise the count to 2.
        Save(d, "", "");
        Save(d, "", "");
        d.OkBtn->UserPress();
    });
    EXPECT_EQ(Presets(), List({""}) + Section("", Rune));
}

TEST_F(PresetsTest, CountThatIsNoNumberKeepsTheListAtLoadAndCountsAsNoneAtSave) {
    WritePresets(List({"UT", "Deus"}) + Section("UT", UT) + Section("Deus", Deus));
    CreateForms();
    // Opened and closed once with a good count, so that there is a loaded list for the second
    // opening to keep when it meets the count "abc".
    OpenPresets([](TRequirementForm& d) { d.OkBtn->UserPress(); });
    WritePresets(List({"UT", "Deus"}, "abc") + Section("UT", UT) + Section("Deus", Deus));
    OpenPresets([this](TRequirementForm& d) {
        EXPECT_EQ(d.CBox->Items().ToVector(), (Strings{"UT", "Deus"}));
        d.CBox->UserPick(1);
        EXPECT_EQ(d.PEdit->Text(), "Deus Ex");
        Type(d, Rune);
        // The save takes "abc" as zero, so Rune goes to Preset[0] over UT and the count becomes 1.
        // Preset[1]=Deus and the section of UT stay in the file, but the box now shows Rune alone.
        Save(d, "Deus", "Rune");
        EXPECT_EQ(d.CBox->Items().ToVector(), Strings{"Rune"});
        d.OkBtn->UserPress();
    });
    EXPECT_EQ(Presets(), List({"Rune", "Deus"}, "1") + Section("UT", UT) + Section("Deus", Deus) +
                             Section("Rune", Rune));
}

// Files edited by hand load as far as they make sense, and a pick never reads past the records.
TEST_F(PresetsTest, DamagedFilesLoadWithoutHarm) {
    const std::string longName(300, 'L');
    // Each row gives the number of items a damaged file must produce and what the first one holds.
    // A count of 3 with one key gives three items, two of them empty; a negative count gives none.
    // The last file is built with its length of 20, because it begins with a zero byte, where a
    // plain string would end.
    struct Row {
        const char* name;
        std::string file;
        size_t items;
        std::string first;  // the first item
        std::string firstProduct;
    } rows[] = {
        {"NoListSection", Section("UT", UT), 0, "", ""},
        {"NegativeCount", List({"UT"}, "-3") + Section("UT", UT), 0, "", ""},
        {"CountBeyondTheKeys", List({"UT"}, "3") + Section("UT", UT), 3, "UT", "UnrealTournament"},
        {"CountFarBeyondTheKeys", List({"UT"}, "2147483647") + Section("UT", UT), 100, "UT",
         "UnrealTournament"},
        {"ListedWithoutSection", List({"Ghost"}), 1, "Ghost", ""},
        {"LongName", List({longName}) + Section(longName, UT), 1, longName, "UnrealTournament"},
        {"NotAProfile", std::string("\0\x01\xff garbage ]]]=[[[\n", 20), 0, "", ""},
    };
    CreateForms();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WritePresets(row.file);
        // A fresh dialog each time, as an earlier load would otherwise stand.
        TRequirementForm* dialog = nullptr;
        App.CreateForm(dialog);
        dialog->ResetDialog();
        ASSERT_EQ(dialog->CBox->Items().Count(), static_cast<int>(row.items));
        if (row.items > 0) {
            EXPECT_EQ(dialog->CBox->Items().Strings(0), row.first);
            dialog->Show();
            // Picks the last item first, which may be an entry without key or section, and then
            // item 0, whose product must still load correctly after it.
            dialog->CBox->UserPick(static_cast<int>(row.items) - 1);
            dialog->CBox->UserPick(0);
            EXPECT_EQ(dialog->PEdit->Text(), row.firstProduct);
        }
        // The test deletes the dialog itself, so the next row starts with nothing loaded.
        delete dialog;
    }
}

TEST_F(PresetsTest, TheHundredthPresetIsTheLast) {
    Strings names;
    // Makes 99 presets, one below the limit, so that the next save is the last one accepted.
    for (int i = 0; i < 99; ++i)
        names.push_back("P" + std::to_string(i));
    WritePresets(List(names));
    CreateForms();
    OpenPresets([this](TRequirementForm& d) {
        Type(d, UT);
        Save(d, "", "Hundredth");
        EXPECT_EQ(d.CBox->Items().Count(), 100);
        // Read after the hundredth preset is in, so the comparison shows that the refused save did
        // not touch the file at all.
        const std::string before = Presets();
        Save(d, "Hundredth", "Extra", [this] { ExpectListFull(); });
        EXPECT_EQ(Presets(), before);
        EXPECT_EQ(d.CBox->Text(), "Hundredth");
        // A preset that is listed can still be saved again.
        Save(d, "Hundredth", "p7");
        EXPECT_EQ(d.CBox->Items().Strings(7), "p7");
        EXPECT_EQ(d.CBox->Items().Count(), 100);
        d.OkBtn->UserPress();
    });
    EXPECT_NE(Presets().find("PresetCount=100\r\n"), std::string::npos);
}

// Only the first hundred names are shown, but a save finds its name among all the file lists: a
// name listed beyond the hundredth is rewritten, only a new one is refused.
TEST_F(PresetsTest, AFileOfMoreThanAHundredLoadsTheFirstHundred) {
    Strings names;
    for (int i = 0; i < 120; ++i)
        names.push_back("P" + std::to_string(i));
    WritePresets(List(names) + Section("P99", Rune));
    CreateForms();
    OpenPresets([&](TRequirementForm& d) {
        ASSERT_EQ(d.CBox->Items().Count(), 100);
        EXPECT_EQ(d.CBox->Items().Strings(99), "P99");
        d.CBox->UserPick(99);
        EXPECT_EQ(d.PEdit->Text(), "Rune");
        Save(d, "P99", "New", [this] { ExpectListFull(); });
        EXPECT_EQ(Presets(), List(names) + Section("P99", Rune));
        // P100 is the 101st entry and not among the items shown, yet it is found in the file and
        // takes the new spelling. The combo's text becomes "p100" although no item has it, which
        // is why the next query starts with that text.
        Save(d, "P99", "p100");
        Save(d, "p100", "P119");
        EXPECT_EQ(d.CBox->Items().Count(), 100);
        d.OkBtn->UserPress();
    });
    names[100] = "p100";
    EXPECT_EQ(Presets(), List(names) + Section("P99", Rune) + Section("p100", Rune) + Section("P119", Rune));
}

TEST_F(PresetsTest, TheListSectionIsNoPresetName) {
    CreateForms();
    OpenPresets([this](TRequirementForm& d) {
        Type(d, UT);
        Save(d, "", "UT");
        const std::string before = Presets();
        // After trimming, and without regard to case, this is the name of the list's own section.
        // Saving it would mix the preset's keys with the list.
        Save(d, "UT", " presets ", [this] {
            Desk.ExpectMessageBox("A preset cannot be named \"Presets\". Please choose another name.", "Info",
                                  MB_OK, IDOK);
        });
        EXPECT_EQ(Presets(), before);
        EXPECT_EQ(d.CBox->Text(), "UT");
        d.OkBtn->UserPress();
    });
}

TEST_F(PresetsTest, DeletingAPresetNamedLikeTheListKeepsTheList) {
    // Such a name cannot be saved through the dialog, so the file is written with it.
    WritePresets(List({"UT", "PRESETS"}) + Section("UT", UT));
    CreateForms();
    OpenPresets([this](TRequirementForm& d) {
        d.CBox->UserPick(1);
        Desk.ExpectMessageBox("OK to delete the 'PRESETS' preset?", "Question", MB_YESNO | MB_ICONQUESTION,
                              IDYES);
        // Only the list entry may go. Removing the section of that name as well would delete
        // [Presets] and with it the entry for UT.
        d.DeleteBtn->UserPress();
        EXPECT_EQ(d.CBox->Items().ToVector(), Strings{"UT"});
        d.OkBtn->UserPress();
    });
    EXPECT_EQ(Presets(), List({"UT"}) + Section("UT", UT));
}

TEST_F(PresetsTest, AFileThatCannotBeWrittenIsReportedAndStaysAsItWas) {
    const std::string file = List({"UT", "Deus"}) + Section("UT", UT) + Section("Deus", Deus);
    WritePresets(file);
    // Takes away the write permission after the file has been filled, so loading still works and
    // only the later writes fail.
    fs::permissions(ProgramDir.Path() / "Presets.ini",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    CreateForms();
    OpenPresets([this](TRequirementForm& d) {
        Type(d, Rune);
        Desk.ExpectInputQuery("Save Preset", "Please enter a name for the preset", "Rune");
        // The error comes after the name has been confirmed, so it is queued behind the query.
        Desk.ExpectExceptionBox("Unable to write to " + PresetsPath());
        d.SaveBtn->UserPress();
        EXPECT_EQ(d.CBox->Items().ToVector(), (Strings{"UT", "Deus"}));

        d.CBox->UserPick(0);
        Desk.ExpectMessageBox("OK to delete the 'UT' preset?", "Question", MB_YESNO | MB_ICONQUESTION, IDYES);
        Desk.ExpectExceptionBox("Unable to write to " + PresetsPath());
        d.DeleteBtn->UserPress();
        // The items change only once the file has been written. After the failed deletion UT is
        // still listed and still the combo's text, so the dialog agrees with the file.
        EXPECT_EQ(d.CBox->Items().ToVector(), (Strings{"UT", "Deus"}));
        EXPECT_EQ(d.CBox->Text(), "UT");
        d.OkBtn->UserPress();
    });
    // Neither attempt left a partly written file.
    EXPECT_EQ(Presets(), file);
}

}  // namespace
