#include "Main/MainForm.h"

#include "components/Layout.h"

#include <string_view>
#include <vector>

#include "components/Dialogs.h"
#include "components/TApplication.h"
#include "system/Ansi.h"
#include "system/Exceptions.h"
#include "system/PathPlaces.h"
#include "system/Paths.h"

void TMainForm::BuildPage2() {
    Label20 =
        Captioned<TLabel>(this, Panel2, "Label20",
                          "The next step is to add the files that the package will install.", 8, 8, 305, 26);
    Label20->SetWordWrap(true);
    Label21 =
        Captioned<TLabel>(this, Panel2, "Label21",
                          "Create a file group then add files to it. The groups are used for organising "
                          "files and have no effect on where files are installed.",
                          8, 36, 305, 39);
    Label21->SetWordWrap(true);

    // The tree's context menu.
    PopupMenu1 = Component<TPopupMenu>(this, "PopupMenu1");
    PopupMenu1->OnPopup = Bind(this, &TMainForm::PopupMenu1Popup);
    auto item = [this](const char* name, const char* caption, TNotifyEvent click) {
        TMenuItem* menuItem = Component<TMenuItem>(this, name);
        menuItem->SetCaption(caption);
        menuItem->OnClick = std::move(click);
        PopupMenu1->Items().Add(menuItem);
        return menuItem;
    };
    CreateGrp = item("CreateGrp", "Create &Group", Bind(this, &TMainForm::CreateGroupBtnClick));
    AddFiles = item("AddFiles", "&Add Files...", Bind(this, &TMainForm::AddBtnClick));
    N1 = item("N1", "-", nullptr);
    RemoveFile = item("RemoveFile", "&Remove File", Bind(this, &TMainForm::RemoveFileBtnClick));
    DeleteGroup = item("DeleteGroup", "&Delete Group", Bind(this, &TMainForm::DelGrpBtnClick));
    RenameGroup = item("RenameGroup", "Rename Group", Bind(this, &TMainForm::RenameGroupClick));
    N2 = item("N2", "-", nullptr);
    Clear = item("Clear", "&Clear", Bind(this, &TMainForm::ClearBtnClick));

    // Tab order on the page: the five buttons from top to bottom, then the tree.
    CreateGroupBtn = Captioned<TButton>(this, Panel2, "CreateGroupBtn", "&Create Group", 224, 80, 89, 25);
    CreateGroupBtn->OnClick = Bind(this, &TMainForm::CreateGroupBtnClick);
    AddBtn = Captioned<TButton>(this, Panel2, "AddBtn", "&Add Files...", 224, 110, 89, 25);
    AddBtn->SetEnabled(false);
    AddBtn->OnClick = Bind(this, &TMainForm::AddBtnClick);
    RemoveFileBtn = Captioned<TButton>(this, Panel2, "RemoveFileBtn", "&Remove File", 224, 140, 89, 25);
    RemoveFileBtn->SetEnabled(false);
    RemoveFileBtn->OnClick = Bind(this, &TMainForm::RemoveFileBtnClick);
    DelGrpBtn = Captioned<TButton>(this, Panel2, "DelGrpBtn", "&Delete Group", 224, 170, 89, 25);
    DelGrpBtn->SetEnabled(false);
    DelGrpBtn->OnClick = Bind(this, &TMainForm::DelGrpBtnClick);
    ClearBtn = Captioned<TButton>(this, Panel2, "ClearBtn", "&Clear", 224, 200, 89, 25);
    ClearBtn->SetEnabled(false);
    ClearBtn->OnClick = Bind(this, &TMainForm::ClearBtnClick);

    TreeView1 = Place<TTreeView>(this, Panel2, "TreeView1", 8, 80, 209, 145);
    TreeView1->SetImages(ImageList1);
    TreeView1->SetIndent(19);
    TreeView1->SetReadOnly(false);
    TreeView1->SetDragMode(dmAutomatic);
    TreeView1->SetPopupMenu(PopupMenu1);
    TreeView1->OnChange = Bind(this, &TMainForm::TreeView1Change);
    TreeView1->OnClick = Bind(this, &TMainForm::TreeView1Click);
    TreeView1->OnEnter = Bind(this, &TMainForm::TreeView1Click);
    TreeView1->OnDragDrop = Bind(this, &TMainForm::TreeView1DragDrop);
    TreeView1->OnDragOver = Bind(this, &TMainForm::TreeView1DragOver);
    TreeView1->OnEditing = Bind(this, &TMainForm::TreeView1Editing);
    TreeView1->OnMouseDown = Bind(this, &TMainForm::TreeView1MouseDown);
    TreeView1->OnMouseUp = Bind(this, &TMainForm::TreeView1MouseUp);
}

