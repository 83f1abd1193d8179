#pragma once
// A fake UCC.EXE for build tests: a shell script (tests/data/fake-ucc.sh) installed as a game's
// System/ucc.exe. It runs directly (no "MZ", so no wine), behaves as `ucc master <base>` does
// where the build depends on it, and records what it saw when it started beside the game folder.

#include <filesystem>
#include <string>
#include <vector>

// One start of the fake UCC, as it recorded it.
struct FakeUccRun {
    std::string Program;                   // its own path, as it was started
    std::vector<std::string> Args;         // the arguments after the program
    std::string CurrentDir;                // the current folder it inherited (host path)
    std::vector<std::string> SystemFiles;  // the System folder's entries when it started, sorted
};

// Writes the fake UCC as gameDir/System/ucc.exe (mode 0755, making System when missing); returns
// its host path.
std::filesystem::path InstallFakeUcc(const std::filesystem::path& gameDir);
// Every start of the fake UCC of that game folder so far, oldest first.
std::vector<FakeUccRun> ReadFakeUccRuns(const std::filesystem::path& gameDir);
