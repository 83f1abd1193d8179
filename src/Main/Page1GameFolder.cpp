/*
 * Builds the page on which the user picks a detected game or gives its folder, and carries the
 * form's settings from one run to the next. BuildPage1 has to run before FormCreate, which fills
 * the controls it makes from the registry and the settings file. Picking a game looks up its
 * folder and puts it in the path box, and the path box's change handler decides whether the page
 * counts as done. FormDestroy writes back the values that FormCreate reads at the next start.
 */
#include "Main/MainForm.h"

#include "components/Layout.h"
#include "components/Dialogs.h"
#include "components/IniFiles.h"
#include "components/Registry.h"
#include "components/TApplication.h"
#include "system/Ansi.h"
#include "system/Exceptions.h"
#include "system/Files.h"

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
    Label30 = Captioned<TLabel>(this, Panel1, "Label30", "Unreal Engine Games Detected:", 40, 138, 225, 13);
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

namespace {
const char* const InstalledAppsKey = "Software\\Unreal Technology\\Installed Apps";
const char* const SettingsSection = "Settings";
// Both a prompt and a marker: FormCreate compares the box's text with it to tell whether a game
// was restored.
const char* const SelectProduct = "<select product>";
const char* const SettingsFileName = "Kelvane.ini";
}  // namespace

void TMainForm::FormCreate(TObject* Sender) {
    UnrealAppList->SetText(SelectProduct);
    UnrealAppPath->SetText("");

    // The installed games that can build packages: those whose folder holds the game's UCC.
    TStringList names;
    {
        TRegistry registry;
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        if (registry.OpenKey(InstalledAppsKey, false)) {
            registry.GetKeyNames(names);
            registry.CloseKey();
        }
    }
    for (int i = 0; i < names.Count(); ++i) {
        const std::string& name = names.Strings(i);
        std::string folder;
        try {
            folder = GetUnrealAppFolder(name);
        } catch (const ERegistryException&) {
            continue;  // a "Folder" that is not text names no folder
        }
        if (!folder.empty() && FileExists(folder + "\\System\\ucc.exe"))
            UnrealAppList->Items().Add(name);
    }
    if (UnrealAppList->Items().Count() == 0) {
        UnrealAppList->SetEnabled(false);
        UnrealAppList->SetText("<none>");
    }

    // The name is joined on directly, so GetProgramFolder must return its closing separator; the
    // settings path below depends on this too.
    const std::string modInfo = GetProgramFolder() + "mod info";
    if (!DirectoryExists(modInfo))
        CreateDir(modInfo);

    TIniFile settings(GetProgramFolder() + SettingsFileName);
    MainForm->SetShowHint(settings.ReadBool(SettingsSection, "ShowHints", true));
    HintSpBtn->SetCaption(MainForm->ShowHint() ? "Hints on" : "Hints off");

    // Height, caption, hint and flag change together. FormDestroy saves the flag but tests the
    // height against 415, so a new height must be entered there as well.
    if (settings.ReadBool(SettingsSection, "ShowToolbar", false)) {
        SetHeight(415);
        ToolbarSpBtn->SetCaption("Toolbar <<");
        ToolbarSpBtn->SetHint("Hide Toolbar");
        ToolbarVisible = true;
    } else {
        SetHeight(380);
        ToolbarSpBtn->SetCaption("Toolbar >>");
        ToolbarSpBtn->SetHint("Show Toolbar");
        ToolbarVisible = false;
    }

    // The last game comes back in its saved spelling when a detected game has that name.
    const std::string savedName = Trim(settings.ReadString(SettingsSection, "LastAppName", SelectProduct));
    const std::string savedNameUpper = AnsiUpperCase(savedName);
    const TStrings& games = UnrealAppList->Items();
    for (int i = 0; i < games.Count(); ++i) {
        // Case and outer blanks are ignored: a saved "UNREAL" matches a listed "Unreal", and the
        // box then shows "UNREAL".
        if (Trim(AnsiUpperCase(games.Strings(i))) == savedNameUpper) {
            UnrealAppList->SetText(savedName);
            break;
        }
    }

    // Its path comes back with it, or on its own when no game was detected.
    std::string savedPath;
    if (UnrealAppList->Text() != SelectProduct)
        savedPath = Trim(settings.ReadString(SettingsSection, "LastAppPath", ""));
    if (!savedPath.empty()) {
        UnrealAppPath->SetText(savedPath);
        // The game may have been moved or removed since the last run, so a path without UCC is
        // dropped together with the name.
        if (!FileExists(Trim(UnrealAppPath->Text()) + "\\system\\ucc.exe")) {
            if (UnrealAppList->Enabled())
                UnrealAppList->SetText(SelectProduct);
            UnrealAppPath->SetText("");
        }
    }
}

void TMainForm::FormDestroy(TObject* Sender) {
    if (Height() == 415)
        ShowMessage("Toolbar is visible");

    // Section and key names must match those in FormCreate, or the next start falls back to the
    // defaults.
    TIniFile settings(GetProgramFolder() + SettingsFileName);
    settings.WriteBool(SettingsSection, "ShowHints", ShowHint());
    settings.WriteBool(SettingsSection, "ShowToolbar", ToolbarVisible);

    // Only a game folder that holds UCC is worth coming back to.
    const std::string path = Trim(UnrealAppPath->Text());
    const bool holds = FileExists(path + "\\system\\ucc.exe");
    settings.WriteString(SettingsSection, "LastAppName",
                         UnrealAppList->Enabled() && holds ? Trim(UnrealAppList->Text()) : "");
    settings.WriteString(SettingsSection, "LastAppPath", !path.empty() && holds ? path : "");
}

// Returns an empty string when the game's key cannot be opened. An ERegistryException from reading
// "Folder" passes to the caller; FormCreate skips that game.
std::string TMainForm::GetUnrealAppFolder(const std::string& name) {
    std::string folder;
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (registry.OpenKey(std::string(InstalledAppsKey) + "\\" + name, false)) {
        folder = registry.ReadString("Folder");
        registry.CloseKey();
    }
    // The setups write the folder with or without its backslash; one is dropped.
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

void TMainForm::UnrealAppListClick(TObject* Sender) {
    // A name without a registry key yields an empty folder, which blanks the path box.
    if (!UnrealAppList->Text().empty())
        UnrealAppPath->SetText(GetUnrealAppFolder(UnrealAppList->Text()));
}

void TMainForm::UnrealAppPathChange(TObject* Sender) {
    // Any text other than blanks completes the page; whether the folder exists is not checked
    // here.
    if (!Trim(UnrealAppPath->Text()).empty()) {
        Btn3->SetEnabled(true);
        LastPage = SetPageDone(1);
    } else {
        Btn3->SetEnabled(false);
        LastPage = ClearPageDone(1);
    }
}

void TMainForm::BrowseBtnClick(TObject* Sender) {
    // The browser opens at the game folder typed so far (at drive C: when there is none).
    std::string folder = Trim(UnrealAppPath->Text());
    // The variable folder goes in as the starting point and comes back as the choice; when the
    // call returns false, the box keeps its text.
    if (Application->GetDesktop().BrowseForFolder(
            this, "Please select the main game folder, e.g. \"C:\\Unreal\\\".", folder))
        UnrealAppPath->SetText(folder);
}
