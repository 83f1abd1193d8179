// Page 2, the file groups: the buttons and the context menu, adding and removing files and groups,
// renaming groups, dragging files between groups, and the tree helpers that Next uses.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "Main/MainForm.h"
#include "support/MainWindowFixture.h"

namespace {

std::vector<std::string> TreeTexts(TTreeView& tree) {
    std::vector<std::string> texts;
    for (TTreeNode* node = tree.Items().GetFirstNode(); node; node = node->GetNext())
        texts.push_back(std::string(node->Level(), '\t') + node->Text());
    return texts;
}

using Texts = std::vector<std::string>;

const char* const OutsideMessage = "Files must be within the Unreal folder tree";

}  // namespace

class Page2Test : public MainWindowFixture {
  protected:
    TMainForm& F = CreateMainWindow();

    Page2Test() {
        // Page 2 shown, as Next from page 1 leaves it.
        F.UnrealAppPath->UserType(GamePath);
        F.Btn3->UserPress();
    }

    TTreeNodes& Nodes() { return F.TreeView1->Items(); }
    TTreeNode* Group(int index) { return Nodes().Root(index); }

    TTreeNode* MakeGroup(const std::string& name) {
        Desk.ExpectInputQuery("Create Group", "Enter a name for the group", name).Initial("");
        F.CreateGroupBtn->UserPress();
        Desk.Verify();
        return Group(Nodes().RootCount() - 1);
    }
    // Chooses files (path texts) in the open dialog for the group, through the Add Files button.
    void Choose(TTreeNode* group, const std::vector<std::string>& chosen) {
        F.TreeView1->SetSelected(group);
        Desk.ExpectOpenDialog(ScriptedDesktop::ChooseFiles(chosen));
        F.AddBtn->UserPress();
        Desk.Verify();
    }
    // The same for files made below the game folder.
    void AddFiles(TTreeNode* group, const std::vector<std::string>& relative) {
        std::vector<std::string> chosen;
        for (const std::string& r : relative)
            chosen.push_back(AddGameFile(r));
        Choose(group, chosen);
    }

    struct Buttons {
        bool delGrp, removeFile, clear, add;
        bool operator==(const Buttons&) const = default;
    };
    Buttons PageButtons() const {
        return {F.DelGrpBtn->Enabled(), F.RemoveFileBtn->Enabled(), F.ClearBtn->Enabled(),
                F.AddBtn->Enabled()};
    }

    // The point of a node's row in the tree's own layout: rows of ItemHeight over the nodes
    // shown (children of collapsed groups are not), from the top row.
    int RowY(TTreeNode* wanted) {
        int row = 0;
        for (TTreeNode* group = Nodes().GetFirstNode(); group; group = group->GetNextSibling()) {
            if (group == wanted)
                break;
            ++row;
            if (!group->Expanded())
                continue;
            for (TTreeNode* file = group->GetFirstChild(); file; file = file->GetNextSibling()) {
                if (file == wanted)
                    return (row - F.TreeView1->TopIndex()) * F.TreeView1->ItemHeight() +
                           F.TreeView1->ItemHeight() / 2;
                ++row;
            }
        }
        return (row - F.TreeView1->TopIndex()) * F.TreeView1->ItemHeight() + F.TreeView1->ItemHeight() / 2;
    }
    int BelowLastRow() { return F.TreeView1->Height() - 2; }
    // A left-button drag from one point to another, moved in steps as a hand does.
    void Drag(int fromY, int toY) {
        F.TreeView1->UserMouseDown(mbLeft, ssLeft, 40, fromY);
        F.TreeView1->UserMouseMove(ssLeft, 40, fromY + 3);
        F.TreeView1->UserMouseMove(ssLeft, 40, (fromY + toY) / 2);
        F.TreeView1->UserMouseMove(ssLeft, 40, toY);
        F.TreeView1->UserMouseUp(mbLeft, ssLeft, 40, toY);
    }
};

TEST_F(Page2Test, CreateGroupTakesAnyTextButAnEmptyOne) {
    MakeGroup("  ");
    MakeGroup("Maps");
    MakeGroup("Maps");
    Desk.ExpectInputQuery("Create Group", "Enter a name for the group", "");
    F.CreateGroupBtn->UserPress();
    Desk.ExpectInputQuery("Create Group", "Enter a name for the group", ScriptedDesktop::Cancel);
    F.CreateGroupBtn->UserPress();
    Desk.Verify();
    EXPECT_EQ(TreeTexts(*F.TreeView1), (Texts{"  ", "Maps", "Maps"}));
    EXPECT_EQ(Group(0)->ImageIndex(), 0);
    EXPECT_EQ(Group(0)->SelectedIndex(), 0);
    // Nothing else changes: no selection, no button, no page state.
    EXPECT_EQ(F.TreeView1->Selected(), nullptr);
    EXPECT_EQ(PageButtons(), (Buttons{false, false, false, false}));
    EXPECT_FALSE(F.Btn3->Enabled());
    EXPECT_FALSE(F.PageDone[1]);
}

