#include "system/Files.h"

#include "system/Ansi.h"
#include "system/Exceptions.h"
#include "system/Paths.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <unordered_map>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// Windows' read-only attribute, as Wine maps it: no write permission for anybody.
bool IsReadOnly(const struct stat& st) {
    return (st.st_mode & kWriteBits) == 0;
}

// "*" matches any run of characters, "?" any one; letters without regard to case.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || AnsiUpperChar(pattern[p]) == AnsiUpperChar(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Whether a listed name, as Windows-1252 text, leads back to the entry it was read from. A host
// name that Windows-1252 cannot spell, that holds a character no Windows name holds (a separator
// among them), or that ends in a blank or a dot (which the path layer drops from a last name)
// would name another file, or none, when the program puts it into a path.
bool NamesTheSameEntry(const std::string& hostName, const std::string& name) {
    if (name.empty() || name.back() == ' ' || name.back() == '.' || AnsiToUtf8(name) != hostName)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 32 || std::strchr("\\/:*?\"<>|", c) != nullptr;
    });
}

unsigned AttributesOf(const std::string& name, const struct stat& st) {
    unsigned attr = 0;
    if (S_ISDIR(st.st_mode)) {
        attr = faDirectory;
    } else {
        attr = faArchive;
        if (IsReadOnly(st))
            attr |= faReadOnly;
        // Fifos, sockets and devices are no plain files; they must never pass for one.
        if (!S_ISREG(st.st_mode))
            attr |= faSysFile;
    }
    if (!name.empty() && name[0] == '.')
        attr |= faHidden;
    return attr;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& hostPath) {
    auto slash = hostPath.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return hostPath.substr(0, slash);
}

std::string BaseNameOf(const std::string& hostPath) {
    auto slash = hostPath.rfind('/');
    return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

// Makes a new, empty, hidden file beside the target; the kernel applies the umask to its mode.
int CreateTemporaryBeside(const std::string& target, std::string& tempPath) {
    static std::mt19937_64 random{std::random_device{}()};
    std::string folder = FolderOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
        tempPath = folder + "/." + BaseNameOf(target) + "." + suffix + ".tmp";
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteInPlace(const std::string& host, const std::string& bytes) {
    int fd = ::open(host.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes);
    return ::close(fd) == 0 && ok;
}

// The position of the last "\\" or "/", or npos.
size_t LastSeparator(std::string_view path) {
    const void* back = ::memrchr(path.data(), '\\', path.size());
    const void* slash = ::memrchr(path.data(), '/', path.size());
    const char* last = static_cast<const char*>(std::max(back, slash, std::less<const void*>()));
    return last ? static_cast<size_t>(last - path.data()) : std::string_view::npos;
}

// The entries of one folder, read once, for telling many of its names apart from one another:
// exact names first, then names that differ only in case, as path texts are mapped (Paths.h).
class FolderEntries {
  public:
    FolderEntries() = default;
    FolderEntries(const FolderEntries&) = delete;
    FolderEntries& operator=(const FolderEntries&) = delete;
    ~FolderEntries() {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // The buffer the kernel fills with entries, shared by the folders of one look-up.
    static constexpr size_t kBlockSize = 64 * 1024;
    using Block = std::unique_ptr<char[]>;
    static Block MakeBlock() { return Block(new char[kBlockSize]); }

    // False when the folder cannot be read; errno tells why. The entries come in large blocks
    // straight from the kernel, the names into one buffer.
    bool Read(const std::string& hostFolder, const Block& block) {
        m_fd = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0)
            return false;
        for (;;) {
            const ssize_t got = ::getdents64(m_fd, block.get(), kBlockSize);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            if (got == 0)
                break;
            for (ssize_t at = 0; at < got;) {
                const auto* e = reinterpret_cast<const dirent64*>(block.get() + at);
                at += e->d_reclen;
                const std::string_view name = e->d_name;
                if (name == "." || name == "..")
                    continue;
                m_entries.push_back({static_cast<std::uint32_t>(m_names.size()),
                                     static_cast<std::uint32_t>(name.size()), e->d_type});
                m_names.append(name);
                m_names.push_back('\0');
            }
        }
        // An open-addressed table of the exact names: a folder of thousands of files costs no
        // allocation per name.
        m_slots.assign(std::bit_ceil(m_entries.size() * 2 + 1), kEmpty);
        for (size_t i = 0; i < m_entries.size(); ++i) {
            size_t slot = Hash(NameOf(m_entries[i])) & (m_slots.size() - 1);
            while (m_slots[slot] != kEmpty)
                slot = (slot + 1) & (m_slots.size() - 1);
            m_slots[slot] = static_cast<std::uint32_t>(i);
        }
        return true;
    }

    // Whether the Windows-1252 name is a file of the folder (anything but a folder, links followed).
    bool IsFile(std::string_view name) {
        const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; });
        const Entry* entry = ascii ? Exact(name) : Exact(AnsiToUtf8(name));
        if (!entry)
            entry = CaseBlind(AnsiUpperCase(name));
        if (!entry)
            return false;
        switch (entry->type) {
            case DT_DIR:
                return false;
            case DT_LNK:
            case DT_UNKNOWN: {
                struct stat st;
                return ::fstatat(m_fd, NameOf(*entry).data(), &st, 0) == 0 && !S_ISDIR(st.st_mode);
            }
            default:
                return true;
        }
    }

  private:
    struct Entry {
        std::uint32_t at;  // the name in m_names, as the file system spells it (UTF-8)
        std::uint32_t size;
        unsigned char type;
    };
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;

    static size_t Hash(std::string_view text) {
        size_t hash = 14695981039346656037ull;
        for (char c : text) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
        return hash;
    }

    // The name, followed in the buffer by its terminating NUL.
    std::string_view NameOf(const Entry& e) const { return std::string_view(m_names).substr(e.at, e.size); }

    const Entry* Exact(std::string_view name) const {
        for (size_t slot = Hash(name) & (m_slots.size() - 1); m_slots[slot] != kEmpty;
             slot = (slot + 1) & (m_slots.size() - 1))
            if (NameOf(m_entries[m_slots[slot]]) == name)
                return &m_entries[m_slots[slot]];
        return nullptr;
    }

    // Of the names that upper-case alike, the first in byte order. Names that Windows-1252 cannot
    // spell are reached only by their exact bytes.
    const Entry* CaseBlind(const std::string& upper) {
        if (!m_upperBuilt) {
            m_upperBuilt = true;
            for (size_t i = 0; i < m_entries.size(); ++i) {
                const std::string_view name = NameOf(m_entries[i]);
                const std::string ansi = Utf8ToAnsi(name);
                if (AnsiToUtf8(ansi) == name)
                    m_upper.emplace_back(AnsiUpperCase(ansi), i);
            }
            std::sort(m_upper.begin(), m_upper.end(), [this](const auto& a, const auto& b) {
                return a.first != b.first ? a.first < b.first
                                          : NameOf(m_entries[a.second]) < NameOf(m_entries[b.second]);
            });
        }
        auto it = std::lower_bound(m_upper.begin(), m_upper.end(), upper,
                                   [](const auto& e, const std::string& u) { return e.first < u; });
        return it != m_upper.end() && it->first == upper ? &m_entries[it->second] : nullptr;
    }

    int m_fd = -1;
    std::string m_names;
    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_slots;  // entry indices by the hash of their names
    bool m_upperBuilt = false;
    std::vector<std::pair<std::string, size_t>> m_upper;  // upper-cased name, entry; in order
};

