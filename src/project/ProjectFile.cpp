#include "project/Project.h"

#include "components/IniFiles.h"
#include "components/StringList.h"
#include "components/TButton.h"
#include "components/TCheckBox.h"
#include "components/TComboBox.h"
#include "components/TEdit.h"
#include "components/TListBox.h"
#include "components/TMaskEdit.h"
#include "components/TRadioGroup.h"
#include "components/TTreeView.h"
#include "system/Ansi.h"
#include "system/Files.h"
#include "system/QuotedValue.h"

#include <algorithm>
#include <set>
#include <string>

// The project file: the pages' values in INI form, one section per page, with the file groups in
// a companion file list beside it.

namespace {

// Builds the key of one table entry, such as "Product[3]" for index 3. Writer and loader both go
// through it, so their keys agree.
std::string Indexed(const char* key, int index) {
    return std::string(key) + "[" + IntToStr(index) + "]";
}

// One line of the file; the value goes inside one more pair of quotes where the reader would
// otherwise take a pair off, so that every entry reads back as it was written.
std::string Entry(const std::string& key, const std::string& value) {
    return key + "=" + QuotedForProfile(value);
}

// The companion file list's name as stored: only a file name counts, so that a hand-edited
// entry cannot name a file outside the project's folder. "" when nothing is left.
std::string CompanionName(const std::string& stored) {
    // Cuts after the last separator or drive colon: "..\other\a.flst" and "C:a.flst" both become
    // "a.flst", and a name that ends in a separator becomes empty.
    const size_t cut = stored.find_last_of("\\/:");
    std::string name = cut == std::string::npos ? stored : stored.substr(cut + 1);
    if (name == "." || name == "..")
        return "";
    return name;
}

// The indices below count that have a key "Product[index]" in the section. The writer writes
// every requirement with its product, so only these entries can hold one; reading them alone
// keeps an absurd count from making the load look up keys that are not there.
std::set<int> RequirementIndices(TIniFile& ini, const std::string& section, int count) {
    // A set, so a key that occurs twice counts once and the indices come out in ascending order
    // whatever their order in the file.
    std::set<int> indices;
    TStringList names;
    ini.ReadSection(section, names);
    for (int n = 0; n < names.Count(); ++n) {
        const std::string name = AnsiUpperCase(names.Strings(n));
        // "PRODUCT[" takes 8 characters, so 10 is the least that leaves room for one digit and the
        // bracket. Keys such as "ProductURL[0]" fail the comparison at the bracket.
        if (name.size() < 10 || name.compare(0, 8, "PRODUCT[") != 0 || name.back() != ']')
            continue;
        // The index as the writer writes it: decimal digits without a leading zero.
        const std::string digits = name.substr(8, name.size() - 9);
        // Nine digits reach at most 999999999, which fits an int, so the sum below cannot
        // overflow. "07" is skipped because the loader would look up "Product[7]", a different
        // key.
        if (digits.size() > 9 || (digits.size() > 1 && digits[0] == '0'))
            continue;
        int index = 0;
        // Once -1, the index stays -1, so one wrong character spoils the whole number: "1x2" runs
        // through 1, -1, -1.
        for (char c : digits)
            index = c >= '0' && c <= '9' && index >= 0 ? index * 10 + (c - '0') : -1;
        if (index < 0)
            continue;
        // A count of zero or less lets no index through.
        if (index < count)
            indices.insert(index);
    }
    return indices;
}

}  // namespace

