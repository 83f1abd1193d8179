#include "Main/MainForm.h"

#include "Main/Layout.h"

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

void TMainForm::CreateGroupBtnClick(TObject* Sender) {}
void TMainForm::AddBtnClick(TObject* Sender) {}
void TMainForm::RemoveFileBtnClick(TObject* Sender) {}
void TMainForm::DelGrpBtnClick(TObject* Sender) {}
void TMainForm::ClearBtnClick(TObject* Sender) {}
void TMainForm::ClearFileList(bool ask) {}
void TMainForm::TreeView1Click(TObject* Sender) {}
void TMainForm::TreeView1Change(TObject* Sender, TTreeNode* Node) {}
void TMainForm::PopupMenu1Popup(TObject* Sender) {}
void TMainForm::TreeView1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {}
void TMainForm::TreeView1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {}
void TMainForm::TreeView1DragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                                  bool& Accept) {}
void TMainForm::TreeView1DragDrop(TObject* Sender, TObject* Source, int X, int Y) {}
void TMainForm::TreeView1Editing(TObject* Sender, TTreeNode* Node, bool& AllowEdit) {}
void TMainForm::RenameGroupClick(TObject* Sender) {}
void TMainForm::RemoveEmptyGroups() {}
bool TMainForm::AddIncludeFile(const std::string& path) {
    return false;
}
void TMainForm::RemoveFileNode(const std::string& path) {}
bool TMainForm::IsWithinUnrealFolder(const std::string& path) {
    return false;
}
std::string TMainForm::StripGamePath(const std::string& path) {
    return "";
}
