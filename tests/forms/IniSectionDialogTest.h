#pragma once
// The fixture of the INI value dialog's tests and page 3's: the main window and the dialog made as
// start-up makes them, the game path C:\Game typed on page 1, and helpers that write the game's
// INI files and fill the change list. The current folder, which the INI file scan moves into the
// game's System folder, is restored afterwards.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "IniSectionDialog/IniSectionForm.h"
#include "Main/MainForm.h"
#include "components/TApplication.h"
#include "project/ProjectTypes.h"
#include "support/MainWindowFixture.h"
#include "support/ScopedCurrentDir.h"

// Failure messages show a change's four texts.
inline void PrintTo(const _INIChange& change, std::ostream* out) {
    *out << "{\"" << change.File << "\", \"" << change.Section << "\", \"" << change.Key << "\", \""
         << change.Value << "\"}";
}

class IniSectionDialogFixture : public MainWindowFixture {
  protected:
    IniSectionDialogFixture() : m_cwd(std::filesystem::current_path()) {
        CreateMainWindow();
        App.CreateForm(IniSectionForm);
        Main = MainForm;
        Dlg = IniSectionForm;
        Main->UnrealAppPath->SetText(GamePath);
        // Page 3 is shown, so that its buttons take a person's presses.
        Main->Panel1->Hide();
        Main->Panel3->Show();
    }
    ~IniSectionDialogFixture() override { IniSectionForm = nullptr; }

    // Writes an INI file into the game's System folder.
    void AddIniFile(const std::string& name, const std::string& text) {
        AddGameFile("System\\" + name, text);
    }

    // A row and its slot, as a loaded project puts them in place.
    void PutChange(const _INIChange& change) {
        const std::string bare = change.File.substr(change.File.find('\\') + 1);
        const int row =
            Main->IniListBox->Items().Add(INIChangeRowText(bare, change.Section, change.Key, change.Value));
        Main->INIChanges[static_cast<size_t>(row)] = change;
    }
    static _INIChange Change(int n) {
        const std::string s = std::to_string(n);
        return {"System\\File" + s + ".ini", "Section" + s, "Key" + s, "Value" + s};
    }
    std::vector<std::string> Rows() const { return Main->IniListBox->Items().ToVector(); }
    static std::vector<std::string> ItemsOf(const TComboBox* comboBox) {
        return comboBox->Items().ToVector();
    }

    TMainForm* Main = nullptr;
    TIniSectionForm* Dlg = nullptr;

  private:
    ScopedCurrentDir m_cwd;
};
