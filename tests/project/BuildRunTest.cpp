/*
 * Runs CreateUmodFile on a small project in a temporary game folder with a fake UCC, and checks
 * the boxes shown, the renames asked for, the runs of UCC and the files left in System. The rule
 * behind most tests is that the game's own manifests go aside as .kvb backups before UCC runs and
 * are back afterwards, also when a step fails or an earlier build was cut short. Boxes are queued
 * on Desk before the build is started, because they open inside that call. Most tests then verify
 * the desktop first and compare the System folder last.
 */
#include <gtest/gtest.h>

#include "Main/MainForm.h"
#include "support/FakeUcc.h"
#include "support/FolderContents.h"
#include "support/MainWindowFixture.h"
#include "support/ScopedCurrentDir.h"
#include "support/ScopedEnv.h"
#include "support/Scripts.h"
#include "support/TempDir.h"
#include "system/Ansi.h"
#include "system/Files.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

const std::string kSystem = "C:\\Game\\System\\";
const std::string kFinalQuestion = "Create another umod file?";
// What the fake UCC writes as the package of the project below.
const std::string kPackage = "Fake package built from My ModMOD\n";
// The expected contents of a file whose bytes a test leaves open, such as a log or a generated
// text; the file itself must still be there.
const std::string& kAny = kAnyBytes;

// The real file system with a log of the renames and deletes it is asked for (names without their
// folder), and renames that fail as a rule says: failures a real file system cannot be made to
// produce for root (a sharing violation, a backup that cannot be moved back). Installed for its
// lifetime.
class InjectingFileSystem : public FileSystem {
  public:
    // The failure for a rename of one name to another; RenameResult::Ok lets it through.
    std::function<RenameResult(const std::string& from, const std::string& to)> MoveRule;
    // Holds calls in the order they were asked for, not what succeeded: an entry is made before
    // the call is carried out, so a refused rename and a delete of a missing file are listed too.
    std::vector<std::string> Log;

    bool FileExists(const std::string& path) override { return Real().FileExists(path); }
    bool DirectoryExists(const std::string& path) override { return Real().DirectoryExists(path); }
    bool CreateDir(const std::string& path) override { return Real().CreateDir(path); }
    bool DeleteFile(const std::string& path) override {
        Log.push_back("delete " + ExtractFileName(path));
        return Real().DeleteFile(path);
    }
    RenameResult MoveFile(const std::string& from, const std::string& to) override {
        Log.push_back("move " + ExtractFileName(from) + " -> " + ExtractFileName(to));
        // Without a rule all renames go through; the check is needed because calling an empty
        // std::function throws.
        if (MoveRule) {
            const RenameResult injected = MoveRule(ExtractFileName(from), ExtractFileName(to));
            // Returning here leaves the real files untouched, so an injected failure looks like a
            // rename that did nothing.
            if (injected != RenameResult::Ok)
                return injected;
        }
        return Real().MoveFile(from, to);
    }
    bool SetCurrentDir(const std::string& path) override { return Real().SetCurrentDir(path); }
    std::string GetCurrentDir() override { return Real().GetCurrentDir(); }
    std::vector<TSearchRec> FindFiles(const std::string& pattern) override {
        return Real().FindFiles(pattern);
    }
    bool ReadFile(const std::string& path, std::string& bytes) override {
        return Real().ReadFile(path, bytes);
    }
    bool WriteFile(const std::string& path, const std::string& bytes) override {
        return Real().WriteFile(path, bytes);
    }
    std::int64_t FileTime(const std::string& path) override { return Real().FileTime(path); }

  private:
    // Goes to the real file system by name. The installed one is this very object while it lives,
    // so asking for that would lead straight back here.
    static FileSystem& Real() { return RealFileSystem(); }
    // Declared last on purpose: the rule and the log exist before the object is installed, and it
    // is taken out again before they are destroyed.
    ScopedFileSystem m_installed{*this};
};

// Takes a copy, so constant lists can be passed. The recorded folder listings are compared in this
// order, while the expected lists are put together by appending.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// The main window holding a project that the fake UCC can build: product My Mod, archive
// My Mod.umod, one group with System\MyMod.u, in the game folder C:\Game whose System folder holds
// the fake UCC. The program's current folder is its own folder, as at start-up.
class BuildRunTest : public MainWindowFixture {
  public:
    // F is declared before m_cwd, so the window is made first and the current folder is changed
    // after that, whatever order the initialisers are written in.
    BuildRunTest() : F(CreateMainWindow()), m_cwd(ProgramDir.Path()) {
        InstallFakeUcc(GameDir());
        AddGameFile("System\\MyMod.u");
        F.UnrealAppPath->SetText(GamePath);
        F.ProductNameEdit->SetText("My Mod");
        F.VersionEdit->SetText("100");
        F.DeveloperEdit->SetText("Me");
        F.ProductURLEdit->SetText("http://example.org/mymod");
        F.umodNameEdit->SetText("My Mod.umod");
        // A group is a node at the top of the tree and a file is its child, with a path that
        // starts from the game folder.
        TTreeNode* group = F.TreeView1->Items().AddChild(nullptr, "Code");
        F.TreeView1->Items().AddChild(group, "System\\MyMod.u");
    }

    // The folder on the real disk behind C:\Game, for direct checks with std::filesystem; the
    // program itself is given the Windows path.
    fs::path GameDir() const { return Prefix.DriveC() / "Game"; }
    fs::path SystemDir() const { return GameDir() / "System"; }
    void Put(const std::string& name, const std::string& bytes) const {
        Prefix.WriteOnC("Game/System/" + name, bytes);
    }
    void MakeReadOnly(const std::string& name) const { fs::permissions(SystemDir() / name, fs::perms(0444)); }
    // One entry for each start of the fake UCC, counted over the whole test. A second build
    // therefore shows up as runs[1], and an empty list means that UCC was not started.
    std::vector<FakeUccRun> Runs() const { return ReadFakeUccRuns(GameDir()); }

