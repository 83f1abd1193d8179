#pragma once
// Places on disk behind path texts: whether a path lies inside a folder however either text is
// spelled (drive letter, the drive mapped to "/", a host path, "/" or "\").

#include <optional>
#include <string>

// Whether two path texts start the same way: both with the same drive letter, both rooted
// without a drive ("\" or "/"), or both relative. Texts of one form can be compared character
// by character; texts of different forms only through the places they name.
bool SamePathForm(const std::string& a, const std::string& b);

// The part of pathText below the folder that folderText names, when some leading part of pathText
// ending at a separator names that same folder on disk: for the folder "/home/me/.wine/drive_c/UT"
// and the path "C:\UT\System\A.u", "System\A.u". The part is spelled as pathText spells it, without
// a leading separator; nothing when pathText lies elsewhere, names the folder itself, or the folder
// does not exist.
std::optional<std::string> PathBelowFolder(const std::string& folderText, const std::string& pathText);