void TProject::SaveProjectFile(const std::string& path) {
    // The completion writes page-5 edits, whose change handler sets page 5's flag, the last page
    // and Next as if the person had typed there. A save changes no page state: the file and the
    // window keep the state of before, and only the completed texts stay.
    const int lastPage = LastPage;
    const std::array<bool, 7> pageDone = PageDone;
    const bool nextEnabled = Btn3->Enabled();
    CompleteMODInfo();
    LastPage = lastPage;
    PageDone = pageDone;
    Btn3->SetEnabled(nextEnabled);

    TStringList lines;
    lines.Add("[FileInfo]");
    lines.Add("Version=1");
    lines.Add("");
    lines.Add("[PageInfo]");
    lines.Add(Entry("ActivePage", IntToStr(ActivePage)));
    lines.Add(Entry("LastPage", IntToStr(LastPage)));
    lines.Add("");
    lines.Add("[Page1]");
    lines.Add(Entry("UnrealAppName", UnrealAppList->Text()));
    lines.Add(Entry("UnrealAppPath", UnrealAppPath->Text()));

    if (LastPage >= 2) {
        lines.Add("");
        lines.Add("[Page2]");
        if (TreeView1->Items().Count() > 0) {
            // The list goes first: when it cannot be written, no project file names it.
            const std::string listPath = ChangeFileExt(path, ".flst");
            lines.Add(Entry("FileListName", ExtractFileName(listPath)));
            ExportFileList(listPath);
        } else {
            lines.Add("FileListName=");
        }
    }

    if (LastPage >= 3) {
        const TStrings& rows = IniListBox->Items();
        const int n = std::min(rows.Count(), INIChangeSlots);
        lines.Add("");
        lines.Add("[Page3]");
        lines.Add(Entry("INIChangeCount", IntToStr(n)));
        for (int i = 0; i < n; ++i)
            lines.Add(Entry(Indexed("INIChangeString", i), rows.Strings(i)));
        for (int j = 0; j < n; ++j) {
            const _INIChange& change = INIChanges[static_cast<size_t>(j)];
            lines.Add(Entry(Indexed("INIChangeFile", j), change.File));
            lines.Add(Entry(Indexed("INIChangeSection", j), change.Section));
            lines.Add(Entry(Indexed("INIChangeKey", j), change.Key));
            lines.Add(Entry(Indexed("INIChangeValue", j), change.Value));
        }
    }

    if (LastPage >= 4) {
        const TStrings& rows = ListBox->Items();
        const int g = std::min(rows.Count(), RequirementSlots);
        lines.Add("");
        lines.Add("[Page4]");
        lines.Add(Entry("GroupCount", IntToStr(g)));
        for (int k = 0; k < g; ++k)
            lines.Add(Entry(Indexed("Group", k), Trim(rows.Strings(k))));
        for (int l = 0; l < g; ++l) {
            const _Requirement& requirement = Requirements[static_cast<size_t>(l)];
            lines.Add(Entry(Indexed("Product", l), Trim(requirement.Product)));
            lines.Add(Entry(Indexed("Version", l), Trim(requirement.Version)));
            lines.Add(Entry(Indexed("Developer", l), Trim(requirement.Developer)));
            lines.Add(Entry(Indexed("ProductURL", l), Trim(requirement.ProductURL)));
            lines.Add(Entry(Indexed("VersionURL", l), Trim(requirement.VersionURL)));
            lines.Add(Entry(Indexed("DeveloperURL", l), Trim(requirement.DeveloperURL)));
        }
    }

    if (LastPage >= 5) {
        lines.Add("");
        lines.Add("[Page5]");
        lines.Add(Entry("Product", Trim(ProductNameEdit->Text())));
        lines.Add(Entry("Version", Trim(VersionEdit->Text())));
        lines.Add(Entry("Developer", Trim(DeveloperEdit->Text())));
        lines.Add(Entry("ProductURL", Trim(ProductURLEdit->Text())));
        lines.Add(Entry("VersionURL", Trim(VersionURLEdit->Text())));
        lines.Add(Entry("DeveloperURL", Trim(DeveloperURLEdit->Text())));
        lines.Add(Entry("SetupWindowTitle", Trim(SetupWndTitleEdit->Text())));
        lines.Add(Entry("ReadMeFile", Trim(ReadMeEdit->Text())));
    }

    if (LastPage >= 6) {
        lines.Add("");
        lines.Add("[Page6]");
        lines.Add(Entry("LogoPath", Trim(LogoPathEdit->Text())));
        lines.Add(Entry("ArchiveName", Trim(umodNameEdit->Text())));
    }

    if (LastPage >= 7) {
        lines.Add("");
        lines.Add("[Page7]");
        lines.Add(Entry("CleanUp", CheckBox->Checked() ? "1" : "0"));
        lines.Add(Entry("FileOption", IntToStr(RadioGroup->ItemIndex())));
    }

    lines.SaveToFile(path);
}