namespace {

const char* const IncludeGroupName = "umodIncludeFiles";

bool IsGroup(const TTreeNode* node) {
    return node->Parent() == nullptr;
}

// The group a node stands for: the node itself, or a file's group.
TTreeNode* GroupOf(TTreeNode* node) {
    return IsGroup(node) ? node : node->Parent();
}

TTreeNode* AddGroup(TTreeView& tree, const std::string& name) {
    TTreeNode* group = tree.Items().Add(nullptr, name);
    group->SetImageIndex(0);
    group->SetSelectedIndex(0);
    return group;
}

TTreeNode* AddFile(TTreeView& tree, TTreeNode* group, const std::string& path) {
    TTreeNode* file = tree.Items().AddChild(group, path);
    file->SetImageIndex(1);
    file->SetSelectedIndex(1);
    return file;
}

// True when the group has a file of this path, without regard to case (the tree's index answers,
// so a group of 50,000 files is not read once per file added).
bool HasFile(TTreeView& tree, const TTreeNode* group, std::string_view path) {
    for (const TTreeNode* node : tree.Items().FindText(path, true))
        if (node->Parent() == group)
            return true;
    return false;
}

// The game-folder test folds the ASCII letters only and takes "/" and "\" as one character.
bool SameGamePathChar(char a, char b) {
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return SamePathChar(a, b) || fold(a) == fold(b);
}

bool IsSeparator(char c) {
    return SamePathChar(c, '\\');
}

// True when some group has at least one file.
bool SomeGroupHasFile(TTreeView& tree, const char* routine) {
    try {
        for (TTreeNode* group = tree.Items().GetFirstNode(); group; group = group->GetNextSibling())
            if (group->HasChildren())
                return true;
    } catch (const ETreeViewError&) {
        ShowMessage(std::string(routine) + ": ETreeViewError.");
    }
    return false;
}

int Ask(const std::string& text) {
    return Application->MessageBox(text, "Question", MB_YESNO | MB_ICONQUESTION);
}

}  // namespace

void TMainForm::CreateGroupBtnClick(TObject* Sender) {
    // Any text but an empty one names a group, blanks and repeated names included.
    std::string name;
    if (!InputQuery("Create Group", "Enter a name for the group", name) || name.empty())
        return;
    AddGroup(*TreeView1, name);
}

void TMainForm::AddBtnClick(TObject* Sender) {
    TTreeNode* selected = TreeView1->Selected();
    if (!selected)
        return;
    TTreeNode* group = GroupOf(selected);

    OpenDialog->SetInitialDir(UnrealAppPath->Text());
    OpenDialog->SetFileName("");
    OpenDialog->SetTitle("Add Files");
    OpenDialog->SetFilter("All Files (*.*)|*.*");
    if (!OpenDialog->Execute())
        return;
    const TStrings& files = OpenDialog->Files();
    // The chosen files share one folder, so the first stands for all.
    if (files.Count() == 0 || !IsWithinUnrealFolder(files.Strings(0)))
        return;

    TTreeUpdate batch(TreeView1->Items());
    for (int i = 0; i < files.Count(); ++i) {
        const std::string path = StripGamePath(files.Strings(i));
        // A path no longer than the game path leaves nothing to store.
        if (path.empty() || HasFile(*TreeView1, group, path))
            continue;
        AddFile(*TreeView1, group, path);
        if (!group->Expanded())
            group->Expand(false);
        Btn3->SetEnabled(true);
        LastPage = SetPageDone(2);
    }
}

