#pragma once
// The main window: one fixed-size form with a title panel, seven page panels (one shown at a
// time), the row of buttons under them and the tool bar below, which shows or hides with the
// window's height. The project's values live in its controls and its data in TProject.
//
// The handlers of each page live in that page's file: MainForm.cpp (construction, frame),
// Page1GameFolder.cpp, Page2FileGroups.cpp, Page3IniChanges.cpp, Page4Requirements.cpp,
// Pages5to7ModInfo.cpp, Navigation.cpp, Commands.cpp (reset, toolbar, project dialogs).

#include <array>
#include <string>

#include "components/TBevel.h"
#include "components/TButton.h"
#include "components/TCheckBox.h"
#include "components/TComboBox.h"
#include "components/TEdit.h"
#include "components/TForm.h"
#include "components/TImageList.h"
#include "components/TLabel.h"
#include "components/TListBox.h"
#include "components/TMaskEdit.h"
#include "components/TMenuItem.h"
#include "components/TOpenDialog.h"
#include "components/TPanel.h"
#include "components/TPopupMenu.h"
#include "components/TRadioGroup.h"
#include "components/TSaveDialog.h"
#include "components/TScrollBox.h"
#include "components/TSpeedButton.h"
#include "components/TToolBar.h"
#include "components/TToolButton.h"
#include "components/TTreeView.h"
#include "project/Project.h"

class TMainForm : public TForm, public TProject {
  public:
    explicit TMainForm(TComponent* Owner);
    ~TMainForm() override;

    // The frame, shared by all pages.
    TPanel* TitlePanel = nullptr;
    TPanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    TPanel* Panel3 = nullptr;
    TPanel* Panel4 = nullptr;
    TPanel* Panel5 = nullptr;
    TPanel* Panel6 = nullptr;
    TPanel* Panel7 = nullptr;
    TBevel* Bevel3 = nullptr;
    TSpeedButton* HintSpBtn = nullptr;
    TSpeedButton* ToolbarSpBtn = nullptr;
    TButton* Btn1 = nullptr;
    // Btn2 and Btn3 are TProject's.
    TToolBar* ToolBar = nullptr;
    TToolButton* LoadConfigBtn = nullptr;
    TToolButton* SaveConfigBtn = nullptr;
    TToolButton* ToolButton3 = nullptr;
    TToolButton* PageBtn = nullptr;
    TToolButton* ToolButton7 = nullptr;
    TToolButton* LoadList = nullptr;
    TToolButton* SaveList = nullptr;
    TToolButton* ToolButton1 = nullptr;
    TToolButton* ResetBtn = nullptr;
    TToolButton* ToolButton2 = nullptr;
    TToolButton* PresetBtn = nullptr;
    TToolButton* ToolButton5 = nullptr;
    TPanel* Panel8 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TOpenDialog* OpenDialog = nullptr;
    TSaveDialog* SaveDialog = nullptr;
    TImageList* ImageList1 = nullptr;
    TImageList* ImageList2 = nullptr;
    TImageList* ImageList3 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* CreateGrp = nullptr;
    TMenuItem* AddFiles = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* RemoveFile = nullptr;
    TMenuItem* DeleteGroup = nullptr;
    TMenuItem* RenameGroup = nullptr;
    TMenuItem* N2 = nullptr;
    TMenuItem* Clear = nullptr;
    TPopupMenu* PopupMenu2 = nullptr;
    TMenuItem* Page1 = nullptr;
    TMenuItem* Page2 = nullptr;
    TMenuItem* Page3 = nullptr;
    TMenuItem* Page4 = nullptr;
    TMenuItem* Page5 = nullptr;
    TMenuItem* Page6 = nullptr;
    TMenuItem* Page7 = nullptr;

    // Page 1: the game folder (UnrealAppList and UnrealAppPath are TProject's).
    TLabel* Label17 = nullptr;
    TLabel* Label18 = nullptr;
    TLabel* Label19 = nullptr;
    TLabel* Label30 = nullptr;
    TLabel* Label29 = nullptr;
    TButton* BrowseBtn = nullptr;

    // Page 2: the file groups (TreeView1 is TProject's).
    TLabel* Label20 = nullptr;
    TLabel* Label21 = nullptr;
    TButton* CreateGroupBtn = nullptr;
    TButton* AddBtn = nullptr;
    TButton* RemoveFileBtn = nullptr;
    TButton* DelGrpBtn = nullptr;
    TButton* ClearBtn = nullptr;

    // Page 3: the INI changes (IniListBox is TProject's).
    TLabel* Label28 = nullptr;
    TScrollBox* IniScrollBox = nullptr;
    TButton* ClearIniBtn = nullptr;
    TButton* RemoveIniBtn = nullptr;
    TButton* EditINIBtn = nullptr;
    TButton* IniAddBtn = nullptr;

    // Page 4: the requirements (ListBox is TProject's).
    TLabel* Label22 = nullptr;
    TButton* AddRBtn = nullptr;
    TButton* RemoveRBtn = nullptr;
    TButton* ClearRBtn = nullptr;
    TPanel* InfoPanel = nullptr;
    TLabel* Label11 = nullptr;
    TLabel* PLabel = nullptr;
    TLabel* Label12 = nullptr;
    TLabel* VLabel = nullptr;
    TLabel* Label14 = nullptr;
    TLabel* DLabel = nullptr;
    TBevel* Bevel1 = nullptr;
    TLabel* Label15 = nullptr;
    TLabel* VURLLabel = nullptr;
    TLabel* Label16 = nullptr;
    TLabel* DURLLabel = nullptr;
    TLabel* Label13 = nullptr;
    TLabel* PURLLabel = nullptr;

