#pragma once
// What a folder holds, for tests that check a whole System folder after a build.

#include <filesystem>
#include <map>
#include <string>

// Stands for any bytes: the entry only has to be there.
inline const std::string kAnyBytes = "<any>";

// Every entry of the folder (not below it) with its bytes.
std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder);
// The folder holds exactly these entries, with these bytes where they are not kAnyBytes.
void ExpectFolderContents(const std::filesystem::path& folder,
                          const std::map<std::string, std::string>& expected);