// TreeView1Click's table, reached by a click, the focus and a change of the selection.
TEST_F(Page2Test, ButtonsFollowTheTreeAndItsSelection) {
    F.TreeView1->OnClick(nullptr);
    EXPECT_EQ(PageButtons(), (Buttons{false, false, false, false}));

    TTreeNode* maps = MakeGroup("Maps");
    EXPECT_EQ(PageButtons(), (Buttons{false, false, false, false}));  // Create Group sets none
    F.TreeView1->UserFocus();
    EXPECT_EQ(PageButtons(), (Buttons{false, false, true, false}));
    F.TreeView1->SetSelected(maps);
    EXPECT_EQ(PageButtons(), (Buttons{true, false, true, true}));
    AddFiles(maps, {"Maps\\A.unr"});
    F.TreeView1->SetSelected(maps->GetFirstChild());
    EXPECT_EQ(PageButtons(), (Buttons{true, true, true, true}));
    F.TreeView1->SetSelected(nullptr);
    EXPECT_EQ(PageButtons(), (Buttons{false, false, true, false}));
    EXPECT_TRUE(F.CreateGroupBtn->Enabled());
}

TEST_F(Page2Test, AddFilesStoresPathsRelativeToTheGameFolder) {
    TTreeNode* maps = MakeGroup("Maps");
    const std::string a = AddGameFile("System\\A.u");
    F.TreeView1->SetSelected(maps);
    Desk.ExpectOpenDialog([&](TOpenDialog& dialog) {
        EXPECT_EQ(dialog.InitialDir(), GamePath);
        EXPECT_EQ(dialog.FileName(), "");
        EXPECT_EQ(dialog.Title(), "Add Files");
        EXPECT_EQ(dialog.Filter(), "All Files (*.*)|*.*");
        EXPECT_TRUE(dialog.Options() & ofAllowMultiSelect);
        // The game folder's letters in another case.
        dialog.SetFileName("c:\\game\\System\\A.u");
        dialog.Files().Clear();
        dialog.Files().Add("c:\\game\\System\\A.u");
        return true;
    });
    F.AddBtn->UserPress();
    Desk.Verify();
    EXPECT_EQ(TreeTexts(*F.TreeView1), (Texts{"Maps", "\tSystem\\A.u"}));
    EXPECT_TRUE(maps->Expanded());
    EXPECT_EQ(maps->GetFirstChild()->ImageIndex(), 1);
    EXPECT_EQ(maps->GetFirstChild()->SelectedIndex(), 1);
    EXPECT_TRUE(F.Btn3->Enabled());
    EXPECT_TRUE(F.PageDone[1]);
    EXPECT_EQ(F.LastPage, 5);
    EXPECT_EQ(F.TreeView1->Selected(), maps);  // the selection stays

    // Again into the same group, also in another letter case: nothing, silently. Into another
    // group: added there.
    AddGameFile("SYSTEM\\a.U");
    Choose(maps, {a, std::string(GamePath) + "\\SYSTEM\\a.U"});
    TTreeNode* other = MakeGroup("Other");
    Choose(other, {a});
    EXPECT_EQ(TreeTexts(*F.TreeView1), (Texts{"Maps", "\tSystem\\A.u", "Other", "\tSystem\\A.u"}));

    // A choice of several adds the new ones in the dialog's order; a file's group stands for it.
    AddFiles(other, {"System\\C.u", "System\\B.u"});
    Choose(other->GetFirstChild(), {AddGameFile("System\\D.u"), a, AddGameFile("System\\B2.u")});
    EXPECT_EQ(TreeTexts(*F.TreeView1),
              (Texts{"Maps", "\tSystem\\A.u", "Other", "\tSystem\\A.u", "\tSystem\\C.u", "\tSystem\\B.u",
                     "\tSystem\\D.u", "\tSystem\\B2.u"}));
}

