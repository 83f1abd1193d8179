// The presets file "Presets.ini" in the program folder: the section "Presets" lists the names
// ("PresetCount" and "Preset[n]" for n from 0), and each preset has a section of its own name
// with its six texts.

#include "RequirementDialog/RequirementForm.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "components/Dialogs.h"
#include "components/IniFiles.h"
#include "components/StringList.h"
#include "components/TApplication.h"
#include "system/Ansi.h"
#include "system/Profile.h"
#include "system/QuotedValue.h"

namespace {

const char* const kListSection = "Presets";

std::string ListKey(int n) {
    return "Preset[" + IntToStr(n) + "]";
}

// The n of a list key "Preset[n]" as the profile functions find it (the name without regard to
// case, n in decimal without leading zeros), or -1 for any other key.
int ListKeyIndex(const std::string& key) {
    const std::string prefix = "PRESET[";
    // Up to the ten digits of the largest count.
    if (key.size() < prefix.size() + 2 || key.size() > prefix.size() + 11 || key.back() != ']')
        return -1;
    if (UpperCase(key.substr(0, prefix.size())) != prefix)
        return -1;
    const std::string digits = key.substr(prefix.size(), key.size() - prefix.size() - 1);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    if (digits.size() > 1 && digits[0] == '0')
        return -1;
    const long long n = std::stoll(digits);
    return n <= INT_MAX ? static_cast<int>(n) : -1;
}

// How much of a value TIniFile::ReadString gives, and so the longest name the combo can hold.
constexpr size_t kReadLength = 2047;

// The number of list entries to read: the count, cut after the last "Preset[n]" key that the list
// section holds (a count edited by hand may run far beyond the keys that are there; the entries
// after the last list key would all be empty names). Every key of the section counts, however
// long the list.
int ListedIn(const std::vector<ProfileDocument::Entry>& keys, int count) {
    int listed = 0;
    for (const auto& key : keys) {
        const int n = ListKeyIndex(std::string(key.name));
        if (n >= 0 && n < count)
            listed = std::max(listed, n + 1);
    }
    return listed;
}

// The first list entry below the count that reads as the name, or -1. Only the keys there are
// looked at, however far the count runs; an entry without a key reads as an empty name, also one
// after the last key.
int FirstListed(const ProfileDocument& doc, int count, const std::string& name) {
    std::vector<int> present;
    int first = -1;
    for (const auto& key : doc.Entries(kListSection)) {
        const int n = ListKeyIndex(std::string(key.name));
        if (n < 0 || n >= count)
            continue;
        present.push_back(n);
        if (AnsiSameText(key.value.substr(0, kReadLength), name) && (first < 0 || n < first))
            first = n;
    }
    if (name.empty()) {
        std::sort(present.begin(), present.end());
        for (int n = 0; n < count && (first < 0 || n < first); ++n)
            if (!std::binary_search(present.begin(), present.end(), n))
                return n;
    }
    return first;
}

}  // namespace

std::string TRequirementForm::GetProgramFolder() const {
    const std::string path = ParamStr(0);
    const size_t slash = path.find_last_of('\\');
    if (slash == std::string::npos)
        return "";
    return path.substr(0, slash + 1);
}

std::string TRequirementForm::PresetsFileName() const {
    return GetProgramFolder() + "Presets.ini";
}

void TRequirementForm::LoadPresets() {
    TIniFile ini(PresetsFileName());
    PresetCount = ini.ReadInteger(kListSection, "PresetCount", -1);
    // Without a list the combo keeps what an earlier load gave it.
    if (PresetCount == -1)
        return;

    TStringList names;
    for (int n = 0; n < PresetCount && n < MaxPresets; ++n)
        names.Add(ini.ReadString(kListSection, ListKey(n), ""));
    CBox->Items().Assign(names);

    PresetRecords.clear();
    for (int i = 0; i < names.Count(); ++i) {
        const std::string& name = names.Strings(i);
        _Requirement preset;
        preset.Product = ini.ReadString(name, "Product", "");
        preset.Version = ini.ReadString(name, "Version", "");
        preset.Developer = ini.ReadString(name, "Developer", "");
        preset.ProductURL = ini.ReadString(name, "ProductURL", "");
        preset.VersionURL = ini.ReadString(name, "VersionURL", "");
        preset.DeveloperURL = ini.ReadString(name, "DeveloperURL", "");
        PresetRecords.push_back(preset);
    }
}

