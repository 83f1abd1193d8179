#pragma once
// The fixture of the main window's tests: the scripted application over a private Wine prefix
// whose system.reg lists the installed games, and a game folder C:\Game that holds System\ucc.exe.
// Nothing is read from or written to the machine's own prefix or home folder.

#include <string>
#include <utility>
#include <vector>

#include "Main/MainForm.h"
#include "support/FakeWinePrefix.h"
#include "support/ScriptedApp.h"
#include "support/SystemReg.h"

// Made before the application object, so that even its program path is read against the test's
// own prefix.
struct MainWindowPrefix {
    FakeWinePrefix Prefix;
};

class MainWindowFixture : public MainWindowPrefix, public ScriptedApp {
  protected:
    MainWindowFixture();

    // The game folder as the program names it: "C:\Game" (drive_c/Game in the prefix).
    static constexpr const char* GamePath = "C:\\Game";
    // Writes a file below the game folder ("System\Core.u", "Help/ReadMe.txt"); returns its path text.
    std::string AddGameFile(const std::string& relative, const std::string& bytes = "x");
    // Makes a folder below drive C: ("Other\System") and returns its path text.
    std::string AddFolderOnC(const std::string& relative);
    // Writes the prefix's system.reg; the installed games as (name, Folder value) pairs.
    void InstallGames(const std::vector<std::pair<std::string, std::string>>& games);
    void WriteRegistry(const SystemReg& registry);
    // The settings file beside the program: Kelvane.ini's bytes, written or read ("" when missing).
    void WriteSettings(const std::string& text);
    std::string ReadSettings() const;
    // Creates the main window as start-up does, into the global MainForm.
    TMainForm& CreateMainWindow();
    // The same after writing the settings file.
    TMainForm& CreateMainWindow(const std::string& settings);
    // Destroys the forms as the program's end does (FormDestroy writes the settings).
    void EndProgram();
};