// Only the first chosen file is tested: outside the game folder nothing is added.
TEST_F(Page2Test, AddFilesRefusesFilesOutsideTheGameFolder) {
    struct Row {
        const char* name;
        std::string gamePath;
        std::string file;
    };
    const Row rows[] = {
        {"another folder", "C:\\Games\\UT", "C:\\Games\\UX\\A.u"},
        {"a path shorter than the game path", "C:\\Unreal\\Maps", "C:\\A.u"},
        {"the game folder itself", "C:\\Game", "C:\\Game"},
        {"a sibling whose name begins with the game folder's", "C:\\Game", "C:\\Game2\\System\\A.u"},
        {"another drive", "C:\\Game", "D:\\Game\\System\\A.u"},
    };
    TTreeNode* maps = MakeGroup("Maps");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        F.UnrealAppPath->SetText(row.gamePath);
        F.TreeView1->SetSelected(maps);
        Desk.ExpectOpenDialog(
            ScriptedDesktop::ChooseFiles({row.file, std::string(GamePath) + "\\System\\A.u"}));
        Desk.ExpectMessageBox(OutsideMessage, "Info", MB_OK, IDOK);
        F.AddBtn->UserPress();
        Desk.Verify();
        EXPECT_EQ(TreeTexts(*F.TreeView1), (Texts{"Maps"}));
    }
    EXPECT_FALSE(F.PageDone[1]);

    // Cancel, or no group chosen: nothing.
    F.UnrealAppPath->SetText(GamePath);
    Desk.ExpectOpenDialog(ScriptedDesktop::CancelDialog());
    F.AddBtn->UserPress();
    F.TreeView1->SetSelected(nullptr);
    F.AddBtnClick(nullptr);
    Desk.Verify();
    EXPECT_EQ(TreeTexts(*F.TreeView1), (Texts{"Maps"}));
}

// A game path typed with slashes, or with a trailing separator, still finds the relative path,
// which is stored with backslashes.
TEST_F(Page2Test, AddFilesUnderAGamePathTypedWithSlashes) {
    struct Row {
        const char* name;
        std::string gamePath;
        std::string file;
    };
    const Row rows[] = {
        {"slashes in the game path", "C:/Game", "C:\\Game\\System\\A.u"},
        {"slashes in the chosen file", "C:\\Game", "C:/Game/Maps/B.unr"},
        {"a trailing backslash", "C:\\Game\\", "C:\\Game\\Help\\C.txt"},
        {"a trailing slash", "C:/Game/", "C:\\Game\\Help\\D.txt"},
    };
    TTreeNode* maps = MakeGroup("Maps");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        F.UnrealAppPath->SetText(row.gamePath);
        Choose(maps, {row.file});
    }
    EXPECT_EQ(TreeTexts(*F.TreeView1),
              (Texts{"Maps", "\tSystem\\A.u", "\tMaps\\B.unr", "\tHelp\\C.txt", "\tHelp\\D.txt"}));
}

// A game path typed as a host path, or through the drive mapped to "/", names the same folder as
// the drive-letter paths the dialog gives (and the other way round): the part below it is stored.
TEST_F(Page2Test, AddFilesUnderAGamePathTypedInAnotherForm) {
    const std::string host = (Prefix.DriveC() / "Game").string();
    std::string viaZ = "Z:" + host;
    for (char& c : viaZ)
        if (c == '/')
            c = '\\';
    struct Row {
        const char* name;
        std::string gamePath;
        std::string file;
    };
    const Row rows[] = {
        {"a host path", host, AddGameFile("System\\A.u")},
        {"a host path in another case, with a trailing slash", (Prefix.DriveC() / "GAME/").string(),
         AddGameFile("Maps\\B.unr")},
        {"the root drive", viaZ, std::string(GamePath) + "\\Help\\C.txt"},
        {"a drive path for a host path chosen", GamePath, host + "/Help/D.txt"},
    };
    TTreeNode* maps = MakeGroup("Maps");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        F.UnrealAppPath->SetText(row.gamePath);
        Choose(maps, {row.file});
    }
    EXPECT_EQ(TreeTexts(*F.TreeView1),
              (Texts{"Maps", "\tSystem\\A.u", "\tMaps\\B.unr", "\tHelp\\C.txt", "\tHelp\\D.txt"}));

    // A sibling folder stays outside, whatever the form.
    F.UnrealAppPath->SetText(host);
    Desk.ExpectOpenDialog(ScriptedDesktop::ChooseFiles({AddFolderOnC("Game2") + "\\A.u"}));
    Desk.ExpectMessageBox(OutsideMessage, "Info", MB_OK, IDOK);
    F.TreeView1->SetSelected(maps);
    F.AddBtn->UserPress();
    Desk.Verify();
    EXPECT_EQ(maps->Count(), 4);
}

