#include "Main/MainForm.h"

#include "Main/Layout.h"

void TMainForm::BuildPage4() {
    Label22 = Captioned<TLabel>(this, Panel4, "Label22",
                                "Here you specify any requirements that the MOD has. For example, an Unreal "
                                "v224 MOD would require Unreal v224. ",
                                8, 8, 305, 26);
    Label22->SetWordWrap(true);

    // Tab order on the page: the list, Add, Remove, Clear.
    ListBox = Place<TListBox>(this, Panel4, "ListBox", 8, 40, 201, 89);
    ListBox->SetMultiSelect(false);
    ListBox->OnClick = Bind(this, &TMainForm::ListBoxClick);
    AddRBtn = Captioned<TButton>(this, Panel4, "AddRBtn", "&Add...", 216, 40, 97, 25);
    AddRBtn->OnClick = Bind(this, &TMainForm::AddRBtnClick);
    RemoveRBtn = Captioned<TButton>(this, Panel4, "RemoveRBtn", "&Remove", 216, 70, 97, 25);
    RemoveRBtn->OnClick = Bind(this, &TMainForm::RemoveRBtnClick);
    ClearRBtn = Captioned<TButton>(this, Panel4, "ClearRBtn", "&Clear", 216, 104, 97, 25);
    ClearRBtn->OnClick = Bind(this, &TMainForm::ClearRBtnClick);

    // The details of the requirement whose row was clicked.
    InfoPanel = Place<TPanel>(this, Panel4, "InfoPanel", 8, 136, 305, 97);
    InfoPanel->SetBevelInner(bvRaised);
    InfoPanel->SetBevelOuter(bvLowered);
    Label11 = Captioned<TLabel>(this, InfoPanel, "Label11", "Product:", 8, 6, 44, 13);
    PLabel = Captioned<TLabel>(this, InfoPanel, "PLabel", "", 56, 6, 136, 13);
    Label12 = Captioned<TLabel>(this, InfoPanel, "Label12", "Version:", 200, 6, 40, 13);
    VLabel = Captioned<TLabel>(this, InfoPanel, "VLabel", "", 244, 6, 53, 13);
    Label14 = Captioned<TLabel>(this, InfoPanel, "Label14", "Developer:", 8, 22, 56, 13);
    DLabel = Captioned<TLabel>(this, InfoPanel, "DLabel", "", 68, 22, 229, 13);
    Bevel1 = Place<TBevel>(this, InfoPanel, "Bevel1", 8, 40, 289, 2);
    Bevel1->SetShape(bsTopLine);
    Label15 = Captioned<TLabel>(this, InfoPanel, "Label15", "Version URL:", 8, 46, 72, 13);
    VURLLabel = Captioned<TLabel>(this, InfoPanel, "VURLLabel", "", 84, 46, 213, 13);
    Label16 = Captioned<TLabel>(this, InfoPanel, "Label16", "Developer URL:", 8, 62, 76, 13);
    DURLLabel = Captioned<TLabel>(this, InfoPanel, "DURLLabel", "", 84, 62, 213, 13);
    Label13 = Captioned<TLabel>(this, InfoPanel, "Label13", "Product URL:", 8, 78, 72, 13);
    PURLLabel = Captioned<TLabel>(this, InfoPanel, "PURLLabel", "", 84, 78, 213, 13);
}

void TMainForm::ShowRequirementInfo(int slot) {}
void TMainForm::ClearRequirements() {}
void TMainForm::AddRBtnClick(TObject* Sender) {}
void TMainForm::PresetBtnClick(TObject* Sender) {}
void TMainForm::ListBoxClick(TObject* Sender) {}
void TMainForm::RemoveRBtnClick(TObject* Sender) {}
void TMainForm::ClearRBtnClick(TObject* Sender) {}