    void ExpectWarning(const std::string& text) { Desk.ExpectMessageBox(text, "Warning", MB_OK, IDOK); }
    // IDNO closes the main window and ends the program; IDYES leads on to the question about
    // resetting the project.
    void ExpectFinalQuestion(int answer) {
        Desk.ExpectMessageBox(kFinalQuestion, "Question", MB_YESNO | MB_ICONQUESTION, answer);
    }

    std::map<std::string, std::string> SystemFiles() const { return FolderContents(SystemDir()); }
    // Callers name the full contents of System, including MyMod.u and ucc.exe where those should
    // still exist, so that leftovers of a build are noticed as well as losses.
    void ExpectSystem(const std::map<std::string, std::string>& expected) const {
        ExpectFolderContents(SystemDir(), expected);
    }
    // What a build that ran UCC and cleaned up leaves besides the game's manifests.
    static std::map<std::string, std::string> Built(std::map<std::string, std::string> manifests) {
        // insert keeps an entry that is already in the map, so a caller could pass its own
        // contents for one of these four names. The function is static because the table of rows
        // calls it without a test object.
        manifests.insert({{"My Mod.umod", kPackage}, {"MyMod.u", "x"}, {"UCC.log", kAny}, {"ucc.exe", kAny}});
        return manifests;
    }

    TMainForm& F;

  private:
    ScopedCurrentDir m_cwd;
};

// --- The build's paths through a game folder

struct PathRow {
    // Doubles as the name of the generated test, so it must be unique and hold only letters,
    // digits and underscores.
    const char* id;
    std::map<std::string, std::string> before;  // the game's System files besides ucc.exe and MyMod.u
    // Runs after the files of before are written and before the build, so it can change them, for
    // example make one read-only. nullptr means that there is nothing to do.
    std::function<void(BuildRunTest&)> setup;
    std::vector<std::string> warnings;  // shown before the final question, in order
    bool uccRuns = true;
    // The product name without the characters a file name cannot hold and without outer blanks,
    // followed by MOD: " My:Mod?\" " gives "MyModMOD".
    std::string base = "My ModMOD";   // the package name UCC is given
    std::vector<std::string> uccSaw;  // the System folder when UCC started
    // The whole System folder at the end. With clean-up on, the description files must be gone
    // from it and the manifests must have their own names again.
    std::map<std::string, std::string> after;
};

// Failure messages name the row.
void PrintTo(const PathRow& row, std::ostream* os) {
    *os << row.id;
}

class BuildPaths : public BuildRunTest, public ::testing::WithParamInterface<PathRow> {};

TEST_P(BuildPaths, SetTheManifestsAsideRunUccAndPutEverythingBack) {
    const PathRow& row = GetParam();
    for (const auto& [name, bytes] : row.before)
        Put(name, bytes);
    // Rows without a setup hold an empty function, and calling that would throw.
    if (row.setup)
        row.setup(*this);
    // Queued ahead of the final question because the warnings appear first.
    for (const std::string& warning : row.warnings)
        ExpectWarning(warning);
    ExpectFinalQuestion(IDNO);

    F.CreateUmodFile();

    Desk.Verify();
    EXPECT_TRUE(App.Terminated()) << "No to the final question closes the main window";
    const auto runs = Runs();
    if (row.uccRuns) {
        // An ASSERT, since the lines below read runs[0] and must not be reached with an empty
        // list.
        ASSERT_EQ(runs.size(), 1u);
        // ucc.exe master "<base>": the program by its full path, the base name one argument.
        EXPECT_EQ(fs::canonical(runs[0].Program), fs::canonical(SystemDir() / "ucc.exe"));
        // The base name has a blank in it and must still arrive as one argument, not as "My" and
        // "ModMOD".
        EXPECT_EQ(runs[0].Args, (std::vector<std::string>{"master", row.base}));
        // UCC is started from the program's folder and not from System, so the build must not
        // change the current folder for it.
        EXPECT_EQ(runs[0].CurrentDir, fs::canonical(ProgramDir.Path()).string());
        // Seen from inside the run: the backups must already be in place when UCC starts, which
        // the folder at the end could not show.
        EXPECT_EQ(runs[0].SystemFiles, Sorted(row.uccSaw));
    } else {
        EXPECT_TRUE(runs.empty());
    }
    ExpectSystem(row.after);
}

// What System holds for the project when UCC starts, backups aside: the two generated description
// files, the file to be packed and UCC itself.
const std::vector<std::string> kDescription = {"My ModMOD.ini", "My ModMOD.int", "MyMod.u", "ucc.exe"};

