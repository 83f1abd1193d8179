/*
 * Starts the main window against a prepared registry, game folders and settings file, then checks
 * what it shows, what it saves at exit and how it asks before quitting. Preparation comes before
 * CreateMainWindow, because games are detected and the last one is restored while the window is
 * made. EndProgram leads to the saving, and ReadSettings then gives the file back. Loops that
 * start one window per row end it with EndProgram before the next, and no test uses a form after
 * its program has ended.
 */
#include <gtest/gtest.h>

#include "support/MainWindowFixture.h"
#include "system/Files.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Builds the text both for settings given to a start and for files expected after an exit. The
// lines bring their own CRLF, and "" gives a section without keys.
std::string Settings(const std::string& lines) {
    return "[Settings]\r\n" + lines;
}

// --- Detection of the installed games

struct DetectionRow {
    const char* name;
    // Writes the prefix's registry (and any folders the games name).
    void (*setUp)(class DetectionTest&);
    Strings items;
    std::string folderOfFirst;  // GetUnrealAppFolder of the first item, when there is one
    // Makes GoogleTest print the row's name in a failure message in place of the raw bytes of the
    // struct.
    friend void PrintTo(const DetectionRow& row, std::ostream* os) { *os << row.name; }
};

// Makes three helpers public, because the setUp functions in the table are lambdas outside this
// class and call them on the test object.
class DetectionTest : public MainWindowFixture, public ::testing::WithParamInterface<DetectionRow> {
  public:
    using MainWindowFixture::AddFolderOnC;
    using MainWindowFixture::InstallGames;
    using MainWindowFixture::WriteRegistry;
};

TEST_P(DetectionTest, ListsTheGamesWhoseFolderHoldsUcc) {
    const DetectionRow& row = GetParam();
    // Must run before the window is made, since that is when the registry is read.
    row.setUp(*this);

    TMainForm& form = CreateMainWindow();

    EXPECT_EQ(form.UnrealAppList->Items().ToVector(), row.items);
    if (row.items.empty()) {
        EXPECT_FALSE(form.UnrealAppList->Enabled());
        EXPECT_EQ(form.UnrealAppList->Text(), "<none>");
    } else {
        EXPECT_TRUE(form.UnrealAppList->Enabled());
        EXPECT_EQ(form.UnrealAppList->Text(), "<select product>");
        EXPECT_EQ(form.GetUnrealAppFolder(row.items.front()), row.folderOfFirst);
    }
    // Detection alone picks no game, so the path stays empty and Btn3 disabled even when the list
    // has items.
    EXPECT_EQ(form.UnrealAppPath->Text(), "");
    EXPECT_FALSE(form.Btn3->Enabled());
}

// The rows differ in what the registry says and which folders exist. A game is listed when its
// folder leads to UCC, as C:\Game does here; a missing or damaged registry gives an empty list and
// no error box.
const DetectionRow detectionRows[] = {
    {"NoHive", [](DetectionTest&) {}, {}, ""},
    {"KeyMissing",
     [](DetectionTest& t) { t.WriteRegistry(SystemReg().Key("Software\\Other").String("A", "B")); },
     {},
     ""},
    {"DamagedHive",
     [](DetectionTest& t) { t.Prefix.Write("system.reg", "\x01\x02 not a hive [[[\n"); },
     {},
     ""},
    {"FolderWithoutBackslash",
     [](DetectionTest& t) {
         t.InstallGames({{"Unreal Tournament", "C:\\Game"}});
     },
     {"Unreal Tournament"},
     "C:\\Game"},
    {"OneTrailingBackslashDropped",
     [](DetectionTest& t) {
         t.InstallGames({{"Unreal Tournament", "C:\\Game\\"}});
     },
     {"Unreal Tournament"},
     "C:\\Game"},
    {"SecondTrailingBackslashStays",
     [](DetectionTest& t) {
         t.InstallGames({{"Unreal Tournament", "C:\\Game\\\\"}});
     },
     {"Unreal Tournament"},
     "C:\\Game\\"},
    {"GameWithoutUccSkipped",
     [](DetectionTest& t) {
         // Broken gets a System folder but no UCC in it, and no folder is made for C:\Nowhere;
         // both drop out and only Unreal is left.
         t.AddFolderOnC("Broken\\System");
         t.InstallGames({{"Broken", "C:\\Broken"}, {"Unreal", "C:\\Game"}, {"Gone", "C:\\Nowhere"}});
     },
     {"Unreal"},
     "C:\\Game"},
    {"EmptyFolderSkipped",
     [](DetectionTest& t) {
         // The lower-case folder still finds C:\Game and is handed back in the registry's own
         // spelling, not in that of the disk.
         t.InstallGames({{"Empty", ""}, {"Unreal", "c:\\game"}});
     },
     {"Unreal"},
     "c:\\game"},
    {"FolderNotTextSkipped",
     [](DetectionTest& t) {
         SystemReg reg;
         // A number where text is expected: this entry is skipped and does not keep the next one
         // from being listed.
         reg.Key(std::string(SystemReg::kInstalledApps) + "\\Bad").Dword("Folder", 7);
         reg.InstalledApp("Unreal", "C:\\Game");
         t.WriteRegistry(reg);
     },
     {"Unreal"},
     "C:\\Game"},
    {"ThirtyTwoBitView",
     [](DetectionTest& t) { t.WriteRegistry(SystemReg().InstalledApp("Rune", "C:\\Game", true)); },
     {"Rune"},
     "C:\\Game"},
    {"SeveralGamesInTheRegistrysOrder",
     [](DetectionTest& t) {
         // Written in the order unreal, Deus Ex but expected the other way round, so the list does
         // not follow the order of installation. The folder checked is that of Deus Ex, with its
         // trailing backslash dropped.
         t.InstallGames({{"unreal", "C:\\Game"}, {"Deus Ex", "C:\\Game\\"}});
     },
     {"Deus Ex", "unreal"},
     "C:\\Game"},
};
// The row names become parts of test names, so they must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(StartUp, DetectionTest, ::testing::ValuesIn(detectionRows),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Restoring the last game

