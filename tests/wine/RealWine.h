#pragma once
// What the tests that run the real `wine` share: the Wine prefix that the suite makes once
// ($KELVANE_WINE_PREFIX), the Windows stand-ins for UCC cross-compiled with MinGW, and a game
// folder of their own below the prefix's drive C:.

#include <filesystem>
#include <string>
#include <vector>

#include "support/FakeUcc.h"
#include "support/ScopedEnv.h"

// Why the real-Wine tests cannot run here ("" when they can): no wine on PATH, or no stand-in
// because the cross compiler was missing when the build was configured.
std::string RealWineMissing(const std::filesystem::path& standIn);

// The stand-ins: 64-bit (PE32+, x86-64) and 32-bit (PE32, i386, as the games' UCC.EXE is).
std::filesystem::path StandIn64();
std::filesystem::path StandIn32();

// The prefix the suite made; the process's WINEPREFIX while the guard lives.
class SharedPrefix {
  public:
    SharedPrefix();
    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path DriveC() const { return m_path / "drive_c"; }

  private:
    std::filesystem::path m_path;
    ScopedEnv m_env;
};

// A game folder in a fresh folder of drive C: (C:\kelvane-XXXXXX\<relative>), its System folder
// holding the stand-in as ucc.exe; removed with everything in it at the end. Relative folder names
// are UTF-8, as on disk.
class GameInPrefix {
  public:
    GameInPrefix(const SharedPrefix& prefix, const std::string& relative,
                 const std::filesystem::path& standIn);
    ~GameInPrefix();
    GameInPrefix(const GameInPrefix&) = delete;
    GameInPrefix& operator=(const GameInPrefix&) = delete;

    const std::filesystem::path& Dir() const { return m_game; }
    std::filesystem::path SystemDir() const { return m_game / "System"; }
    // The game folder as the program names it (Windows-1252) and as Wine names it (UTF-8).
    std::string PathText() const;
    std::string WinePath() const;
    // Every start of the stand-in so far (its record beside it in System), oldest first.
    std::vector<FakeUccRun> Runs() const;

  private:
    std::filesystem::path m_root;
    std::filesystem::path m_game;
    std::string m_relative;
};

// The name of the stand-in's record in System.
inline constexpr const char* kStandInRecord = "fake-ucc-runs.txt";
