#include "system/PathPlaces.h"

#include "system/Paths.h"

#include <sys/stat.h>

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsDriveLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool HasDrive(const std::string& text) {
    return text.size() >= 2 && IsDriveLetter(text[0]) && text[1] == ':';
}

// The length of the text's root: "C:" (2), the leading separators of a rooted text, or 0.
size_t RootLength(const std::string& text) {
    if (HasDrive(text))
        return 2;
    size_t n = 0;
    while (n < text.size() && IsSeparator(text[n]))
        ++n;
    return n;
}

// The folder a path text names, as the file system knows it (a link followed to its end).
std::optional<std::pair<dev_t, ino_t>> FolderId(const std::string& pathText) {
    const std::string host = HostPathOf(pathText);
    struct stat st;
    if (host.empty() || stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return std::pair(st.st_dev, st.st_ino);
}

}  // namespace

bool SamePathForm(const std::string& a, const std::string& b) {
    if (HasDrive(a) || HasDrive(b))
        return HasDrive(a) && HasDrive(b) && UpperAscii(a[0]) == UpperAscii(b[0]);
    return (RootLength(a) > 0) == (RootLength(b) > 0);
}

std::optional<std::string> PathBelowFolder(const std::string& folderText, const std::string& pathText) {
    const auto folder = FolderId(folderText);
    if (!folder)
        return std::nullopt;
    // From the root down, each leading part that ends before a separator: the first that is the
    // folder gives the rest.
    size_t end = RootLength(pathText);
    while (end < pathText.size()) {
        if (end > 0 && FolderId(pathText.substr(0, end)) == folder) {
            size_t rest = end;
            while (rest < pathText.size() && IsSeparator(pathText[rest]))
                ++rest;
            if (rest == pathText.size())
                return std::nullopt;
            return pathText.substr(rest);
        }
        while (end < pathText.size() && IsSeparator(pathText[end]))
            ++end;
        while (end < pathText.size() && !IsSeparator(pathText[end]))
            ++end;
    }
    return std::nullopt;
}
