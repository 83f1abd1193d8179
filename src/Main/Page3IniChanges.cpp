#include "Main/MainForm.h"

#include "Main/Layout.h"

void TMainForm::BuildPage3() {
    Label28 = Captioned<TLabel>(
        this, Panel3, "Label28",
        "If your MOD needs to make any changes to an existing INI file when it is installed, then you'll "
        "need "
        "to add the changes here. If your MOD doesn't need to make any changes to INI files click next to "
        "continue to the next page.",
        8, 8, 305, 56);
    Label28->SetWordWrap(true);

    // Tab order on the page: Add, Remove, Clear, the scroll box, Edit.
    IniAddBtn = Captioned<TButton>(this, Panel3, "IniAddBtn", "&Add...", 240, 204, 65, 25);
    IniAddBtn->OnClick = Bind(this, &TMainForm::IniAddBtnClick);
    RemoveIniBtn = Captioned<TButton>(this, Panel3, "RemoveIniBtn", "&Remove", 90, 204, 65, 25);
    RemoveIniBtn->OnClick = Bind(this, &TMainForm::RemoveIniBtnClick);
    ClearIniBtn = Captioned<TButton>(this, Panel3, "ClearIniBtn", "&Clear", 16, 204, 65, 25);
    ClearIniBtn->OnClick = Bind(this, &TMainForm::ClearIniBtnClick);
    IniScrollBox = Place<TScrollBox>(this, Panel3, "IniScrollBox", 16, 72, 289, 124);
    IniScrollBox->SetColor(clWindow);
    EditINIBtn = Captioned<TButton>(this, Panel3, "EditINIBtn", "Edit...", 164, 204, 65, 25);
    EditINIBtn->OnClick = Bind(this, &TMainForm::EditINIBtnClick);

    // The list is wider than the scroll box, which therefore scrolls sideways.
    IniListBox = Place<TListBox>(this, IniScrollBox, "IniListBox", 0, 0, 570, 104);
    IniListBox->SetMultiSelect(true);
    IniListBox->SetBorderVisible(false);
    IniListBox->SetItemHeight(13);
    IniListBox->SetIntegralHeight(true);
}

void TMainForm::IniAddBtnClick(TObject* Sender) {}
void TMainForm::EditINIBtnClick(TObject* Sender) {}
void TMainForm::RemoveIniBtnClick(TObject* Sender) {}
void TMainForm::ClearIniBtnClick(TObject* Sender) {}
bool TMainForm::FillIniFileList(TComboBox* comboBox) {
    return false;
}
void TMainForm::SizeIniListBox() {}
void TMainForm::ClearIniList() {}
