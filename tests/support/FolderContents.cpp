/*
 * Reads a folder's entries into a map from name to bytes, and checks such a map against an
 * expected one, first the names and then the contents.
 */
#include "support/FolderContents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

void ExpectFolderContents(const std::filesystem::path& folder,
                          const std::map<std::string, std::string>& expected) {
    const auto actual = FolderContents(folder);
    std::vector<std::string> expectedNames, actualNames;
    for (const auto& [name, bytes] : expected)
        expectedNames.push_back(name);
    for (const auto& [name, bytes] : actual)
        actualNames.push_back(name);
    // Maps are sorted by name, so the lists compare directly and one failure shows both missing
    // and extra entries.
    EXPECT_EQ(actualNames, expectedNames);
    for (const auto& [name, bytes] : expected) {
        auto it = actual.find(name);
        // A missing entry has already failed in the name check, so it is skipped here.
        if (bytes != kAnyBytes && it != actual.end()) {
            EXPECT_EQ(it->second, bytes) << name;
        }
    }
}
