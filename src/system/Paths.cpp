#include "system/Paths.h"

#include "system/Ansi.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsDriveLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

void Append(std::string& path, std::string_view name) {
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
}

// The text as Windows asks the file system for it: the last name without its trailing blanks and
// dots ("Logo.bmp " names "Logo.bmp", "C:\UT\..." the folder "C:\UT\"). A text that ends in a
// separator or in the name "." or ".." keeps them.
std::string_view WithoutTrailingBlanksAndDots(std::string_view text) {
    if (text.empty() || IsSeparator(text.back()))
        return text;
    size_t start = text.size();
    while (start > 0 && !IsSeparator(text[start - 1]))
        --start;
    const std::string_view last = text.substr(start);
    if (last == "." || last == "..")
        return text;
    size_t end = text.size();
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '.'))
        --end;
    // A relative text of nothing but blanks and dots names the current folder.
    return end == 0 ? std::string_view(".") : text.substr(0, end);
}

bool EntryExists(const std::string& hostPath) {
    struct stat st;
    return lstat(hostPath.c_str(), &st) == 0;
}

std::string CurrentHostFolder() {
    char* cwd = getcwd(nullptr, 0);
    if (!cwd)
        return "";
    std::string r(cwd);
    std::free(cwd);
    return r;
}

std::string RealPath(const std::string& hostPath) {
    char* r = realpath(hostPath.c_str(), nullptr);
    if (!r)
        return "";
    std::string s(r);
    std::free(r);
    return s;
}

// The folder a drive letter maps to, resolved, or "" when the prefix has no such drive.
std::string ResolveDrive(const std::string& link) {
    std::string root = RealPath(link);
    struct stat st;
    if (root.empty() || stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return "";
    return root;
}

// Resolving a drive's link costs a stat per folder on the way; a file list checks every one of
// its files, so the resolved root is kept while the link itself stays the same link.
class DriveRootCache {
  public:
    std::string Root(char letter) {
        std::string link = WinePrefix() + "/dosdevices/" + LowerAscii(letter) + ":";
        struct stat st;
        if (lstat(link.c_str(), &st) != 0)
            return "";
        std::lock_guard lock(m_mutex);
        Entry& e = m_entries[static_cast<unsigned char>(LowerAscii(letter)) - 'a'];
        if (e.link != link || e.dev != st.st_dev || e.ino != st.st_ino ||
            e.ctime.tv_sec != st.st_ctim.tv_sec || e.ctime.tv_nsec != st.st_ctim.tv_nsec) {
            e = {link, st.st_dev, st.st_ino, st.st_ctim, ResolveDrive(link)};
        }
        return e.root;
    }

  private:
    struct Entry {
        std::string link;
        dev_t dev = 0;
        ino_t ino = 0;
        timespec ctime{};
        std::string root;
    };
    std::mutex m_mutex;
    Entry m_entries[26];
};

std::string DriveRoot(char letter) {
    static DriveRootCache cache;
    return cache.Root(letter);
}

// The names of recently scanned folders, upper-cased by the Windows-1252 rules, so that a long file
// list whose case differs from the disk does not rescan a folder per file. A folder is trusted
// from the cache only while its modification time is unchanged and lies well before the scan:
// file times are coarse, and a change in the same tick as the scan would not show.
enum class Lookup { NoFolder, NoEntry, Found };

class FolderNameCache {
  public:
    // The entry of a folder named `exact` (UTF-8) or, failing that, whose Windows-1252 name
    // upper-cases to `upper`.
    Lookup Find(const std::string& folder, const std::string& exact, const std::string& upper,
                std::string& name) {
        struct stat st;
        if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return Lookup::NoFolder;
        std::lock_guard lock(m_mutex);
        auto it = m_folders.find(folder);
        if (it == m_folders.end() || !it->second.SameAs(st)) {
            Names scanned;
            if (!Scan(folder, st, scanned))
                return Lookup::NoFolder;
            if (!scanned.trusted)
                return Pick(scanned, exact, upper, name);
            if (m_folders.size() >= kMaxFolders)
                m_folders.clear();
            it = m_folders.insert_or_assign(folder, std::move(scanned)).first;
        }
        return Pick(it->second, exact, upper, name);
    }

  private:
    static constexpr size_t kMaxFolders = 256;

    struct Names {
        dev_t dev = 0;
        ino_t ino = 0;
        timespec mtime{};
        bool trusted = false;
        // Upper-cased name -> the names that give it, in byte order.
        std::unordered_map<std::string, std::vector<std::string>> byUpper;

        bool SameAs(const struct stat& st) const {
            return dev == st.st_dev && ino == st.st_ino && mtime.tv_sec == st.st_mtim.tv_sec &&
                   mtime.tv_nsec == st.st_mtim.tv_nsec;
        }
    };

    static Lookup Pick(const Names& names, const std::string& exact, const std::string& upper,
                       std::string& name) {
        auto it = names.byUpper.find(upper);
        if (it == names.byUpper.end())
            return Lookup::NoEntry;
        const auto& candidates = it->second;
        // Several names may differ only in case here: the exact one, else the same one every time.
        bool hasExact = std::find(candidates.begin(), candidates.end(), exact) != candidates.end();
        name = hasExact ? exact : candidates.front();
        return Lookup::Found;
    }

    static bool Scan(const std::string& folder, const struct stat& st, Names& out) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        DIR* dir = opendir(folder.c_str());
        if (!dir)
            return false;
        while (dirent* e = readdir(dir)) {
            std::string name = e->d_name;
            if (name == "." || name == "..")
                continue;
            std::string ansi = Utf8ToAnsi(name);
            // A name that Windows-1252 cannot spell can only be reached by its exact bytes.
            if (AnsiToUtf8(ansi) != name)
                continue;
            out.byUpper[AnsiUpperCase(ansi)].push_back(std::move(name));
        }
        closedir(dir);
        for (auto& [upper, names] : out.byUpper)
            std::sort(names.begin(), names.end());
        out.dev = st.st_dev;
        out.ino = st.st_ino;
        out.mtime = st.st_mtim;
        out.trusted = st.st_mtim.tv_sec + 2 < now.tv_sec;
        return true;
    }

    std::mutex m_mutex;
    std::unordered_map<std::string, Names> m_folders;
};

