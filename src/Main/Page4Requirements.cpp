/*
 * Lays out the page that lists the MOD's requirements and handles its clicks. The list box and the
 * Requirements slots run in parallel, so code that removes from one removes from the other and
 * then blanks the detail labels. New requirements come from the shared modal dialog, whose OK
 * handler calls back into the main window. Two handlers open that dialog, one to add a requirement
 * and one to edit presets.
 */
#include "Main/MainForm.h"

#include "components/Layout.h"
#include "RequirementDialog/RequirementForm.h"
#include "components/TApplication.h"
#include "system/Ansi.h"

void TMainForm::BuildPage4() {
    Label22 = Captioned<TLabel>(this, Panel4, "Label22",
                                "Here you specify any requirements that the MOD has. For example, an Unreal "
                                "v224 MOD would require Unreal v224. ",
                                8, 8, 305, 26);
    Label22->SetWordWrap(true);

    // Tab order on the page: the list, Add, Remove, Clear.
    ListBox = Place<TListBox>(this, Panel4, "ListBox", 8, 40, 201, 89);
    // Showing and removing both work from the single ItemIndex, so at most one row may be
    // selected.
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
    Label15 = Captioned<TLabel>(this, InfoPanel, "Label15", "Version URL:", 8, 46, 80, 13);
    VURLLabel = Captioned<TLabel>(this, InfoPanel, "VURLLabel", "", 92, 46, 205, 13);
    Label16 = Captioned<TLabel>(this, InfoPanel, "Label16", "Developer URL:", 8, 62, 80, 13);
    DURLLabel = Captioned<TLabel>(this, InfoPanel, "DURLLabel", "", 92, 62, 205, 13);
    Label13 = Captioned<TLabel>(this, InfoPanel, "Label13", "Product URL:", 8, 78, 80, 13);
    PURLLabel = Captioned<TLabel>(this, InfoPanel, "PURLLabel", "", 92, 78, 205, 13);
}

// A negative slot blanks the details. Any other value must be the index of a slot in Requirements.
void TMainForm::ShowRequirementInfo(int slot) {
    if (slot < 0) {
        PLabel->SetCaption("");
        VLabel->SetCaption("");
        DLabel->SetCaption("");
        PURLLabel->SetCaption("");
        VURLLabel->SetCaption("");
        DURLLabel->SetCaption("");
        return;
    }
    // Shown as stored; only the version loses the blanks of its empty positions.
    const _Requirement& requirement = Requirements[static_cast<size_t>(slot)];
    PLabel->SetCaption(requirement.Product);
    VLabel->SetCaption(Trim(requirement.Version));
    DLabel->SetCaption(requirement.Developer);
    PURLLabel->SetCaption(requirement.ProductURL);
    VURLLabel->SetCaption(requirement.VersionURL);
    DURLLabel->SetCaption(requirement.DeveloperURL);
}

void TMainForm::ClearRequirements() {
    ListBox->Items().Clear();
    // An empty product frees a slot; the next add overwrites all six texts.
    for (_Requirement& requirement : Requirements)
        requirement.Product = "";
    ShowRequirementInfo(-1);
}

void TMainForm::AddRBtnClick(TObject* Sender) {
    // The dialog object is reused, so texts left from its last showing go first, and the presets
    // are read again.
    RequirementForm->ResetDialog();
    // OkBtnClick compares the caption with this exact text to choose its mode; a changed wording
    // here alone would leave OK doing nothing.
    RequirementForm->SetCaption("Add Requirement");
    RequirementForm->OkBtn->SetCaption("&OK");
    RequirementForm->OkBtn->SetDefault(true);
    RequirementForm->CancelBtn->SetVisible(true);
    RequirementForm->DeleteBtn->SetVisible(false);
    // The dialog's OK adds the requirement itself.
    RequirementForm->ShowModal();
}

// Sets the same properties as AddRBtnClick, because whatever is left out would keep its value from
// the previous showing.
void TMainForm::PresetBtnClick(TObject* Sender) {
    RequirementForm->ResetDialog();
    RequirementForm->SetCaption("Edit Presets");
    RequirementForm->OkBtn->SetCaption("&Done");
    // With no default button, Enter in an edit does not close the dialog.
    RequirementForm->OkBtn->SetDefault(false);
    // Save and Delete write to the presets file at once, so Cancel would have nothing to take
    // back.
    RequirementForm->CancelBtn->SetVisible(false);
    RequirementForm->DeleteBtn->SetVisible(true);
    // The combo text is empty now; CBoxChange enables the button once the text matches a listed
    // preset.
    RequirementForm->DeleteBtn->SetEnabled(false);
    RequirementForm->ShowModal();
}

void TMainForm::ListBoxClick(TObject* Sender) {
    // Row i shows slot i.
    if (ListBox->Items().Count() > 0 && ListBox->ItemIndex() >= 0)
        ShowRequirementInfo(ListBox->ItemIndex());
}

// For example, with three rows and row 0 removed, slots 1 and 2 move to 0 and 1, and the slots
// from 2 on are emptied.
void TMainForm::RemoveRBtnClick(TObject* Sender) {
    const int row = ListBox->ItemIndex();
    if (row < 0)
        return;
    // Counted before the deletion, so rows - 1 is the first slot left free afterwards.
    const int rows = ListBox->Items().Count();
    ListBox->Items().Delete(row);
    // The later requirements move up with their rows; the slots behind them are emptied.
    for (int slot = row; slot + 1 < rows; ++slot)
        Requirements[static_cast<size_t>(slot)] = Requirements[static_cast<size_t>(slot) + 1];
    for (int slot = rows - 1; slot < RequirementSlots; ++slot)
        Requirements[static_cast<size_t>(slot)] = _Requirement{};
    ListBox->SetItemIndex(-1);
    ShowRequirementInfo(-1);
}

void TMainForm::ClearRBtnClick(TObject* Sender) {
    if (Application->MessageBox("Are you sure you want to clear the requirement group list?", "Question",
                                MB_YESNO | MB_ICONQUESTION) == IDYES)
        ClearRequirements();
}