// Works on a copy, so kDescription stays as it is. The added names go to the end, and the caller
// sorts the result before comparing.
std::vector<std::string> With(std::vector<std::string> names, const std::vector<std::string>& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// Must stay below kPackage, kAny and kDescription: objects at namespace scope are initialised from
// top to bottom, and the rows copy those values at start-up. Backup names follow the manifest's
// extension: "manifest.INT" goes to "Manifest_int.kvb" in the program's spelling, while
// "MANIFEST.FRT" keeps its letters in "Manifest_FRT.kvb". An old backup that has to be kept gets
// the first free number, so with "Manifest_int.kvb.1" taken it becomes "Manifest_int.kvb.2".
const PathRow kPathRows[] = {
    {"NoManifests", {}, nullptr, {}, true, "My ModMOD", kDescription, BuildRunTest::Built({})},
    {"BothManifests",
     {{"Manifest.ini", "game ini"}, {"Manifest.int", "game int"}},
     nullptr,
     {},
     true,
     "My ModMOD",
     With(kDescription, {"Manifest_ini.kvb", "Manifest_int.kvb"}),
     BuildRunTest::Built({{"Manifest.ini", "game ini"}, {"Manifest.int", "game int"}})},
    {"EveryManifestOfALocalizedGame",
     {{"Manifest.ini", "game ini"},
      {"manifest.INT", "game int"},
      {"Manifest.det", "det"},
      {"Manifest.est", "est"},
      {"MANIFEST.FRT", "frt"}},
     nullptr,
     {},
     true,
     "My ModMOD",
     With(kDescription, {"Manifest_ini.kvb", "Manifest_int.kvb", "Manifest_det.kvb", "Manifest_est.kvb",
                         "Manifest_FRT.kvb"}),
     BuildRunTest::Built({{"Manifest.ini", "game ini"},
                          {"manifest.INT", "game int"},
                          {"Manifest.det", "det"},
                          {"Manifest.est", "est"},
                          {"MANIFEST.FRT", "frt"}})},
    {"OldBackupOfAMissingManifestIsPutBackFirst",
     {{"Manifest.ini", "game ini"}, {"Manifest_int.kvb", "left int"}},
     nullptr,
     {},
     true,
     "My ModMOD",
     With(kDescription, {"Manifest_ini.kvb", "Manifest_int.kvb"}),
     BuildRunTest::Built({{"Manifest.ini", "game ini"}, {"Manifest.int", "left int"}})},
    {"OldBackupThatCannotBeDeletedIsKept",
     {{"Manifest.ini", "game ini"}, {"Manifest_ini.kvb", "old backup"}},
     [](BuildRunTest& t) { t.MakeReadOnly("Manifest_ini.kvb"); },
     {"An earlier build left 'Manifest_ini.kvb', its backup of the game's 'Manifest.ini', in "
      "C:\\Game\\System\\, and 'Manifest.ini' is there again. The old backup is kept as "
      "'Manifest_ini.kvb.1' so that it is not lost: compare the two files and keep the game's own."},
     true,
     "My ModMOD",
     With(kDescription, {"Manifest_ini.kvb", "Manifest_ini.kvb.1"}),
     BuildRunTest::Built({{"Manifest.ini", "game ini"}, {"Manifest_ini.kvb.1", "old backup"}})},
    {"KeptBackupTakesTheNextFreeNumber",
     {{"Manifest.int", "game int"}, {"Manifest_int.kvb", "old 2"}, {"Manifest_int.kvb.1", "old 1"}},
     nullptr,
     {"An earlier build left 'Manifest_int.kvb', its backup of the game's 'Manifest.int', in "
      "C:\\Game\\System\\, and 'Manifest.int' is there again. The old backup is kept as "
      "'Manifest_int.kvb.2' so that it is not lost: compare the two files and keep the game's own."},
     true,
     "My ModMOD",
     With(kDescription, {"Manifest_int.kvb", "Manifest_int.kvb.1", "Manifest_int.kvb.2"}),
     BuildRunTest::Built(
         {{"Manifest.int", "game int"}, {"Manifest_int.kvb.1", "old 1"}, {"Manifest_int.kvb.2", "old 2"}})},
    {"OnlyDescriptionFilesWithoutUcc",
     {{"Manifest.ini", "game ini"}, {"Manifest.int", "game int"}},
     [](BuildRunTest& t) {
         // UCC is gone and yet no warning is listed, because this mode does not start it and so
         // must not ask for it.
         fs::remove(t.SystemDir() / "ucc.exe");
         // Index 1 is "Only Generate", index 0 is "Create".
         t.F.RadioGroup->SetItemIndex(1);
         t.F.CheckBox->SetChecked(false);
     },
     {},
     false,
     "",
     {},
     {{"Manifest.ini", "game ini"},
      {"Manifest.int", "game int"},
      {"My ModMOD.ini", kAny},
      {"My ModMOD.int", kAny},
      {"MyMod.u", "x"}}},
    {"CleanUpOffKeepsTheDescriptionFiles",
     {{"Manifest.ini", "game ini"}},
     [](BuildRunTest& t) { t.F.CheckBox->SetChecked(false); },
     {},
     true,
     "My ModMOD",
     With(kDescription, {"Manifest_ini.kvb"}),
     BuildRunTest::Built({{"Manifest.ini", "game ini"}, {"My ModMOD.ini", kAny}, {"My ModMOD.int", kAny}})},
    {"GamePathWithTrailingBackslash",
     {{"Manifest.ini", "game ini"}, {"Manifest.int", "game int"}},
     [](BuildRunTest& t) { t.F.UnrealAppPath->SetText("C:\\Game\\"); },
     {},
     true,
     "My ModMOD",
     With(kDescription, {"Manifest_ini.kvb", "Manifest_int.kvb"}),
     BuildRunTest::Built({{"Manifest.ini", "game ini"}, {"Manifest.int", "game int"}})},
    // The script gets its arguments in UTF-8 and finds the description files under their UTF-8 names.
    {"ProductNameWithLettersAbove127",
     {},
     [](BuildRunTest& t) { t.F.ProductNameEdit->SetText("Caf\xE9 \xFC"); },
     {},
     true,
     "Café üMOD",
     {"Café üMOD.ini", "Café üMOD.int", "MyMod.u", "ucc.exe"},
     {{"My Mod.umod", "Fake package built from Café üMOD\n"},
      {"MyMod.u", "x"},
      {"UCC.log", kAny},
      {"ucc.exe", kAny}}},
    {"ProductNameWithCharactersAFileNameCannotHold",
     {},
     [](BuildRunTest& t) { t.F.ProductNameEdit->SetText(" My:Mod?\" "); },
     {},
     true,
     "MyModMOD",
     {"MyModMOD.ini", "MyModMOD.int", "MyMod.u", "ucc.exe"},
     {{"My Mod.umod", "Fake package built from MyModMOD\n"},
      {"MyMod.u", "x"},
      {"UCC.log", kAny},
      {"ucc.exe", kAny}}},
};

INSTANTIATE_TEST_SUITE_P(Build, BuildPaths, ::testing::ValuesIn(kPathRows),
                         [](const ::testing::TestParamInfo<PathRow>& info) {
                             // Copies the id into the string that GoogleTest uses as the suffix of
                             // the test's name.
                             return std::string(info.param.id);
                         });

// --- Steps, early ends and the final question

TEST_F(BuildRunTest, WithoutUccTheManifestsStillGoAsideAndComeBackInStepOrder) {
    Put("Manifest.ini", "game ini");
    Put("Manifest.int", "game int");
    F.RadioGroup->SetItemIndex(1);
    // Set after the mode. OnlyGenerateNeedsNoWine picks the same mode without touching this box
    // and keeps the description files, so a test that wants them deleted has to ask for it.
    F.CheckBox->SetChecked(true);
    // Made after the project is in place, so the log begins with the build's own calls.
    InjectingFileSystem files;
    ExpectFinalQuestion(IDNO);

    F.CreateUmodFile();

    // The order protects the game's files: first the backups, then the clean-up, then the return.
    // Manifest.ini and Manifest.int are already aside when their deletes are asked for; those
    // calls clear what UCC may have written under these names, so that the backups can move back.
    EXPECT_EQ(files.Log, (std::vector<std::string>{
                             "move Manifest.ini -> Manifest_ini.kvb",
                             "move Manifest.int -> Manifest_int.kvb",
                             "delete My ModMOD.ini",
                             "delete My ModMOD.int",
                             "delete Manifest.ini",
                             "delete Manifest.int",
                             "move Manifest_ini.kvb -> Manifest.ini",
                             "move Manifest_int.kvb -> Manifest.int",
                         }));
    EXPECT_TRUE(Runs().empty());
    ExpectSystem(
        {{"Manifest.ini", "game ini"}, {"Manifest.int", "game int"}, {"MyMod.u", "x"}, {"ucc.exe", kAny}});
}

TEST_F(BuildRunTest, AManifestThatCannotBeBackedUpEndsTheBuildWithTheGameUntouched) {
    struct Row {
        const char* name;
        std::string failing;  // the manifest whose move to its backup fails
        RenameResult failure;
        std::string warning;
        // All renames and deletes expected. Manifests that were already set aside move back, the
        // first one first, and no delete appears: a build that ends here skips the clean-up. When
        // Manifest.ini itself fails there is nothing to move back.
        std::vector<std::string> log;
    } rows[] = {
        {"Manifest.ini, its backup name taken",
         "Manifest.ini",
         RenameResult::NewNameExists,
         "Failed to back up 'Manifest.ini': Access denied.",
         {"move Manifest.ini -> Manifest_ini.kvb"}},
        {"Manifest.ini, another failure",
         "Manifest.ini",
         RenameResult::Other,
         "Failed to back up 'Manifest.ini': Process aborted.",
         {"move Manifest.ini -> Manifest_ini.kvb"}},
        {"Manifest.int, its backup name taken",
         "Manifest.int",
         RenameResult::NewNameExists,
         "Failed to back up 'Manifest.int': Access denied.",
         {"move Manifest.ini -> Manifest_ini.kvb", "move Manifest.int -> Manifest_int.kvb",
          "move Manifest_ini.kvb -> Manifest.ini"}},
        {"Manifest.int locked by another program",
         "Manifest.int",
         RenameResult::Other,
         "Failed to back up 'Manifest.int': process aborted.",
         {"move Manifest.ini -> Manifest_ini.kvb", "move Manifest.int -> Manifest_int.kvb",
          "move Manifest_ini.kvb -> Manifest.ini"}},
        {"another manifest of the game",
         "Manifest.det",
         RenameResult::Other,
         "Failed to back up 'Manifest.det': Process aborted.",
         {"move Manifest.ini -> Manifest_ini.kvb", "move Manifest.int -> Manifest_int.kvb",
          "move Manifest.det -> Manifest_det.kvb", "move Manifest_ini.kvb -> Manifest.ini",
          "move Manifest_int.kvb -> Manifest.int"}},
    };
    Put("Manifest.ini", "game ini");
    Put("Manifest.int", "game int");
    Put("Manifest.det", "game det");
    // The two description files belong here because they are written before the backups start, and
    // an early end leaves them. The next row's build writes them again, so one expectation serves
    // all rows.
    const std::map<std::string, std::string> untouched = {{"Manifest.ini", "game ini"},
                                                          {"Manifest.int", "game int"},
                                                          {"Manifest.det", "game det"},
                                                          {"My ModMOD.ini", kAny},
                                                          {"My ModMOD.int", kAny},
                                                          {"MyMod.u", "x"},
                                                          {"ucc.exe", kAny}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new object for each row gives an empty log, and its destructor lifts the injection at
        // the end of the row.
        InjectingFileSystem files;
        // Looks at the old name only. The way back starts from "Manifest_ini.kvb" or a similar
        // name, so it is not caught by the rule and can succeed.
        files.MoveRule = [&row](const std::string& from, const std::string&) {
            return from == row.failing ? row.failure : RenameResult::Ok;
        };
        // No final question is queued: a build that ends early just returns to the window, which
        // stays open.
        ExpectWarning(row.warning);

        F.CreateUmodFile();

        Desk.Verify();
        EXPECT_EQ(files.Log, row.log);
        EXPECT_TRUE(Runs().empty());
        EXPECT_FALSE(App.Terminated());
        // The description files stay; the game's manifests are where they were.
        ExpectSystem(untouched);
    }
}

TEST_F(BuildRunTest, BackupWarningsNameManifestIniAndIntAsTheProgramSpellsThemAndOthersAsTheGameDoes) {
    struct Row {
        // Must match the name on disk letter for letter, since the rule compares it with the name
        // the program passes. The program finds the manifests in any case and renames them under
        // their real names.
        std::string failing;
        RenameResult failure;
        std::string warning;
    } rows[] = {
        {"MANIFEST.INI", RenameResult::Other, "Failed to back up 'Manifest.ini': Process aborted."},
        {"MANIFEST.INI", RenameResult::NewNameExists, "Failed to back up 'Manifest.ini': Access denied."},
        {"manifest.Int", RenameResult::Other, "Failed to back up 'Manifest.int': process aborted."},
        {"manifest.Int", RenameResult::NewNameExists, "Failed to back up 'Manifest.int': Access denied."},
        {"MANIFEST.DET", RenameResult::Other, "Failed to back up 'MANIFEST.DET': Process aborted."},
    };
    Put("MANIFEST.INI", "game ini");
    Put("manifest.Int", "game int");
    Put("MANIFEST.DET", "game det");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.warning);
        InjectingFileSystem files;
        files.MoveRule = [&row](const std::string& from, const std::string&) {
            return from == row.failing ? row.failure : RenameResult::Ok;
        };
        ExpectWarning(row.warning);

        F.CreateUmodFile();

        Desk.Verify();
        // Put back in the game's own spelling.
        ExpectSystem({{"MANIFEST.INI", "game ini"},
                      {"manifest.Int", "game int"},
                      {"MANIFEST.DET", "game det"},
                      {"My ModMOD.ini", kAny},
                      {"My ModMOD.int", kAny},
                      {"MyMod.u", "x"},
                      {"ucc.exe", kAny}});
    }
}

