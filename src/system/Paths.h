#pragma once
// Windows path texts on a Linux host.
//
// The program speaks Windows path texts ("C:\UT\System\ucc.exe", game folder + "\" + relative
// path). Both "\" and "/" separate components; a drive letter maps through the Wine prefix's
// dosdevices link; a rooted path without a drive is rooted at "/"; a relative path is relative to
// the process's current folder. Each component is converted to UTF-8 and, when no entry of exactly
// that name exists, matched against the folder's entries without regard to case. As Windows does
// when it asks the file system, the last component loses its trailing blanks and dots
// ("Logo.bmp " names "Logo.bmp") unless the text ends in a separator or in "." or "..".

#include <string>
#include <vector>

// The Wine prefix: $WINEPREFIX, else ~/.wine.
std::string WinePrefix();

// A drive of the Wine prefix: its letter ('C') and the host folder its dosdevices link leads to.
struct WineDrive {
    char letter;
    std::string folder;
};

// The prefix's drives whose folder exists, C: first, then the others by letter.
std::vector<WineDrive> WineDrives();

// The host path a path text names, or "" when it names nothing (a drive that does not exist,
// an empty text). Components that do not exist are kept as given (converted to UTF-8), so the
// result can name a file that is about to be created.
std::string HostPathOf(const std::string& pathText);

// The path text of a host path: under a Wine drive other than the one mapped to "/" it takes that
// drive's letter ("D:\Games\UT"); otherwise its "/" become "\" ("\home\me\UT"). UTF-8 names
// become Windows-1252.
std::string PathTextOf(const std::string& hostPath);

// Compares two characters of path texts the way the program does: "/" and "\" count as one.
inline bool SamePathChar(char a, char b) {
    auto norm = [](char c) { return c == '/' ? '\\' : c; };
    return norm(a) == norm(b);
}
