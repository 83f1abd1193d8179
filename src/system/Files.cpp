#include "system/Files.h"

#include "system/Ansi.h"
#include "system/Exceptions.h"
#include "system/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>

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
            if (!WildcardMatch(namePattern, name))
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

bool FileExists(const std::string& path) {
    return Files().FileExists(path);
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