FolderNameCache& NameCache() {
    static FolderNameCache cache;
    return cache;
}

std::vector<std::string> SplitHostPath(const std::string& absolute) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= absolute.size()) {
        size_t end = absolute.find('/', start);
        if (end == std::string::npos)
            end = absolute.size();
        std::string part = absolute.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return parts;
}

bool StartsWith(const std::vector<std::string>& parts, const std::vector<std::string>& prefix) {
    if (prefix.size() > parts.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (parts[i] != prefix[i])
            return false;
    return true;
}

struct Drive {
    char letter;
    std::vector<std::string> root;
};

// The prefix's drives, except the one that maps to "/" (its paths are spelled from the root).
std::vector<Drive> ListDrives() {
    std::vector<Drive> drives;
    for (const WineDrive& d : WineDrives())
        if (d.folder != "/")
            drives.push_back({d.letter, SplitHostPath(d.folder)});
    return drives;
}

std::string PathTextOfParts(const std::vector<std::string>& parts, const std::vector<Drive>& drives,
                            bool& underDrive) {
    const Drive* best = nullptr;
    for (const auto& d : drives) {
        if (!StartsWith(parts, d.root))
            continue;
        if (!best || d.root.size() > best->root.size() ||
            (d.root.size() == best->root.size() && d.letter < best->letter))
            best = &d;
    }
    underDrive = best != nullptr;
    std::string text;
    size_t first = 0;
    if (best) {
        text = std::string(1, best->letter) + ":";
        first = best->root.size();
    }
    if (first == parts.size())
        return text + "\\";
    for (size_t i = first; i < parts.size(); ++i)
        text += "\\" + Utf8ToAnsi(parts[i]);
    return text;
}

}  // namespace

std::string WinePrefix() {
    if (const char* p = std::getenv("WINEPREFIX"); p && *p)
        return p;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.wine";
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return std::string(pw->pw_dir) + "/.wine";
    return "/.wine";
}

