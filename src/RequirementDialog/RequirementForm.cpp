/*
 * Builds the requirement dialog and answers its controls. An opener calls ResetDialog, then sets
 * the caption that selects the mode and shows the form. Picking a preset copies its record into
 * the edits, and OK in add mode passes the edits to the main window. Combo items and PresetRecords
 * are matched by index, so both must keep the order in which LoadPresets fills them.
 */
#include "RequirementDialog/RequirementForm.h"

#include "components/Layout.h"
#include "Main/MainForm.h"
#include "components/TApplication.h"
#include "system/Ansi.h"

// The constructor does not set this pointer, and the main window's handlers go through it, so it
// has to be assigned before they run.
TRequirementForm* RequirementForm = nullptr;

TRequirementForm::TRequirementForm(TComponent* Owner) : TForm(Owner) {
    Construct([this] { BuildLayout(); });
}

TRequirementForm::~TRequirementForm() {
    // FormDestroy runs now, while every control still exists.
    Destroying();
    // No global is left pointing at a destroyed window.
    if (RequirementForm == this) RequirementForm = nullptr;
}

void TRequirementForm::BuildLayout() {
    SetName("RequirementForm");
    // The form starts in add mode: this caption, a visible Cancel, a hidden Delete and OK as
    // default match what AddRBtnClick sets.
    SetCaption("Add Requirement");
    SetBorderStyle(bsSingle);
    SetBorderIcons(false);
    SetPosition(poScreenCenter);
    SetFont(TFont{"MS Sans Serif", 8, 0});
    SetShowHint(true);
    SetClientWidth(291);
    SetClientHeight(229);
    OnCreate = Bind(this, &TRequirementForm::FormCreate);
    OnShow = Bind(this, &TRequirementForm::FormShow);
    OnDestroy = Bind(this, &TRequirementForm::FormDestroy);

    // The windowed controls are placed in their tab order: the presets, the six edits, Cancel, OK.
    Label1 = Captioned<TLabel>(this, this, "Label1", "Requirement Presets:", 8, 12, 109, 13);
    CBox = Place<TComboBox>(this, this, "CBox", 120, 8, 163, 21);
    CBox->SetStyle(csDropDown);
    // Sorting would move the items away from the PresetRecords entries of the same index, and
    // CBoxClick would fill in another preset's texts.
    CBox->SetSorted(false);
    CBox->OnClick = Bind(this, &TRequirementForm::CBoxClick);
    CBox->OnChange = Bind(this, &TRequirementForm::CBoxChange);
    Bevel1 = Place<TBevel>(this, this, "Bevel1", 8, 36, 275, 2);
    Bevel1->SetShape(bsTopLine);

    // One row per text: a right-aligned caption and its edit.
    auto caption = [this](const char* name, const char* text, int top) {
        // Four pixels centre a label 13 high on an edit 21 high: (21 - 13) / 2. The edit at 44
        // gets its label at 48.
        TLabel* label = Captioned<TLabel>(this, this, name, text, 8, top + 4, 81, 13);
        label->SetAlignment(taRightJustify);
        return label;
    };
    Label2 = caption("Label2", "Product:", 44);
    PEdit = Place<TEdit>(this, this, "PEdit", 96, 44, 187, 21);
    Label3 = caption("Label3", "Version:", 68);
    VEdit = Place<TMaskEdit>(this, this, "VEdit", 96, 68, 49, 21);
    // Up to five digits, with a blank for each empty place; the text can therefore end in blanks,
    // which SaveBtnClick trims.
    VEdit->SetEditMask("99999;1; ");
    VEdit->SetMaxLength(5);
    Label4 = caption("Label4", "Developer:", 92);
    DEdit = Place<TEdit>(this, this, "DEdit", 96, 92, 187, 21);
    Label5 = caption("Label5", "Product URL:", 116);
    PURLEdit = Place<TEdit>(this, this, "PURLEdit", 96, 116, 187, 21);
    Label6 = caption("Label6", "Version URL:", 140);
    VURLEdit = Place<TEdit>(this, this, "VURLEdit", 96, 140, 187, 21);
    Label7 = caption("Label7", "Developer URL:", 164);
    DURLEdit = Place<TEdit>(this, this, "DURLEdit", 96, 164, 187, 21);

    Bevel2 = Place<TBevel>(this, this, "Bevel2", 8, 192, 275, 2);
    Bevel2->SetShape(bsTopLine);
    SaveBtn = Captioned<TSpeedButton>(this, this, "SaveBtn", "&Save preset", 8, 201, 66, 22);
    SaveBtn->SetFlat(true);
    SaveBtn->SetHint("Save information to preset list");
    SaveBtn->OnClick = Bind(this, &TRequirementForm::SaveBtnClick);
    DeleteBtn = Captioned<TSpeedButton>(this, this, "DeleteBtn", "Delete preset", 76, 201, 72, 22);
    DeleteBtn->SetFlat(true);
    DeleteBtn->SetHint("Delete selected preset from list");
    DeleteBtn->SetVisible(false);
    DeleteBtn->OnClick = Bind(this, &TRequirementForm::DeleteBtnClick);
    CancelBtn = Captioned<TButton>(this, this, "CancelBtn", "&Cancel", 152, 200, 63, 25);
    CancelBtn->SetCancel(true);
    CancelBtn->OnClick = Bind(this, &TRequirementForm::CancelBtnClick);
    OkBtn = Captioned<TButton>(this, this, "OkBtn", "&OK", 220, 200, 63, 25);
    OkBtn->SetDefault(true);
    OkBtn->OnClick = Bind(this, &TRequirementForm::OkBtnClick);
}