// A game path that names a file: a further file of the choice that it leaves nothing of is
// skipped.
TEST_F(Page2Test, AddFilesSkipsAFurtherFileWithNothingLeft) {
    TTreeNode* maps = MakeGroup("Maps");
    F.UnrealAppPath->SetText("C:\\Game\\System\\A");
    Choose(maps, {"C:\\Game\\System\\A\\B.u", "C:\\Game\\System\\A"});
    EXPECT_EQ(TreeTexts(*F.TreeView1), (Texts{"Maps", "\tB.u"}));
}

TEST_F(Page2Test, RemoveFileRecomputesPage2) {
    TTreeNode* a = MakeGroup("A");
    TTreeNode* b = MakeGroup("B");
    AddFiles(a, {"A\\1.u"});
    AddFiles(b, {"B\\1.u", "B\\2.u"});

    F.TreeView1->SetSelected(b->GetFirstChild());
    F.RemoveFileBtn->UserPress();
    EXPECT_EQ(TreeTexts(*F.TreeView1), (Texts{"A", "\tA\\1.u", "B", "\tB\\2.u"}));
    EXPECT_TRUE(F.Btn3->Enabled());
    EXPECT_TRUE(F.PageDone[1]);

    // A group selected: nothing. Through the context menu's item: the same handler.
    F.TreeView1->SetSelected(a);
    F.RemoveFileBtnClick(nullptr);
    EXPECT_EQ(Nodes().Count(), 4);
    F.TreeView1->SetSelected(a->GetFirstChild());
    F.RemoveFile->Click();
    F.TreeView1->SetSelected(b->GetFirstChild());
    F.RemoveFileBtn->UserPress();
    // The last file gone: Next off, page 2 cleared; the empty groups stay, and so does Clear.
    EXPECT_EQ(TreeTexts(*F.TreeView1), (Texts{"A", "B"}));
    EXPECT_FALSE(F.RemoveFileBtn->Enabled());
    EXPECT_TRUE(F.ClearBtn->Enabled());
    EXPECT_FALSE(F.Btn3->Enabled());
    EXPECT_FALSE(F.PageDone[1]);
    EXPECT_EQ(F.LastPage, 2);
}

TEST_F(Page2Test, DeleteGroupAsksThenDeletesTheSelectedFilesGroup) {
    TTreeNode* a = MakeGroup("A");
    TTreeNode* b = MakeGroup("B");
    AddFiles(b, {"B\\1.u", "B\\2.u"});

    F.TreeView1->SetSelected(b->GetLastChild());
    Desk.ExpectMessageBox("Are you sure you want to delete the 'B' group?", "Question",
                          MB_YESNO | MB_ICONQUESTION, IDNO);
    F.DelGrpBtn->UserPress();
    EXPECT_EQ(Nodes().Count(), 4);

    Desk.ExpectMessageBox("Are you sure you want to delete the 'B' group?", "Question",
                          MB_YESNO | MB_ICONQUESTION, IDYES);
    F.DelGrpBtn->UserPress();
    Desk.Verify();
    EXPECT_EQ(TreeTexts(*F.TreeView1), (Texts{"A"}));
    EXPECT_EQ(PageButtons(), (Buttons{false, false, true, false}));
    EXPECT_FALSE(F.Btn3->Enabled());  // no group has a file
    EXPECT_FALSE(F.PageDone[1]);

    // The only group: Clear and Next off too.
    F.TreeView1->SetSelected(a);
    Desk.ExpectMessageBox("Are you sure you want to delete the 'A' group?", "Question",
                          MB_YESNO | MB_ICONQUESTION, IDYES);
    F.DeleteGroup->Click();
    Desk.Verify();
    EXPECT_EQ(Nodes().Count(), 0);
    EXPECT_EQ(PageButtons(), (Buttons{false, false, false, false}));
    EXPECT_FALSE(F.Btn3->Enabled());
    EXPECT_EQ(F.LastPage, 2);
}

TEST_F(Page2Test, DeleteGroupKeepsPage2WhileAnotherGroupHasFiles) {
    TTreeNode* a = MakeGroup("A");
    TTreeNode* b = MakeGroup("B");
    AddFiles(a, {"A\\1.u"});
    AddFiles(b, {"B\\1.u"});
    F.TreeView1->SetSelected(b);
    Desk.ExpectMessageBox("Are you sure you want to delete the 'B' group?", "Question",
                          MB_YESNO | MB_ICONQUESTION, IDYES);
    F.DelGrpBtn->UserPress();
    EXPECT_EQ(TreeTexts(*F.TreeView1), (Texts{"A", "\tA\\1.u"}));
    EXPECT_TRUE(F.Btn3->Enabled());
    EXPECT_TRUE(F.PageDone[1]);
    EXPECT_EQ(F.LastPage, 5);
}

