#include "project/Project.h"

#include "components/Dialogs.h"
#include "components/TEdit.h"
#include "components/TListBox.h"
#include "components/TMaskEdit.h"
#include "components/TTreeView.h"
#include "system/Ansi.h"
#include "system/Exceptions.h"
#include "system/Files.h"

#include <algorithm>
#include <string>
#include <vector>

// The two package description files that UCC builds the package from: the setup description
// (base name + ".ini") and its texts (base name + ".int"). UCC reads them byte for byte, so every
// line ends in CR LF, nothing is quoted or escaped, and the texts keep their Windows-1252 bytes.

namespace {

// Each line followed by CR LF, the last one too.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// The file is created (or emptied) before its lines are gathered, so a file that cannot be
// written stops the writer before it reads anything; the lines then replace it in one go.
void CreateEmpty(const std::string& fileName) {
    WriteWholeFile(fileName, "");
}

}  // namespace

void TProject::CreateINI(const std::string& folder) {
    const std::string fileName = folder + StripInvalidFileChars(ProductNameEdit->Text()) + "MOD.ini";
    std::vector<std::string> lines;
    CreateEmpty(fileName);

    const TStrings& requirementRows = ListBox->Items();
    const TStrings& iniRows = IniListBox->Items();
    // Row i belongs to slot i; the tables have their fixed size, the lists never more rows.
    const int requirementCount = std::min(requirementRows.Count(), RequirementSlots);
    const int iniCount = std::min(iniRows.Count(), INIChangeSlots);

    lines.push_back("[Setup]");
    lines.push_back("Product=" + Trim(ProductNameEdit->Text()));
    lines.push_back("Version=" + Trim(VersionEdit->Text()));
    lines.push_back("Archive=" + StripInvalidFileChars(umodNameEdit->Text()));
    lines.push_back("SrcPath=.");
    lines.push_back("MasterPath=..");
    for (int i = 0; i < requirementCount; ++i)
        lines.push_back("Requires=" + requirementRows.Strings(i) + "Requirement");
    lines.push_back("Group=SetupGroup");
    if (iniRows.Count() > 0)
        lines.push_back("Group=umodINIGroup");

    // Groups are the nodes that hold files; empty groups and the files themselves are skipped.
    TTreeNodes& nodes = TreeView1->Items();
    try {
        for (int i = 0; i < nodes.Count(); ++i) {
            TTreeNode* node = nodes.Item(i);
            if (node->HasChildren())
                lines.push_back("Group=" + Trim(node->Text()) + "Group");
        }
    } catch (const ETreeViewError&) {
        ShowMessage("CreateINI()1: ETreeViewError.");
    }

    for (int i = 0; i < requirementCount; ++i) {
        const _Requirement& r = Requirements[i];
        lines.push_back("");
        lines.push_back("[" + requirementRows.Strings(i) + "Requirement]");
        lines.push_back("Product=" + Trim(r.Product));
        lines.push_back("Version=" + Trim(r.Version));
    }

    lines.push_back("");
    lines.push_back("[SetupGroup]");
    lines.push_back("Copy=(Src=System\\Manifest.*,Flags=3)");

    if (iniRows.Count() > 0) {
        lines.push_back("");
        lines.push_back("[umodINIGroup]");
        for (int i = 0; i < iniCount; ++i) {
            const _INIChange& c = INIChanges[i];
            if (!c.File.empty())
                lines.push_back("Ini=" + c.File + "," + c.Section + "." + c.Key + "=" + c.Value);
        }
    }

    try {
        for (int i = 0; i < nodes.Count(); ++i) {
            TTreeNode* node = nodes.Item(i);
            if (!node->HasChildren())
                continue;
            lines.push_back("");
            lines.push_back("[" + Trim(node->Text()) + "Group]");
            for (int j = 0; j < node->Count(); ++j)
                lines.push_back("File=(Src=\"" + node->Item(j)->Text() + "\")");
        }
    } catch (const ETreeViewError&) {
        ShowMessage("CreateINI()2: ETreeViewError.");
    }

    WriteWholeFile(fileName, JoinLines(lines));
}

void TProject::CreateINT(const std::string& folder) {
    const std::string fileName = folder + StripInvalidFileChars(ProductNameEdit->Text()) + "MOD.int";
    std::vector<std::string> lines;
    CreateEmpty(fileName);

    const TStrings& requirementRows = ListBox->Items();
    const int requirementCount = std::min(requirementRows.Count(), RequirementSlots);
    const std::string product = Trim(ProductNameEdit->Text());

    // A value line that is written only when its trimmed value is not empty.
    auto optional = [&lines](const std::string& key, const std::string& text) {
        const std::string value = Trim(text);
        if (!value.empty())
            lines.push_back(key + "=" + value);
    };

    lines.push_back("[Setup]");
    lines.push_back("LocalProduct=" + product);
    optional("ReadMe", ReadMeEdit->Text());
    // Tested untrimmed: a title of blanks still gives the line, with an empty value.
    if (!SetupWndTitleEdit->Text().empty())
        lines.push_back("SetupWindowTitle=" + Trim(SetupWndTitleEdit->Text()));
    lines.push_back("AutoplayWindowTitle=" + product + " Options");
    optional("ProductURL", ProductURLEdit->Text());
    optional("VersionURL", VersionURLEdit->Text());
    optional("Developer", DeveloperEdit->Text());
    optional("DeveloperURL", DeveloperURLEdit->Text());
    optional("Logo", LogoPathEdit->Text());

    for (int i = 0; i < requirementCount; ++i) {
        const _Requirement& r = Requirements[i];
        lines.push_back("");
        lines.push_back("[" + requirementRows.Strings(i) + "Requirement]");
        lines.push_back("LocalProduct=" + Trim(r.Product));
        lines.push_back("ProductURL=" + Trim(r.ProductURL));
        lines.push_back("VersionURL=" + Trim(r.VersionURL));
        lines.push_back("Developer=" + Trim(r.Developer));
        lines.push_back("DeveloperURL=" + Trim(r.DeveloperURL));
    }

    WriteWholeFile(fileName, JoinLines(lines));
}
