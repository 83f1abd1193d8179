#pragma once
// Starting a program and waiting for its end.

#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

struct ProcessResult {
    bool Started = false;
    std::string Error;   // why the start failed, when it did
    int ExitCode = -1;   // valid when Started
    std::string Output;  // the end of what the program wrote to its standard output and error, as written
};

// How much of a program's output a ProcessResult keeps.
constexpr size_t kKeptOutputBytes = 16384;

// Starts the program file at a path text with a Windows command line, inheriting the environment
// and the current folder, and waits for its end without a time limit. The command line is split
// into arguments by the Windows rules; its first argument stands for the program and is not passed
// on; the arguments reach the program in UTF-8, the host's encoding. A file beginning with "MZ" is
// a Windows program and runs through `wine` (through a private link without blanks to the folder
// above the program's own when its path holds a blank, and in a UTF-8 locale, since Wine reads its
// arguments in the locale's encoding); any other executable file runs directly with the arguments.
// What the program writes to its standard output and error goes to echoFd as it comes (-1: nowhere)
// and its end is kept in the result.
ProcessResult RunProgramAndWait(const std::string& programPath, const std::string& commandLine,
                                int echoFd = STDOUT_FILENO);

// Splits a command line by the Windows rules (quotes, backslashes before quotes).
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// The last lines of a program's output, for a message: at most maxLines lines that hold more than
// blanks, control characters dropped, each cut to maxWidth characters ("..." marks a cut), joined
// by "\n", in Windows-1252 (output that is not UTF-8 is taken as Windows-1252 already).
std::string LastOutputLines(const std::string& output, size_t maxLines, size_t maxWidth);

// What kind of program a file is, from its first bytes.
enum class ProgramKind {
    NotWindows,    // no "MZ": a script or a native program
    Windows32,     // a 32-bit Windows program (PE32, machine i386)
    Windows64,     // a 64-bit Windows program (PE32+, machine x86-64)
    WindowsOther,  // "MZ" without a PE header of either kind
};
ProgramKind ProgramKindOf(const std::string& hostPath);

// The `wine` that RunProgramAndWait would use: the first on PATH, as a host path, or "".
std::string FindWine();

// Whether the Wine installation that a `wine` program belongs to runs 32-bit Windows programs,
// judged from the files it installed beside it; nullopt when its layout is not recognised.
std::optional<bool> WineRuns32BitPrograms(const std::string& wineHostPath);

// What this machine lacks to run a program file, found before anything is started.
struct RuntimeCheck {
    enum Lack { Nothing, NoWine, No32BitWine } Missing = Nothing;
    std::string Wine;  // the `wine` found, as a host path
};
// Nothing is missing for a file that is not a Windows program, for one that cannot be read (the
// start reports it), and where the Wine's layout is not recognised.
RuntimeCheck CheckRuntime(const std::string& programPath);

// The environment a Windows program runs in: the given one ("NAME=value" entries), with the
// character type set to C.UTF-8 when the locale it names does not use UTF-8 (LC_ALL when that is
// set, else LC_CTYPE, so that the language of messages stays).
std::vector<std::string> WineEnvironment(const std::vector<std::string>& environment);