TEST_F(Page2Test, ClearAsksAndClearFileListWithoutAQuestionDoesNot) {
    TTreeNode* a = MakeGroup("A");
    AddFiles(a, {"A\\1.u"});
    F.TreeView1->SetSelected(a->GetFirstChild());
    Desk.ExpectMessageBox("Are you sure you want to clear the file list?", "Question",
                          MB_YESNO | MB_ICONQUESTION, IDNO);
    F.ClearBtn->UserPress();
    Desk.Verify();
    EXPECT_EQ(Nodes().Count(), 2);
    EXPECT_TRUE(F.Btn3->Enabled());

    Desk.ExpectMessageBox("Are you sure you want to clear the file list?", "Question",
                          MB_YESNO | MB_ICONQUESTION, IDYES);
    F.Clear->Click();
    Desk.Verify();
    EXPECT_EQ(Nodes().Count(), 0);
    EXPECT_EQ(PageButtons(), (Buttons{false, false, false, false}));
    EXPECT_FALSE(F.Btn3->Enabled());
    EXPECT_FALSE(F.PageDone[1]);
    EXPECT_EQ(F.LastPage, 2);

    // Without the question, whatever page is shown: Next goes off there too.
    AddFiles(MakeGroup("B"), {"B\\1.u"});
    F.Page4->Click();
    ASSERT_TRUE(F.Btn3->Enabled());
    const size_t calls = Desk.Calls().size();
    F.ClearFileList(false);
    EXPECT_EQ(Desk.Calls().size(), calls);
    EXPECT_EQ(Nodes().Count(), 0);
    EXPECT_FALSE(F.Btn3->Enabled());
    EXPECT_FALSE(F.PageDone[1]);
}

// The context menu takes the buttons' states; Rename only for a group. A right press selects the
// node under the pointer first.
TEST_F(Page2Test, ContextMenuMirrorsTheButtons) {
    auto enabled = [&] {
        std::vector<bool> items;
        for (TMenuItem* item : {F.CreateGrp, F.AddFiles, F.RemoveFile, F.DeleteGroup, F.RenameGroup, F.Clear})
            items.push_back(item->Enabled());
        return items;
    };
    auto popUpAt = [&](int y) {
        Desk.ExpectPopup("PopupMenu1", [](TPopupMenu&) {});
        F.TreeView1->UserMouseDown(mbRight, ssRight, 40, y);
        F.TreeView1->UserMouseUp(mbRight, 0, 40, y);
        Desk.Verify();
    };
    popUpAt(BelowLastRow());
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, false, false, false}));

    TTreeNode* maps = MakeGroup("Maps");
    AddFiles(maps, {"Maps\\A.unr"});
    popUpAt(RowY(maps->GetFirstChild()));
    EXPECT_EQ(F.TreeView1->Selected(), maps->GetFirstChild());
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, false, true}));
    popUpAt(RowY(maps));
    EXPECT_EQ(F.TreeView1->Selected(), maps);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false, true, true, true}));
    popUpAt(BelowLastRow());
    EXPECT_EQ(F.TreeView1->Selected(), nullptr);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, false, false, true}));
}

TEST_F(Page2Test, OnlyGroupsAreRenamedInPlace) {
    TTreeNode* maps = MakeGroup("Maps");
    AddFiles(maps, {"Maps\\A.unr"});
    F.TreeView1->SetSelected(maps->GetFirstChild());
    F.RenameGroup->Click();
    EXPECT_FALSE(F.TreeView1->IsEditing());
    F.TreeView1->UserStartEdit(maps->GetFirstChild());
    EXPECT_FALSE(F.TreeView1->IsEditing());

    F.TreeView1->SetSelected(maps);
    F.RenameGroup->Click();
    ASSERT_TRUE(F.TreeView1->IsEditing());
    F.TreeView1->UserEndEdit(true, "");
    EXPECT_EQ(TreeTexts(*F.TreeView1), (Texts{"", "\tMaps\\A.unr"}));
    F.TreeView1->UserStartEdit(maps);
    ASSERT_TRUE(F.TreeView1->IsEditing());
    F.TreeView1->UserEndEdit(true, " New name ");
    EXPECT_EQ(maps->Text(), " New name ");
    EXPECT_TRUE(F.PageDone[1]);
}

