#pragma once
// The fixture of the requirement list, the requirement dialog and the presets tests: the main
// window and the requirement dialog made as start-up makes them, with page 4 shown, and the
// presets file beside the program.

#include <functional>
#include <string>

#include "Main/MainForm.h"
#include "RequirementDialog/RequirementForm.h"
#include "support/MainWindowFixture.h"

class RequirementDialogFixture : public MainWindowFixture {
  protected:
    using Play = std::function<void(TRequirementForm&)>;

    ~RequirementDialogFixture() override {
        App.DestroyForms();
        RequirementForm = nullptr;
        MainForm = nullptr;
    }

    // The main window (after writing the settings file, when given), then the dialog.
    void CreateForms(const std::string& settings = "") {
        if (settings.empty())
            CreateMainWindow();
        else
            CreateMainWindow(settings);
        App.CreateForm(RequirementForm);
        // Page 4 in place of page 1, so that its buttons take the person's presses.
        MainForm->Panel1->Hide();
        MainForm->Panel4->Show();
    }

    // Presses page 4's Add (or the toolbar's preset button) and plays the person while the
    // dialog is shown.
    void OpenAdd(const Play& play) { Open(MainForm->AddRBtn, play); }
    void OpenPresets(const Play& play) {
        Desk.ExpectModal("RequirementForm", [play](TForm& form) { play(Dialog(form)); });
        MainForm->PresetBtn->UserPress();
        Desk.Verify();
    }

    // The presets file beside the program: its bytes ("" when missing), written as given.
    std::string Presets() const { return ProgramDir.Read("Presets.ini"); }
    void WritePresets(const std::string& text) const { ProgramDir.Write("Presets.ini", text); }
    std::string PresetsPath() const { return ProgramFolder() + "Presets.ini"; }

    static TRequirementForm& Dialog(TForm& form) {
        auto* dialog = dynamic_cast<TRequirementForm*>(&form);
        EXPECT_EQ(dialog, RequirementForm);
        return *RequirementForm;
    }

    // The six edits, typed by the person in the field order of a requirement.
    static void Type(TRequirementForm& d, const _Requirement& r) {
        d.PEdit->UserType(r.Product);
        d.PURLEdit->UserType(r.ProductURL);
        d.VEdit->UserType(r.Version);
        d.VURLEdit->UserType(r.VersionURL);
        d.DEdit->UserType(r.Developer);
        d.DURLEdit->UserType(r.DeveloperURL);
    }
    // The six edits as they stand, as a requirement.
    static _Requirement Edits(const TRequirementForm& d) {
        return {d.PEdit->Text(),    d.PURLEdit->Text(), d.VEdit->Text(),
                d.VURLEdit->Text(), d.DEdit->Text(),    d.DURLEdit->Text()};
    }

  private:
    void Open(TButton* opener, const Play& play) {
        Desk.ExpectModal("RequirementForm", [play](TForm& form) { play(Dialog(form)); });
        opener->UserPress();
        Desk.Verify();
    }
};
