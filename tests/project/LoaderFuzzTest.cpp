/*
 * Feeds random and mutated project files and file lists to LoadProjectFile and ImportFileList and
 * checks the state of the window after each one. A project saved by the program itself is the
 * seed; Mutate damages it and RandomList invents lists that are nearly valid. A single generator
 * with a fixed seed drives the input as well as the answers to questions, so a run repeats
 * exactly. The window is not reset between rounds, which means that each load also has to cope
 * with what the one before it left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Main/MainForm.h"
#include "components/TApplication.h"
#include "support/FakeWinePrefix.h"
#include "support/ScriptedDesktop.h"
#include "support/TempDir.h"
#include "system/Ansi.h"
#include "system/Exceptions.h"
#include "system/Paths.h"

// Random and mutated project files and file lists fed to the loaders: nothing may crash, and
// whatever a load leaves must be a state the window can hold.

namespace {

// Answers every question at random, so that both ways through the import are taken.
class RandomAnswers : public ScriptedDesktop {
  public:
    // The generator is shared with the test and must outlive this object. Each answer uses up a
    // number, so one question more or less changes the input of all later rounds.
    explicit RandomAnswers(std::mt19937& random) : m_random(random) {}
    int MessageBox(const std::string&, const std::string&, unsigned) override {
        return m_random() % 2 ? IDYES : IDNO;
    }
    int MessageDlg(const std::string&, TMsgDlgType, TMsgDlgButtons, int) override {
        return m_random() % 2 ? mrYes : mrNo;
    }

  private:
    std::mt19937& m_random;
};

// Entries at or beyond the limits of the loader: counts below zero and up to the largest signed
// 32-bit value, indexes on both sides of 500, pages outside 1 to 7, and list names that point
// elsewhere. Mutate inserts them at random places, so they can also land in a section they do not
// belong to.
const char* const Interesting[] = {
    "[FileInfo]",
    "[PageInfo]",
    "[Page2]",
    "[Page3]",
    "[Page4]",
    "[Page7]",
    "Version=0",
    "Version=1",
    "Version=7",
    "ActivePage=0",
    "ActivePage=-3",
    "ActivePage=100",
    "LastPage=9",
    "LastPage=-1",
    "LastPage=7",
    "INIChangeCount=-1",
    "INIChangeCount=501",
    "INIChangeCount=2147483647",
    "INIChangeString[499]=last",
    "INIChangeString[500]=beyond",
    "INIChangeFile[500]=System\\Beyond.ini",
    "INIChangeCmd[0]=Ini=.,=.=",
    "GroupCount=-7",
    "GroupCount=99999999",
    "Product[3]=Third",
    "Product[10]=Eleventh",
    "Product[2147483647]=Far",
    "Product[-1]=Negative",
    "Product[0]=",
    "FileListName=..\\..\\Seed.flst",
    "FileListName=.",
    "FileListName=C:\\P\\Seed.flst",
    "FileListName=Seed.flst",
    "ReadMeFile=..\\..\\etc\\passwd",
    "LogoPath=\\etc\\passwd",
    "ArchiveName=a:b?c\"d<e>f|g*h",
    "CleanUp=x",
    "FileOption=-9",
    "FileOption=9",
    "UnrealAppPath=C:\\Game",
    "UnrealAppPath=",
};

// A mixture of files that exist, the same file in other case, a missing one, paths that leave the
// game folder and plain group names. The lone blank acts as one more level of indent.
const char* const ListTexts[] = {
    "System\\MyMod.u",
    "SYSTEM\\mymod.U",
    "Help\\ReadMe.txt",
    "System\\Gone.u",
    "..\\Outside.u",
    "C:\\x",
    "\\root",
    "Code",
    "code",
    "Docs",
    "",
    " ",
    "umodIncludeFiles",
};

class LoaderFuzzTest : public ::testing::Test {
  protected:
    LoaderFuzzTest() {
        App.SetTitle("Kelvane");
        Prefix.WriteOnC("Game/System/ucc.exe", "MZ");
        Prefix.WriteOnC("Game/System/MyMod.u", "x");
        Prefix.WriteOnC("Game/Help/ReadMe.txt", "x");
        Prefix.WriteOnC("Outside.u", "x");
        std::filesystem::create_directories(Prefix.DriveC() / "P");
        // CreateForm fills the global MainForm, which W then copies for use in the tests.
        App.CreateForm(MainForm);
        W = MainForm;
    }
    ~LoaderFuzzTest() override {
        // The forms go while App, the desktop and the folders still exist, and the global is
        // cleared so that it does not point to a destroyed window afterwards.
        App.DestroyForms();
        MainForm = nullptr;
    }

    // A full project saved by the program, the seed of the mutations.
    std::string SeedProject() {
        W->UnrealAppPath->SetText("C:\\Game");
        TTreeNode* group = W->TreeView1->Items().Add(nullptr, "Code");
        W->TreeView1->Items().AddChild(group, "System\\MyMod.u");
        for (int i = 0; i < 3; ++i) {
            // Row i and slot i are filled together, as the window keeps them paired by index.
            W->IniListBox->Items().Add("File: Game.ini,  Engine.Speed=" + std::to_string(i));
            W->SetINIChange(i, {"System\\Game.ini", "Engine", "Speed", std::to_string(i)});
        }
        W->AddRequirement({"Game", "", "400  ", "", "", ""});
        W->AddRequirement({"Bonus", "", "2    ", "", "", ""});
        W->ProductNameEdit->SetText("My Mod");
        W->DeveloperEdit->SetText("Me");
        W->ProductURLEdit->SetText("http://x");
        W->ReadMeEdit->SetText("Help\\ReadMe.txt");
        W->umodNameEdit->SetText("MyMod.umod");
        W->ActivePage = W->LastPage = 7;
        // Saving also writes the file list Seed.flst next to the project, which the mutation test
        // reads as its second seed.
        W->SaveProjectFile("C:\\P\\Seed.kvpj");
        return Prefix.Read("drive_c/P/Seed.kvpj");
    }

    // Gives 0 to n - 1, and 0 for n = 0, so callers may pass the size of an empty string without
    // dividing by zero.
    size_t Pick(size_t n) { return n == 0 ? 0 : Random() % n; }

    std::string RandomBytes(size_t size) {
        std::string bytes(size, '\0');
        for (char& c : bytes)
            c = static_cast<char>(Random() % 256);
        return bytes;
    }

    std::string Mutate(std::string bytes) {
        // One to four changes are applied in turn, each to the result of the one before. Every
        // case must therefore accept text that an earlier step has emptied.
        const int steps = 1 + static_cast<int>(Pick(4));
        for (int s = 0; s < steps; ++s) {
            switch (Pick(7)) {
                case 0:  // flip bytes
                    // The test for empty text guards the index below, because Pick would return 0
                    // where no byte exists.
                    for (int k = 0, n = 1 + static_cast<int>(Pick(8)); k < n && !bytes.empty(); ++k)
                        bytes[Pick(bytes.size())] = static_cast<char>(Random() % 256);
                    break;
                case 1: {  // cut a range out
                    const size_t at = Pick(bytes.size());
                    // The added 1 lets the cut reach the end. For empty text this becomes erase(0,
                    // 0), which is allowed.
                    bytes.erase(at, Pick(bytes.size() - at + 1));
                    break;
                }
                case 2: {  // repeat a range
                    const size_t at = Pick(bytes.size());
                    const std::string piece = bytes.substr(at, Pick(200));
                    bytes.insert(Pick(bytes.size() + 1), piece);
                    break;
                }
                case 3: {  // an entry that matters, at a line start
                    std::string line = Interesting[Pick(std::size(Interesting))];
                    // The search starts at a random position and the entry goes after the next
                    // line end. If none follows, it is appended to the end of the text.
                    const size_t end = bytes.find('\n', Pick(bytes.size() + 1));
                    bytes.insert(end == std::string::npos ? bytes.size() : end + 1, line + "\r\n");
                    break;
                }
                case 4:  // truncate
                    // The new size is at most the old one, so this never pads the text.
                    bytes.resize(Pick(bytes.size() + 1));
                    break;
                case 5: {  // a very long value
                    const size_t end = bytes.find('\n', Pick(bytes.size() + 1));
                    bytes.insert(end == std::string::npos ? bytes.size() : end + 1,
                                 "Product=" + std::string(3000 + Pick(3000), 'v') + "\r\n");
                    break;
                }
                default:  // noise
                    bytes.insert(Pick(bytes.size() + 1), RandomBytes(Pick(64)));
                    break;
            }
        }
        return bytes;
    }

    std::string RandomList() {
        std::string bytes;
        const char* ends[] = {"\r\n", "\n", "\r", "\r\n", "\r\n"};
        for (int n = static_cast<int>(Pick(60)); n > 0; --n) {
            // Three times out of four the level is 0 or 1, otherwise 0 to 3. One line in eight on
            // average thus gets a depth of 2 or 3, which reaches the level error while many lines
            // stay valid.
            for (int level = static_cast<int>(Pick(4) == 0 ? Pick(4) : Pick(2)); level > 0; --level)
                bytes += Pick(3) == 0 ? ' ' : '\t';
            bytes += ListTexts[Pick(std::size(ListTexts))];
            if (Pick(40) == 0)
                bytes += '\0';
            bytes += ends[Pick(std::size(ends))];
        }
        return bytes;
    }

    // What a load or an import may leave behind: the tables within their slots, the rows and
    // slots of the requirements in step, a two-level tree and, after a whole load, the page state.
    void CheckWindow(bool loaded) {
        const TStrings& listRows = W->ListBox->Items();
        // A failed ASSERT leaves CheckWindow alone and not the test, which is why the callers ask
        // HasFatalFailure afterwards.
        ASSERT_LE(W->IniListBox->Items().Count(), TProject::INIChangeSlots);
        ASSERT_LE(listRows.Count(), TProject::RequirementSlots);
        for (int slot = 0; slot < TProject::RequirementSlots; ++slot) {
            const _Requirement& r = W->Requirements[static_cast<size_t>(slot)];
            // The filled slots must be exactly the first ones, one for each row, with no gap and
            // nothing left over behind them.
            if (slot < listRows.Count()) {
                EXPECT_FALSE(r.Product.empty()) << slot;
                EXPECT_EQ(listRows.Strings(slot), RequirementRowText(r));
            } else {
                EXPECT_TRUE(r.Product.empty()) << slot;
            }
        }
        for (TTreeNode* n = W->TreeView1->Items().GetFirstNode(); n != nullptr; n = n->GetNext()) {
            EXPECT_LE(n->Level(), 1);
            if (n->Level() == 1)
                EXPECT_FALSE(LeavesGame(n->Text())) << n->Text();
        }
        // A load stopped by an error may not have reached the page state, and an import alone is
        // not checked for it either.
        if (!loaded)
            return;
        ASSERT_GE(W->LastPage, 1);
        ASSERT_LE(W->LastPage, 7);
        ASSERT_GE(W->ActivePage, 1);
        ASSERT_LE(W->ActivePage, W->LastPage);
        int firstNotDone = 7;
        // Counting down leaves the lowest page that is not done. With pages 4 and 6 open, p = 6
        // sets 6 and p = 4 then sets 4. If all are done, the value stays 7.
        for (int p = 7; p >= 1; --p)
            if (!W->PageDone[static_cast<size_t>(p - 1)])
                firstNotDone = p;
        EXPECT_EQ(W->LastPage, firstNotDone);
        for (int p = 1; p <= 7; ++p)
            EXPECT_EQ(W->PagePanels[static_cast<size_t>(p - 1)]->Visible(), p == W->ActivePage) << p;
    }

    static bool LeavesGame(const std::string& text) { return TProject::LeavesGameFolder(text); }

    // The order of these members matters: Desk refers to Random, and App uses Desk and ProgramDir,
    // so each has to be constructed after what it depends on and destroyed before it.
    FakeWinePrefix Prefix;
    TempDir ProgramDir;
    std::mt19937 Random{20240611};
    RandomAnswers Desk{Random};
    TApplication App{Desk, PathTextOf(ProgramDir.Path().string()) + "\\kelvane"};
    TMainForm* W = nullptr;
};

TEST_F(LoaderFuzzTest, MutatedProjectFilesLoadIntoAWholeWindow) {
    const std::string seed = SeedProject();
    const std::string list = Prefix.Read("drive_c/P/Seed.flst");
    ASSERT_FALSE(list.empty());
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        std::string project;
        // One round in ten gets pure noise, one an empty file, and the remaining eight a damaged
        // copy of the seed.
        switch (Pick(10)) {
            case 0:
                project = RandomBytes(Pick(4096));
                break;
            case 1:
                project = "";
                break;
            default:
                project = Mutate(seed);
                break;
        }
        Prefix.WriteOnC("P/Fuzz.kvpj", project);
        // The companion list is random, mutated or intact, about a third of the rounds each. It
        // keeps the name Seed.flst, under which the seed project was saved.
        Prefix.WriteOnC("P/Seed.flst", Pick(3) == 0 ? RandomList() : Pick(2) == 0 ? Mutate(list) : list);
        bool loaded = true;
        try {
            W->LoadProjectFile("C:\\P\\Fuzz.kvpj");
        } catch (const Exception&) {
            loaded = false;  // the companion list's read errors stop the load, as they should
        }
        CheckWindow(loaded);
        if (HasFatalFailure())
            return;
    }
}

TEST_F(LoaderFuzzTest, RandomFileListsImportIntoATwoLevelTree) {
    // Sets the game folder in which the listed files are looked up. The tree keeps the groups of
    // earlier rounds, so merging is exercised too.
    W->UnrealAppPath->SetText("C:\\Game");
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        Prefix.WriteOnC("P/Fuzz.flst", Pick(8) == 0 ? RandomBytes(Pick(2048)) : RandomList());
        try {
            W->ImportFileList("C:\\P\\Fuzz.flst");
        } catch (const Exception& e) {
            // Searching backwards from position 0 tests for a prefix. A wrong level is the one
            // error an import of an existing file may raise here.
            EXPECT_EQ(e.Message().rfind("Invalid level (", 0), 0u) << e.Message();
        }
        CheckWindow(false);
        if (HasFatalFailure())
            return;
    }
}

TEST_F(LoaderFuzzTest, AHugeBinaryProjectFileGivesTheDefaults) {
    // 4 << 20 is 4,194,304 bytes. The load below is not wrapped in a try block, so any exception
    // fails the test.
    std::string bytes = RandomBytes(4 << 20);
    Prefix.WriteOnC("P/Huge.kvpj", bytes);
    W->LoadProjectFile("C:\\P\\Huge.kvpj");
    CheckWindow(true);
    EXPECT_EQ(W->IniListBox->Items().Count(), 0);
}

}  // namespace