// Dragging with the mouse: a file moves onto another group, to its end; nothing else moves.
TEST_F(Page2Test, DraggingMovesAFileOntoAnotherGroupOnly) {
    enum Target { OtherGroup, OwnGroup, AFile, EmptySpace };
    struct Row {
        const char* name;
        bool dragGroup;
        Target target;
        Texts after;
    };
    const Texts before{"A", "\tA\\1.u", "\tA\\2.u", "B", "\tB\\1.u"};
    const Row rows[] = {
        {"a file onto another group", false, OtherGroup, {"A", "\tA\\2.u", "B", "\tB\\1.u", "\tA\\1.u"}},
        {"a file onto its own group", false, OwnGroup, before},
        {"a file onto a file", false, AFile, before},
        {"a file onto empty space", false, EmptySpace, before},
        {"a group onto another group", true, OtherGroup, before},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        F.ClearFileList(false);
        TTreeNode* a = MakeGroup("A");
        TTreeNode* b = MakeGroup("B");
        AddFiles(a, {"A\\1.u", "A\\2.u"});
        AddFiles(b, {"B\\1.u"});
        ASSERT_EQ(TreeTexts(*F.TreeView1), before);
        const int lastPage = F.LastPage;
        const int from = RowY(row.dragGroup ? a : a->GetFirstChild());
        const int to = row.target == OtherGroup ? RowY(b)
                       : row.target == OwnGroup ? RowY(a)
                       : row.target == AFile    ? RowY(b->GetFirstChild())
                                                : BelowLastRow();
        Drag(from, to);
        EXPECT_FALSE(F.TreeView1->Dragging());
        EXPECT_EQ(TreeTexts(*F.TreeView1), row.after);
        EXPECT_EQ(F.LastPage, lastPage);
        EXPECT_TRUE(F.Btn3->Enabled());
        if (row.target == OtherGroup && !row.dragGroup) {
            EXPECT_EQ(b->GetLastChild()->ImageIndex(), 1);
            EXPECT_EQ(b->GetLastChild()->SelectedIndex(), 1);
        }
    }
}

// A press and a release less than 5 pixels apart is a click, no drag; a drop may make a group
// hold one path twice.
TEST_F(Page2Test, DragThresholdAndDuplicatesOnDrop) {
    TTreeNode* a = MakeGroup("A");
    TTreeNode* b = MakeGroup("B");
    AddFiles(a, {"X.u"});
    AddFiles(b, {"x.u"});
    const int from = RowY(a->GetFirstChild());
    F.TreeView1->UserMouseDown(mbLeft, ssLeft, 40, from);
    F.TreeView1->UserMouseMove(ssLeft, 43, from + 4);
    EXPECT_FALSE(F.TreeView1->Dragging());
    F.TreeView1->UserMouseUp(mbLeft, 0, 43, from + 4);
    EXPECT_EQ(F.TreeView1->Selected(), a->GetFirstChild());
    EXPECT_EQ(Nodes().Count(), 4);

    // The target keeps its expansion as it was.
    b->Collapse(false);
    Drag(from, RowY(b));
    EXPECT_EQ(TreeTexts(*F.TreeView1), (Texts{"A", "B", "\tx.u", "\tX.u"}));
    EXPECT_FALSE(b->Expanded());
}

// The helpers that Next uses.
TEST_F(Page2Test, RemoveEmptyGroupsRemovesEveryGroupWithoutFiles) {
    MakeGroup("E1");
    MakeGroup("E2");
    AddFiles(MakeGroup("F1"), {"F1.u"});
    MakeGroup("E3");
    MakeGroup("E4");
    MakeGroup("E5");
    AddFiles(MakeGroup("F2"), {"F2.u"});
    MakeGroup("E6");
    F.RemoveEmptyGroups();
    EXPECT_EQ(TreeTexts(*F.TreeView1), (Texts{"F1", "\tF1.u", "F2", "\tF2.u"}));
    F.RemoveEmptyGroups();
    EXPECT_EQ(Nodes().Count(), 4);
}

