#pragma once
// The project's records: one requirement and one INI change, with the texts of their list rows.

#include <string>

// One requirement of the MOD, also the shape of a requirement preset. The texts are stored as
// typed, untrimmed; a slot whose Product is empty is free.
struct _Requirement {
    std::string Product;
    std::string ProductURL;
    std::string Version;
    std::string VersionURL;
    std::string Developer;
    std::string DeveloperURL;
    bool operator==(const _Requirement&) const = default;
};

// One change to an INI file of the game; File is "System\" + the file name.
struct _INIChange {
    std::string File;
    std::string Section;
    std::string Key;
    std::string Value;
    bool operator==(const _INIChange&) const = default;
};

// The requirement list's row: the trimmed product followed by the trimmed version.
std::string RequirementRowText(const _Requirement& requirement);
// The INI change list's row: "File: " + bare file name + ",  " + section + "." + key + "=" + value.
std::string INIChangeRowText(const std::string& bareFile, const std::string& section, const std::string& key,
                             const std::string& value);
