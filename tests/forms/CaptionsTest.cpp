// Every caption and hint of the three forms' layouts, as the forms are made at start-up: one row
// per control, so a missing colon or a changed mnemonic shows as the row that names it.

#include <gtest/gtest.h>

#include "IniSectionDialog/IniSectionForm.h"
#include "RequirementDialog/RequirementForm.h"
#include "components/TMenuItem.h"
#include "components/TRadioGroup.h"
#include "support/MainWindowFixture.h"

#include <string>

namespace {

// One expected control. The form is part of the key because names repeat: Label1 is "Product Name"
// in the main window, "Requirement Presets:" in the requirement dialog and "Value:" in the INI
// dialog.
struct CaptionRow {
    const char* form;  // "Main", "Requirement", "Ini"
    const char* name;
    const char* caption;
    // An empty string is checked, unlike nullptr: the control must then have no hint.
    const char* hint;  // nullptr: not checked
};

// Captions are compared character for character, so a trailing space, as in Label18, and the &
// before a mnemonic letter count. Adjacent literals are joined without a space, so a long text
// split over lines must carry its own spaces at the breaks.
const CaptionRow captionRows[] = {
    // The main window's frame and tool bar.
    {"Main", "TitlePanel", "Kelvane", nullptr},
    {"Main", "Btn1", "Cancel", nullptr},
    {"Main", "Btn2", "< &Back", nullptr},
    {"Main", "Btn3", "&Next >", nullptr},
    {"Main", "HintSpBtn", "Hints on", "Turn hints off"},
    {"Main", "LoadConfigBtn", "", "Load information"},
    {"Main", "SaveConfigBtn", "", "Save information"},
    {"Main", "PageBtn", "", "Go to page number"},
    {"Main", "LoadList", "", "Import file list"},
    {"Main", "SaveList", "", "Export file list"},
    {"Main", "ResetBtn", "", "Start new umod file"},
    {"Main", "PresetBtn", "", "Edit presets"},
    {"Main", "SpeedButton1", "Kelvane", "Visit Kelvane hompage"},
    // Page 1.
    {"Main", "Label17", "Welcome to 'Kelvane'.", nullptr},
    {"Main", "Label18",
     "This program will guide you through the steps needed to create a distributable umod file. ", nullptr},
    {"Main", "Label19",
     "To begin the process you must give the path to the game folder that you want to use to create the umod "
     "file. Use the drop down box to select the product, or enter it in the edit box below. Click next when "
     "you "
     "are ready to continue.",
     nullptr},
    {"Main", "Label30", "Unreal Engine Games Detected:", nullptr},
    {"Main", "Label29", "Game Path:", nullptr},
    {"Main", "BrowseBtn", "...", "Browse..."},
    // Page 2.
    {"Main", "Label20", "The next step is to add the files that the package will install.", nullptr},
    {"Main", "Label21",
     "Create a file group then add files to it. The groups are used for organising files and have no effect "
     "on "
     "where files are installed.",
     nullptr},
    {"Main", "CreateGroupBtn", "&Create Group", ""},
    {"Main", "AddBtn", "&Add Files...", ""},
    {"Main", "RemoveFileBtn", "&Remove File", ""},
    {"Main", "DelGrpBtn", "&Delete Group", ""},
    {"Main", "ClearBtn", "&Clear", ""},
    // Page 3.
    {"Main", "Label28",
     "If your MOD needs to make any changes to an existing INI file when it is installed, then you'll need "
     "to add "
     "the changes here. If your MOD doesn't need to make any changes to INI files click next to continue to "
     "the "
     "next page.",
     nullptr},
    {"Main", "ClearIniBtn", "&Clear", nullptr},
    {"Main", "RemoveIniBtn", "&Remove", nullptr},
    {"Main", "EditINIBtn", "Edit...", nullptr},
    {"Main", "IniAddBtn", "&Add...", nullptr},
    // Page 4.
    {"Main", "Label22",
     "Here you specify any requirements that the MOD has. For example, an Unreal v224 MOD would require "
     "Unreal "
     "v224. ",
     ""},
    {"Main", "AddRBtn", "&Add...", ""},
    {"Main", "RemoveRBtn", "&Remove", ""},
    {"Main", "ClearRBtn", "&Clear", ""},
    {"Main", "Label11", "Product:", ""},
    {"Main", "Label12", "Version:", ""},
    {"Main", "Label14", "Developer:", ""},
    {"Main", "Label15", "Version URL:", ""},
    {"Main", "Label16", "Developer URL:", ""},
    {"Main", "Label13", "Product URL:", ""},
    // Page 5.
    {"Main", "Label23",
     "Next, you must enter information about your MOD. Fill out the information below and click next to "
     "continue.",
     nullptr},
    {"Main", "Label1", "Product Name", nullptr},
    {"Main", "Label5", "Product URL", nullptr},
    {"Main", "Label3", "Setup Window Title", nullptr},
    {"Main", "Label4", "ReadMe file location", nullptr},
    {"Main", "ReadMeBrowseBtn", "...", "Browse..."},
    {"Main", "Label2", "Version", nullptr},
    {"Main", "Label6", "Version URL", nullptr},
    {"Main", "Label7", "Developer", nullptr},
    {"Main", "Label8", "Developer URL", nullptr},
    // Page 6.
    {"Main", "Label24",
     "Finally if you want to use a logo for the package change the location in the box below (if you don't "
     "specify a logo, then the Unreal logo is used). The logo should be a 256 colour bitmap file and should "
     "be no "
     "bigger than 340x82 pixels.",
     nullptr},
    {"Main", "Label25",
     "Next the name of the umod archive file needs to be verified. The archive name below has been generated "
     "based on the MOD information you entered, change it if you want to use a different name for the umod "
     "file.",
     nullptr},
    {"Main", "Label9", "Logo location", nullptr},
    {"Main", "LogoBrowseBtn", "...", "Browse..."},
    {"Main", "Label10", "Archive name", nullptr},
    // Page 7.
    {"Main", "Label26",
     "The Kelvane is now ready to create the umod file. The file will be created in your game folder's "
     "\\System\\ "
     "directory.",
     nullptr},
    {"Main", "Label27", "Click the finish button to begin the process.", nullptr},
    {"Main", "RadioGroup", "File Options", nullptr},
    {"Main", "CheckBox", "Cl&ean up files when done", nullptr},
    // The requirement dialog, as made (add mode).
    {"Requirement", "Label1", "Requirement Presets:", ""},
    {"Requirement", "Label2", "Product:", ""},
    {"Requirement", "Label3", "Version:", ""},
    {"Requirement", "Label4", "Developer:", ""},
    {"Requirement", "Label5", "Product URL:", ""},
    {"Requirement", "Label6", "Version URL:", ""},
    {"Requirement", "Label7", "Developer URL:", ""},
    {"Requirement", "SaveBtn", "&Save preset", "Save information to preset list"},
    {"Requirement", "DeleteBtn", "Delete preset", "Delete selected preset from list"},
    {"Requirement", "CancelBtn", "&Cancel", ""},
    {"Requirement", "OkBtn", "&OK", ""},
    // The INI value dialog.
    {"Ini", "Label3", "File name:", ""},
    {"Ini", "Label2", "Section:", ""},
    {"Ini", "Label4", "Key:", ""},
    {"Ini", "Label1", "Value:", ""},
    {"Ini", "CancelBtn", "&Cancel", ""},
    {"Ini", "OkBtn", "&OK", ""},
};

// Menu items are components, not controls: their captions are checked apart.
struct MenuRow {
    // The component name in the main window, the one form these rows are looked up in.
    const char* name;
    const char* caption;
};

// Captions here are separate from those of the buttons for the same action and may have another
// mnemonic: the menu has "Create &Group", the button "&Create Group".
const MenuRow menuRows[] = {
    {"CreateGrp", "Create &Group"},        {"AddFiles", "&Add Files..."},
    {"RemoveFile", "&Remove File"},        {"DeleteGroup", "&Delete Group"},
    {"RenameGroup", "Rename Group"},       {"Clear", "&Clear"},
    {"Page1", "Page 1: Game Path"},        {"Page2", "Page 2: File Groups"},
    {"Page3", "Page 3: INI file Changes"}, {"Page4", "Page 4: Requirement Groups"},
    {"Page5", "Page 5: MOD Information"},  {"Page6", "Page 6: Archive Name"},
    {"Page7", "Page 7: File Options"},
};

// Makes all three forms anew for each test and takes them down afterwards. The forms are reached
// through the global pointers MainForm, RequirementForm and IniSectionForm, so these are valid
// only between SetUp and the destructor.
class CaptionsTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        // The main window comes first, then the dialogs. CreateForm is given the global pointer
        // itself and fills it in, which is what FormNamed reads later.
        CreateMainWindow();
        App.CreateForm(RequirementForm);
        App.CreateForm(IniSectionForm);
    }
    ~CaptionsTest() override {
        // The forms go first, then the pointers to them are cleared, so that no later test finds a
        // pointer to a destroyed form. This runs before the base fixture is destroyed.
        App.DestroyForms();
        IniSectionForm = nullptr;
        RequirementForm = nullptr;
        MainForm = nullptr;
    }

    // Turns the form column of a row into the live form. It reads the pointers at the time of the
    // call, so it must not be used before SetUp has run.
    static TForm* FormNamed(const std::string& form) {
        if (form == "Main")
            return MainForm;
        if (form == "Requirement")
            return RequirementForm;
        // Any other name ends up here, so a misspelt form in a row shows as a control not found or
        // a wrong caption in the INI dialog.
        return IniSectionForm;
    }
};

