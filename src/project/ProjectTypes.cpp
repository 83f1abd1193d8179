/*
 * Joins record fields into list-row texts; product " Foo " and version "1.2" give "Foo1.2", with
 * no space put between them.
 */
#include "project/ProjectTypes.h"

#include "system/Ansi.h"

std::string RequirementRowText(const _Requirement& requirement) {
    return Trim(requirement.Product) + Trim(requirement.Version);
}

std::string INIChangeRowText(const std::string& bareFile, const std::string& section, const std::string& key,
                             const std::string& value) {
    return "File: " + bareFile + ",  " + section + "." + key + "=" + value;
}
