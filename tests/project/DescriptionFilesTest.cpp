/*
 * Checks the .ini and .int description files that CreateINI and CreateINT write, comparing them
 * byte for byte with expected text. The tests put values straight into the window's edits, group
 * tree, requirement table and INI-change table, call the two writers and read the files back from
 * the System folder. One table-driven test covers the conditional parts of both templates in a
 * single window, so it has to return that window to a blank project after each row. The other
 * tests cover a worked example, the replacement of older files and the errors raised when a file
 * cannot be created.
 */
#include <gtest/gtest.h>

#include "Main/MainForm.h"
#include "project/ProjectTypes.h"
#include "support/MainWindowFixture.h"
#include "system/Exceptions.h"
#include "system/Files.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The trailing backslash is needed, because file names and the search mask are appended to this
// text directly, as in kSystem + "PMOD.ini".
const std::string kSystem = "C:\\Game\\System\\";

// Each line followed by CR LF, as the description files hold them.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    // The last line gets its CR LF too, so results can be joined with + and an empty entry stands
    // for a blank line.
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string Golden(const std::string& name) {
    // Binary mode keeps the CR LF pairs of the golden file untranslated on any platform. A file
    // that cannot be opened gives an empty string, which then shows up as a failed comparison.
    std::ifstream in(fs::path(KELVANE_TEST_DATA) / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The main window with the project's values set straight into its controls and tables, as the
// pages would leave them; the description files go to the game's System folder.
class DescriptionFilesTest : public MainWindowFixture {
  public:
    DescriptionFilesTest() : F(CreateMainWindow()) { F.UnrealAppPath->SetText(GamePath); }

    // A group with its files, as the last group of the tree.
    void Group(const std::string& name, const std::vector<std::string>& files) {
        TTreeNode* group = F.TreeView1->Items().AddChild(nullptr, name);
        for (const std::string& file : files)
            F.TreeView1->Items().AddChild(group, file);
    }
    // A requirement row with its slot.
    void Require(const _Requirement& r) {
        // The index returned for the new row also picks the slot, so row n and slot n describe the
        // same requirement. This holds as long as rows and slots are cleared together.
        const int row = F.ListBox->Items().Add(RequirementRowText(r));
        F.Requirements[row] = r;
    }
    // An INI-change row with its slot, the slot holding the texts as given.
    void Change(const _INIChange& c) {
        // The row text is built from the same four values, but the expectations below follow the
        // slot, including blanks and empty fields.
        const int row = F.IniListBox->Items().Add(INIChangeRowText(c.File, c.Section, c.Key, c.Value));
        F.INIChanges[row] = c;
    }
    std::vector<std::string> SystemListing() const {
        std::vector<std::string> names;
        for (const TSearchRec& entry : FindFiles(kSystem + "*"))
            names.push_back(entry.Name);
        // Sorting makes the listing independent of the order in which the search returns entries.
        // The order is by byte value, so "My ModMOD.ini" comes before "ucc.exe".
        std::sort(names.begin(), names.end());
        return names;
    }

    TMainForm& F;
};

TEST_F(DescriptionFilesTest, TheWorkedExampleGivesTheGoldenFilesByteForByte) {
    F.ProductNameEdit->SetText("My Mod");
    // The version is padded with blanks to five characters here. The template rows show the
    // padding being dropped: "1    " is written as Version=1.
    F.VersionEdit->SetText("100  ");
    F.DeveloperEdit->SetText("Me");
    F.ProductURLEdit->SetText("MyModHomePage");
    F.ReadMeEdit->SetText("Help\\MyMod.txt");
    F.umodNameEdit->SetText("My Mod.umod");
    Require({"UnrealTournament", "", "400", "", "", ""});
    Change({"System\\UnrealTournament.ini", "Engine.GameEngine", "ServerPackages", "MyMod"});
    Group("Code", {"System\\MyMod.u"});
    Group("umodIncludeFiles", {"Help\\MyMod.txt"});

    // As the build calls them.
    F.CompleteMODInfo();
    F.CreateINI(kSystem);
    F.CreateINT(kSystem);

    // The base name comes from the product name with "MOD" added, not from the archive name. The
    // two agree here, but the row with bytes above 127 uses different ones and tells them apart.
    EXPECT_EQ(ReadWholeFile(kSystem + "My ModMOD.ini"), Golden("worked-example-MOD.ini"));
    EXPECT_EQ(ReadWholeFile(kSystem + "My ModMOD.int"), Golden("worked-example-MOD.int"));
    // Comparing the whole listing also proves that the writers leave no additional file in the
    // folder.
    EXPECT_EQ(SystemListing(), (std::vector<std::string>{"My ModMOD.ini", "My ModMOD.int", "ucc.exe"}));
}

// Every conditional line of both templates, from a project that has only what is always written.
TEST_F(DescriptionFilesTest, TheTemplatesWriteTheirConditionalLinesOnlyWhenTheyApply) {
    // One project variant: setup receives the fixture and changes the blank project, and ini and
    // intText are the complete files expected from it.
    struct Row {
        const char* name;
        std::function<void(DescriptionFilesTest&)> setup;
        std::string ini, intText;
        // This has to follow the product name, so a row whose setup changes ProductNameEdit must
        // give its own base, as the last row does.
        std::string base = "P";  // the description files' base name, without "MOD"
    };
    // The leading empty entry is the blank line that separates a section from the one before it.
    // The expected sections added by the rows start the same way.
    const std::string setupGroup = Lines({"", "[SetupGroup]", "Copy=(Src=System\\Manifest.*,Flags=3)"});
    // The fixed text is cut where conditional lines may come in. Requires= and Group= lines follow
    // head, while the ReadMe and SetupWindowTitle lines go between intHead and autoplay.
    const std::string head =
        Lines({"[Setup]", "Product=P", "Version=1", "Archive=P.umod", "SrcPath=.", "MasterPath=.."});
    const std::string intHead = Lines({"[Setup]", "LocalProduct=P"});
    const std::string autoplay = Lines({"AutoplayWindowTitle=P Options"});

    const Row rows[] = {
        {"nothing but what is always written", [](DescriptionFilesTest&) {},
         head + Lines({"Group=SetupGroup"}) + setupGroup, intHead + autoplay},
        {"INI rows whose slots have no File keep the group and its header",
         [](DescriptionFilesTest& t) {
             // Both slots lack a File, so no Ini= line is expected, yet the group is still
             // announced and its header written: the existence of rows decides that, not their
             // contents.
             t.Change({"", "Sec", "Key", "Value"});
             t.Change({"", "", "", ""});
         },
         head + Lines({"Group=SetupGroup", "Group=umodINIGroup"}) + setupGroup +
             Lines({"", "[umodINIGroup]"}),
         intHead + autoplay},
        {"INI changes are written untrimmed and unescaped, rows without File skipped",
         [](DescriptionFilesTest& t) {
             // A change is written as File,Section.Key=Value. The equals sign, comma and full stop
             // inside this value therefore appear unquoted, giving
             // Ini=System\User.ini,Sec.Key=a=b,c.
             t.Change({"System\\User.ini", "Sec", "Key", "a=b,c."});
             t.Change({"", "Skipped", "Key", "x"});
             t.Change({" System\\A.ini ", " S ", " K ", " V "});
         },
         head + Lines({"Group=SetupGroup", "Group=umodINIGroup"}) + setupGroup +
             Lines({"", "[umodINIGroup]", "Ini=System\\User.ini,Sec.Key=a=b,c.",
                    "Ini= System\\A.ini , S . K = V "}),
         intHead + autoplay},
        {"empty groups leave no trace; file names keep their blanks",
         [](DescriptionFilesTest& t) {
             // Empty groups stand before, between and after the filled ones, so a stray header or
             // Group= line would show at any of these positions.
             t.Group("Empty1", {});
             t.Group("Code", {"System\\Code.u"});
             t.Group("Empty2", {});
             t.Group("Maps", {"Maps\\A.unr", " Maps\\B c.unr "});
             t.Group("Empty3", {});
         },
         head + Lines({"Group=SetupGroup", "Group=CodeGroup", "Group=MapsGroup"}) + setupGroup +
             Lines({"", "[CodeGroup]", "File=(Src=\"System\\Code.u\")", "", "[MapsGroup]",
                    "File=(Src=\"Maps\\A.unr\")", "File=(Src=\" Maps\\B c.unr \")"}),
         intHead + autoplay},
        {"a group named Setup and two groups of one name are written as they are",
         [](DescriptionFilesTest& t) {
             // "Group" is appended to each name, so a group called Setup becomes SetupGroup, the
             // same name as the fixed section. Both sections are expected, with no merging or
             // renaming.
             t.Group("Setup", {"System\\S.u"});
             t.Group("Code", {"System\\A.u"});
             t.Group("Code", {"System\\B.u"});
         },
         head + Lines({"Group=SetupGroup", "Group=SetupGroup", "Group=CodeGroup", "Group=CodeGroup"}) +
             setupGroup +
             Lines({"", "[SetupGroup]", "File=(Src=\"System\\S.u\")", "", "[CodeGroup]",
                    "File=(Src=\"System\\A.u\")", "", "[CodeGroup]", "File=(Src=\"System\\B.u\")"}),
         intHead + autoplay},
        {"blanks around a group name are trimmed in the file",
         [](DescriptionFilesTest& t) { t.Group(" \tCode  ", {"System\\Code.u"}); },
         head + Lines({"Group=SetupGroup", "Group=CodeGroup"}) + setupGroup +
             Lines({"", "[CodeGroup]", "File=(Src=\"System\\Code.u\")"}),
         intHead + autoplay},
        {"requirements in row order, the version in one file and the URLs in the other",
         [](DescriptionFilesTest& t) {
             // Product and version are trimmed before they form the section name: " Unreal " and
             // "224  " give Unreal224Requirement. Unlike the optional lines of [Setup], the URL
             // and developer lines of a requirement are written even when empty.
             t.Require({" Unreal ", " http://u ", "224  ", "", " Epic ", ""});
             t.Require({"Bonus", "", "1    ", "v", "", "d"});
         },
         head +
             Lines({"Requires=Unreal224Requirement", "Requires=Bonus1Requirement", "Group=SetupGroup", "",
                    "[Unreal224Requirement]", "Product=Unreal", "Version=224", "", "[Bonus1Requirement]",
                    "Product=Bonus", "Version=1"}) +
             setupGroup,
         intHead + autoplay +
             Lines({"", "[Unreal224Requirement]", "LocalProduct=Unreal", "ProductURL=http://u",
                    "VersionURL=", "Developer=Epic", "DeveloperURL=", "", "[Bonus1Requirement]",
                    "LocalProduct=Bonus", "ProductURL=", "VersionURL=v", "Developer=", "DeveloperURL=d"})},
        {"every optional line of the texts file, trimmed, in template order",
         [](DescriptionFilesTest& t) {
             // The blanks around these values must disappear, and the edits are filled in an order
             // of their own to show that the template fixes the order of the lines.
             t.F.ReadMeEdit->SetText(" Help\\R.txt ");
             t.F.SetupWndTitleEdit->SetText(" Title ");
             t.F.ProductURLEdit->SetText(" pu ");
             t.F.VersionURLEdit->SetText("vu");
             t.F.DeveloperEdit->SetText(" dev ");
             t.F.DeveloperURLEdit->SetText("du ");
             t.F.LogoPathEdit->SetText(" Logo.bmp ");
         },
         head + Lines({"Group=SetupGroup"}) + setupGroup,
         intHead +
             Lines({"ReadMe=Help\\R.txt", "SetupWindowTitle=Title", "AutoplayWindowTitle=P Options",
                    "ProductURL=pu", "VersionURL=vu", "Developer=dev", "DeveloperURL=du", "Logo=Logo.bmp"})},
        {"blank texts give no line, but a title of blanks still gives an empty one",
         [](DescriptionFilesTest& t) {
             // For the title, the untrimmed text decides whether the line appears, so three blanks
             // give "SetupWindowTitle=" with nothing after it. The other edits count as empty once
             // trimmed, a lone tab included.
             t.F.ReadMeEdit->SetText("  ");
             t.F.SetupWndTitleEdit->SetText("   ");
             t.F.ProductURLEdit->SetText("\t");
             t.F.DeveloperEdit->SetText(" ");
             t.F.LogoPathEdit->SetText(" ");
         },
         head + Lines({"Group=SetupGroup"}) + setupGroup, intHead + Lines({"SetupWindowTitle="}) + autoplay},
        {"bytes above 127 are written as they are, in the texts and in the file names",
         [](DescriptionFilesTest& t) {
             t.F.ProductNameEdit->SetText("Caf\xE9 \x80");
             t.F.umodNameEdit->SetText("\xC6on.umod");
             // The literal is split before the "e" because a hex escape takes in every hex digit
             // that follows. Written in one piece, \xDF and the "e" would be read as a single, too
             // large character code.
             t.Group(
                 "Gr\xFC\xDF"
                 "e",
                 {"System\\\xE9t\xE9.u"});
         },
         Lines({"[Setup]", "Product=Caf\xE9 \x80", "Version=1", "Archive=\xC6on.umod", "SrcPath=.",
                "MasterPath=..", "Group=SetupGroup",
                "Group=Gr\xFC\xDF"
                "eGroup"}) +
             setupGroup +
             Lines({"",
                    "[Gr\xFC\xDF"
                    "eGroup]",
                    "File=(Src=\"System\\\xE9t\xE9.u\")"}),
         Lines({"[Setup]", "LocalProduct=Caf\xE9 \x80", "AutoplayWindowTitle=Caf\xE9 \x80 Options"}),
         "Caf\xE9 \x80"},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // These three edits are set again before each setup, so a row may overwrite them without
        // any clean-up at the end of the loop.
        F.ProductNameEdit->SetText("P");
        F.VersionEdit->SetText("1    ");
        F.umodNameEdit->SetText("P.umod");
        row.setup(*this);

        F.CreateINI(kSystem);
        F.CreateINT(kSystem);

        EXPECT_EQ(ReadWholeFile(kSystem + row.base + "MOD.ini"), row.ini);
        EXPECT_EQ(ReadWholeFile(kSystem + row.base + "MOD.int"), row.intText);

        // A fresh project for the next row.
        for (const std::string& name : SystemListing())
            if (name != "ucc.exe")
                DeleteFile(kSystem + name);
        // Rows and slots have to be emptied together. Require and Change start again at index 0
        // for the next row, and a slot left filled would no longer match any row.
        F.TreeView1->Items().Clear();
        F.IniListBox->Items().Clear();
        F.ListBox->Items().Clear();
        F.Requirements = {};
        F.INIChanges = {};
        // Any further edit that a setup changes must be added here or set at the top of the loop,
        // or its text would leak into the rows that follow.
        for (TEdit* edit : {F.ReadMeEdit, F.SetupWndTitleEdit, F.ProductURLEdit, F.VersionURLEdit,
                            F.DeveloperEdit, F.DeveloperURLEdit, F.LogoPathEdit})
            edit->SetText("");
    }
}

TEST_F(DescriptionFilesTest, AnExistingFileIsReplacedWholeAndNothingElseIsLeft) {
    // The old contents are longer than the new ones in both files, so writing over them without
    // truncating would leave a visible tail.
    AddGameFile("System\\PMOD.ini", std::string(4000, 'x'));
    AddGameFile("System\\PMOD.int", "[Old]\r\nLonger=than the new file\r\n" + std::string(100, 'y'));
    F.ProductNameEdit->SetText("P");
    F.VersionEdit->SetText("2");
    F.umodNameEdit->SetText("P.umod");

    F.CreateINI(kSystem);
    F.CreateINT(kSystem);

    EXPECT_EQ(ReadWholeFile(kSystem + "PMOD.ini"),
              Lines({"[Setup]", "Product=P", "Version=2", "Archive=P.umod", "SrcPath=.", "MasterPath=..",
                     "Group=SetupGroup", "", "[SetupGroup]", "Copy=(Src=System\\Manifest.*,Flags=3)"}));
    EXPECT_EQ(ReadWholeFile(kSystem + "PMOD.int"),
              Lines({"[Setup]", "LocalProduct=P", "AutoplayWindowTitle=P Options"}));
    // No temporary file of the whole-file write stays behind.
    EXPECT_EQ(SystemListing(), (std::vector<std::string>{"PMOD.ini", "PMOD.int", "ucc.exe"}));
}

TEST_F(DescriptionFilesTest, AFileThatCannotBeCreatedRaisesCannotCreateFile) {
    // The product name alone is enough here, since it provides the file name that the error
    // messages must contain.
    F.ProductNameEdit->SetText("P");
    const std::string before = "[Kept]\r\n";
    AddGameFile("System\\PMOD.int", before);
    // On POSIX systems a rename over a read-only file succeeds, because the folder's permissions
    // decide. This case therefore catches a writer that swaps in a finished temporary file without
    // checking the target.
    fs::permissions(Prefix.DriveC() / "Game" / "System" / "PMOD.int", fs::perms(0444));

    struct Row {
        const char* name;
        std::function<void()> write;
        std::string message;
    } rows[] = {
        {"a missing folder", [&] { F.CreateINI("C:\\Game\\Nowhere\\"); },
         "Cannot create file C:\\Game\\Nowhere\\PMOD.ini"},
        {"a read-only file", [&] { F.CreateINT(kSystem); }, "Cannot create file C:\\Game\\System\\PMOD.int"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.write();
            // ADD_FAILURE records the failure and carries on, so the second row still runs when
            // the first raises nothing.
            ADD_FAILURE() << "no error raised";
        } catch (const EFCreateError& e) {
            EXPECT_EQ(e.Message(), row.message);
        }
    }
    // A failed write must neither create the missing folder nor touch the contents of the
    // read-only file.
    EXPECT_FALSE(DirectoryExists("C:\\Game\\Nowhere"));
    EXPECT_EQ(ReadWholeFile(kSystem + "PMOD.int"), before);
}

}  // namespace
