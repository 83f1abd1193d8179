#include "Main/MainForm.h"

#include "IniSectionDialog/IniSectionForm.h"
#include "components/Layout.h"
#include "components/Dialogs.h"
#include "components/StringList.h"
#include "components/TApplication.h"
#include "system/Files.h"

#include <algorithm>
#include <string>
#include <vector>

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

void TMainForm::IniAddBtnClick(TObject* Sender) {
    // Every row has its slot in the table; a full list takes no further change.
    if (IniListBox->Items().Count() >= INIChangeSlots) {
        ShowMessage(TIniSectionForm::IniListFullMessage);
        return;
    }
    FillIniFileList(IniSectionForm->FileNameCBox);
    IniSectionForm->ResetDialog();
    IniSectionForm->ShowModal();
}

void TMainForm::EditINIBtnClick(TObject* Sender) {
    // Only the first selected row is edited.
    const int rows = std::min(IniListBox->Items().Count(), INIChangeSlots);
    int index = 0;
    while (index < rows && !IniListBox->Selected(index))
        ++index;
    if (index == rows)
        return;
    FillIniFileList(IniSectionForm->FileNameCBox);
    IniSectionForm->LoadINIChange(index, INIChanges[index]);
    IniSectionForm->ShowModal();
}

void TMainForm::RemoveIniBtnClick(TObject* Sender) {
    // The kept rows keep their slots, moved up in the rows' order; every slot behind them is
    // emptied, those of the removed rows and those behind the old rows alike.
    std::vector<std::string> keptRows;
    std::vector<_INIChange> keptSlots;
    const int rows = IniListBox->Items().Count();
    for (int i = 0; i < rows; ++i) {
        if (IniListBox->Selected(i))
            continue;
        keptRows.push_back(IniListBox->Items().Strings(i));
        if (i < INIChangeSlots)
            keptSlots.push_back(INIChanges[i]);
    }
    for (size_t slot = 0; slot < INIChanges.size(); ++slot)
        INIChanges[slot] = slot < keptSlots.size() ? std::move(keptSlots[slot]) : _INIChange{};

    TStrings& items = IniListBox->Items();
    items.BeginUpdate();
    items.Clear();
    items.AddStrings(keptRows);
    items.EndUpdate();
    IniListBox->ClearSelection();
}

void TMainForm::ClearIniBtnClick(TObject* Sender) {
    if (Application->MessageBox("Are you sure you want to clear the INI file change list?", "Question",
                                MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    IniListBox->Clear();
}

bool TMainForm::FillIniFileList(TComboBox* comboBox) {
    // Filled once per run: the first Add or Edit that finds files keeps them.
    if (comboBox->Items().Count() > 0)
        return true;
    // A folder that cannot be made current leaves the scan in the folder that is.
    SetCurrentDir(UnrealAppPath->Text() + "\\System");

    // Only plain files: no folder, and no hidden, system or read-only file.
    TStringList names;
    for (const TSearchRec& entry : FindFiles("*.ini"))
        if (entry.Attr == faArchive)
            names.Add(entry.Name);
    comboBox->Items().Assign(names);
    return comboBox->Items().Count() > 0;
}

void TMainForm::SizeIniListBox() {
    IniListBox->SetHeight(std::max(IniListBox->Items().Count(), 8) * IniListBox->ItemHeight());
}

void TMainForm::ClearIniList() {
    IniListBox->Clear();
}