void TProject::LoadProjectFile(const std::string& path) {
    ResetPages(false);

    TIniFile ini(path);
    // A file without a version entry counts as version 0, which selects the single command string
    // per INI change further down.
    const int version = ini.ReadInteger("FileInfo", "Version", 0);
    const int storedActive = ini.ReadInteger("PageInfo", "ActivePage", 1);
    const int storedLast = ini.ReadInteger("PageInfo", "LastPage", 1);

    if (UnrealAppList->Enabled())
        UnrealAppList->SetText(ini.ReadString("Page1", "UnrealAppName", "<select product>"));
    // Set before the file list, read-me and logo are loaded, because ImportFileList and
    // GameFileExists look for files under this path.
    UnrealAppPath->SetText(ini.ReadString("Page1", "UnrealAppPath", ""));
    LastPage = Trim(UnrealAppPath->Text()).empty() ? ClearPageDone(1) : SetPageDone(1);

    if (storedLast >= 2) {
        const std::string name = CompanionName(ini.ReadString("Page2", "FileListName", ""));
        const std::string listPath = ExtractFilePath(path) + name;
        // ImportFileList may ask the user questions and may return without adding anything, so
        // page 2's flag is settled at the end from the tree itself.
        if (!name.empty() && FileExists(listPath))
            ImportFileList(listPath);
        else
            TreeView1->Items().Clear();
    }

    if (storedLast >= 3) {
        // The table has no slot for a change beyond the 500th: those are not read.
        const int n = std::clamp(ini.ReadInteger("Page3", "INIChangeCount", 0), 0, INIChangeSlots);
        TStrings& rows = IniListBox->Items();
        rows.BeginUpdate();
        // A missing entry still adds an empty row. Skipping it would shift the later rows away
        // from their slots in INIChanges.
        for (int i = 0; i < n; ++i)
            rows.Add(ini.ReadString("Page3", Indexed("INIChangeString", i), ""));
        rows.EndUpdate();
        for (int j = 0; j < n; ++j) {
            _INIChange& slot = INIChanges[static_cast<size_t>(j)];
            if (version == 1) {
                slot.File = ini.ReadString("Page3", Indexed("INIChangeFile", j), "");
                slot.Section = ini.ReadString("Page3", Indexed("INIChangeSection", j), "");
                slot.Key = ini.ReadString("Page3", Indexed("INIChangeKey", j), "");
                slot.Value = ini.ReadString("Page3", Indexed("INIChangeValue", j), "");
            } else if (version == 0) {
                slot = ParseINIChangeCmd(ini.ReadString("Page3", Indexed("INIChangeCmd", j), ""));
            } else {
                // A form this program does not know: its rows show, but no change of an earlier
                // project may stand behind them.
                slot = _INIChange{};
            }
        }
    }
    // Page 3 needs no entries, so it counts as done even when the file has no section for it; the
    // same holds for page 4 below.
    LastPage = SetPageDone(3);

    if (storedLast >= 4) {
        const int g = ini.ReadInteger("Page4", "GroupCount", 0);
        // The indices only find the entries in the file and do not choose the slots. With all
        // slots free, distinct entries 0, 3 and 7 land in slots 0, 1 and 2, which keeps rows and
        // slots in step.
        for (int l : RequirementIndices(ini, "Page4", g)) {
            if (ListBox->Items().Count() >= RequirementSlots)
                break;
            _Requirement requirement;
            requirement.Product = ini.ReadString("Page4", Indexed("Product", l), "");
            requirement.Version = ini.ReadString("Page4", Indexed("Version", l), "");
            requirement.Developer = ini.ReadString("Page4", Indexed("Developer", l), "");
            requirement.ProductURL = ini.ReadString("Page4", Indexed("ProductURL", l), "");
            requirement.VersionURL = ini.ReadString("Page4", Indexed("VersionURL", l), "");
            requirement.DeveloperURL = ini.ReadString("Page4", Indexed("DeveloperURL", l), "");
            // Without a product the requirement would be a free slot with a row of its own.
            if (Trim(requirement.Product).empty())
                continue;
            // A requirement whose row text is already listed is dropped here without a message.
            AddRequirement(requirement);
        }
    }
    LastPage = SetPageDone(4);

    if (storedLast >= 5) {
        ProductNameEdit->SetText(ini.ReadString("Page5", "Product", ""));
        VersionEdit->SetText(ini.ReadString("Page5", "Version", ""));
        DeveloperEdit->SetText(ini.ReadString("Page5", "Developer", ""));
        ProductURLEdit->SetText(ini.ReadString("Page5", "ProductURL", ""));
        VersionURLEdit->SetText(ini.ReadString("Page5", "VersionURL", ""));
        DeveloperURLEdit->SetText(ini.ReadString("Page5", "DeveloperURL", ""));
        SetupWndTitleEdit->SetText(ini.ReadString("Page5", "SetupWindowTitle", ""));
        ReadMeEdit->SetText(ini.ReadString("Page5", "ReadMeFile", ""));
        // A read-me that is not found under the game path, or whose path would leave it, is
        // cleared. IsMODInfoComplete then fails, so page 5 ends up not done.
        if (!GameFileExists(Trim(ReadMeEdit->Text())))
            ReadMeEdit->SetText("");
    }

    if (storedLast >= 6) {
        LogoPathEdit->SetText(ini.ReadString("Page6", "LogoPath", ""));
        if (!GameFileExists(Trim(LogoPathEdit->Text())))
            LogoPathEdit->SetText("");
        // Stripped again on loading, so that separators in a hand-edited entry cannot turn the
        // archive name into a path.
        umodNameEdit->SetText(StripInvalidFileChars(ini.ReadString("Page6", "ArchiveName", "")));
    }

    if (storedLast >= 7) {
        CheckBox->SetChecked(ini.ReadBool("Page7", "CleanUp", true));
        // Limits the stored choice to the first two buttons, or to -1, which selects none.
        RadioGroup->SetItemIndex(std::clamp(ini.ReadInteger("Page7", "FileOption", 0), -1, 1));
    }

    // The page state of the loaded project, whatever the handlers above made of it.
    LastPage = TreeView1->Items().Count() > 0 ? SetPageDone(2) : ClearPageDone(2);
    LastPage = IsMODInfoComplete() ? SetPageDone(5) : ClearPageDone(5);
    LastPage = Trim(umodNameEdit->Text()).empty() ? ClearPageDone(6) : SetPageDone(6);
    // Each call returns the first page not done, so this last result is the one that stands. If
    // only page 2 is not done, LastPage becomes 2, and a stored active page of 6 is brought down
    // to 2 below.
    LastPage = SetPageDone(7);
    // A page below 1 is never written; such a file opens on page 1.
    ActivePage = std::clamp(storedActive, 1, LastPage);
    UpdateNavButtons();
    ShowPage(ActivePage);

    // CanFocus is asked first because setting the focus to a control that cannot take it raises an
    // exception. Btn2 gets its turn only when Btn3 is disabled.
    if (Btn3->Enabled()) {
        if (Btn3->CanFocus())
            Btn3->SetFocus();
    } else if (Btn2->Enabled() && Btn2->CanFocus()) {
        Btn2->SetFocus();
    }
}

