#pragma once
// Starting a program and waiting for its end.

#include <string>
#include <vector>

struct ProcessResult {
    bool Started = false;
    std::string Error;  // why the start failed, when it did
    int ExitCode = -1;  // valid when Started
};

// Starts the program file at a path text with a Windows command line, inheriting the environment
// and the current folder, and waits for its end without a time limit. The command line is split
// into arguments by the Windows rules; its first argument stands for the program and is not passed
// on. A file beginning with "MZ" is a Windows program and runs through `wine` (through a private
// link without blanks to the folder above the program's own when its path holds a blank); any
// other executable file runs directly with the arguments.
ProcessResult RunProgramAndWait(const std::string& programPath, const std::string& commandLine);

// Splits a command line by the Windows rules (quotes, backslashes before quotes).
std::vector<std::string> SplitCommandLine(const std::string& commandLine);
