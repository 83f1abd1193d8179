#include "IniSectionDialog/IniSectionForm.h"

#include "components/Layout.h"
#include "Main/MainForm.h"
#include "components/Dialogs.h"
#include "components/TApplication.h"
#include "system/Ansi.h"

// The destructor sets this back to null, and TMainForm::HintSpBtnClick tests for null before it
// passes the hint setting on.
TIniSectionForm* IniSectionForm = nullptr;

TIniSectionForm::TIniSectionForm(TComponent* Owner) : TForm(Owner) {
    Construct([this] { BuildLayout(); });
    LastFile = "";
    LastSection = "";
}

TIniSectionForm::~TIniSectionForm() {
    LastFile.clear();
    LastSection.clear();
    Destroying();
    // No global is left pointing at a destroyed window.
    if (IniSectionForm == this) IniSectionForm = nullptr;
}

void TIniSectionForm::BuildLayout() {
    SetName("IniSectionForm");
    SetCaption("Set INI value");
    SetBorderStyle(bsSingle);
    SetBorderIcons(false);
    SetPosition(poScreenCenter);
    SetShowHint(true);
    SetClientWidth(193);
    SetClientHeight(241);
    OnCreate = Bind(this, &TIniSectionForm::FormCreate);
    OnShow = Bind(this, &TIniSectionForm::FormShow);
    OnHide = Bind(this, &TIniSectionForm::FormHide);

    Label3 = Captioned<TLabel>(this, this, "Label3", "File name:", 8, 8, 177, 13);
    Label2 = Captioned<TLabel>(this, this, "Label2", "Section:", 8, 62, 177, 13);
    Label4 = Captioned<TLabel>(this, this, "Label4", "Key:", 8, 104, 177, 13);
    Label1 = Captioned<TLabel>(this, this, "Label1", "Value:", 8, 146, 177, 13);
    Bevel1 = Place<TBevel>(this, this, "Bevel1", 8, 52, 177, 2);
    Bevel1->SetShape(bsTopLine);
    Bevel2 = Place<TBevel>(this, this, "Bevel2", 8, 196, 177, 2);
    Bevel2->SetShape(bsTopLine);

    // Placed in tab order: file, section, key, value, Cancel, OK.
    FileNameCBox = Place<TComboBox>(this, this, "FileNameCBox", 8, 24, 177, 21);
    FileNameCBox->SetSorted(true);
    FileNameCBox->OnClick = Bind(this, &TIniSectionForm::FileNameCBoxClick);
    FileNameCBox->OnExit = Bind(this, &TIniSectionForm::FileNameCBoxExit);
    SectionCBox = Place<TComboBox>(this, this, "SectionCBox", 8, 78, 177, 21);
    SectionCBox->SetSorted(true);
    SectionCBox->OnClick = Bind(this, &TIniSectionForm::SectionCBoxClick);
    SectionCBox->OnExit = Bind(this, &TIniSectionForm::SectionCBoxExit);
    KeyCBox = Place<TComboBox>(this, this, "KeyCBox", 8, 120, 177, 21);
    KeyCBox->SetSorted(true);
    // Click and drop-down share one handler. It returns at once while file and section are the
    // ones last read, so clicking a listed key does not clear it.
    KeyCBox->OnClick = Bind(this, &TIniSectionForm::KeyCBoxDropDown);
    KeyCBox->OnDropDown = Bind(this, &TIniSectionForm::KeyCBoxDropDown);
    ValueEdit = Place<TEdit>(this, this, "ValueEdit", 8, 162, 177, 21);

    // Cancel is no cancel button: Escape leaves the dialog open.
    CancelBtn = Captioned<TButton>(this, this, "CancelBtn", "&Cancel", 8, 208, 75, 25);
    CancelBtn->OnClick = Bind(this, &TIniSectionForm::CancelBtnClick);
    OkBtn = Captioned<TBitBtn>(this, this, "OkBtn", "&OK", 110, 208, 75, 25);
    OkBtn->SetDefault(true);
    OkBtn->OnClick = Bind(this, &TIniSectionForm::OkBtnClick);
}

std::string TIniSectionForm::TrimBack(TComboBox* comboBox) {
    std::string text = Trim(comboBox->Text());
    comboBox->SetText(text);
    return text;
}

