#pragma once
// The requirement dialog: one requirement typed by the user, handed to the main window on OK (add
// mode, caption "Add Requirement"), or the editing of the requirement presets (preset mode,
// caption "Edit Presets"). The opener sets the mode; the dialog tells the modes apart by its
// caption alone.
//
// RequirementForm.cpp holds the layout and the dialog's handlers, Presets.cpp the presets file
// "Presets.ini" in the program folder.

#include <string>
#include <vector>

#include "components/TBevel.h"
#include "components/TButton.h"
#include "components/TComboBox.h"
#include "components/TEdit.h"
#include "components/TForm.h"
#include "components/TLabel.h"
#include "components/TMaskEdit.h"
#include "components/TSpeedButton.h"
#include "project/ProjectTypes.h"

class TRequirementForm : public TForm {
  public:
    explicit TRequirementForm(TComponent* Owner);
    ~TRequirementForm() override;

    TLabel* Label1 = nullptr;
    TComboBox* CBox = nullptr;
    TBevel* Bevel1 = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* PEdit = nullptr;
    TLabel* Label3 = nullptr;
    TMaskEdit* VEdit = nullptr;
    TLabel* Label4 = nullptr;
    TEdit* DEdit = nullptr;
    TLabel* Label5 = nullptr;
    TEdit* PURLEdit = nullptr;
    TLabel* Label6 = nullptr;
    TEdit* VURLEdit = nullptr;
    TLabel* Label7 = nullptr;
    TEdit* DURLEdit = nullptr;
    TBevel* Bevel2 = nullptr;
    TSpeedButton* SaveBtn = nullptr;
    TSpeedButton* DeleteBtn = nullptr;
    TButton* CancelBtn = nullptr;
    TButton* OkBtn = nullptr;

    // The presets file can hold more names; the dialog knows the first MaxPresets of its list.
    static constexpr int MaxPresets = 100;

    // Empties the six edits and the combo's text, then reloads the presets.
    void ResetDialog();
    // Reads the list of presets and their texts from the presets file.
    void LoadPresets();
    // The folder of the program file with its trailing backslash, or "" when its path has none.
    std::string GetProgramFolder() const;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void OkBtnClick(TObject* Sender);
    void CancelBtnClick(TObject* Sender);
    void CBoxClick(TObject* Sender);
    void CBoxChange(TObject* Sender);
    void SaveBtnClick(TObject* Sender);
    void DeleteBtnClick(TObject* Sender);

  private:
    void BuildLayout();
    std::string PresetsFileName() const;

    std::vector<_Requirement> PresetRecords;  // entry i belongs to item i of CBox
    int PresetCount = 0;                      // "PresetCount" as last read, -1 when missing
};

extern TRequirementForm* RequirementForm;