// The groups go in display order, so a selected empty group hands the selection on as a walk
// would: to the next group, and when that goes too, to the one after it.
TEST_F(Page2Test, RemoveEmptyGroupsMovesTheSelectionAsAWalkDoes) {
    MakeGroup("E1");
    MakeGroup("E2");
    AddFiles(MakeGroup("F1"), {"F1.u"});
    TTreeNode* dragged = MakeGroup("D");
    AddFiles(dragged, {"D.u"});
    MakeGroup("E3");
    TTreeNode* removed = MakeGroup("R");
    AddFiles(removed, {"R.u"});
    // Groups emptied by a drag and by Remove File, after E3 was made, count as empty too.
    F.TreeView1->SetSelected(dragged->GetFirstChild());
    F.TreeView1DragDrop(F.TreeView1, F.TreeView1, 40, RowY(Group(2)));
    F.TreeView1->SetSelected(removed->GetFirstChild());
    F.RemoveFileBtn->UserPress();
    ASSERT_EQ(TreeTexts(*F.TreeView1), (Texts{"E1", "E2", "F1", "\tF1.u", "\tD.u", "D", "E3", "R"}));

    Texts changes;
    auto handler = F.TreeView1->OnChange;
    F.TreeView1->OnChange = [&](TObject* sender, TTreeNode* node) {
        changes.push_back(node ? node->Text() : "none");
        handler(sender, node);
    };
    F.TreeView1->SetSelected(dragged);
    changes.clear();
    F.RemoveEmptyGroups();
    EXPECT_EQ(changes, (Texts{"E3", "R", "F1"}));
    EXPECT_EQ(TreeTexts(*F.TreeView1), (Texts{"F1", "\tF1.u", "\tD.u"}));
    // The selection's own handler ran: a group is selected.
    EXPECT_EQ(PageButtons(), (Buttons{true, false, true, true}));

    F.ClearFileList(false);
    MakeGroup("A");
    TTreeNode* b = MakeGroup("B");
    MakeGroup("C");
    F.TreeView1->SetSelected(b);
    changes.clear();
    F.RemoveEmptyGroups();
    // A goes unseen; B hands the selection to C, and C, with no group left before it, to none.
    EXPECT_EQ(changes, (Texts{"C", "none"}));
    EXPECT_EQ(Nodes().Count(), 0);
    F.TreeView1->OnChange = handler;
}

