#pragma once
// A fake UCC.EXE for build tests: a shell script (tests/data/fake-ucc.sh) installed as a game's
// System/ucc.exe. It runs directly (no "MZ", so no wine), behaves as `ucc master <base>` does
// where the build depends on it, and records what it saw when it started beside the game folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// One start of the fake UCC, as it recorded it.
struct FakeUccRun {
    std::string CommandLine;               // the Windows stand-in: its command line as Wine gave it
    std::string Program;                   // its own path, as it was started
    std::vector<std::string> Args;         // the arguments after the program
    std::string CurrentDir;                // the current folder it inherited (host path)
    std::vector<std::string> SystemFiles;  // the System folder's entries when it started, sorted
    std::string AnsiCodePage;              // the Windows stand-in: the ANSI code page it ran with
};

// Writes the fake UCC as gameDir/System/ucc.exe (mode 0755, making System when missing); returns
// its host path.
std::filesystem::path InstallFakeUcc(const std::filesystem::path& gameDir);
// Every start of the fake UCC of that game folder so far, oldest first.
std::vector<FakeUccRun> ReadFakeUccRuns(const std::filesystem::path& gameDir);
// The starts recorded in a record file of that shape (none when it is missing).
std::vector<FakeUccRun> ReadFakeUccRecord(const std::filesystem::path& record);

// The first bytes of a Windows program: "MZ", the DOS header pointing at a PE header of that
// machine (0x14c i386, 0x8664 x86-64) whose optional header has the magic of its kind (0x10b PE32,
// 0x20b PE32+). Enough for the program to tell what Wine must run; nothing runs it.
std::string WindowsProgramBytes(std::uint16_t machine, std::uint16_t magic);
std::string Windows32Program();  // PE32, i386: what the games' UCC.EXE is
std::string Windows64Program();  // PE32+, x86-64

// A Wine installation below root as packages lay it out: root/bin/wine (the given script) and, for
// each part, an empty file of that path below root ("lib/wine/x86_64-windows/ntdll.dll", ...).
// Returns the host path of root/bin/wine.
std::filesystem::path InstallFakeWine(const std::filesystem::path& root, const std::string& script,
                                      const std::vector<std::string>& parts);
// The parts of a 64-bit-only Wine, and those that a 32-bit Wine adds (Debian's wine64 and wine32).
extern const std::vector<std::string> kWine64Parts;
extern const std::vector<std::string> kWine32Parts;
