// The INI value dialog's lists: the sections of the chosen INI file and the keys of the chosen
// section, read from the game's System folder. A list is read again only when the file or section
// text differs (ignoring case) from the one it was read for.

#include "IniSectionDialog/IniSectionForm.h"

#include <unordered_set>

#include "Main/MainForm.h"
#include "components/IniFiles.h"
#include "components/StringList.h"
#include "system/Ansi.h"
#include "system/Files.h"
#include "system/TextLines.h"

namespace {

// Fills a sorted combo box's list: sorting once and appending in order keeps a file's hundreds
// of names from being inserted one by one into the middle of the list.
void FillSorted(TComboBox* comboBox, TStringList& names) {
    names.SetSorted(true);
    comboBox->Items().Assign(names);
}

bool IsHeader(const std::string& line) {
    return !line.empty() && line[0] == '[';
}

// The key names of a section as the file's lines give them: the section starts after the first
// header line that contains its name anywhere (or at the top when none does) and ends at the next
// header. Each line's name is what stands before its first "=", untouched; comment lines and
// lines without a name give none, and of names equal but for case the first is kept.
void ReadKeyNames(const std::vector<std::string>& lines, const std::string& section, TStringList& names) {
    size_t start = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (IsHeader(lines[i]) && lines[i].find(section) != std::string::npos) {
            start = i + 1;
            break;
        }
    std::unordered_set<std::string> seen;
    for (size_t i = start; i < lines.size() && !IsHeader(lines[i]); ++i) {
        const std::string& line = lines[i];
        const size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0 || line[0] == ';')
            continue;
        std::string name = line.substr(0, equals);
        if (seen.insert(AnsiUpperCase(name)).second)
            names.Add(name);
    }
}

}  // namespace

std::string TIniSectionForm::IniFilePath() const {
    return MainForm->UnrealAppPath->Text() + "\\System\\" + Trim(FileNameCBox->Text());
}

void TIniSectionForm::FileNameCBoxClick(TObject* Sender) {
    const std::string file = TrimBack(FileNameCBox);
    // Only a listed name, spelled exactly as listed, is read.
    bool listed = false;
    for (int i = 0; i < FileNameCBox->Items().Count() && !listed; ++i)
        listed = FileNameCBox->Items().Strings(i) == file;
    if (!listed) {
        SectionCBox->SetText("");
        SectionCBox->Items().Clear();
        KeyCBox->SetText("");
        KeyCBox->Items().Clear();
        return;
    }

    TStringList sections;
    {
        TIniFile ini(IniFilePath());
        ini.ReadSections(sections);
    }
    SectionCBox->SetText("");
    KeyCBox->SetText("");
    FillSorted(SectionCBox, sections);
    LastFile = file;
}

void TIniSectionForm::FileNameCBoxExit(TObject* Sender) {
    if (!AnsiSameText(Trim(FileNameCBox->Text()), LastFile))
        FileNameCBoxClick(Sender);
}

void TIniSectionForm::SectionCBoxClick(TObject* Sender) {
    const std::string file = TrimBack(FileNameCBox);
    TrimBack(SectionCBox);
    // Another file reads its sections first, which empties the section text.
    if (!AnsiSameText(file, LastFile))
        FileNameCBoxClick(Sender);
    const std::string section = SectionCBox->Text();
    if (section.empty())
        return;

    // Raises "Cannot open file %s" with the path when the file cannot be read; the lists stay.
    const std::vector<std::string> lines = SplitLines(ReadWholeFile(IniFilePath()));
    TStringList keys;
    ReadKeyNames(lines, section, keys);
    KeyCBox->SetText("");
    FillSorted(KeyCBox, keys);
    LastSection = section;
}

void TIniSectionForm::SectionCBoxExit(TObject* Sender) {
    if (!AnsiSameText(FileNameCBox->Text(), LastFile) || !AnsiSameText(SectionCBox->Text(), LastSection))
        SectionCBoxClick(Sender);
}

void TIniSectionForm::KeyCBoxDropDown(TObject* Sender) {
    const std::string file = TrimBack(FileNameCBox);
    const std::string section = TrimBack(SectionCBox);
    if (AnsiSameText(file, LastFile) && AnsiSameText(section, LastSection))
        return;
    KeyCBox->SetText("");
    SectionCBoxClick(Sender);
}
