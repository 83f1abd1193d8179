#pragma once
// Small executable files for tests that start processes (fake programs, a fake `wine`).

#include <filesystem>
#include <string>

#include "support/TempDir.h"

// Writes an executable file (mode 0755) below the folder, making its folders; returns its host path.
std::filesystem::path WriteExecutable(const TempDir& dir, const std::string& relative,
                                      const std::string& text);
// The same for a file anywhere.
void WriteExecutable(const std::filesystem::path& path, const std::string& text);