    // Page 5: the MOD information (the edits are TProject's).
    TLabel* Label23 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TButton* ReadMeBrowseBtn = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label8 = nullptr;

    // Page 6: the logo and the archive name.
    TLabel* Label24 = nullptr;
    TLabel* Label25 = nullptr;
    TLabel* Label9 = nullptr;
    TButton* LogoBrowseBtn = nullptr;
    TLabel* Label10 = nullptr;

    // Page 7: the file options (RadioGroup and CheckBox are TProject's).
    TLabel* Label26 = nullptr;
    TLabel* Label27 = nullptr;
    TPanel* OptionsPanel = nullptr;

    // --- Frame and start-up (MainForm.cpp, Page1GameFolder.cpp)
    std::string GetProgramFolder() const;
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    std::string GetUnrealAppFolder(const std::string& name);
    void UnrealAppListClick(TObject* Sender);
    void UnrealAppPathChange(TObject* Sender);
    void BrowseBtnClick(TObject* Sender);

    // --- Navigation (Navigation.cpp)
    void Btn3Click(TObject* Sender);
    void NextPage();
    void Btn2Click(TObject* Sender);
    void PreviousPage();
    void Btn1Click(TObject* Sender);  // in MainForm.cpp: the quit question
    void ShowPage(int page) override;
    void UpdateNavButtons() override;
    void PopupMenu2Popup(TObject* Sender);
    void UpdatePageMenu();
    void Page1Click(TObject* Sender);
    void Page2Click(TObject* Sender);
    void Page3Click(TObject* Sender);
    void Page4Click(TObject* Sender);
    void Page5Click(TObject* Sender);
    void Page6Click(TObject* Sender);
    void Page7Click(TObject* Sender);
    void PageBtnClick(TObject* Sender);

    // --- Page 2 (Page2FileGroups.cpp)
    void CreateGroupBtnClick(TObject* Sender);
    void AddBtnClick(TObject* Sender);
    void RemoveFileBtnClick(TObject* Sender);
    void DelGrpBtnClick(TObject* Sender);
    void ClearBtnClick(TObject* Sender);
    void ClearFileList(bool ask) override;
    void TreeView1Click(TObject* Sender);
    void TreeView1Change(TObject* Sender, TTreeNode* Node);
    void PopupMenu1Popup(TObject* Sender);
    void TreeView1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void TreeView1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void TreeView1DragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void TreeView1DragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void TreeView1Editing(TObject* Sender, TTreeNode* Node, bool& AllowEdit);
    void RenameGroupClick(TObject* Sender);
    void RemoveEmptyGroups();
    bool AddIncludeFile(const std::string& path);
    void RemoveFileNode(const std::string& path);
    bool IsWithinUnrealFolder(const std::string& path);
    std::string StripGamePath(const std::string& path);

    // --- Page 3 (Page3IniChanges.cpp)
    void IniAddBtnClick(TObject* Sender);
    void EditINIBtnClick(TObject* Sender);
    void RemoveIniBtnClick(TObject* Sender);
    void ClearIniBtnClick(TObject* Sender);
    bool FillIniFileList(TComboBox* comboBox);
    void SizeIniListBox();
    void ClearIniList();

    // --- Page 4 (Page4Requirements.cpp)
    void ShowRequirementInfo(int slot) override;
    void ClearRequirements();
    void AddRBtnClick(TObject* Sender);
    void PresetBtnClick(TObject* Sender);
    void ListBoxClick(TObject* Sender);
    void RemoveRBtnClick(TObject* Sender);
    void ClearRBtnClick(TObject* Sender);

    // --- Pages 5 to 7 (Pages5to7ModInfo.cpp)
    void ProductNameEditChange(TObject* Sender);
    void umodNameEditChange(TObject* Sender);
    void RadioGroupClick(TObject* Sender);
    void ReadMeBrowseBtnClick(TObject* Sender);
    void LogoBrowseBtnClick(TObject* Sender);

    // --- Reset, toolbar and project dialogs (Commands.cpp)
    void ToolbarSpBtnClick(TObject* Sender);
    void HintSpBtnClick(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void SaveConfigBtnClick(TObject* Sender);
    void LoadConfigBtnClick(TObject* Sender);
    void SaveListClick(TObject* Sender);
    void LoadListClick(TObject* Sender);
    void ResetBtnClick(TObject* Sender) override;
    void ResetPages(bool full) override;

    // The window's own state that is not project data.
    std::array<TPanel*, 7> PagePanels{};        // element p-1 is the panel of page p
    bool SavedCleanUp = false;                  // CheckBox's state while option 1 disables it
    std::string ReadMeIncludeFile;              // readme path NextPage added to "umodIncludeFiles"
    std::string LogoIncludeFile;                // logo path NextPage added to "umodIncludeFiles"
    std::array<TMenuItem*, 7> PageMenuItems{};  // element p-1 is Page<p> of PopupMenu2
    bool ToolbarVisible = false;

  protected:
    void CloseMainWindow() override { Close(); }

  private:
    // The layout, one part per page (each in its page's file).
    void BuildFrame();
    void BuildPage1();
    void BuildPage2();
    void BuildPage3();
    void BuildPage4();
    void BuildPage5();
    void BuildPage6();
    void BuildPage7();
};

extern TMainForm* MainForm;