class RealFiles final : public FileSystem {
  public:
    bool FileExists(const std::string& path) override {
        struct stat st;
        return Stat(path, st) && !S_ISDIR(st.st_mode);
    }

    bool DirectoryExists(const std::string& path) override {
        struct stat st;
        return Stat(path, st) && S_ISDIR(st.st_mode);
    }

    std::vector<bool> FilesExist(const std::string& folder,
                                 const std::vector<std::string_view>& names) override {
        std::vector<bool> found(names.size(), false);
        // The names by their folder part, the text before their last separator. A name that ends
        // in a separator, a dot or a blank ("." and ".." too) is looked up alone, as FileExists
        // does.
        struct Name {
            size_t index;
            std::string_view leaf;
        };
        std::unordered_map<std::string_view, std::vector<Name>> byFolder;
        std::string_view lastFolder;
        std::vector<Name>* lastNames = nullptr;  // a list's files mostly follow their folder's
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string_view name = names[i];
            const size_t sep = LastSeparator(name);
            const std::string_view leaf = sep == std::string_view::npos ? name : name.substr(sep + 1);
            if (leaf.empty() || leaf.back() == '.' || leaf.back() == ' ') {
                found[i] = FileExists(folder + "\\" + std::string(name));
                continue;
            }
            const std::string_view sub =
                sep == std::string_view::npos ? std::string_view() : name.substr(0, sep);
            if (!lastNames || sub != lastFolder) {
                lastFolder = sub;
                lastNames = &byFolder[sub];
            }
            lastNames->push_back({i, leaf});
        }
        const FolderEntries::Block block = FolderEntries::MakeBlock();
        for (const auto& [sub, inFolder] : byFolder) {
            const std::string host = HostPathOf(folder + "\\" + std::string(sub));
            if (host.empty())
                continue;
            FolderEntries entries;
            if (entries.Read(host, block)) {
                for (const Name& n : inFolder)
                    found[n.index] = entries.IsFile(n.leaf);
            } else if (errno != ENOENT && errno != ENOTDIR) {
                // A folder that cannot be listed may still let its files be looked up one by one.
                for (const Name& n : inFolder)
                    found[n.index] = FileExists(folder + "\\" + std::string(names[n.index]));
            }
        }
        return found;
    }

    bool CreateDir(const std::string& path) override {
        std::string host = HostPathOf(path);
        return !host.empty() && ::mkdir(host.c_str(), 0777) == 0;
    }

    bool DeleteFile(const std::string& path) override {
        std::string host = HostPathOf(path);
        struct stat st;
        if (host.empty() || ::lstat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
            return false;
        if (S_ISREG(st.st_mode) && IsReadOnly(st))
            return false;
        return ::unlink(host.c_str()) == 0;
    }

    RenameResult MoveFile(const std::string& from, const std::string& to) override {
        std::string hostFrom = HostPathOf(from);
        struct stat st;
        if (hostFrom.empty() || ::lstat(hostFrom.c_str(), &st) != 0)
            return RenameResult::NotFound;
        std::string hostTo = HostPathOf(to);
        if (hostTo.empty())
            return RenameResult::Other;
        if (::lstat(hostTo.c_str(), &st) == 0)
            return RenameResult::NewNameExists;
        if (::renameat2(AT_FDCWD, hostFrom.c_str(), AT_FDCWD, hostTo.c_str(), RENAME_NOREPLACE) == 0)
            return RenameResult::Ok;
        if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
            // A file system without RENAME_NOREPLACE: a hard link cannot replace anything either.
            if (::link(hostFrom.c_str(), hostTo.c_str()) == 0) {
                ::unlink(hostFrom.c_str());
                return RenameResult::Ok;
            }
        }
        return Classify(errno, hostFrom);
    }

    bool SetCurrentDir(const std::string& path) override {
        std::string host = HostPathOf(path);
        return !host.empty() && ::chdir(host.c_str()) == 0;
    }

    std::string GetCurrentDir() override {
        char* cwd = ::getcwd(nullptr, 0);
        if (!cwd)
            return "";
        std::string text = PathTextOf(cwd);
        std::free(cwd);
        return text;
    }

    std::vector<TSearchRec> FindFiles(const std::string& pattern) override {
        std::vector<TSearchRec> found;
        auto sep = pattern.find_last_of("\\/");
        std::string folderText, namePattern;
        if (sep != std::string::npos) {
            folderText = pattern.substr(0, sep + 1);
            namePattern = pattern.substr(sep + 1);
        } else if (pattern.size() >= 2 && pattern[1] == ':') {
            folderText = pattern.substr(0, 2) + "\\";
            namePattern = pattern.substr(2);
        } else {
            folderText = ".";
            namePattern = pattern;
        }
        // "*.*" is every name, with or without a dot, as on Windows.
        if (namePattern == "*.*")
            namePattern = "*";
        std::string folder = HostPathOf(folderText);
        if (folder.empty())
            return found;
        DIR* dir = ::opendir(folder.c_str());
        if (!dir)
            return found;
        while (dirent* e = ::readdir(dir)) {
            std::string hostName = e->d_name;
            if (hostName == "." || hostName == "..")
                continue;
            std::string name = Utf8ToAnsi(hostName);
            if (!NamesTheSameEntry(hostName, name) || !WildcardMatch(namePattern, name))
                continue;
            struct stat st;
            // Follows links; a link to nothing is left out.
            if (::fstatat(::dirfd(dir), hostName.c_str(), &st, 0) != 0)
                continue;
            found.push_back({name, AttributesOf(hostName, st), static_cast<std::uint64_t>(st.st_size)});
        }
        ::closedir(dir);
        std::sort(found.begin(), found.end(),
                  [](const TSearchRec& a, const TSearchRec& b) { return a.Name < b.Name; });
        return found;
    }

    bool ReadFile(const std::string& path, std::string& bytes) override {
        std::string host = HostPathOf(path);
        if (host.empty())
            return false;
        int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat st;
        if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
            ::close(fd);
            return false;
        }
        std::string data;
        if (S_ISREG(st.st_mode))
            data.reserve(static_cast<size_t>(st.st_size));
        char buf[65536];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                ::close(fd);
                return false;
            }
            if (n == 0)
                break;
            data.append(buf, static_cast<size_t>(n));
        }
        ::close(fd);
        bytes = std::move(data);
        return true;
    }

    bool WriteFile(const std::string& path, const std::string& bytes) override {
        std::string host = HostPathOf(path);
        if (host.empty() || host.back() == '/')
            return false;
        struct stat st;
        bool exists = false;
        if (::lstat(host.c_str(), &st) == 0) {
            if (S_ISLNK(st.st_mode)) {
                // Write through a link to the file it names, as Windows programs see it.
                std::string target = ResolveLink(host);
                if (!target.empty())
                    host = target;
            }
            if (::stat(host.c_str(), &st) == 0) {
                exists = true;
                if (S_ISDIR(st.st_mode) || IsReadOnly(st))
                    return false;
                // A device or a fifo is written, never replaced by a file.
                if (!S_ISREG(st.st_mode))
                    return WriteInPlace(host, bytes);
            }
        }

        std::string temp;
        int fd = CreateTemporaryBeside(host, temp);
        if (fd < 0) {
            // A folder that takes no new entries may still hold a writable file.
            if ((errno == EACCES || errno == EPERM) && exists && ::access(host.c_str(), W_OK) == 0)
                return WriteInPlace(host, bytes);
            return false;
        }
        bool ok = WriteAll(fd, bytes);
        if (ok && exists) {
            // The new file keeps the old one's permissions and, where allowed, its owner.
            ok = ::fchmod(fd, st.st_mode & 07777) == 0;
            // Only root may give a file away; otherwise it stays ours, as after an ordinary write.
            [[maybe_unused]] int owned = ::fchown(fd, st.st_uid, st.st_gid);
        }
        if (::close(fd) != 0)
            ok = false;
        if (ok && ::rename(temp.c_str(), host.c_str()) == 0)
            return true;
        ::unlink(temp.c_str());
        return false;
    }

    std::int64_t FileTime(const std::string& path) override {
        struct stat st;
        if (!Stat(path, st) || S_ISDIR(st.st_mode))
            return -1;
        return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }

  private:
    static bool Stat(const std::string& path, struct stat& st) {
        std::string host = HostPathOf(path);
        return !host.empty() && ::stat(host.c_str(), &st) == 0;
    }

    static std::string ResolveLink(const std::string& host) {
        char* r = ::realpath(host.c_str(), nullptr);
        if (!r)
            return "";
        std::string s(r);
        std::free(r);
        return s;
    }

    static RenameResult Classify(int error, const std::string& hostFrom) {
        struct stat st;
        switch (error) {
            case EEXIST:
            case ENOTEMPTY:
                return RenameResult::NewNameExists;
            case ENOENT:
            case ENOTDIR:
                // The source may have gone meanwhile; otherwise the new name's folder is missing,
                // and the file, still there, was not moved for another reason.
                return ::lstat(hostFrom.c_str(), &st) != 0 ? RenameResult::NotFound : RenameResult::Other;
            default:
                return RenameResult::Other;
        }
    }
};