// DeleteBtnClick also ends here, to show the rewritten list; SaveBtnClick calls LoadPresets alone,
// so the edits keep the texts just saved.
void TRequirementForm::ResetDialog() {
    PEdit->SetText("");
    VEdit->SetText("");
    DEdit->SetText("");
    PURLEdit->SetText("");
    VURLEdit->SetText("");
    DURLEdit->SetText("");
    CBox->SetText("");
    LoadPresets();
}

// Without a main window, hints stay on as BuildLayout set them.
void TRequirementForm::FormCreate(TObject* Sender) {
    // The main window is made first; the hint button keeps the two in step from now on.
    if (MainForm)
        SetShowHint(MainForm->ShowHint());
}

void TRequirementForm::FormShow(TObject* Sender) {
    CBox->SetFocus();
}

void TRequirementForm::FormDestroy(TObject* Sender) {
    PresetRecords.clear();
}

void TRequirementForm::OkBtnClick(TObject* Sender) {
    if (Caption() == "Add Requirement") {
        // Blanks alone do not count as a name. An empty product marks a free slot in the main
        // window, so none may be handed over; the dialog stays open with its texts.
        if (Trim(PEdit->Text()).empty()) {
            Application->MessageBox("You must enter a product name.", "Info", MB_OK);
            return;
        }
        // Handed over as typed: the main window trims where it needs to.
        _Requirement requirement;
        requirement.Product = PEdit->Text();
        requirement.ProductURL = PURLEdit->Text();
        requirement.Version = VEdit->Text();
        requirement.VersionURL = VURLEdit->Text();
        requirement.Developer = DEdit->Text();
        requirement.DeveloperURL = DURLEdit->Text();
        MainForm->AddRequirement(requirement);
        SetModalResult(mrOk);
    } else if (Caption() == "Edit Presets") {
        // Nothing to hand over: saved presets are already in the file, and unsaved texts are
        // dropped at the next ResetDialog.
        SetModalResult(mrOk);
    }
}

void TRequirementForm::CancelBtnClick(TObject* Sender) {
    SetModalResult(mrCancel);
}

void TRequirementForm::CBoxClick(TObject* Sender) {
    // Of several items with the picked text, the last one fills the edits.
    const TStrings& items = CBox->Items();
    for (int i = 0; i < items.Count() && i < static_cast<int>(PresetRecords.size()); ++i) {
        // The comparison is exact and the loop goes on after a match: with equal items at 0 and 3,
        // entry 0 fills the edits and entry 3 overwrites them.
        if (items.Strings(i) != CBox->Text())
            continue;
        const _Requirement& preset = PresetRecords[static_cast<size_t>(i)];
        PEdit->SetText(preset.Product);
        VEdit->SetText(preset.Version);
        DEdit->SetText(preset.Developer);
        PURLEdit->SetText(preset.ProductURL);
        VURLEdit->SetText(preset.VersionURL);
        DURLEdit->SetText(preset.DeveloperURL);
    }
}

// Ignores case as DeleteBtnClick does, so typing "foo" enables the button for the preset "Foo"; an
// empty list leaves it disabled.
void TRequirementForm::CBoxChange(TObject* Sender) {
    bool listed = false;
    const TStrings& items = CBox->Items();
    for (int i = 0; i < items.Count() && !listed; ++i)
        listed = AnsiSameText(items.Strings(i), CBox->Text());
    DeleteBtn->SetEnabled(listed);
}