std::vector<WineDrive> WineDrives() {
    std::vector<WineDrive> drives;
    DIR* dir = opendir((WinePrefix() + "/dosdevices").c_str());
    if (!dir)
        return drives;
    while (dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name.size() != 2 || name[1] != ':' || !IsDriveLetter(name[0]))
            continue;
        const char letter = UpperAscii(name[0]);
        // "c:" and "C:" are one drive.
        if (std::any_of(drives.begin(), drives.end(),
                        [letter](const WineDrive& d) { return d.letter == letter; }))
            continue;
        std::string root = DriveRoot(letter);
        if (!root.empty())
            drives.push_back({letter, std::move(root)});
    }
    closedir(dir);
    std::sort(drives.begin(), drives.end(), [](const WineDrive& a, const WineDrive& b) {
        if ((a.letter == 'C') != (b.letter == 'C'))
            return a.letter == 'C';
        return a.letter < b.letter;
    });
    return drives;
}

std::string HostPathOf(const std::string& pathText) {
    std::string_view text = WithoutTrailingBlanksAndDots(pathText);
    if (text.empty())
        return "";
    // The root the text starts from, and for a relative text the current folder's names below
    // it, which a leading ".." climbs out of.
    std::string base;
    std::vector<std::string> current;
    size_t pos = 0;
    if (text.size() >= 2 && IsDriveLetter(text[0]) && text[1] == ':') {
        // "C:name" (relative to the drive's current folder on Windows) is taken from the drive's root.
        base = DriveRoot(text[0]);
        pos = 2;
    } else if (IsSeparator(text[0])) {
        base = "/";
    } else {
        std::string cwd = CurrentHostFolder();
        if (!cwd.empty())
            base = "/";
        current = SplitHostPath(cwd);
    }
    if (base.empty())
        return "";

    // Paths are built by appending, so that a text of very many names costs time in proportion
    // to its length.
    std::vector<std::string_view> parts;
    while (pos <= text.size()) {
        size_t end = pos;
        while (end < text.size() && !IsSeparator(text[end]))
            ++end;
        const std::string_view part = text.substr(pos, end - pos);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            else if (!current.empty())
                current.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        pos = end + 1;
    }
    for (const auto& c : current)
        Append(base, c);
    // A trailing separator stays, so that "C:\UT\file.txt\" names no file, as on Windows.
    std::string tail = !parts.empty() && IsSeparator(text.back()) ? "/" : "";

    // Nearly every path names entries spelled exactly as they stand: one stat settles it.
    std::string exact = base;
    for (const auto& p : parts)
        Append(exact, AnsiToUtf8(p));
    if (parts.empty() || EntryExists(exact))
        return exact + tail;

    // Mostly only the last name differs in case, or names a file about to be made: its folder
    // is spelled exactly, and its names tell.
    std::string found;
    if (parts.size() > 1) {
        std::string folder = exact.substr(0, exact.rfind('/'));
        switch (NameCache().Find(folder, AnsiToUtf8(parts.back()), AnsiUpperCase(parts.back()), found)) {
            case Lookup::Found:
                Append(folder, found);
                return folder + tail;
            case Lookup::NoEntry:
                return exact + tail;
            case Lookup::NoFolder:
                break;
        }
    }

    std::string host = base;
    bool missing = false;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string name = AnsiToUtf8(parts[i]);
        if (!missing) {
            const size_t folderSize = host.size();
            Append(host, name);
            if (EntryExists(host))
                continue;
            host.resize(folderSize);
            switch (NameCache().Find(host, name, AnsiUpperCase(parts[i]), found)) {
                case Lookup::Found:
                    Append(host, found);
                    continue;
                case Lookup::NoFolder:
                    // A drive or current folder that has gone names nothing.
                    if (i == 0)
                        return "";
                    missing = true;
                    break;
                case Lookup::NoEntry:
                    // Nothing below a missing component can exist; keep the rest as given.
                    missing = true;
                    break;
            }
        }
        Append(host, name);
    }
    return host + tail;
}

std::string PathTextOf(const std::string& hostPath) {
    if (hostPath.empty())
        return "";
    std::string absolute = hostPath[0] == '/' ? hostPath : Join(CurrentHostFolder(), hostPath);
    auto parts = SplitHostPath(absolute);
    auto drives = ListDrives();
    bool underDrive = false;
    std::string text = PathTextOfParts(parts, drives, underDrive);
    if (underDrive)
        return text;
    // A path that reaches a drive only through links (as Wine sees it, by the folders themselves).
    std::string real = RealPath(absolute);
    if (!real.empty() && real != absolute) {
        std::string viaReal = PathTextOfParts(SplitHostPath(real), drives, underDrive);
        if (underDrive)
            return viaReal;
    }
    return text;
}
