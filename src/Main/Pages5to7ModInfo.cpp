#include "Main/MainForm.h"

#include "components/Layout.h"

#include "components/TOpenDialog.h"

void TMainForm::BuildPage5() {
    Label23 = Captioned<TLabel>(this, Panel5, "Label23",
                                "Next, you must enter information about your MOD. Fill out the information "
                                "below and click next to continue.",
                                8, 8, 305, 26);
    Label23->SetWordWrap(true);

    // Two columns of four rows, each edit under its label.
    Label1 = Captioned<TLabel>(this, Panel5, "Label1", "Product Name", 8, 40, 145, 13);
    Label5 = Captioned<TLabel>(this, Panel5, "Label5", "Product URL", 168, 40, 145, 13);
    Label3 = Captioned<TLabel>(this, Panel5, "Label3", "Setup Window Title", 8, 84, 145, 13);
    Label4 = Captioned<TLabel>(this, Panel5, "Label4", "ReadMe file location", 168, 84, 145, 13);
    Label2 = Captioned<TLabel>(this, Panel5, "Label2", "Version", 8, 128, 145, 13);
    Label6 = Captioned<TLabel>(this, Panel5, "Label6", "Version URL", 168, 128, 145, 13);
    Label7 = Captioned<TLabel>(this, Panel5, "Label7", "Developer", 8, 172, 145, 13);
    Label8 = Captioned<TLabel>(this, Panel5, "Label8", "Developer URL", 168, 172, 145, 13);

    // Tab order on the page: product name, product URL, setup title, readme, its button, version,
    // version URL, developer, developer URL.
    ProductNameEdit = Place<TEdit>(this, Panel5, "ProductNameEdit", 8, 54, 145, 21);
    ProductURLEdit = Place<TEdit>(this, Panel5, "ProductURLEdit", 168, 54, 145, 21);
    SetupWndTitleEdit = Place<TEdit>(this, Panel5, "SetupWndTitleEdit", 8, 98, 145, 21);
    ReadMeEdit = Place<TEdit>(this, Panel5, "ReadMeEdit", 168, 98, 124, 21);
    ReadMeBrowseBtn = Captioned<TButton>(this, Panel5, "ReadMeBrowseBtn", "...", 296, 100, 17, 17);
    ReadMeBrowseBtn->SetHint("Browse...");
    ReadMeBrowseBtn->OnClick = Bind(this, &TMainForm::ReadMeBrowseBtnClick);
    VersionEdit = Place<TMaskEdit>(this, Panel5, "VersionEdit", 8, 142, 57, 21);
    VersionEdit->SetEditMask("99999;1; ");
    VersionEdit->SetMaxLength(5);
    VersionEdit->SetText("100  ");
    VersionURLEdit = Place<TEdit>(this, Panel5, "VersionURLEdit", 168, 142, 145, 21);
    DeveloperEdit = Place<TEdit>(this, Panel5, "DeveloperEdit", 8, 186, 145, 21);
    DeveloperURLEdit = Place<TEdit>(this, Panel5, "DeveloperURLEdit", 168, 186, 145, 21);

    // Handlers are bound after the start values are set, as a layout sets them without events.
    for (TEdit* edit : {ProductNameEdit, ProductURLEdit, SetupWndTitleEdit, ReadMeEdit,
                        static_cast<TEdit*>(VersionEdit), VersionURLEdit, DeveloperEdit, DeveloperURLEdit})
        edit->OnChange = Bind(this, &TMainForm::ProductNameEditChange);
}

void TMainForm::BuildPage6() {
    Label24 = Captioned<TLabel>(this, Panel6, "Label24",
                                "Finally if you want to use a logo for the package change the location in "
                                "the box below (if you don't "
                                "specify a logo, then the Unreal logo is used). The logo should be a 256 "
                                "colour bitmap file and should "
                                "be no bigger than 340x82 pixels.",
                                8, 8, 305, 65);
    Label24->SetWordWrap(true);
    Label25 = Captioned<TLabel>(
        this, Panel6, "Label25",
        "Next the name of the umod archive file needs to be verified. The archive name below has been "
        "generated based on the MOD information you entered, change it if you want to use a different name "
        "for the umod file.",
        8, 80, 305, 52);
    Label25->SetWordWrap(true);
    Label9 = Captioned<TLabel>(this, Panel6, "Label9", "Logo location", 8, 140, 120, 13);
    Label10 = Captioned<TLabel>(this, Panel6, "Label10", "Archive name", 8, 184, 120, 13);

    // Tab order on the page: logo, its button, archive name.
    LogoPathEdit = Place<TEdit>(this, Panel6, "LogoPathEdit", 8, 154, 281, 21);
    LogoBrowseBtn = Captioned<TButton>(this, Panel6, "LogoBrowseBtn", "...", 296, 156, 17, 17);
    LogoBrowseBtn->SetHint("Browse...");
    LogoBrowseBtn->OnClick = Bind(this, &TMainForm::LogoBrowseBtnClick);
    umodNameEdit = Place<TEdit>(this, Panel6, "umodNameEdit", 8, 198, 305, 21);
    umodNameEdit->OnChange = Bind(this, &TMainForm::umodNameEditChange);
}