TEST_F(Page2Test, AddIncludeFileAddsAPathNoNodeNamesYet) {
    struct Row {
        const char* name;
        Texts tree;  // groups and their files, files after a tab
        bool present;
        Texts after;
    };
    const Row rows[] = {
        {"a file in another case", {"Docs", "\thelp\\readme.txt"}, true, {"Docs", "\thelp\\readme.txt"}},
        {"a group of that name", {"HELP\\README.TXT"}, true, {"HELP\\README.TXT"}},
        {"an empty tree", {}, false, {"umodIncludeFiles", "\tHelp\\ReadMe.txt"}},
        {"an include group only in another case",
         {"umodincludefiles", "\tA.u"},
         false,
         {"umodincludefiles", "\tA.u", "umodIncludeFiles", "\tHelp\\ReadMe.txt"}},
        {"two include groups: the later one",
         {"umodIncludeFiles", "\tA.u", "Maps", "umodIncludeFiles"},
         false,
         {"umodIncludeFiles", "\tA.u", "Maps", "umodIncludeFiles", "\tHelp\\ReadMe.txt"}},
        {"a file bearing the include group's name",
         {"Maps", "\tumodIncludeFiles"},
         false,
         {"Maps", "\tumodIncludeFiles", "umodIncludeFiles", "\tHelp\\ReadMe.txt"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        F.ClearFileList(false);
        TTreeNode* group = nullptr;
        for (const std::string& text : row.tree)
            if (text[0] == '\t')
                Nodes().AddChild(group, text.substr(1));
            else
                group = Nodes().Add(nullptr, text);
        F.Btn3->SetEnabled(false);
        EXPECT_EQ(F.AddIncludeFile("Help\\ReadMe.txt"), row.present);
        EXPECT_EQ(TreeTexts(*F.TreeView1), row.after);
        EXPECT_FALSE(F.Btn3->Enabled());
        EXPECT_FALSE(F.PageDone[1]);
        EXPECT_EQ(F.TreeView1->Selected(), nullptr);
        if (!row.present) {
            TTreeNode* added = Nodes().Item(Nodes().Count() - 1);
            EXPECT_EQ(added->ImageIndex(), 1);
            EXPECT_EQ(added->SelectedIndex(), 1);
            EXPECT_FALSE(added->Parent()->Expanded());
        }
    }
}

TEST_F(Page2Test, RemoveFileNodeDeletesTheFirstExactMatch) {
    TTreeNode* a = MakeGroup("Help\\ReadMe.txt");
    Nodes().AddChild(a, "A.u");
    TTreeNode* b = MakeGroup("B");
    Nodes().AddChild(b, "Help\\ReadMe.txt");
    Nodes().AddChild(b, "help\\readme.txt");
    F.RemoveFileNode("HELP\\README.TXT");
    EXPECT_EQ(Nodes().Count(), 5);
    F.RemoveFileNode("help\\readme.txt");
    EXPECT_EQ(TreeTexts(*F.TreeView1), (Texts{"Help\\ReadMe.txt", "\tA.u", "B", "\tHelp\\ReadMe.txt"}));
    // A group comes first in display order: it goes with its files.
    F.RemoveFileNode("Help\\ReadMe.txt");
    EXPECT_EQ(TreeTexts(*F.TreeView1), (Texts{"B", "\tHelp\\ReadMe.txt"}));
}

// The helpers answer for the tree as the page's own gestures left it: a file dragged away, a file
// removed, a group renamed, a readme included and taken out again.
TEST_F(Page2Test, HelpersFollowTheTreeAsGesturesChangeIt) {
    TTreeNode* maps = MakeGroup("Maps");
    TTreeNode* other = MakeGroup("Other");
    AddFiles(maps, {"System\\A.u", "System\\B.u"});
    AddFiles(other, {"System\\C.u"});
    // A.u dragged onto Other: Maps takes it again, Other refuses it.
    F.TreeView1->SetSelected(maps->GetFirstChild());
    F.TreeView1DragDrop(F.TreeView1, F.TreeView1, 40, RowY(other));
    Choose(other, {std::string(GamePath) + "\\SYSTEM\\a.u"});
    Choose(maps, {std::string(GamePath) + "\\system\\a.U"});
    EXPECT_EQ(TreeTexts(*F.TreeView1),
              (Texts{"Maps", "\tSystem\\B.u", "\tsystem\\a.U", "Other", "\tSystem\\C.u", "\tSystem\\A.u"}));
    // B.u removed: Maps takes it again.
    F.TreeView1->SetSelected(maps->GetFirstChild());
    F.RemoveFileBtn->UserPress();
    Choose(maps, {std::string(GamePath) + "\\System\\b.u"});
    EXPECT_EQ(maps->GetLastChild()->Text(), "System\\b.u");

    // A group renamed to the readme's path holds it already; renamed away, it does not.
    F.TreeView1->SetSelected(other);
    F.RenameGroup->Click();
    F.TreeView1->UserEndEdit(true, "help\\README.txt");
    EXPECT_TRUE(F.AddIncludeFile("Help\\ReadMe.txt"));
    F.TreeView1->UserStartEdit(other);
    F.TreeView1->UserEndEdit(true, "Other");
    EXPECT_FALSE(F.AddIncludeFile("Help\\ReadMe.txt"));
    F.RemoveFileNode("Help\\ReadMe.txt");
    // The include group stays, empty, and receives the readme again.
    EXPECT_FALSE(F.AddIncludeFile("Help\\ReadMe.txt"));
    EXPECT_EQ(TreeTexts(*F.TreeView1),
              (Texts{"Maps", "\tsystem\\a.U", "\tSystem\\b.u", "Other", "\tSystem\\C.u", "\tSystem\\A.u",
                     "umodIncludeFiles", "\tHelp\\ReadMe.txt"}));
}

// A MOD of tens of thousands of files: adding them, adding them again and moving one must not
// cost a scan of the group per file (a quadratic walk of these sizes runs for minutes).
TEST_F(Page2Test, LargeGroupsStayFast) {
    constexpr int Files = 40000;
    TTreeNode* big = MakeGroup("Big");
    std::vector<std::string> chosen;
    chosen.reserve(Files);
    for (int i = 0; i < Files; ++i)
        chosen.push_back(std::string(GamePath) + "\\Textures\\T" + std::to_string(i) + ".utx");
    Choose(big, chosen);
    ASSERT_EQ(big->Count(), Files);
    for (std::string& file : chosen)
        for (char& c : file)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Choose(big, chosen);
    EXPECT_EQ(big->Count(), Files);

    // Include tests walk the whole tree once, case-blind; the exact removal finds nothing.
    EXPECT_TRUE(F.AddIncludeFile("textures\\t39999.UTX"));
    F.RemoveFileNode("textures\\t39999.UTX");
    EXPECT_EQ(big->Count(), Files);

    // The last file dropped onto another group, with the big one collapsed so both rows show.
    TTreeNode* small = MakeGroup("Small");
    big->Collapse(false);
    F.TreeView1->SetSelected(big->GetLastChild());
    F.TreeView1DragDrop(F.TreeView1, F.TreeView1, 40, RowY(small));
    EXPECT_EQ(big->Count(), Files - 1);
    ASSERT_EQ(small->Count(), 1);
    EXPECT_EQ(small->GetFirstChild()->Text(), "Textures\\T39999.utx");
}
