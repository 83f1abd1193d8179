#include "Main/MainForm.h"

#include "IniSectionDialog/IniSectionForm.h"
#include "RequirementDialog/RequirementForm.h"
#include "components/Dialogs.h"
#include "components/TApplication.h"
#include "system/Ansi.h"
#include "system/Files.h"

// The commands outside the page flow: toolbar, hints, home page, the project and file-list
// dialogs, and the reset that starts a new project.

namespace {

// The program's home page: its documentation, the README beside the program. A build that does
// not copy it runs from a folder inside the source tree, whose README is one folder up.
constexpr const char* HomePage = "README.md";

constexpr const char* ProjectFilter = "Kelvane config files (*.kvpj)|*.KVPJ";
constexpr const char* FileListFilter = "Kelvane file list (*.flst)|*.FLST";

// The open dialog chooses one file for a call and several again afterwards, however the call ends.
class SingleChoice {
  public:
    explicit SingleChoice(TOpenDialog& dialog) : m_dialog(dialog) {
        m_dialog.SetOptions(m_dialog.Options() & ~ofAllowMultiSelect);
    }
    ~SingleChoice() { m_dialog.SetOptions(m_dialog.Options() | ofAllowMultiSelect); }
    SingleChoice(const SingleChoice&) = delete;
    SingleChoice& operator=(const SingleChoice&) = delete;

  private:
    TOpenDialog& m_dialog;
};

void Prepare(TOpenDialog& dialog, const char* filter, const char* title, const std::string& folder) {
    dialog.SetFilter(filter);
    dialog.SetTitle(title);
    dialog.SetFileName("");
    dialog.SetInitialDir(folder);
}

}  // namespace

void TMainForm::ToolbarSpBtnClick(TObject* Sender) {
    if (ToolbarVisible) {
        SetHeight(380);
        ToolbarSpBtn->SetCaption("Toolbar >>");
        ToolbarSpBtn->SetHint("Show Toolbar");
        ToolbarVisible = false;
    } else {
        SetHeight(415);
        ToolbarSpBtn->SetCaption("Toolbar <<");
        ToolbarSpBtn->SetHint("Hide Toolbar");
        ToolbarVisible = true;
    }
}

void TMainForm::HintSpBtnClick(TObject* Sender) {
    const bool show = HintSpBtn->Caption() != "Hints on";
    HintSpBtn->SetCaption(show ? "Hints on" : "Hints off");
    SetShowHint(show);
    if (RequirementForm != nullptr)
        RequirementForm->SetShowHint(show);
    if (IniSectionForm != nullptr)
        IniSectionForm->SetShowHint(show);
}

void TMainForm::SpeedButton1Click(TObject* Sender) {
    const std::string folder = GetProgramFolder();
    std::string page = folder + HomePage;
    if (!FileExists(page))
        page = folder + "..\\" + HomePage;
    ShellOpen(page, folder);
}

void TMainForm::SaveConfigBtnClick(TObject* Sender) {
    Prepare(*SaveDialog, ProjectFilter, "Save info file", GetProgramFolder() + "mod info");
    if (!SaveDialog->Execute())
        return;
    SaveProjectFile(ChangeFileExt(SaveDialog->FileName(), ".kvpj"));
}

void TMainForm::LoadConfigBtnClick(TObject* Sender) {
    Prepare(*OpenDialog, ProjectFilter, "Open info file", GetProgramFolder() + "mod info");
    SingleChoice single(*OpenDialog);
    if (!OpenDialog->Execute())
        return;
    LoadProjectFile(ChangeFileExt(OpenDialog->FileName(), ".kvpj"));
}

void TMainForm::SaveListClick(TObject* Sender) {
    Prepare(*SaveDialog, FileListFilter, "Export file list", GetProgramFolder() + "mod info");
    if (!SaveDialog->Execute())
        return;
    ExportFileList(ChangeFileExt(SaveDialog->FileName(), ".flst"));
}

void TMainForm::LoadListClick(TObject* Sender) {
    // Several files may be chosen; the first of them is imported.
    Prepare(*OpenDialog, FileListFilter, "Import file list", GetProgramFolder() + "mod info");
    if (!OpenDialog->Execute())
        return;
    ImportFileList(ChangeFileExt(OpenDialog->FileName(), ".flst"));
}

void TMainForm::ResetBtnClick(TObject* Sender) {
    if (Application->MessageBox("Warning: You are about to start creating a new umod file. All currently "
                                "entered information will be lost. OK to continue?",
                                "Question", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ResetPages(true);
}

void TMainForm::ResetPages(bool full) {
    UnrealAppList->SetText("<select product>");
    UnrealAppPath->SetText("");
    ClearFileList(false);
    ClearIniList();
    ClearRequirements();
    // Each edit whose text changes runs its change handler, which sets its page's flag.
    ProductNameEdit->SetText("");
    ProductURLEdit->SetText("");
    VersionEdit->SetText("100");
    VersionURLEdit->SetText("");
    DeveloperEdit->SetText("");
    DeveloperURLEdit->SetText("");
    ReadMeEdit->SetText("");
    SetupWndTitleEdit->SetText("");
    LogoPathEdit->SetText("");
    umodNameEdit->SetText("");
    CheckBox->SetChecked(true);
    // Leaving option 1 runs RadioGroupClick, which gives the clean-up box its remembered state.
    RadioGroup->SetItemIndex(0);
    for (auto& requirement : Requirements)
        requirement.Product = "";
    IniListBox->Items().Clear();

    if (!full)
        return;
    ActivePage = 1;
    LastPage = 1;
    PageDone = {false, false, true, true, false, false, true};
    Btn2->SetEnabled(false);
    Btn3->SetEnabled(false);
    Btn3->SetCaption("&Next >");
    ShowPage(1);
}