void TMainForm::BuildPage7() {
    Label26 = Captioned<TLabel>(this, Panel7, "Label26",
                                "The Kelvane is now ready to create the umod file. The file will be created "
                                "in your game folder's \\System\\ directory.",
                                8, 8, 305, 26);
    Label26->SetWordWrap(true);
    Label27 = Captioned<TLabel>(this, Panel7, "Label27", "Click the finish button to begin the process.", 8,
                                44, 305, 13);

    // Tab order on the page: the option group, then the clean-up box on its panel.
    RadioGroup = Captioned<TRadioGroup>(this, Panel7, "RadioGroup", "File Options", 8, 72, 305, 65);
    RadioGroup->Items().Add("&Create Unreal .umod file");
    RadioGroup->Items().Add("&Only Generate .ini and .int files");
    RadioGroup->SetItemIndex(0);
    RadioGroup->OnClick = Bind(this, &TMainForm::RadioGroupClick);
    OptionsPanel = Place<TPanel>(this, Panel7, "OptionsPanel", 8, 144, 305, 33);
    OptionsPanel->SetBevelInner(bvRaised);
    OptionsPanel->SetBevelOuter(bvLowered);
    CheckBox =
        Captioned<TCheckBox>(this, OptionsPanel, "CheckBox", "Cl&ean up files when done", 8, 8, 200, 17);
    CheckBox->SetChecked(true);
}

namespace {

// Lets the shared open dialog choose one file for one call and several again afterwards, however
// the call ends.
class SingleFileChoice {
  public:
    explicit SingleFileChoice(TOpenDialog& dialog) : m_dialog(dialog) {
        m_dialog.SetOptions(m_dialog.Options() & ~ofAllowMultiSelect);
    }
    ~SingleFileChoice() { m_dialog.SetOptions(m_dialog.Options() | ofAllowMultiSelect); }
    SingleFileChoice(const SingleFileChoice&) = delete;
    SingleFileChoice& operator=(const SingleFileChoice&) = delete;

  private:
    TOpenDialog& m_dialog;
};

// Chooses one file of the game folder and puts its relative path into edit.
void ChooseGameFile(TMainForm& form, TEdit* edit, const std::string& filter, const std::string& title) {
    TOpenDialog& dialog = *form.OpenDialog;
    dialog.SetInitialDir(form.UnrealAppPath->Text());
    dialog.SetFilter(filter);
    dialog.SetFileName("");
    dialog.SetTitle(title);
    SingleFileChoice single(dialog);
    if (!dialog.Execute())
        return;
    const std::string file = dialog.FileName();
    if (form.IsWithinUnrealFolder(file))
        edit->SetText(form.StripGamePath(file));
}

}  // namespace

void TMainForm::ProductNameEditChange(TObject* Sender) {
    // Runs for every change of the eight page-5 texts, whatever page is shown.
    if (IsMODInfoComplete()) {
        Btn3->SetEnabled(true);
        LastPage = SetPageDone(5);
    } else {
        Btn3->SetEnabled(false);
        LastPage = ClearPageDone(5);
    }
}

void TMainForm::umodNameEditChange(TObject* Sender) {
    // Blanks count as a name here; Next's default fills in only an empty-looking one.
    if (!umodNameEdit->Text().empty()) {
        Btn3->SetEnabled(true);
        LastPage = SetPageDone(6);
    } else {
        Btn3->SetEnabled(false);
        LastPage = ClearPageDone(6);
    }
}

void TMainForm::RadioGroupClick(TObject* Sender) {
    // Only generating the description files leaves nothing to clean up: the box goes off and
    // remembers its state until the package option comes back.
    if (RadioGroup->ItemIndex() == 1) {
        if (CheckBox->Enabled()) {
            CheckBox->SetEnabled(false);
            SavedCleanUp = CheckBox->Checked();
            CheckBox->SetChecked(false);
        }
    } else if (!CheckBox->Enabled()) {
        CheckBox->SetEnabled(true);
        CheckBox->SetChecked(SavedCleanUp);
    }
}

void TMainForm::ReadMeBrowseBtnClick(TObject* Sender) {
    ChooseGameFile(*this, ReadMeEdit, "Readme File (*.txt, *.htm, *.html)|*.txt;*.htm;*.html",
                   "Select Readme file");
}

void TMainForm::LogoBrowseBtnClick(TObject* Sender) {
    ChooseGameFile(*this, LogoPathEdit, "Bitmap Files (*.bmp)|*.bmp", "Select logo file");
}