void TMainForm::RemoveFileBtnClick(TObject* Sender) {
    TTreeNode* selected = TreeView1->Selected();
    if (!selected || IsGroup(selected))
        return;
    TreeView1->Items().Delete(selected);
    RemoveFileBtn->SetEnabled(false);
    // Groups left without files stay; page 2 is done while some group still has a file.
    const bool found = SomeGroupHasFile(*TreeView1, "RemoveFileBtnClick()");
    Btn3->SetEnabled(found);
    LastPage = found ? SetPageDone(2) : ClearPageDone(2);
}

void TMainForm::DelGrpBtnClick(TObject* Sender) {
    TTreeNode* selected = TreeView1->Selected();
    if (!selected)
        return;
    TTreeNode* group = GroupOf(selected);
    if (Ask("Are you sure you want to delete the '" + group->Text() + "' group?") != IDYES)
        return;
    TreeView1->Items().Delete(group);
    DelGrpBtn->SetEnabled(false);
    RemoveFileBtn->SetEnabled(false);
    AddBtn->SetEnabled(false);
    if (TreeView1->Items().Count() == 0) {
        ClearBtn->SetEnabled(false);
        Btn3->SetEnabled(false);
        LastPage = ClearPageDone(2);
        return;
    }
    const bool found = SomeGroupHasFile(*TreeView1, "DelGrpBtnClick()");
    Btn3->SetEnabled(found);
    LastPage = found ? SetPageDone(2) : ClearPageDone(2);
}

void TMainForm::ClearBtnClick(TObject* Sender) {
    ClearFileList(true);
}

void TMainForm::ClearFileList(bool ask) {
    if (ask && Ask("Are you sure you want to clear the file list?") != IDYES)
        return;
    TreeView1->Items().Clear();
    // Next goes off whatever page is shown; a reset, a load and an import set it themselves after.
    DelGrpBtn->SetEnabled(false);
    RemoveFileBtn->SetEnabled(false);
    ClearBtn->SetEnabled(false);
    AddBtn->SetEnabled(false);
    Btn3->SetEnabled(false);
    LastPage = ClearPageDone(2);
}

void TMainForm::TreeView1Click(TObject* Sender) {
    const bool any = TreeView1->Items().Count() > 0;
    TTreeNode* selected = any ? TreeView1->Selected() : nullptr;
    DelGrpBtn->SetEnabled(selected != nullptr);
    RemoveFileBtn->SetEnabled(selected != nullptr && !IsGroup(selected));
    ClearBtn->SetEnabled(any);
    AddBtn->SetEnabled(selected != nullptr);
}

void TMainForm::TreeView1Change(TObject* Sender, TTreeNode* Node) {
    TreeView1Click(Sender);
}

void TMainForm::PopupMenu1Popup(TObject* Sender) {
    CreateGrp->SetEnabled(CreateGroupBtn->Enabled());
    AddFiles->SetEnabled(AddBtn->Enabled());
    RemoveFile->SetEnabled(RemoveFileBtn->Enabled());
    DeleteGroup->SetEnabled(DelGrpBtn->Enabled());
    Clear->SetEnabled(ClearBtn->Enabled());
    TTreeNode* selected = TreeView1->Selected();
    RenameGroup->SetEnabled(selected != nullptr && IsGroup(selected));
}

void TMainForm::TreeView1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button != mbLeft && Button != mbRight)
        return;
    // A press selects the node under the pointer, or none on empty space.
    TTreeNode* node = TreeView1->GetNodeAt(X, Y);
    TreeView1->SetSelected(node);
    if (Button == mbLeft && node && !IsGroup(node))
        TreeView1->BeginDrag(false, 5);
}

void TMainForm::TreeView1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (TreeView1->Dragging())
        TreeView1->EndDrag(TreeView1->GetNodeAt(X, Y) != nullptr);
}

void TMainForm::TreeView1DragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                                  bool& Accept) {
    // Over empty space the preset answer stands; such a drop finds no target and does nothing.
    TTreeNode* target = TreeView1->GetNodeAt(X, Y);
    if (!target)
        return;
    TTreeNode* selected = TreeView1->Selected();
    Accept = IsGroup(target) && selected != nullptr && !IsGroup(selected);
}