class StartUpTest : public MainWindowFixture {};

TEST_F(StartUpTest, ASavedNameMatchesWithoutRegardToCaseAndBlanks) {
    InstallGames({{"Unreal Tournament", "C:\\Game\\"}});
    TMainForm& form =
        CreateMainWindow(Settings("LastAppName=  unreal TOURNAMENT  \r\nLastAppPath=  C:\\Game  \r\n"));

    // Outer blanks are cut, but the saved letters stay: the text is "unreal TOURNAMENT" and not
    // the list's "Unreal Tournament". No item is selected by the match, hence the index -1 below.
    EXPECT_EQ(form.UnrealAppList->Text(), "unreal TOURNAMENT");
    EXPECT_EQ(form.UnrealAppList->ItemIndex(), -1);
    EXPECT_EQ(form.UnrealAppPath->Text(), "C:\\Game");
    EXPECT_TRUE(form.Btn3->Enabled());
}

TEST_F(StartUpTest, APathComesBackOnlyWithItsGame) {
    struct Row {
        // The path is valid in all four rows, so only the name decides: missing, equal to the
        // prompt, unknown or empty, it keeps the path from coming back.
        const char* name;
        std::string settings;
    } rows[] = {
        {"default name", Settings("LastAppPath=C:\\Game\r\n")},
        {"name of the prompt", Settings("LastAppName=<select product>\r\nLastAppPath=C:\\Game\r\n")},
        {"name of no detected game", Settings("LastAppName=Unreal\r\nLastAppPath=C:\\Game\r\n")},
        {"empty name", Settings("LastAppName=\r\nLastAppPath=C:\\Game\r\n")},
    };
    InstallGames({{"Unreal Tournament", "C:\\Game"}});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TMainForm& form = CreateMainWindow(row.settings);
        EXPECT_EQ(form.UnrealAppList->Text(), "<select product>");
        EXPECT_EQ(form.UnrealAppPath->Text(), "");
        EXPECT_FALSE(form.Btn3->Enabled());
        EndProgram();
    }
}

TEST_F(StartUpTest, WithoutDetectedGamesASavedPathWithUccComesBack) {
    // No game is installed here, so the saved name has nothing to match and the path is judged by
    // itself. It reaches C:\Game in another case and keeps its own spelling.
    TMainForm& form = CreateMainWindow(Settings("LastAppName=Unreal\r\nLastAppPath=c:\\GAME\r\n"));

    EXPECT_EQ(form.UnrealAppList->Text(), "<none>");
    EXPECT_FALSE(form.UnrealAppList->Enabled());
    EXPECT_EQ(form.UnrealAppPath->Text(), "c:\\GAME");
    EXPECT_TRUE(form.Btn3->Enabled());

    // The disabled combo is never saved as a game name; the keys keep their places.
    EndProgram();
    // The name key is emptied in its old place, and the two keys that the file did not have follow
    // after the existing ones.
    EXPECT_EQ(ReadSettings(),
              Settings("LastAppName=\r\nLastAppPath=c:\\GAME\r\nShowHints=1\r\nShowToolbar=0\r\n"));
}