TEST_F(BuildRunTest, ABackupThatCouldNotBeMovedBackIsPutBackByTheNextBuild) {
    Put("Manifest.ini", "game ini");
    {
        // The inner block ends the injection before the second build, whose renames then reach the
        // real file system.
        InjectingFileSystem files;
        files.MoveRule = [](const std::string& from, const std::string&) {
            return from == "Manifest_ini.kvb" ? RenameResult::Other : RenameResult::Ok;
        };
        // The failed way back raises no warning of its own; the build goes on to the final
        // question as usual.
        ExpectFinalQuestion(IDNO);
        F.CreateUmodFile();
        Desk.Verify();
    }
    // The only copy of the game's Manifest.ini is its backup now.
    ExpectSystem(Built({{"Manifest_ini.kvb", "game ini"}}));

    ExpectFinalQuestion(IDNO);
    F.CreateUmodFile();

    Desk.Verify();
    const auto runs = Runs();
    // The list covers both builds, so the run to look at is the second one, runs[1].
    ASSERT_EQ(runs.size(), 2u);
    // The backup appears under its usual name because the second build first put it back and then
    // set the manifest aside again. The package and UCC.log are what the first run left.
    EXPECT_EQ(runs[1].SystemFiles,
              Sorted(With(kDescription, {"Manifest_ini.kvb", "My Mod.umod", "UCC.log"})));
    ExpectSystem(Built({{"Manifest.ini", "game ini"}}));
}