void TMainForm::TreeView1DragDrop(TObject* Sender, TObject* Source, int X, int Y) {
    // Only a file moves, and only onto another group.
    TTreeNode* target = TreeView1->GetNodeAt(X, Y);
    TTreeNode* selected = TreeView1->Selected();
    if (!target || !IsGroup(target) || !selected || IsGroup(selected) || selected->Parent() == target)
        return;
    TTreeUpdate batch(TreeView1->Items());
    AddFile(*TreeView1, target, selected->Text());
    TreeView1->Items().Delete(selected);
}

void TMainForm::TreeView1Editing(TObject* Sender, TTreeNode* Node, bool& AllowEdit) {
    // Groups are renamed in place; a file's text is its path and stays.
    AllowEdit = Node != nullptr && IsGroup(Node);
}

void TMainForm::RenameGroupClick(TObject* Sender) {
    if (TTreeNode* selected = TreeView1->Selected())
        selected->EditText();
}

void TMainForm::RemoveEmptyGroups() {
    // Every group without files goes, also one that directly follows another that went, in
    // display order; the tree knows its empty groups, so the others are not visited.
    TTreeUpdate batch(TreeView1->Items());
    try {
        for (TTreeNode* group : TreeView1->Items().ChildlessRoots())
            TreeView1->Items().Delete(group);
    } catch (const ETreeViewError&) {
        ShowMessage("RemoveEmptyGroups(): ETreeViewError.");
    }
}

bool TMainForm::AddIncludeFile(const std::string& path) {
    // Any node of that text, group or file, in any letter case: nothing is added.
    bool present = false;
    try {
        present = !TreeView1->Items().FindText(path, true).empty();
    } catch (const ETreeViewError&) {
        ShowMessage("AddIncludeFile()1: ETreeViewError.");
    }
    if (present)
        return true;

    // The last group named exactly so receives the file. Only groups count: a file that happens
    // to bear the name must not get children of its own.
    TTreeNode* includeGroup = nullptr;
    try {
        for (TTreeNode* node : TreeView1->Items().FindText(IncludeGroupName))
            if (IsGroup(node))
                includeGroup = node;
    } catch (const ETreeViewError&) {
        ShowMessage("AddIncludeFile()2: ETreeViewError.");
    }
    if (!includeGroup)
        includeGroup = AddGroup(*TreeView1, IncludeGroupName);
    AddFile(*TreeView1, includeGroup, path);
    return false;
}

void TMainForm::RemoveFileNode(const std::string& path) {
    // The first node of that text in display order, exactly as written, with its children.
    try {
        const std::vector<TTreeNode*> nodes = TreeView1->Items().FindText(path);
        if (!nodes.empty())
            TreeView1->Items().Delete(nodes.front());
    } catch (const ETreeViewError&) {
        ShowMessage("RemoveFileNode(): ETreeViewError.");
    }
}

bool TMainForm::IsWithinUnrealFolder(const std::string& path) {
    // The game path as typed, not trimmed. A path counts as within when the game path is a
    // leading part of it that ends at a folder boundary, so a sibling folder whose name merely
    // begins with the game folder's name ("UT" and "UT2004") is refused. A game path typed in
    // another form than the dialogs give (a host path, the root drive's letter) is compared by the
    // folder on disk that it names.
    const std::string& game = UnrealAppPath->Text();
    bool within = path.size() > game.size();
    if (!game.empty() && !SamePathForm(game, path)) {
        within = PathBelowFolder(game, path).has_value();
    } else {
        for (size_t i = 0; within && i < game.size(); ++i)
            within = SameGamePathChar(path[i], game[i]);
        if (within && !game.empty() && !IsSeparator(game.back()) && game.back() != ':')
            within = IsSeparator(path[game.size()]);
    }
    if (!within)
        Application->MessageBox("Files must be within the Unreal folder tree", "Info", MB_OK);
    return within;
}

std::string TMainForm::StripGamePath(const std::string& path) {
    const std::string& game = UnrealAppPath->Text();
    std::string rest = path.size() > game.size() ? path.substr(game.size()) : std::string();
    if (!game.empty() && !SamePathForm(game, path))
        rest = PathBelowFolder(game, path).value_or("");
    if (!rest.empty() && IsSeparator(rest.front()))
        rest.erase(0, 1);
    // Stored paths speak backslashes, as the description files need, also under a game path
    // typed with slashes.
    for (char& c : rest)
        if (c == '/')
            c = '\\';
    return rest;
}