// Takes "Ini=User.ini,Engine.Input.F1=say a=b" apart into File "User.ini", Section "Engine.Input",
// Key "F1" and Value "say a=b". Parts that are not found stay empty.
_INIChange TProject::ParseINIChangeCmd(const std::string& command) {
    // command: verb=file,section.key=value
    const size_t verbEnd = command.find('=');
    const std::string s = verbEnd == std::string::npos ? command : command.substr(verbEnd + 1);

    _INIChange change;
    // The first "=" after the verb separates key and value, so later ones belong to the value.
    const size_t e = s.find('=');
    change.Value = e == std::string::npos ? s : s.substr(e + 1);
    const size_t comma = s.find(',');
    if (comma != std::string::npos)
        change.File = s.substr(0, comma);
    // With e at 0 there is no key, and e - 1 below would wrap around to the largest size_t, making
    // the search for the dot cover the value too.
    if (e == std::string::npos || e == 0)
        return change;
    // The nearest dot before the first "=", wherever it stands, ends the section.
    const size_t d = s.rfind('.', e - 1);
    if (d == std::string::npos)
        return change;
    change.Key = s.substr(d + 1, e - d - 1);
    // Without a comma there is no file, and the section starts at the beginning of the text. With
    // one, the test against d keeps the unsigned length d - comma - 1 from wrapping around.
    if (comma == std::string::npos)
        change.Section = s.substr(0, d);
    else if (comma < d)
        change.Section = s.substr(comma + 1, d - comma - 1);
    return change;
}
