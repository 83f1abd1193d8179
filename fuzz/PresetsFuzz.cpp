// The presets file, loaded into the requirement dialog, with a delete and a save.
//
// Input: the presets file, then (each after a "=====" line) the number of the item to delete and
// the name and product to save.
//
// Properties: the dialog lists what the file's list holds (up to 100 names); after the delete
// the name is listed nowhere, every other listed name stays in its order, the count says how
// many they are, no list key is left beyond them, the preset's section is gone and every other
// section reads as before, in the file's encoding; after the save the name is listed, its
// section holds the product, and the same save again leaves the file as it was.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "RequirementDialog/RequirementForm.h"
#include "components/TApplication.h"
#include "components/TComboBox.h"
#include "components/TEdit.h"
#include "components/TSpeedButton.h"
#include "system/Ansi.h"
#include "system/Profile.h"

namespace {

constexpr size_t kReadLength = 2047;

std::string ListKey(int n) {
    return "Preset[" + std::to_string(n) + "]";
}

std::string Read(const ProfileDocument& doc, const std::string& section, const std::string& key,
                 const std::string& def) {
    const auto value = doc.Value(section, key);
    return std::string(value ? value->substr(0, kReadLength) : std::string_view(def));
}

// The n of a "Preset[n]" key as the profile functions find it, or -1.
int ListIndex(std::string_view key) {
    if (key.size() < 9 || key.size() > 18 || !AnsiSameText(key.substr(0, 7), "Preset[") || key.back() != ']')
        return -1;
    const std::string_view digits = key.substr(7, key.size() - 8);
    if ((digits.size() > 1 && digits[0] == '0') ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return -1;
    const long long n = std::stoll(std::string(digits));
    return n <= 0x7FFFFFFF ? static_cast<int>(n) : -1;
}

// The list a delete works on, as the entries that have a key (by their n): entries 0 up to the last
// Preset[n] key below the count; those without a key read as empty names.
struct List {
    long long length = 0;
    std::map<int, std::string> names;
};

List Listed(const ProfileDocument& doc) {
    const int count = StrToIntDef(Read(doc, "Presets", "PresetCount", ""), 0);
    List list;
    for (const auto& key : doc.KeyNames("Presets")) {
        const int n = ListIndex(key);
        if (n >= 0 && n < count) {
            list.length = std::max<long long>(list.length, n + 1LL);
            list.names[n] = Read(doc, "Presets", key, "");
        }
    }
    return list;
}

std::string Sections(const ProfileDocument& doc, const std::string& leaveOut) {
    std::string r;
    for (const auto& section : doc.SectionNames()) {
        if (AnsiSameText(section, "Presets") || AnsiSameText(section, leaveOut) ||
            (doc.IsUtf16() && section.find('?') != std::string::npos))
            continue;
        r += "[" + section + "]";
        for (const auto& entry : doc.Entries(section))
            r += std::string(entry.name) + "=" + std::string(entry.value) + ";";
    }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::Get();
    const std::vector<std::string> parts = InputParts(data, size, 4);
    world.WriteOnC("Kelvane/Presets.ini", parts[0]);
    world.App().CreateForm(RequirementForm);
    TRequirementForm& d = *RequirementForm;
    d.ResetDialog();

    const ProfileDocument before(parts[0]);
    const int count = StrToIntDef(Read(before, "Presets", "PresetCount", ""), -1);
    std::vector<std::string> items;
    for (int n = 0; n < count && n < TRequirementForm::MaxPresets; ++n)
        items.push_back(Read(before, "Presets", ListKey(n), ""));
    FUZZ_CHECK(d.CBox->Items().ToVector() == items, "the dialog lists otherwise than the file");

    if (!items.empty()) {
        const std::string name =
            items[static_cast<size_t>(StrToIntDef(parts[1], 0) & 0x7FFFFFFF) % items.size()];
        world.Desk().Yes = true;
        d.CBox->SetText(name);
        d.DeleteBtnClick(d.DeleteBtn);
        if (Trim(name) == name) {
            const ProfileDocument after(world.ReadOnC("Kelvane/Presets.ini"));
            // Each entry kept moves up by the entries deleted before it (an entry without a key
            // is an empty name); every other entry of the new list reads empty.
            const List was = Listed(before), now = Listed(after);
            std::map<long long, std::string> kept;
            long long deleted = 0, previous = -1;
            for (const auto& [n, listed] : was.names) {
                if (name.empty())
                    deleted += n - previous - 1;
                previous = n;
                if (AnsiSameText(listed, name))
                    ++deleted;
                else
                    kept[n - deleted] = listed;
            }
            if (name.empty())
                deleted += was.length - previous - 1;
            const long long length = was.length - deleted;
            FUZZ_CHECK(Read(after, "Presets", "PresetCount", "") == std::to_string(length),
                       "the count is not the number of names kept");
            for (const auto& [n, listed] : kept)
                FUZZ_CHECK(
                    now.names.count(static_cast<int>(n)) && now.names.at(static_cast<int>(n)) == listed,
                    "a name kept is not in its place: " + listed);
            for (const auto& [n, listed] : now.names)
                FUZZ_CHECK(kept.count(n) || listed.empty(),
                           "a list entry reads what was not kept: " + listed);
            for (const auto& key : after.KeyNames("Presets")) {
                const int n = ListIndex(key);
                FUZZ_CHECK(n < 0 || n < length || n >= was.length,
                           "a list key is left beyond the list: " + key);
            }
            if (!AnsiSameText(name, "Presets"))
                FUZZ_CHECK(!after.HasSection(name), "the deleted preset's section is still there");
            FUZZ_CHECK(Sections(after, name) == Sections(before, name), "the delete changed another preset");
            FUZZ_CHECK(after.IsUtf16() == before.IsUtf16(), "the delete changed the file's encoding");
        }
    }

    const std::string saveName = Trim(parts[2]), product = Trim(parts[3]);
    if (saveName.find_first_of("\r\n") == std::string::npos &&
        product.find_first_of("\r\n") == std::string::npos && saveName.size() < 256) {
        world.Desk().Answer = saveName;
        world.Desk().AnswerOk = true;
        world.Desk().Shown.clear();
        d.PEdit->SetText(product);
        d.SaveBtnClick(d.SaveBtn);
        const std::string saved = world.ReadOnC("Kelvane/Presets.ini");
        if (world.Desk().Shown.size() == 1) {  // the name query only: nothing refused the save
            const ProfileDocument file(saved);
            bool listed = false;
            for (const auto& [n, entry] : Listed(file).names)
                listed = listed || entry == saveName;
            FUZZ_CHECK(listed, "the saved name is not listed");
            FUZZ_CHECK(Read(file, saveName, "Product", "\x01") == product.substr(0, kReadLength),
                       "the saved preset does not hold its product");
            world.Desk().Shown.clear();
            d.SaveBtnClick(d.SaveBtn);
            FUZZ_CHECK(world.ReadOnC("Kelvane/Presets.ini") == saved, "the same save again changed the file");
        }
    }
    world.App().DestroyForms();
    RequirementForm = nullptr;
    return 0;
}