FileSystem* g_current = nullptr;

}  // namespace

FileSystem& RealFileSystem() {
    static RealFiles real;
    return real;
}

FileSystem& Files() {
    return g_current ? *g_current : RealFileSystem();
}

ScopedFileSystem::ScopedFileSystem(FileSystem& fs) : m_previous(g_current) {
    g_current = &fs;
}

ScopedFileSystem::~ScopedFileSystem() {
    g_current = m_previous;
}

std::vector<bool> FileSystem::FilesExist(const std::string& folder,
                                         const std::vector<std::string_view>& names) {
    std::vector<bool> found;
    found.reserve(names.size());
    for (std::string_view name : names)
        found.push_back(FileExists(folder + "\\" + std::string(name)));
    return found;
}

bool FileExists(const std::string& path) {
    return Files().FileExists(path);
}
std::vector<bool> FilesExist(const std::string& folder, const std::vector<std::string_view>& names) {
    return Files().FilesExist(folder, names);
}
bool DirectoryExists(const std::string& path) {
    return Files().DirectoryExists(path);
}
bool CreateDir(const std::string& path) {
    return Files().CreateDir(path);
}
bool DeleteFile(const std::string& path) {
    return Files().DeleteFile(path);
}
RenameResult RenameFile(const std::string& from, const std::string& to) {
    return Files().MoveFile(from, to);
}
bool SetCurrentDir(const std::string& path) {
    return Files().SetCurrentDir(path);
}
std::string GetCurrentDir() {
    return Files().GetCurrentDir();
}
std::vector<TSearchRec> FindFiles(const std::string& pattern) {
    return Files().FindFiles(pattern);
}

std::string ReadWholeFile(const std::string& path) {
    std::string bytes;
    if (!Files().ReadFile(path, bytes))
        throw EFOpenError(path);
    return bytes;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    if (!Files().WriteFile(path, bytes))
        throw EFCreateError(path);
}