TEST_F(CaptionsTest, EveryControlShowsItsCaptionAndHint) {
    for (const CaptionRow& row : captionRows) {
        // Names the row in a failure message, for example "Main.Btn2", as the checks below are the
        // same lines for all rows.
        SCOPED_TRACE(std::string(row.form) + "." + row.name);
        // The cast gives null both for a name the form does not have and for a component that is
        // not a control, so one check covers both.
        auto* control = dynamic_cast<TControl*>(FormNamed(row.form)->FindComponent(row.name));
        // A missing control ends the test at this row, as there is nothing to read from it. Wrong
        // captions and hints are only recorded, so one run lists them all.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Caption(), row.caption);
        // Keeps a null pointer out of the string comparison.
        if (row.hint) {
            EXPECT_EQ(control->Hint(), row.hint);
        }
    }
}

TEST_F(CaptionsTest, MenusAndOptionsShowTheirCaptions) {
    for (const MenuRow& row : menuRows) {
        SCOPED_TRACE(row.name);
        // Looked up as a menu item, since the cast to TControl used for the other table would give
        // null for it.
        auto* item = dynamic_cast<TMenuItem*>(MainForm->FindComponent(row.name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Caption(), row.caption);
    }
    // The choices are lines of the group's string list and not components with names, so they are
    // compared here, in order. The group's own caption, "File Options", is a row of the table
    // above.
    EXPECT_EQ(MainForm->RadioGroup->Items().ToVector(),
              (std::vector<std::string>{"&Create Unreal .umod file", "&Only Generate .ini and .int files"}));
    // The title carries the name of the page shown, so a window just made has "Game Path", the
    // name Page1 has in the menu.
    EXPECT_EQ(MainForm->Caption(), "Kelvane v1.25 - [Game Path]");
    // The title of add mode, the state the dialog is in before anything has opened it.
    EXPECT_EQ(RequirementForm->Caption(), "Add Requirement");
    EXPECT_EQ(IniSectionForm->Caption(), "Set INI value");
}

}  // namespace