TEST_F(BuildRunTest, ALeftBackupThatCanBeNeitherPutBackNorKeptStopsTheBuild) {
    Put("Manifest_ini.kvb", "only copy");
    InjectingFileSystem files;
    // One rule blocks both ways out, since putting the backup back and keeping it under a numbered
    // name both start from "Manifest_ini.kvb".
    files.MoveRule = [](const std::string& from, const std::string&) {
        return from == "Manifest_ini.kvb" ? RenameResult::Other : RenameResult::Ok;
    };
    ExpectWarning(
        "An earlier build left 'Manifest_ini.kvb', its backup of the game's 'Manifest.ini', in "
        "C:\\Game\\System\\, and it can be neither put back nor kept under another name. It may be the only "
        "copy of 'Manifest.ini', so the build stops here: put it back by hand, then click Finish again.");

    F.CreateUmodFile();

    Desk.Verify();
    // After the first numbered name has failed no further number is tried, and the file stays
    // where it was. Going on would risk the only copy of the game's manifest.
    EXPECT_EQ(files.Log, (std::vector<std::string>{"move Manifest_ini.kvb -> Manifest.ini",
                                                   "move Manifest_ini.kvb -> Manifest_ini.kvb.1"}));
    EXPECT_TRUE(Runs().empty());
    ExpectSystem({{"Manifest_ini.kvb", "only copy"},
                  {"My ModMOD.ini", kAny},
                  {"My ModMOD.int", kAny},
                  {"MyMod.u", "x"},
                  {"ucc.exe", kAny}});
}

