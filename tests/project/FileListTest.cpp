/*
 * Checks the export of the group and file tree to a list file and the import of such a list, down
 * to the questions asked on the way. Lists are written as raw bytes below C:\Lists, imported into
 * the main window and compared with the tree, which Tree() gives as text with one tab per level.
 * The questions about missing files and about merging are scripted on the fake desktop beforehand,
 * and its call log shows whether and in what order they came. Further tests cover the page state
 * after an import, the rule for paths that leave the game folder and the speed on a list of
 * 100,000 lines.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Main/MainForm.h"
#include "support/MainWindowFixture.h"
#include "system/Exceptions.h"

using namespace std::string_literals;

namespace {

// The missing-files question as the import asks it.
std::string MissingQuestion(const std::vector<std::string>& files) {
    // The fixed text breaks its lines with LF alone, while each file name ends in CR LF. The
    // scripted dialogs are given this exact text, so the mixture has to stay.
    std::string text =
        "The following files do not exist in the current game path and \n"
        "will not be imported with the rest of the list.\n\n";
    for (const auto& f : files)
        text += f + "\r\n";
    return text + "\nDo you want to import the list anyway?";
}

class FileListTest : public MainWindowFixture {
  protected:
    FileListTest() : W(&CreateMainWindow()) {
        W->UnrealAppPath->SetText(GamePath);
        // These are the files an import can find. Other names, such as System\Gone.u, count as
        // missing unless a test adds them.
        for (const char* file : {"System\\A.u", "System\\B.u", "Maps\\C.unr"})
            AddGameFile(file);
        AddFolderOnC("Lists");
    }

    // Writes a list file below C:\Lists and returns its path text.
    std::string WriteList(const std::string& bytes, const std::string& name = "Mod.flst") {
        // The prefix takes a path with forward slashes relative to drive C, while the window gets
        // the Windows form of the same path. A second call with the same name replaces the
        // contents.
        Prefix.WriteOnC("Lists/" + name, bytes);
        return "C:\\Lists\\" + name;
    }
    std::string ReadList(const std::string& name = "Mod.flst") const {
        return Prefix.Read("drive_c/Lists/" + name);
    }

    void AddGroup(const std::string& name, const std::vector<std::string>& files) {
        // Image 0 marks a group and image 1 a file, in both the normal and the selected state. The
        // round-trip test expects the same numbers on imported nodes.
        TTreeNode* group = W->TreeView1->Items().Add(nullptr, name);
        group->SetImageIndex(0);
        group->SetSelectedIndex(0);
        for (const auto& f : files) {
            TTreeNode* file = W->TreeView1->Items().AddChild(group, f);
            file->SetImageIndex(1);
            file->SetSelectedIndex(1);
        }
    }

    // The tree in display order, each node after as many TABs as its level.
    std::vector<std::string> Tree() const {
        std::vector<std::string> lines;
        // GetNext goes from a node to its children before the next group, so the lines come out in
        // the order the export writes them.
        for (TTreeNode* n = W->TreeView1->Items().GetFirstNode(); n != nullptr; n = n->GetNext())
            lines.push_back(std::string(static_cast<size_t>(n->Level()), '\t') + n->Text());
        return lines;
    }

    TMainForm* W;
};

TEST_F(FileListTest, ExportWritesEachNodeAfterItsLevelInTabsWithCrLf) {
    // Blanks belong to the text: the one after "System\A.u" and the one before "Code" must both
    // reach the file.
    AddGroup("Maps", {"Maps\\C.unr", "System\\A.u "});
    AddGroup("Empty", {});
    AddGroup(" Code", {"System\\B.u"});
    W->ExportFileList("C:\\Lists\\Out.flst");
    EXPECT_EQ(ReadList("Out.flst"),
              "Maps\r\n\tMaps\\C.unr\r\n\tSystem\\A.u \r\nEmpty\r\n Code\r\n\tSystem\\B.u\r\n");
}

TEST_F(FileListTest, EmptyTreeExportsAnEmptyFileWhoseImportClearsPageTwo) {
    // An older, non-empty file stands at the target, so the check for an empty result also proves
    // that the export truncates it.
    WriteList("old contents\r\n", "Out.flst");
    W->ExportFileList("C:\\Lists\\Out.flst");
    EXPECT_EQ(ReadList("Out.flst"), "");

    // Page 2 is marked as done first, so that its loss is visible. PageDone counts from 0, hence
    // PageDone[1] is page 2, and LastPage must fall back to 2.
    W->LastPage = W->SetPageDone(2);
    W->ImportFileList("C:\\Lists\\Out.flst");
    EXPECT_TRUE(Tree().empty());
    EXPECT_FALSE(W->PageDone[1]);
    EXPECT_EQ(W->LastPage, 2);
    EXPECT_TRUE(Desk.Calls().empty());
}

TEST_F(FileListTest, ExportToAFolderThatIsNotThereRaisesCannotCreate) {
    AddGroup("Maps", {"Maps\\C.unr"});
    try {
        W->ExportFileList("C:\\Nowhere\\Out.flst");
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file C:\\Nowhere\\Out.flst");
    }
}

TEST_F(FileListTest, RoundTripLeavesOutEmptyGroupsAndVanishedFiles) {
    AddGroup("Maps", {"Maps\\C.unr", "System\\A.u"});
    AddGroup("Empty", {});
    AddGroup("Code", {"System\\A.u", "System\\B.u"});
    // In the file this group is followed by an indented line, which is what makes it a group,
    // whereas "Empty" has nothing below it and is taken for a file. That is why "Empty" appears in
    // the question and "Gone" does not.
    AddGroup("Gone", {"System\\Gone.u"});
    W->ExportFileList("C:\\Lists\\Mod.flst");
    // With an empty tree the import has nothing to merge into, so the missing-files question is
    // the one to expect.
    W->TreeView1->Items().Clear();

    Desk.ExpectMessageDlg(MissingQuestion({"Empty", "System\\Gone.u"}), mtConfirmation, mbYes | mbNo, mrYes);
    W->ImportFileList("C:\\Lists\\Mod.flst");
    // A group whose files are all missing still comes back, empty.
    EXPECT_EQ(Tree(), (std::vector<std::string>{"Maps", "\tMaps\\C.unr", "\tSystem\\A.u", "Code",
                                                "\tSystem\\A.u", "\tSystem\\B.u", "Gone"}));
    for (TTreeNode* n = W->TreeView1->Items().GetFirstNode(); n != nullptr; n = n->GetNext()) {
        SCOPED_TRACE(n->Text());
        const int image = n->Level() == 0 ? 0 : 1;
        EXPECT_EQ(n->ImageIndex(), image);
        EXPECT_EQ(n->SelectedIndex(), image);
    }
}

TEST_F(FileListTest, ReadingRules) {
    // Each row gives the raw bytes of a list and the tree they must produce. The NUL row needs its
    // s suffix, because a plain literal converted to std::string would already stop at the NUL and
    // the row would test nothing.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> tree;
    } rows[] = {
        {"CR LF", "G\r\n\tSystem\\A.u\r\n\tSystem\\B.u\r\n", {"G", "\tSystem\\A.u", "\tSystem\\B.u"}},
        {"lone LF", "G\n\tSystem\\A.u\n\tSystem\\B.u\n", {"G", "\tSystem\\A.u", "\tSystem\\B.u"}},
        {"lone CR", "G\r\tSystem\\A.u\r\tSystem\\B.u\r", {"G", "\tSystem\\A.u", "\tSystem\\B.u"}},
        {"no final line end", "G\r\n\tSystem\\A.u", {"G", "\tSystem\\A.u"}},
        {"a blank counts as a level", "G\r\n System\\A.u\r\n", {"G", "\tSystem\\A.u"}},
        {"indented first line is top-level", "\t\tG\r\n\tSystem\\A.u\r\n", {"G", "\tSystem\\A.u"}},
        {"text keeps its blanks", "G \r\n\tSystem\\A.u\r\n", {"G ", "\tSystem\\A.u"}},
        {"NUL ends the text", "G\r\n\tSystem\\A.u\r\n\0\tSystem\\B.u\r\n"s, {"G", "\tSystem\\A.u"}},
        {"shallower line follows its ancestor",
         "G\r\n\tSystem\\A.u\r\nH\r\n\tSystem\\B.u\r\n",
         {"G", "\tSystem\\A.u", "H", "\tSystem\\B.u"}},
        {"empty line is a group without a name",
         "G\r\n\tSystem\\A.u\r\n\r\n\tSystem\\B.u\r\n",
         {"G", "\tSystem\\A.u", "", "\tSystem\\B.u"}},
        // Two blanks make level 2: the file above gets a child, so it is a group of its own and
        // is not imported as a file.
        {"a file with files below it is a group",
         "G\r\n\tSystem\\A.u\r\n  System\\B.u\r\n",
         {"G", "System\\A.u", "\tSystem\\B.u"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this, the tree of the previous row would bring up the merge question.
        W->TreeView1->Items().Clear();
        W->ImportFileList(WriteList(row.bytes));
        EXPECT_EQ(Tree(), row.tree);
    }
    // The rows name existing files throughout, apart from the one after the NUL, which is not read
    // as a line of its own. No question may therefore have been asked in any round.
    EXPECT_TRUE(Desk.Calls().empty());
}

TEST_F(FileListTest, LevelTooDeepRaisesTheLevelErrorAndChangesNothing) {
    // A line may be one level deeper than the line before it at most. In the first row, tab, blank
    // and tab count as level 3 directly below H at level 0. In the second, the first line counts
    // as level 0 whatever its indent, so level 2 after it is too deep.
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } rows[] = {
        {"level 2 after a group", "G\r\n\tSystem\\A.u\r\nH\r\n\t \tSystem\\B.u\r\n",
         "Invalid level (3) for item \"System\\B.u\""},
        {"two TABs after the first line", "\t\tG\r\n\t\tSystem\\A.u \r\n",
         "Invalid level (2) for item \"System\\A.u \""},
    };
    // The existing group proves that the error comes before the tree is touched, and the empty
    // call log at the end that it comes before any question.
    AddGroup("Keep", {"System\\B.u"});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            W->ImportFileList(WriteList(row.bytes));
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), row.message);
        }
        EXPECT_EQ(Tree(), (std::vector<std::string>{"Keep", "\tSystem\\B.u"}));
    }
    EXPECT_TRUE(Desk.Calls().empty());
}

TEST_F(FileListTest, AListThatCannotBeOpenedRaisesCannotOpen) {
    try {
        W->ImportFileList("C:\\Lists\\None.flst");
        FAIL() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file C:\\Lists\\None.flst");
    }
}

TEST_F(FileListTest, MissingFilesAreNamedAfterTheQuestionSoundAndLeftOut) {
    // Files outside the game folder count as missing even where a file stands.
    Prefix.WriteOnC("Outside.u", "x");
    // The list tries the ways out of the game folder: a parent step at the start, parent steps
    // after a folder, a drive letter and a leading backslash. "Lonely" has no line below it and is
    // therefore treated as a file.
    const std::string list = WriteList(
        "G\r\n\tSystem\\A.u\r\n\tSystem\\Gone.u\r\n\t..\\Outside.u\r\n\tSystem\\..\\..\\Outside.u\r\n"
        "\tC:\\Outside.u\r\n\t\\Outside.u\r\nLonely\r\n");
    // Cancel has the same effect as Yes here: the files that were found are imported. The next
    // test shows that No stops the import.
    for (int answer : {mrYes, mrCancel}) {
        SCOPED_TRACE(answer);
        W->TreeView1->Items().Clear();
        Desk.ExpectMessageDlg(MissingQuestion({"System\\Gone.u", "..\\Outside.u", "System\\..\\..\\Outside.u",
                                               "C:\\Outside.u", "\\Outside.u", "Lonely"}),
                              mtConfirmation, mbYes | mbNo, answer);
        W->ImportFileList(list);
        EXPECT_EQ(Tree(), (std::vector<std::string>{"G", "\tSystem\\A.u"}));
    }
    // The log grows over both rounds, so it holds two sounds and two dialogs, with the sound first
    // in each pair.
    ASSERT_EQ(Desk.Calls().size(), 4u);
    EXPECT_EQ(Desk.Calls()[0].Kind, "Sound");
    EXPECT_EQ(Desk.Calls()[0].Text, "SystemQuestion");
    EXPECT_EQ(Desk.Calls()[1].Kind, "MessageDlg");
}

TEST_F(FileListTest, MissingFilesAnsweredNoImportNothing) {
    AddGroup("Keep", {"System\\B.u"});
    // Copies taken before the import, to show that answering No leaves the page state alone as
    // well as the tree.
    const auto pageDone = W->PageDone;
    const int lastPage = W->LastPage;
    Desk.ExpectMessageDlg(MissingQuestion({"System\\Gone.u"}), mtConfirmation, mbYes | mbNo, mrNo);
    // The list also names System\A.u, which exists, so this covers the refusal of the whole list
    // and not just of the missing file. The tree has a group, but no merge question is scripted,
    // because none should follow a No.
    W->ImportFileList(WriteList("G\r\n\tSystem\\A.u\r\n\tSystem\\Gone.u\r\n"));
    EXPECT_EQ(Tree(), (std::vector<std::string>{"Keep", "\tSystem\\B.u"}));
    EXPECT_EQ(W->PageDone, pageDone);
    EXPECT_EQ(W->LastPage, lastPage);
}

TEST_F(FileListTest, MergeJoinsGroupsAndFilesWithoutRegardToCase) {
    // Two groups differ in case alone. Both "maps" and "Maps" of the list must go to the second
    // one, leaving the first as it was.
    AddGroup("Maps", {"System\\A.u"});
    AddGroup("MAPS", {});
    AddGroup("Code", {"System\\B.u"});
    Desk.ExpectMessageBox("Merge imported file to current file list?", "Question", MB_YESNO | MB_ICONQUESTION,
                          IDYES);
    // Traced for MAPS: SYSTEM\a.U comes first and is added in that spelling, System\A.u is then a
    // duplicate, and Maps\C.unr is new. "new" joins the group "New" created just before, where
    // system\b.u is a duplicate in its turn.
    W->ImportFileList(WriteList(
        "maps\r\n\tSYSTEM\\a.U\r\nMaps\r\n\tSystem\\A.u\r\n\tMaps\\C.unr\r\nNew\r\n\tSystem\\B.u\r\n"
        "new\r\n\tsystem\\b.u\r\nCode\r\n\tsystem\\B.U\r\n\tMaps\\C.unr\r\n"));
    // The target of a list group is the last group of its name; a file is added to a group once.
    EXPECT_EQ(Tree(),
              (std::vector<std::string>{"Maps", "\tSystem\\A.u", "MAPS", "\tSYSTEM\\a.U", "\tMaps\\C.unr",
                                        "Code", "\tSystem\\B.u", "\tMaps\\C.unr", "New", "\tSystem\\B.u"}));
    // Positions in display order follow the merge into groups in the middle of the tree.
    const std::vector<std::string> tree = Tree();
    // Access by index must agree with the walk through GetNext, also after nodes were inserted in
    // the middle.
    for (int i = 0; i < W->TreeView1->Items().Count(); ++i) {
        TTreeNode* n = W->TreeView1->Items().Item(i);
        EXPECT_EQ(n->AbsoluteIndex(), i);
        EXPECT_EQ(std::string(static_cast<size_t>(n->Level()), '\t') + n->Text(),
                  tree[static_cast<size_t>(i)]);
    }
    // The groups are now Maps, MAPS, Code and New, so root 3 is the one the import created, and it
    // must carry the same images as a group added by hand.
    TTreeNode* added = W->TreeView1->Items().Root(3);
    EXPECT_EQ(added->ImageIndex(), 0);
    EXPECT_EQ(added->SelectedIndex(), 0);
    EXPECT_EQ(added->Item(0)->ImageIndex(), 1);
    EXPECT_EQ(added->Item(0)->SelectedIndex(), 1);
}

TEST_F(FileListTest, MergeAnsweredNoReplacesTheGroups) {
    AddGroup("Maps", {"System\\A.u"});
    Desk.ExpectMessageBox("Merge imported file to current file list?", "Question", MB_YESNO | MB_ICONQUESTION,
                          IDNO);
    // The group takes the spelling of the list, "maps", which shows that the old group was
    // replaced and not reused.
    W->ImportFileList(WriteList("maps\r\n\tSystem\\A.u\r\n\tMaps\\C.unr\r\n"));
    EXPECT_EQ(Tree(), (std::vector<std::string>{"maps", "\tSystem\\A.u", "\tMaps\\C.unr"}));
    EXPECT_TRUE(W->PageDone[1]);
}

TEST_F(FileListTest, MergeAnsweredNoWithAListWithoutFilesLeavesPageTwoNotDone) {
    AddGroup("Maps", {"System\\A.u"});
    W->LastPage = W->SetPageDone(2);
    // Both questions come up in this case. After Yes to the first nothing is left to import, yet
    // the merge question still follows, and answering No to it empties the tree.
    Desk.ExpectMessageDlg(MissingQuestion({"Lonely"}), mtConfirmation, mbYes | mbNo, mrYes);
    Desk.ExpectMessageBox("Merge imported file to current file list?", "Question", MB_YESNO | MB_ICONQUESTION,
                          IDNO);
    W->ImportFileList(WriteList("Lonely\r\n"));
    EXPECT_TRUE(Tree().empty());
    EXPECT_FALSE(W->PageDone[1]);
    EXPECT_EQ(W->LastPage, 2);
}

TEST_F(FileListTest, ImportSetsPageTwoAndShowsTheActivePageAgain) {
    W->ActivePage = 3;
    W->ShowPage(3);
    W->ImportFileList(WriteList("G\r\n\tSystem\\A.u\r\n"));
    EXPECT_TRUE(W->PageDone[1]);
    // Completing page 2 moves LastPage on to 5, past pages 3 and 4, which this test does not mark
    // itself. The page on view stays at 3.
    EXPECT_EQ(W->LastPage, 5);
    EXPECT_EQ(W->ActivePage, 3);
    EXPECT_TRUE(W->Panel3->Visible());
    EXPECT_FALSE(W->Panel2->Visible());
}

TEST_F(FileListTest, PathsLeavingTheGameFolder) {
    // A ".." step counts as leaving even where the path ends up inside again, as in System/../A.u,
    // and both kinds of slash separate steps. Names that merely contain dots, such as "..A.u" or
    // "...", are ordinary, and an empty path does not leave.
    const struct {
        const char* path;
        bool leaves;
    } rows[] = {
        {"System\\A.u", false},
        {"..\\A.u", true},
        {"System\\..\\..\\A.u", true},
        {"System/../A.u", true},
        {"System\\..", true},
        {"C:\\A.u", true},
        {"c:A.u", true},
        {"\\A.u", true},
        {"/A.u", true},
        {"..A.u", false},
        {"System\\...\\A.u", false},
        {"", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(TProject::LeavesGameFolder(row.path), row.leaves);
    }
}

// A long list: 1,000 groups of 99 files each, merged into a tree that holds half of them.
TEST_F(FileListTest, HundredThousandLinesImportMergeAndExportAtOnce) {
    std::vector<std::string> files;
    for (int f = 0; f < 99; ++f) {
        files.push_back("System\\F" + std::to_string(f) + ".u");
        AddGameFile(files.back());
    }
    std::string bytes;
    for (int g = 0; g < 1000; ++g) {
        const std::string group = "Group" + std::to_string(g);
        std::vector<std::string> half;
        bytes += group + "\r\n";
        for (int f = 0; f < 99; ++f) {
            bytes += "\t" + files[static_cast<size_t>(f)] + "\r\n";
            // Even numbers from 0 to 98 give 50 files per group already in the tree, so the merge
            // has to recognise 50 duplicates and add 49 files in each of the 1,000 groups.
            if (f % 2 == 0)
                half.push_back(files[static_cast<size_t>(f)]);
        }
        AddGroup(group, half);
    }
    const std::string list = WriteList(bytes);
    Desk.ExpectMessageBox("Merge imported file to current file list?", "Question", MB_YESNO | MB_ICONQUESTION,
                          IDYES);

    // Building the tree and writing the list stay outside the measured time.
    const auto start = std::chrono::steady_clock::now();
    W->ImportFileList(list);
    W->ExportFileList("C:\\Lists\\Out.flst");
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(W->TreeView1->Items().Count(), 100000);
    EXPECT_EQ(W->TreeView1->Items().RootCount(), 1000);
    // Sizes are compared because the order differs: the 49 added files come after the 50 that were
    // there. The same lines in another order still give the same number of bytes.
    EXPECT_EQ(ReadList("Out.flst").size(), bytes.size());
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    std::printf("import, merge and export: %lld ms\n", static_cast<long long>(ms));
    // The limit rules out searching the whole tree for each line, which could take up to 100,000
    // times 100,000 comparisons.
    EXPECT_LT(ms, 1000);
}

}  // namespace
