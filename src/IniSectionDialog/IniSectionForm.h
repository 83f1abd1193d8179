#pragma once
// The INI value dialog: one change to an INI file of the game (file, section, key, value), added
// to page 3's list or edited in it. Its combo boxes offer the game's INI files, the sections of
// the chosen file and the keys of the chosen section (IniBrowsing.cpp).

#include <string>

#include "components/TBevel.h"
#include "components/TBitBtn.h"
#include "components/TButton.h"
#include "components/TComboBox.h"
#include "components/TEdit.h"
#include "components/TForm.h"
#include "components/TLabel.h"
#include "project/ProjectTypes.h"

class TIniSectionForm : public TForm {
  public:
    explicit TIniSectionForm(TComponent* Owner);
    ~TIniSectionForm() override;

    TEdit* ValueEdit = nullptr;
    TButton* CancelBtn = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TComboBox* FileNameCBox = nullptr;
    TBevel* Bevel1 = nullptr;
    TBevel* Bevel2 = nullptr;
    TComboBox* SectionCBox = nullptr;
    TComboBox* KeyCBox = nullptr;
    TBitBtn* OkBtn = nullptr;

    // The file and the section whose section and key lists count as read.
    std::string LastFile;
    std::string LastSection;
    // In edit mode: the row of the INI change list, and the slot of the table, being edited.
    int EditIndex = 0;
    bool EditMode = false;

    // Shown when an add finds the list holding as many rows as the table has slots.
    static constexpr const char* IniListFullMessage =
        "The INI change list is full: a MOD package can make at most 500 INI changes.";

    // Add mode: empty texts and lists (the file list stays).
    void ResetDialog();
    // Edit mode for row and slot index, showing the change's texts.
    void LoadINIChange(int index, const _INIChange& change);
    void OkBtnClick(TObject* Sender);
    void UpdateINIChange();
    void CancelBtnClick(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
    void FormCreate(TObject* Sender);

    // Browsing the game's INI files (IniBrowsing.cpp).
    void FileNameCBoxClick(TObject* Sender);
    void FileNameCBoxExit(TObject* Sender);
    void SectionCBoxClick(TObject* Sender);
    void SectionCBoxExit(TObject* Sender);
    void KeyCBoxDropDown(TObject* Sender);

  private:
    void BuildLayout();
    // The trims, write-backs and tests that OK makes in both modes; false when it is refused.
    bool AcceptTexts();
    // Trims a combo box's text and writes it back; returns the trimmed text.
    static std::string TrimBack(TComboBox* comboBox);
    // The game path as typed + "\System\" + the trimmed file text.
    std::string IniFilePath() const;
};

extern TIniSectionForm* IniSectionForm;