void TRequirementForm::SaveBtnClick(TObject* Sender) {
    std::string answer = Trim(CBox->Text());
    if (!InputQuery("Save Preset", "Please enter a name for the preset", answer))
        return;
    const std::string name = Trim(answer);
    // A preset keeps its texts in the section of its name; this one would be the list itself.
    if (AnsiSameText(name, kListSection)) {
        Application->MessageBox("A preset cannot be named \"Presets\". Please choose another name.", "Info",
                                MB_OK);
        return;
    }

    TIniFile ini(PresetsFileName());
    const int count = std::max(0, ini.ReadInteger(kListSection, "PresetCount", 0));
    // The name is looked up among all names the file lists now, also those beyond the ones the
    // dialog shows, so that a file changed since the last load never gets a second entry of one
    // name, nor loses one. Only a new name can make the list too long.
    const int entry = FirstListed(*LoadProfile(ini.FileName()), count, name);
    if (entry < 0 && count >= MaxPresets) {
        Application->MessageBox("The preset list is full: it holds " + IntToStr(MaxPresets) +
                                    " presets. Please delete a preset before you save a new one.",
                                "Info", MB_OK);
        return;
    }

    if (count == 0)
        ini.WriteInteger(kListSection, "PresetCount", 0);
    // Values go inside one more pair of quotes where the reader would take a pair off; the name
    // as a section header needs none.
    if (entry >= 0) {
        ini.WriteString(kListSection, ListKey(entry), QuotedForProfile(name));
    } else {
        ini.WriteString(kListSection, ListKey(count), QuotedForProfile(name));
        ini.WriteInteger(kListSection, "PresetCount", count + 1);
    }
    ini.WriteString(name, "Product", QuotedForProfile(Trim(PEdit->Text())));
    ini.WriteString(name, "Version", QuotedForProfile(Trim(VEdit->Text())));
    ini.WriteString(name, "Developer", QuotedForProfile(Trim(DEdit->Text())));
    ini.WriteString(name, "ProductURL", QuotedForProfile(Trim(PURLEdit->Text())));
    ini.WriteString(name, "VersionURL", QuotedForProfile(Trim(VURLEdit->Text())));
    ini.WriteString(name, "DeveloperURL", QuotedForProfile(Trim(DURLEdit->Text())));
    ini.UpdateFile();

    CBox->SetText(name);
    LoadPresets();
}

void TRequirementForm::DeleteBtnClick(TObject* Sender) {
    const std::string name = Trim(CBox->Text());
    CBox->SetText(name);
    bool listed = false;
    for (int i = 0; i < CBox->Items().Count() && !listed; ++i)
        listed = AnsiSameText(CBox->Items().Strings(i), name);
    if (!listed)
        return;
    if (Application->MessageBox("OK to delete the '" + name + "' preset?", "Question",
                                MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;

    // The new list is written in one update of the file, however many names it holds.
    TIniFile ini(PresetsFileName());
    ini.ApplyEdits([&name](ProfileDocument& doc) {
        const std::string countText(
            doc.Value(kListSection, "PresetCount").value_or("").substr(0, kReadLength));
        // The entries that have a key, in list order; an entry without one reads as an empty name.
        // Only these are looked at, so that a count and a key far beyond the others cost nothing.
        struct Entry {
            int n;
            std::string raw;  // as the line spells it, quotes and all, so that it reads back the same
            bool deleted;
        };
        const auto keys = doc.Entries(kListSection);
        const int count = ListedIn(keys, StrToIntDef(countText, 0));
        std::vector<Entry> present;
        for (const auto& key : keys) {
            const int n = ListKeyIndex(std::string(key.name));
            if (n >= 0 && n < count)
                present.push_back(
                    {n, std::string(key.raw), AnsiSameText(key.value.substr(0, kReadLength), name)});
        }
        std::sort(present.begin(), present.end(), [](const Entry& a, const Entry& b) { return a.n < b.n; });
        // Every listed copy of the name goes and the names kept close up from entry 0: each moves
        // up by the entries deleted before it, and the count says how many are kept. No list key
        // stays beyond them, a copy repeated by hand neither.
        std::vector<ProfileDocument::KeyEdit> edits;
        long long deletedBefore = 0;
        int previous = -1;
        for (const Entry& e : present) {
            if (name.empty())
                deletedBefore += e.n - previous - 1;  // the empty entries between
            previous = e.n;
            if (e.deleted) {
                ++deletedBefore;
                edits.push_back({ListKey(e.n), std::nullopt});
            } else if (deletedBefore > 0) {
                edits.push_back({ListKey(e.n), std::nullopt});
                edits.push_back({ListKey(static_cast<int>(e.n - deletedBefore)), e.raw});
            }
        }
        if (name.empty())
            deletedBefore += count - previous - 1;
        edits.push_back({"PresetCount", IntToStr(count - deletedBefore)});
        doc.EditKeys(kListSection, edits);
        // A preset of the list section's own name (only a file edited by hand has one) leaves the
        // list in place.
        if (!AnsiSameText(name, kListSection))
            doc.EraseSection(name);
        return true;
    });

    CBox->SetText("");
    DeleteBtn->SetEnabled(false);
    ResetDialog();
}