TEST_F(StartUpTest, ASavedPathWithoutUccIsDropped) {
    // Makes C:\Other a real game-like folder whose one flaw is that its System folder has no UCC.
    AddFolderOnC("Other\\System");
    struct Row {
        const char* name;
        bool gamesDetected;
        std::string combo;
    } rows[] = {
        {"games detected", true, "<select product>"},
        {"no game detected", false, "<none>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row writes the registry anew. The second needs the empty list to take away the game
        // that the first row installed.
        if (row.gamesDetected)
            InstallGames({{"Unreal", "C:\\Game"}});
        else
            InstallGames({});
        TMainForm& form = CreateMainWindow(Settings("LastAppName=Unreal\r\nLastAppPath=C:\\Other\r\n"));
        EXPECT_EQ(form.UnrealAppList->Text(), row.combo);
        EXPECT_EQ(form.UnrealAppPath->Text(), "");
        EXPECT_FALSE(form.Btn3->Enabled());
        EndProgram();
    }
}

// --- The construction order

TEST_F(StartUpTest, TheConstructorBodySetsThePageStateOverWhatRestoringDid) {
    InstallGames({{"Unreal", "C:\\Game"}});
    struct Row {
        const char* name;
        std::string settings;
        bool pathBack;
    } rows[] = {
        {"path restored", Settings("LastAppName=Unreal\r\nLastAppPath=C:\\Game\r\n"), true},
        {"nothing restored", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TMainForm& form = CreateMainWindow(row.settings);
        // The same seven flags are expected whether or not a path came back; index 0 is page 1.
        // Only Btn3 and the focus depend on the restored path.
        EXPECT_EQ(form.PageDone, (std::array<bool, 7>{true, false, true, true, false, false, true}));
        EXPECT_EQ(form.LastPage, 1);
        EXPECT_EQ(form.ActivePage, 1);
        EXPECT_EQ(form.Btn3->Enabled(), row.pathBack);
        // The first control that takes the focus: Next when it is enabled, else Cancel.
        EXPECT_EQ(form.ActiveControl(), row.pathBack ? form.Btn3 : static_cast<TWinControl*>(form.Btn1));
        EndProgram();
    }
}

TEST_F(StartUpTest, TheWindowOpensOnPageOneAsTheLayoutHasIt) {
    TMainForm& form = CreateMainWindow();
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.Caption(), "Kelvane v1.25 - [Game Path]");
    // p counts from 0 while pages count from 1, hence p + 1 in the trace. Page 1 alone is visible,
    // checked and enabled.
    for (int p = 0; p < 7; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(form.PagePanels[static_cast<size_t>(p)]->Visible(), p == 0);
        EXPECT_EQ(form.PageMenuItems[static_cast<size_t>(p)]->Checked(), p == 0);
        EXPECT_EQ(form.PageMenuItems[static_cast<size_t>(p)]->Enabled(), p == 0);
    }
    EXPECT_FALSE(form.Btn2->Enabled());
    EXPECT_EQ(form.Btn3->Caption(), "&Next >");
    EXPECT_EQ(form.ClientWidth(), 337);
    EXPECT_EQ(form.GetProgramFolder(), ProgramFolder());
    EXPECT_TRUE(DirectoryExists(ProgramFolder() + "mod info"));
}

TEST_F(StartUpTest, TabOrderRunsFromTheButtonsIntoPageOne) {
    InstallGames({{"Unreal", "C:\\Game"}});
    // The restored path enables Btn3, which otherwise could not take the focus and would be
    // missing from the order. Btn2 is disabled on page 1 and so is not listed.
    TMainForm& form = CreateMainWindow(Settings("LastAppName=Unreal\r\nLastAppPath=C:\\Game\r\n"));
    EXPECT_EQ(form.FocusOrder(), (std::vector<TWinControl*>{form.Btn3, form.Btn1, form.BrowseBtn,
                                                            form.UnrealAppPath, form.UnrealAppList}));
}

// --- The settings file

TEST_F(StartUpTest, SettingsSetHintsAndToolbarAndGarbageGivesTheDefaults) {
    struct Row {
        const char* name;
        std::string settings;
        // A value that does not read as an integer gives the default, hints on and toolbar hidden.
        // Otherwise 0 means off and any other number on: -3 turns hints on, 0x10 shows the toolbar
        // and 0x0 turns hints off.
        bool hints, toolbar;
    } rows[] = {
        {"no file", "", true, false},
        {"empty section", Settings(""), true, false},
        {"hints off, toolbar shown", Settings("ShowHints=0\r\nShowToolbar=1\r\n"), false, true},
        {"garbage", Settings("ShowHints=yes\r\nShowToolbar=maybe\r\n"), true, false},
        {"hexadecimal", Settings("ShowHints=0x0\r\nShowToolbar=0x10\r\n"), false, true},
        {"any other integer", Settings("ShowHints=-3\r\nShowToolbar=2\r\n"), true, true},
        {"names in another case", "[SETTINGS]\r\nshowhints = 0 \r\nSHOWTOOLBAR=1\r\n", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TMainForm& form = CreateMainWindow(row.settings);
        EXPECT_EQ(form.ShowHint(), row.hints);
        EXPECT_EQ(form.HintSpBtn->Caption(), row.hints ? "Hints on" : "Hints off");
        EXPECT_EQ(form.HintSpBtn->Hint(), "Turn hints off");
        EXPECT_EQ(form.Height(), row.toolbar ? 415 : 380);
        EXPECT_EQ(form.ToolbarVisible, row.toolbar);
        EXPECT_EQ(form.ToolbarSpBtn->Caption(), row.toolbar ? "Toolbar <<" : "Toolbar >>");
        EXPECT_EQ(form.ToolbarSpBtn->Hint(), row.toolbar ? "Hide Toolbar" : "Show Toolbar");
        // The shorter window ends above the tool bar, the taller one below it.
        const int toolbarBottom = form.ToolBar->Top() + form.ToolBar->Height();
        if (row.toolbar)
            EXPECT_GE(form.ClientHeight(), toolbarBottom);
        else
            EXPECT_LE(form.ClientHeight(), form.ToolBar->Top());
        // Ending the program while the toolbar is shown brings up this message, so it must be
        // expected before EndProgram. With the toolbar hidden no box may appear.
        if (row.toolbar)
            Desk.ExpectShowMessage("Toolbar is visible");
        EndProgram();
    }
}

TEST_F(StartUpTest, SettingsWrittenAtExitComeBackAtTheNextStart) {
    // The registry folder ends in a backslash, but picking the game puts C:\Game without it into
    // the path, and that form is saved.
    InstallGames({{"Unreal", "C:\\Game\\"}});
    TMainForm& first = CreateMainWindow();
    first.UnrealAppList->UserPick(0);
    ASSERT_EQ(first.UnrealAppPath->Text(), "C:\\Game");
    EndProgram();

    // With no file to begin with, the keys stand in the order in which the program writes them.
    EXPECT_EQ(ReadSettings(),
              Settings("ShowHints=1\r\nShowToolbar=0\r\nLastAppName=Unreal\r\nLastAppPath=C:\\Game\r\n"));

    // Called without settings, so that the file written by the first run is the one that is read.
    TMainForm& second = CreateMainWindow();
    EXPECT_EQ(second.UnrealAppList->Text(), "Unreal");
    EXPECT_EQ(second.UnrealAppPath->Text(), "C:\\Game");
    EXPECT_TRUE(second.Btn3->Enabled());
}

TEST_F(StartUpTest, AnExistingFileKeepsItsOtherSectionsAndKeyPlaces) {
    TMainForm& form = CreateMainWindow(
        "; mine\r\n[Other]\r\nA=1\r\n[Settings]\r\nLastAppPath=C:\\Old\r\nX=2\r\n[Last]\r\nB=3\r\n");
    form.UnrealAppPath->UserType("  C:\\Game  ");
    EndProgram();

    // LastAppPath is changed where it stood and X=2 stays. The three missing keys go to the end of
    // their own section, before [Last], and the comment and the other sections are kept as they
    // were. The typed path loses its outer blanks.
    EXPECT_EQ(ReadSettings(),
              "; mine\r\n[Other]\r\nA=1\r\n[Settings]\r\nLastAppPath=C:\\Game\r\nX=2\r\nShowHints=1\r\n"
              "ShowToolbar=0\r\nLastAppName=\r\n[Last]\r\nB=3\r\n");
}

TEST_F(StartUpTest, TheNameAndPathAreSavedOnlyForAFolderWithUcc) {
    InstallGames({{"Unreal", "C:\\Game"}});
    AddFolderOnC("Other");
    struct Row {
        const char* name;
        std::string combo, path;
        // The two are saved or dropped together: for C:\Other, which has no UCC, even the name
        // "Unreal" is written as empty. A name that is in no list, such as "My Game", is saved
        // when its path is good.
        std::string savedName, savedPath;
    } rows[] = {
        {"typed name and path", "  My Game ", " C:\\Game ", "My Game", "C:\\Game"},
        {"prompt saved as it reads", "<select product>", "c:\\game", "<select product>", "c:\\game"},
        {"folder without UCC", "Unreal", "C:\\Other", "", ""},
        {"blank path", "Unreal", "   ", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Removes the file of the row before, so that no name or path is restored and the keys
        // come in the order of a new file.
        std::filesystem::remove(ProgramDir.Path() / "Kelvane.ini");
        TMainForm& form = CreateMainWindow();
        form.UnrealAppList->UserType(row.combo);
        form.UnrealAppPath->UserType(row.path);
        EndProgram();
        EXPECT_EQ(ReadSettings(), Settings("ShowHints=1\r\nShowToolbar=0\r\nLastAppName=" + row.savedName +
                                           "\r\nLastAppPath=" + row.savedPath + "\r\n"));
    }
}

TEST_F(StartUpTest, HintsOffAndToolbarShownAreSaved) {
    CreateMainWindow(Settings("ShowHints=0\r\nShowToolbar=1\r\n"));
    Desk.ExpectShowMessage("Toolbar is visible");
    EndProgram();
    EXPECT_EQ(ReadSettings(), Settings("ShowHints=0\r\nShowToolbar=1\r\nLastAppName=\r\nLastAppPath=\r\n"));
}

TEST_F(StartUpTest, ASettingsFileThatCannotBeWrittenIsReportedAfterTheToolbarNotice) {
    const std::string settings = Settings("ShowToolbar=1\r\n");
    CreateMainWindow(settings);
    std::filesystem::permissions(ProgramDir.Path() / "Kelvane.ini",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    Desk.ExpectShowMessage("Toolbar is visible");
    // Expected second: the toolbar message comes first and the failed write is reported after it.
    Desk.ExpectExceptionBox("Unable to write to " + ProgramFolder() + "Kelvane.ini");

    EndProgram();

    // A failed save must leave the old file whole, neither emptied nor half written.
    EXPECT_EQ(ReadSettings(), settings);
}

// --- The quit question

TEST_F(StartUpTest, CancelAsksBeforeTheProgramEnds) {
    TMainForm& form = CreateMainWindow();
    const char* question = "Are you sure you want to quit?";
    // IDNO is the answer that the scripted desktop gives, so the program has to go on running.
    Desk.ExpectMessageBox(question, "Question", MB_YESNO | MB_ICONQUESTION, IDNO);
    form.Btn1->UserPress();
    EXPECT_FALSE(App.Terminated());
    EXPECT_TRUE(form.Visible());

    // Esc presses Cancel; Yes closes the main window, which ends the message loop.
    Desk.SetMessageLoop([&](TApplication&) {
        Desk.ExpectMessageBox(question, "Question", MB_YESNO | MB_ICONQUESTION, IDYES);
        form.UserKey(TKey::Escape);
    });
    // Runs the lambda above as the message loop, so the key is pressed while the application is
    // running and the Yes can end that loop.
    App.Run();
    EXPECT_TRUE(App.Terminated());
    EXPECT_EQ(Desk.QuitCount(), 1);
}

TEST_F(StartUpTest, TheWindowSystemsCloseRequestAsksTheQuitQuestion) {
    TMainForm& form = CreateMainWindow();
    const char* question = "Are you sure you want to quit?";
    Desk.ExpectMessageBox(question, "Question", MB_YESNO | MB_ICONQUESTION, IDNO);
    // A close request from outside takes the same route as the Cancel button: it asks first, and
    // No leaves the window open.
    form.UserClose();
    EXPECT_FALSE(App.Terminated());
    EXPECT_TRUE(form.Visible());

    Desk.SetMessageLoop([&](TApplication&) {
        Desk.ExpectMessageBox(question, "Question", MB_YESNO | MB_ICONQUESTION, IDYES);
        form.UserClose();
    });
    App.Run();
    EXPECT_TRUE(App.Terminated());
}

}  // namespace