TEST_F(BuildRunTest, ADescriptionFileThatCannotBeCreatedEndsTheBuildInTheExceptionBox) {
    struct Row {
        const char* name;
        std::function<void()> setup;
        std::string message;
        std::map<std::string, std::string> after;  // empty: no System folder
    } rows[] = {
        {"the texts file read-only",
         [this] {
             // Present to show that the build ends before any backup is made: the manifest must
             // still have its own name afterwards.
             Put("Manifest.ini", "game ini");
             Put("My ModMOD.int", "old");
             // The .ini file is written before this one, so a new "My ModMOD.ini" is left while
             // the read-only file keeps its old contents.
             MakeReadOnly("My ModMOD.int");
         },
         "Cannot create file C:\\Game\\System\\My ModMOD.int",
         {{"Manifest.ini", "game ini"},
          {"My ModMOD.ini", kAny},
          {"My ModMOD.int", "old"},
          {"MyMod.u", "x"},
          {"ucc.exe", kAny}}},
        // Last: it takes the whole System folder away.
        {"no System folder",
         [this] { fs::remove_all(SystemDir()); },
         "Cannot create file C:\\Game\\System\\My ModMOD.ini",
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.setup();
        Desk.ExpectExceptionBox(row.message);

        // Goes through App.Deliver because an exception that leaves CreateUmodFile has to reach
        // the application's exception box; called directly, it would end up in the test.
        App.Deliver([this] { F.CreateUmodFile(); });

        Desk.Verify();
        EXPECT_TRUE(Runs().empty());
        if (row.after.empty())
            EXPECT_FALSE(fs::exists(SystemDir()));
        else
            ExpectSystem(row.after);
    }
}

TEST_F(BuildRunTest, UccThatFailsIsReportedWithItsLastOutputAndTheBuildStillCleansUpAndRestores) {
    const std::string log = " UCC's report is in C:\\Game\\System\\UCC.log.";
    const std::string output = "\n\nLast lines of UCC's output:\n";
    struct Row {
        const char* name;
        std::function<void()> setup;               // from a System folder with the fake UCC and MyMod.u
        std::string warning;                       // "" for none
        std::map<std::string, std::string> after;  // what is left besides the game's manifests
    } rows[] = {
        {"no program file",
         [this] { fs::remove(SystemDir() / "ucc.exe"); },
         "UCC could not be started, so the package was not built: Program file not found: "
         "C:\\Game\\System\\ucc.exe.",
         {{"MyMod.u", "x"}}},
        {"a program file that is not executable",
         [this] { fs::permissions(SystemDir() / "ucc.exe", fs::perms(0644)); },
         "UCC could not be started, so the package was not built: Program file is not executable: "
         "C:\\Game\\System\\ucc.exe.",
         {{"MyMod.u", "x"}, {"ucc.exe", kAny}}},
        {"UCC ends with an error",
         [this] { fs::remove(SystemDir() / "MyMod.u"); },
         "UCC ended with exit code 1, so the package may not have been built." + log + output +
             "Fake UCC, master My ModMOD\nError: Can't find source file System\\MyMod.u",
         {{"UCC.log", kAny}, {"ucc.exe", kAny}}},
        {"UCC ends well but leaves only the package of an earlier build",
         [this] {
             // As Wine does when it cannot run the program: a hint on standard error, exit code 0.
             WriteExecutable(SystemDir() / "ucc.exe",
                             "#!/bin/sh\ni=1\nwhile [ $i -le 8 ]; do echo \"line $i\"; i=$((i+1)); done\n"
                             "echo 'it looks like wine32 is missing, you should install it.' >&2\nexit 0\n");
             Put("My Mod.umod", "earlier package");
             // An hour back, so that the package is clearly older than this run. Exit code 0 and
             // an existing file are not enough; the package must have been written by this build.
             fs::last_write_time(SystemDir() / "My Mod.umod",
                                 fs::file_time_type::clock::now() - std::chrono::hours(1));
         },
         "UCC ended without writing the package C:\\Game\\System\\My Mod.umod." + log + output +
             "line 4\nline 5\nline 6\nline 7\nline 8\nit looks like wine32 is missing, you should install "
             "it.",
         {{"My Mod.umod", "earlier package"}, {"MyMod.u", "x"}, {"ucc.exe", kAny}}},
        {"UCC writes the package over an earlier one: its output adds nothing",
         [this] {
             Put("My Mod.umod", "earlier package");
             // The same old package as in the row above, but here the fake UCC writes over it, so
             // its age no longer counts and no warning may appear.
             fs::last_write_time(SystemDir() / "My Mod.umod",
                                 fs::file_time_type::clock::now() - std::chrono::hours(1));
         },
         "",
         {{"My Mod.umod", kPackage}, {"MyMod.u", "x"}, {"UCC.log", kAny}, {"ucc.exe", kAny}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The setups remove or replace files in System, ucc.exe included, so each row starts from
        // an emptied folder and a newly installed fake UCC.
        for (const auto& entry : fs::directory_iterator(SystemDir()))
            fs::remove(entry.path());
        InstallFakeUcc(GameDir());
        Put("MyMod.u", "x");
        Put("Manifest.ini", "game ini");
        Put("Manifest.det", "game det");
        row.setup();
        if (!row.warning.empty())
            ExpectWarning(row.warning);
        // Queued for each row: a UCC that fails is reported but does not end the build, which
        // still cleans up, restores and asks.
        ExpectFinalQuestion(IDNO);

        F.CreateUmodFile();

        Desk.Verify();
        auto expected = row.after;
        // Added to what each row expects, since both manifests must be back whatever became of
        // UCC.
        expected.insert({{"Manifest.ini", "game ini"}, {"Manifest.det", "game det"}});
        ExpectSystem(expected);
    }
}

// A Wine on PATH, installed with the given parts, that records that it ran and says so.
struct FakeWine {
    // Members are initialised as declared, Dir, then Path, then m_path: the script needs the
    // folder, and PATH needs the place where the script was installed. When run, the script adds a
    // line to the file "runs" and prints the bare name of its first argument, as in "wine ran
    // ucc.exe".
    FakeWine(const std::vector<std::string>& parts)
        : Path(InstallFakeWine(Dir.Path(),
                               "#!/bin/sh\necho ran >> '" + (Dir.Path() / "runs").string() +
                                   "'\necho \"wine ran $(basename \"$1\")\"\n",
                               parts)),
          m_path("PATH", ScopedEnv::PathWithFirst(Path.parent_path())) {}
    // The file exists as soon as the script has run once; how often it ran is not looked at.
    bool Ran() const { return fs::exists(Dir.Path() / "runs"); }

    // Has to stay the first member, because Path is built inside it.
    TempDir Dir;
    fs::path Path;

  private:
    // Being last, it is destroyed first, so PATH no longer names the folder when Dir goes away.
    ScopedEnv m_path;
};

// Adds the 32-bit parts to a copy of the given list, which describes a Wine that can run both
// kinds of program.
std::vector<std::string> WithWine32(std::vector<std::string> parts) {
    parts.insert(parts.end(), kWine32Parts.begin(), kWine32Parts.end());
    return parts;
}

TEST_F(BuildRunTest, AUccThatThisMachineCannotRunEndsTheBuildBeforeAnythingIsWritten) {
    const std::string install =
        "(as root: dpkg --add-architecture i386 && apt-get update && apt-get install ";
    struct Row {
        const char* name;
        std::string ucc;                               // the bytes of System\ucc.exe
        std::optional<std::vector<std::string>> wine;  // nullopt: no wine on PATH
        // A function and not a text, because one message names the path of the fake Wine, which is
        // known only after that has been installed for the row.
        std::function<std::string(const FakeWine*)> warning;
    } rows[] = {
        {"a 32-bit UCC and a Wine without 32-bit support", Windows32Program(), kWine64Parts,
         [&](const FakeWine* wine) {
             return "UCC (C:\\Game\\System\\ucc.exe) is a 32-bit Windows program, and the Wine installed "
                    "here (" +
                    wine->Path.string() +
                    ") cannot run 32-bit programs, so the package cannot be built. Install Wine's 32-bit "
                    "support " +
                    install + "wine32:i386), then click Finish again.";
         }},
        {"no Wine at all", Windows32Program(), std::nullopt,
         [&](const FakeWine*) {
             return "UCC (C:\\Game\\System\\ucc.exe) is a Windows program and runs through Wine, but no "
                    "'wine' "
                    "was found on PATH, so the package cannot be built. Install Wine with its 32-bit "
                    "support " +
                    install + "wine wine32:i386), then click Finish again.";
         }},
    };
    Put("Manifest.ini", "game ini");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Put("ucc.exe", row.ucc);
        std::optional<FakeWine> wine;
        // An empty folder as the whole of PATH makes sure that a Wine installed on the test
        // machine is not found.
        TempDir empty;
        std::optional<ScopedEnv> noWine;
        // Just one of the two optionals is filled, and both end with the loop's turn, which puts
        // PATH back for the next row.
        if (row.wine)
            wine.emplace(*row.wine);
        else
            noWine.emplace("PATH", empty.Path().string());
        // Taken after ucc.exe was replaced, so an equal folder afterwards means that the build
        // itself wrote, renamed and deleted nothing.
        const auto before = SystemFiles();
        // &*wine turns the filled optional into a plain pointer; the row without Wine gets nullptr
        // and does not use it.
        ExpectWarning(row.warning(wine ? &*wine : nullptr));

        F.CreateUmodFile();

        Desk.Verify();
        EXPECT_EQ(SystemFiles(), before);
        EXPECT_FALSE(wine && wine->Ran());
        // The MOD information is not completed either: the project is as it was.
        EXPECT_EQ(F.SetupWndTitleEdit->Text(), "");
    }
}

TEST_F(BuildRunTest, AUccThatThisMachineCanRunIsStartedThroughWine) {
    struct Row {
        const char* name;
        std::string ucc;
        // The parts the fake Wine is installed with. The empty list of the third row gives a
        // layout that tells nothing about 32-bit support, and then the build must try the program
        // and not refuse it.
        std::vector<std::string> wine;
    } rows[] = {
        {"a 32-bit UCC and a Wine with 32-bit support", Windows32Program(), WithWine32(kWine64Parts)},
        {"a 64-bit UCC and a 64-bit Wine", Windows64Program(), kWine64Parts},
        {"a 32-bit UCC and a Wine whose layout is not known", Windows32Program(), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Put("ucc.exe", row.ucc);
        FakeWine wine(row.wine);
        // The fake Wine builds nothing.
        ExpectWarning(
            "UCC ended without writing the package C:\\Game\\System\\My Mod.umod. UCC's report is in "
            "C:\\Game\\System\\UCC.log.\n\nLast lines of UCC's output:\nwine ran ucc.exe");
        // The missing package is a warning and not an early end, so the final question follows
        // here too.
        ExpectFinalQuestion(IDNO);

        F.CreateUmodFile();

        Desk.Verify();
        EXPECT_TRUE(wine.Ran());
    }
}

TEST_F(BuildRunTest, OnlyGenerateNeedsNoWine) {
    Put("ucc.exe", Windows32Program());
    // The same pair that is refused when a package is to be built, a 32-bit UCC and a Wine without
    // 32-bit support. No warning is queued, so the check must be skipped in this mode.
    FakeWine wine(kWine64Parts);
    F.RadioGroup->SetItemIndex(1);
    ExpectFinalQuestion(IDNO);

    F.CreateUmodFile();

    Desk.Verify();
    EXPECT_FALSE(wine.Ran());
    ExpectSystem({{"My ModMOD.ini", kAny}, {"My ModMOD.int", kAny}, {"MyMod.u", "x"}, {"ucc.exe", kAny}});
}

// The package's manifests written after the backups were made, as UCC writes them.
void WrittenAfter(const fs::path& file, const fs::path& backup, std::chrono::seconds by) {
    struct stat st;
    // Measures from the backup's status change time, which a program cannot set to a time of its
    // choice; the manifest's time is therefore placed relative to it. A failed ASSERT leaves this
    // helper only, and the test goes on.
    ASSERT_EQ(stat(backup.c_str(), &st), 0);
    // The first entry is the access time, which UTIME_OMIT leaves alone, and the second the
    // modification time. A negative shift gives a file older than its backup.
    const timespec times[2] = {{0, UTIME_OMIT}, {st.st_ctim.tv_sec + by.count(), st.st_ctim.tv_nsec}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST_F(BuildRunTest, ABuildInterruptedWhileUccRanIsSortedOutByTheNextBuild) {
    // What a kill during UCC's run leaves: the game's manifests at their backups since the run's
    // start, the package's manifests that UCC wrote after that (the other manifests of the game UCC
    // deleted), the description files and the package.
    Put("Manifest_ini.kvb", "game ini");
    Put("Manifest_int.kvb", "game int");
    // There is no Manifest.det beside this backup, so it can simply be put back, and the warning
    // below does not mention it.
    Put("Manifest_det.kvb", "game det");
    Put("My ModMOD.ini", "killed run");
    Put("My ModMOD.int", "killed run");
    Put("My Mod.umod", "package of the killed run");
    Put("Manifest.ini", "package ini");
    Put("Manifest.int", "package int");
    // Two seconds later than the backup marks the file as written during the interrupted run, so
    // it is the package's and not the game's. It is renamed, not deleted, and the backup takes its
    // name again.
    WrittenAfter(SystemDir() / "Manifest.ini", SystemDir() / "Manifest_ini.kvb", std::chrono::seconds(2));
    WrittenAfter(SystemDir() / "Manifest.int", SystemDir() / "Manifest_int.kvb", std::chrono::seconds(3));
    ExpectWarning(
        "A build in C:\\Game\\System\\ was interrupted while UCC ran, so the game's own manifests were still "
        "set "
        "aside under backup names. They are back under their own names, and the files that the interrupted "
        "build wrote under those names are kept: 'Manifest.ini' as 'Manifest_ini.interrupted.1', "
        "'Manifest.int' as 'Manifest_int.interrupted.1'.");
    ExpectFinalQuestion(IDNO);

    F.CreateUmodFile();

    Desk.Verify();
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    // The backups carry their usual names again because the new build restored the manifests and
    // then set them aside for its own run. The package of the killed run is still there for UCC to
    // overwrite.
    EXPECT_EQ(runs[0].SystemFiles,
              Sorted(With(kDescription,
                          {"Manifest_det.kvb", "Manifest_ini.kvb", "Manifest_int.kvb",
                           "Manifest_ini.interrupted.1", "Manifest_int.interrupted.1", "My Mod.umod"})));
    ExpectSystem(Built({{"Manifest.ini", "game ini"},
                        {"Manifest.int", "game int"},
                        {"Manifest.det", "game det"},
                        {"Manifest_ini.interrupted.1", "package ini"},
                        {"Manifest_int.interrupted.1", "package int"}}));
}

TEST_F(BuildRunTest, AManifestOlderThanTheBackupBesideItKeepsTheBackupAside) {
    // Not written after the backup was made: the times do not say which is the game's.
    Put("Manifest_ini.kvb", "old backup");
    Put("Manifest.ini", "game ini");
    // An hour older than its backup, so it cannot come from a run that began with that backup. The
    // build then leaves the manifest in place and keeps the old backup under a number.
    WrittenAfter(SystemDir() / "Manifest.ini", SystemDir() / "Manifest_ini.kvb", std::chrono::seconds(-3600));
    ExpectWarning(
        "An earlier build left 'Manifest_ini.kvb', its backup of the game's 'Manifest.ini', in "
        "C:\\Game\\System\\, "
        "and 'Manifest.ini' is there again. The old backup is kept as 'Manifest_ini.kvb.1' so that it is not "
        "lost: compare the two files and keep the game's own.");
    ExpectFinalQuestion(IDNO);

    F.CreateUmodFile();

    Desk.Verify();
    ExpectSystem(Built({{"Manifest.ini", "game ini"}, {"Manifest_ini.kvb.1", "old backup"}}));
}

TEST_F(BuildRunTest, AnArchiveNameThatCleansToNothingEndsTheBuildBeforeAnythingIsWritten) {
    Put("Manifest.ini", "game ini");
    const auto before = SystemFiles();
    // Both modes refuse an empty archive name, unlike the check for '=' in the product name, which
    // applies only when UCC is to run.
    for (int mode : {0, 1})
        for (const char* archive : {"", "   ", " \\/:*?<>|\" "}) {
            SCOPED_TRACE(archive);
            SCOPED_TRACE(mode == 0 ? "Create" : "Only Generate");
            // The third name is made up of blanks and characters that a file name cannot hold, so
            // it looks filled in but cleans to nothing, like the first two.
            F.RadioGroup->SetItemIndex(mode);
            F.umodNameEdit->SetText(archive);
            ExpectWarning(
                "The archive name is empty once the characters that a file name cannot hold are removed. "
                "Enter "
                "the "
                "name of the package on page 6, then click Finish again.");

            F.CreateUmodFile();

            Desk.Verify();
            // One snapshot serves all six turns, which works only because none of them may write
            // anything, not even the description files.
            EXPECT_EQ(SystemFiles(), before);
            EXPECT_TRUE(Runs().empty());
            // The MOD information is not completed either: the project is as it was.
            EXPECT_EQ(F.SetupWndTitleEdit->Text(), "");
        }
}

TEST_F(BuildRunTest, AProductNameWhoseBaseNameHoldsAnEqualsSignEndsTheBuildBeforeAnythingIsWritten) {
    Put("Manifest.ini", "game ini");
    const auto before = SystemFiles();
    // '=' is allowed in a file name, so cleaning keeps it and the base name becomes "LOG=My
    // ModMOD". UCC gets that name as an argument, which is where the sign does harm.
    F.ProductNameEdit->SetText("LOG=My Mod");
    ExpectWarning(
        "UCC cannot build from the name 'LOG=My ModMOD': it would read the '=' in it as one of its own "
        "settings. Remove the '=' from the product name on page 5, then click Finish again.");

    F.CreateUmodFile();

    Desk.Verify();
    EXPECT_EQ(SystemFiles(), before);
    EXPECT_TRUE(Runs().empty());
}

TEST_F(BuildRunTest, OnlyGenerateWritesTheFilesOfABaseNameWithAnEqualsSign) {
    Put("Manifest.ini", "game ini");
    F.ProductNameEdit->SetText("LOG=My Mod");
    // In this mode the name goes into file names only and not to UCC, so the '=' is accepted and
    // no warning is queued.
    F.RadioGroup->SetItemIndex(1);
    ExpectFinalQuestion(IDNO);

    F.CreateUmodFile();

    Desk.Verify();
    EXPECT_TRUE(Runs().empty());
    ExpectSystem({{"Manifest.ini", "game ini"},
                  {"LOG=My ModMOD.ini", kAny},
                  {"LOG=My ModMOD.int", kAny},
                  {"MyMod.u", "x"},
                  {"ucc.exe", kAny}});
}

TEST_F(BuildRunTest, YesToTheFinalQuestionLeadsToTheResetQuestion) {
    // Yes alone must not empty the project; the second question has to be answered as well, and
    // the checks at the end hold for its No.
    ExpectFinalQuestion(IDYES);
    // The reset asks before anything is lost; No keeps the project.
    Desk.ExpectMessageBox(
            "Warning: You are about to start creating a new umod file. All currently entered information "
            "will be "
            "lost. OK to continue?",
            "Question", MB_YESNO | MB_ICONQUESTION, IDNO)
        .Optional();

    F.CreateUmodFile();

    Desk.Verify();
    EXPECT_FALSE(App.Terminated());
    EXPECT_EQ(F.ProductNameEdit->Text(), "My Mod");
    // Still one run: answering Yes asks about a new project and does not build the present one
    // again.
    EXPECT_EQ(Runs().size(), 1u);
}

}  // namespace
