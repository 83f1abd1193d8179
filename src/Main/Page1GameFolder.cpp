#include "Main/MainForm.h"

#include "Main/Layout.h"

void TMainForm::BuildPage1() {
    Label17 = Captioned<TLabel>(this, Panel1, "Label17", "Welcome to 'Kelvane'.", 8, 8, 305, 13);
    Label17->SetWordWrap(true);
    Label18 = Captioned<TLabel>(this, Panel1, "Label18",
                                "This program will guide you through the steps needed to create a "
                                "distributable umod file. ",
                                8, 34, 305, 39);
    Label18->SetWordWrap(true);
    Label19 = Captioned<TLabel>(
        this, Panel1, "Label19",
        "To begin the process you must give the path to the game folder that you want to use to create the "
        "umod file. Use the drop down box to select the product, or enter it in the edit box below. Click "
        "next when you are ready to continue.",
        8, 73, 305, 56);
    Label19->SetWordWrap(true);
    Label30 = Captioned<TLabel>(this, Panel1, "Label30", "Unreal Engine Games Detected:", 40, 138, 150, 13);
    Label29 = Captioned<TLabel>(this, Panel1, "Label29", "Game Path:", 40, 182, 60, 13);

    // Tab order on the page: BrowseBtn, UnrealAppPath, UnrealAppList.
    BrowseBtn = Captioned<TButton>(this, Panel1, "BrowseBtn", "...", 248, 200, 17, 17);
    BrowseBtn->SetHint("Browse...");
    BrowseBtn->OnClick = Bind(this, &TMainForm::BrowseBtnClick);
    UnrealAppPath = Place<TEdit>(this, Panel1, "UnrealAppPath", 48, 198, 193, 21);
    UnrealAppPath->OnChange = Bind(this, &TMainForm::UnrealAppPathChange);
    UnrealAppList = Place<TComboBox>(this, Panel1, "UnrealAppList", 48, 154, 217, 21);
    UnrealAppList->SetStyle(csDropDown);
    UnrealAppList->OnClick = Bind(this, &TMainForm::UnrealAppListClick);
}

void TMainForm::FormCreate(TObject* Sender) {}

void TMainForm::FormDestroy(TObject* Sender) {}

std::string TMainForm::GetUnrealAppFolder(const std::string& name) {
    return "";
}

void TMainForm::UnrealAppListClick(TObject* Sender) {}

void TMainForm::UnrealAppPathChange(TObject* Sender) {}

void TMainForm::BrowseBtnClick(TObject* Sender) {}