// Copies the main form's hint setting, so MainForm must be set before this dialog is created.
void TIniSectionForm::FormCreate(TObject* Sender) {
    SetShowHint(MainForm->ShowHint());
}

void TIniSectionForm::FormShow(TObject* Sender) {
    FileNameCBox->SetFocus();
}

// Every edit ends here, whether by OK or Cancel. If EditMode stayed set, the next OK meant to add
// a change would overwrite the slot at EditIndex.
void TIniSectionForm::FormHide(TObject* Sender) {
    if (!EditMode)
        return;
    SetCaption("Set INI value");
    EditMode = false;
}

void TIniSectionForm::ResetDialog() {
    FileNameCBox->SetText("");
    SectionCBox->SetText("");
    SectionCBox->Items().Clear();
    KeyCBox->SetText("");
    KeyCBox->Items().Clear();
    ValueEdit->SetText("");
    // Forgetting the last file matters: if the same name were typed again, FileNameCBoxExit would
    // take it as already read and leave the emptied section list empty.
    LastFile = "";
    LastSection = "";
}

void TIniSectionForm::LoadINIChange(int index, const _INIChange& change) {
    EditMode = true;
    SetCaption("Edit INI value");
    EditIndex = index;

    // The table names the file as "System\" + its name; the dialog shows the bare name.
    const size_t backslash = change.File.find('\\');
    // Cuts after the first backslash: "System\User.ini" has it at position 6, so the text from 7,
    // "User.ini", is shown. A name without one is kept whole.
    const std::string file = backslash == std::string::npos ? change.File : change.File.substr(backslash + 1);
    FileNameCBox->SetText(file);
    // Marks the file as read although no list is filled. Otherwise leaving the file box would run
    // FileNameCBoxClick, which empties the section and key just loaded.
    LastFile = file;
    SectionCBox->SetText(change.Section);
    LastSection = change.Section;
    KeyCBox->SetText(change.Key);
    ValueEdit->SetText(change.Value);
}

// Writes the trimmed texts back before testing them, so callers can read the final texts straight
// from the controls. File, section and key are required; an empty value needs a confirmation.
bool TIniSectionForm::AcceptTexts() {
    const std::string file = TrimBack(FileNameCBox);
    const std::string section = TrimBack(SectionCBox);
    const std::string key = TrimBack(KeyCBox);
    ValueEdit->SetText(Trim(ValueEdit->Text()));
    if (file.empty() || section.empty() || key.empty()) {
        ShowMessage("One or more fields have not been entered.");
        return false;
    }
    if (ValueEdit->Text().empty() &&
        Application->MessageBox("Are you sure you want to assign an empty value?", "Question",
                                MB_YESNO | MB_ICONQUESTION) == IDNO)
        return false;
    return true;
}

void TIniSectionForm::OkBtnClick(TObject* Sender) {
    if (EditMode) {
        UpdateINIChange();
        Close();
        return;
    }
    // The table has a slot for every row; a full list takes no further row.
    if (MainForm->IniListBox->Items().Count() >= TProject::INIChangeSlots) {
        ShowMessage(IniListFullMessage);
        return;
    }
    if (!AcceptTexts())
        return;

    const std::string& file = FileNameCBox->Text();
    const std::string& section = SectionCBox->Text();
    const std::string& key = KeyCBox->Text();
    const std::string& value = ValueEdit->Text();
    // The index that Add returns is also the table slot, which keeps row and slot paired. The
    // count test above keeps it in range: with 499 rows the new one takes index 499, the last of
    // 500 slots.
    const int index = MainForm->IniListBox->Items().Add(INIChangeRowText(file, section, key, value));
    MainForm->SizeIniListBox();
    MainForm->SetINIChange(index, _INIChange{"System\\" + file, section, key, value});
    SetModalResult(mrOk);
}

void TIniSectionForm::UpdateINIChange() {
    if (!AcceptTexts())
        return;
    const std::string& file = FileNameCBox->Text();
    const std::string& section = SectionCBox->Text();
    const std::string& key = KeyCBox->Text();
    const std::string& value = ValueEdit->Text();
    MainForm->SetINIChange(EditIndex, _INIChange{"System\\" + file, section, key, value});
    MainForm->IniListBox->Items().Put(EditIndex, INIChangeRowText(file, section, key, value));
}

void TIniSectionForm::CancelBtnClick(TObject* Sender) {
    Close();
}
