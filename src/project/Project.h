#pragma once
// The project: the values that the main window's controls hold, and the data that no control
// holds (page state, the requirement and INI-change tables), with the rules, the formats and the
// build that work on them.
//
// The main window derives from TProject: it places the controls named below in its layout and
// supplies the window operations the project calls back (the pure virtuals at the end).

#include <array>
#include <string>
#include <string_view>

#include "project/ProjectTypes.h"

class TObject;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TListBox;
class TMaskEdit;
class TRadioGroup;
class TTreeView;

class TProject {
  public:
    static constexpr int RequirementSlots = 10;
    static constexpr int INIChangeSlots = 500;

    virtual ~TProject();

    // Page state: the page shown, the last page that may be shown, one done flag per page.
    int ActivePage = 0;
    int LastPage = 0;
    std::array<bool, 7> PageDone{};  // element p-1 is page p

    std::array<_Requirement, RequirementSlots> Requirements;
    std::array<_INIChange, INIChangeSlots> INIChanges;

    // Set or clear page's flag; return the first page not done, or 7 when all are.
    int SetPageDone(int page);
    int ClearPageDone(int page);
    // Puts the requirement into the first free slot and appends its row, unless no slot is free
    // or its row text is listed already (without regard to case).
    void AddRequirement(_Requirement requirement);
    // Stores the change in slot index, unless index is negative (or beyond the table) or File
    // is empty.
    void SetINIChange(int index, _INIChange change);

    // Trims the text and drops the nine characters \ / : * ? < > | and the double quote.
    static std::string StripInvalidFileChars(const std::string& text);
    bool IsMODInfoComplete() const;
    // Fills a blank setup window title, prefixes e-mail addresses with "mailto:", fills empty
    // URLs with the first one given.
    void CompleteMODInfo();

    // The package description files: folder ends in a backslash.
    void CreateINI(const std::string& folder);
    void CreateINT(const std::string& folder);
    // The build that Finish starts.
    void CreateUmodFile();

    void SaveProjectFile(const std::string& path);
    void LoadProjectFile(const std::string& path);
    static _INIChange ParseINIChangeCmd(const std::string& command);

    void ExportFileList(const std::string& path);
    void ImportFileList(const std::string& path);
    // Whether a path relative to the game folder would reach outside it: a drive ("X:"), a root
    // ("\" or "/") or a ".." component.
    static bool LeavesGameFolder(std::string_view relative);
    // Whether a file exists at the trimmed game path + "\" + relative; a path that would leave the
    // game folder counts as missing.
    bool GameFileExists(const std::string& relative) const;

    // The controls that hold the project's values; the main window's layout places them.
    TComboBox* UnrealAppList = nullptr;
    TEdit* UnrealAppPath = nullptr;
    TTreeView* TreeView1 = nullptr;
    TListBox* IniListBox = nullptr;
    TListBox* ListBox = nullptr;
    TEdit* ProductNameEdit = nullptr;
    TMaskEdit* VersionEdit = nullptr;
    TEdit* DeveloperEdit = nullptr;
    TEdit* ProductURLEdit = nullptr;
    TEdit* VersionURLEdit = nullptr;
    TEdit* DeveloperURLEdit = nullptr;
    TEdit* SetupWndTitleEdit = nullptr;
    TEdit* ReadMeEdit = nullptr;
    TEdit* LogoPathEdit = nullptr;
    TEdit* umodNameEdit = nullptr;
    TRadioGroup* RadioGroup = nullptr;
    TCheckBox* CheckBox = nullptr;
    TButton* Btn2 = nullptr;
    TButton* Btn3 = nullptr;

  protected:
    // What the project asks of its window.
    virtual void ShowRequirementInfo(int slot) = 0;
    virtual void ResetPages(bool full) = 0;
    virtual void ShowPage(int page) = 0;
    virtual void UpdateNavButtons() = 0;
    virtual void ClearFileList(bool ask) = 0;
    virtual void ResetBtnClick(TObject* Sender) = 0;
    // Closes the main window, which ends the program.
    virtual void CloseMainWindow() = 0;
};
