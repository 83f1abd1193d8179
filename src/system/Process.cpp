#include "system/Process.h"

#include "system/Ansi.h"
#include "system/Paths.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string ErrorText(int error) {
    return std::strerror(error);
}

// The regular-file test is needed because folders usually carry execute bits too. stat follows
// links, so a link to a program counts.
bool IsExecutableFile(const std::string& hostPath) {
    struct stat st;
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0 &&
           ::access(hostPath.c_str(), X_OK) == 0;
}

bool IsRegularFile(const std::string& hostPath) {
    struct stat st;
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& hostPath) {
    struct stat st;
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The first executable file of that name along PATH, or "".
std::string FindOnPath(const std::string& name) {
    const char* env = std::getenv("PATH");
    std::string path = env ? env : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // "<=" lets an empty last entry take part, which stands for the current folder: "/usr/bin:"
    // tries "/usr/bin/wine" and then "./wine".
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos)
            end = path.size();
        std::string folder = path.substr(start, end - start);
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (IsExecutableFile(candidate))
            return candidate;
        start = end + 1;
    }
    return "";
}

// Expects an absolute path: "/a/b" gives "/a", while "/a" and "/" both give "/".
std::string FolderOf(const std::string& hostPath) {
    auto slash = hostPath.rfind('/');
    return slash == std::string::npos || slash == 0 ? "/" : hostPath.substr(0, slash);
}

std::string NameOf(const std::string& hostPath) {
    return hostPath.substr(hostPath.rfind('/') + 1);
}

std::string WithoutBlanks(const std::string& s) {
    std::string r;
    for (char c : s)
        if (!IsBlank(c))
            r += c;
    return r;
}

std::string RealPathOf(const std::string& hostPath) {
    char* r = ::realpath(hostPath.c_str(), nullptr);
    if (!r)
        return "";
    std::string s(r);
    std::free(r);
    return s;
}

std::vector<std::string> EntriesOf(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(dir)) {
            std::string name = e->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
}

// The private link folders live here: $TMPDIR when its path has no blank, else /tmp.
std::string LinkFolderBase() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp && WithoutBlanks(tmp) == tmp ? tmp : "/tmp";
}

const std::string kLinkFolderPrefix = "kelvane-run-";

// The process id in a link folder's name "kelvane-run-<pid>-XXXXXX", or 0 when the name is not
// of that shape.
pid_t LinkFolderOwner(const std::string& name) {
    if (name.compare(0, kLinkFolderPrefix.size(), kLinkFolderPrefix) != 0)
        return 0;
    size_t i = kLinkFolderPrefix.size();
    std::int64_t pid = 0;
    size_t digits = 0;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && digits < 10; ++i, ++digits)
        pid = pid * 10 + (name[i] - '0');
    if (digits == 0 || i >= name.size() || name[i] != '-' || name.size() - i - 1 != 6 || pid <= 0 ||
        pid > INT32_MAX)
        return 0;
    return static_cast<pid_t>(pid);
}

// A program killed while it ran a Windows program leaves its link folder behind. Removes those
// folders of processes that have ended, when they hold nothing but links (a link is removed, never
// followed); every other entry of the temporary folder stays as it is.
void RemoveLinkFoldersOfEndedRuns(const std::string& base) {
    for (const std::string& name : EntriesOf(base)) {
        const pid_t owner = LinkFolderOwner(name);
        if (owner == 0 || owner == ::getpid())
            continue;
        // EPERM: the process exists under another user.
        if (::kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        const std::string folder = base + "/" + name;
        struct stat st;
        if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        std::vector<std::string> links;
        bool onlyLinks = true;
        for (const std::string& entry : EntriesOf(folder)) {
            struct stat est;
            const std::string path = folder + "/" + entry;
            if (::lstat(path.c_str(), &est) != 0 || !S_ISLNK(est.st_mode)) {
                onlyLinks = false;
                break;
            }
            links.push_back(path);
        }
        if (!onlyLinks)
            continue;
        for (const std::string& link : links)
            ::unlink(link.c_str());
        ::rmdir(folder.c_str());
    }
}

// A symbolic link without blanks to the folder above a program's own folder, in a private
// temporary folder, so that Wine gives the program a command line whose first blank follows its
// path. Removed with the object.
class BlankFreeLink {
  public:
    BlankFreeLink() = default;
    BlankFreeLink(const BlankFreeLink&) = delete;
    BlankFreeLink& operator=(const BlankFreeLink&) = delete;
    // The link goes first, since rmdir removes only an empty folder. Each member is set only after
    // its item has been made, so a Make that fails halfway is cleaned up too.
    ~BlankFreeLink() {
        if (!m_link.empty())
            ::unlink(m_link.c_str());
        if (!m_folder.empty())
            ::rmdir(m_folder.c_str());
    }

    // The program's path through the link; the program's own path when it has no folder above.
    bool Make(const std::string& program, std::string& linked, std::string& error) {
        std::string own = FolderOf(program);
        if (own == "/") {
            linked = program;
            return true;
        }
        std::string above = FolderOf(own);
        const std::string base = LinkFolderBase();
        // The process id in the name tells a later run whether the folder is still in use.
        std::string folder = base + "/" + kLinkFolderPrefix + IntToStr(::getpid()) + "-XXXXXX";
        if (!::mkdtemp(folder.data())) {
            error = "Cannot make a temporary folder in " + base + ": " + ErrorText(errno);
            return false;
        }
        m_folder = folder;
        std::string name = above == "/" ? "" : WithoutBlanks(NameOf(above));
        if (name.empty())
            name = "Game";
        std::string link = folder + "/" + name;
        if (::symlink(above.c_str(), link.c_str()) != 0) {
            error = "Cannot make a link to " + above + ": " + ErrorText(errno);
            return false;
        }
        m_link = link;
        linked = link + "/" + NameOf(own) + "/" + NameOf(program);
        return true;
    }

  private:
    std::string m_folder;
    std::string m_link;
};

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
    std::vector<std::string> args;
    const std::string& s = commandLine;
    size_t i = 0;
    const size_t n = s.size();
    if (n == 0)
        return args;

    // The program name ends at the next quote when it begins with one, else at the first blank;
    // backslashes mean nothing in it.
    std::string program;
    if (s[0] == '"') {
        for (i = 1; i < n && s[i] != '"'; ++i)
            program += s[i];
        if (i < n)
            ++i;
    } else {
        for (; i < n && !IsBlank(s[i]); ++i)
            program += s[i];
    }
    // Pushed even when empty, so the first element is the program name whenever the text is not
    // empty.
    args.push_back(program);

    for (;;) {
        while (i < n && IsBlank(s[i]))
            ++i;
        if (i >= n)
            break;
        // A quoted empty argument ("") is kept as an empty string, because reaching a non-blank
        // character is enough to push one.
        std::string arg;
        bool quoted = false;
        while (i < n && (quoted || !IsBlank(s[i]))) {
            if (s[i] == '\\') {
                size_t count = 0;
                for (; i < n && s[i] == '\\'; ++i)
                    ++count;
                if (i < n && s[i] == '"') {
                    // 2n backslashes before a quote give n and the quote delimits; 2n+1 give n and a quote.
                    arg.append(count / 2, '\\');
                    // After an even count the quote is left unread, and the next round of the loop
                    // treats it as a delimiter.
                    if (count % 2 == 1) {
                        arg += '"';
                        ++i;
                    }
                } else {
                    // Backslashes with no quote after them are literal, so C:\UT\System comes
                    // through unchanged.
                    arg.append(count, '\\');
                }
            } else if (s[i] == '"') {
                if (quoted && i + 1 < n && s[i + 1] == '"') {
                    // Two quotes inside quotes give one, and the quoted part goes on.
                    arg += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg += s[i++];
            }
        }
        args.push_back(arg);
    }
    return args;
}

namespace {

bool IsUtf8Codeset(const std::string& localeName) {
    locale_t loc = ::newlocale(LC_CTYPE_MASK, localeName.c_str(), locale_t(0));
    if (!loc)
        return false;
    const char* codeset = ::nl_langinfo_l(CODESET, loc);
    const bool utf8 = codeset && (::strcasecmp(codeset, "UTF-8") == 0 || ::strcasecmp(codeset, "utf8") == 0);
    ::freelocale(loc);
    return utf8;
}

// The value of NAME in a list of "NAME=value" entries, or "" when it is missing or empty.
std::string ValueIn(const std::vector<std::string>& environment, const std::string& name) {
    for (const std::string& entry : environment)
        if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
            entry[name.size()] == '=')
            return entry.substr(name.size() + 1);
    return "";
}

void SetIn(std::vector<std::string>& environment, const std::string& name, const std::string& value) {
    for (std::string& entry : environment)
        if (entry.compare(0, name.size() + 1, name + "=") == 0) {
            entry = name + "=" + value;
            return;
        }
    environment.push_back(name + "=" + value);
}

// Reads a program's output until the program has ended, passing it on to echoFd and keeping its
// end. Descendants of the program (Wine's server among them) may hold the output open long
// after the program has ended, so reading stops at the program's end, after what is there
// already has been read. Returns the program's wait status, or -1 when it could not be waited for.
class OutputPump {
  public:
    OutputPump(int readFd, int echoFd) : m_fd(readFd), m_echo(echoFd) {}

    int Run(pid_t pid) {
        // A descriptor that becomes readable when the program ends; without one, poll in slices.
#ifdef SYS_pidfd_open
        const int pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
        const int pidFd = -1;
#endif
        int status = -1;
        bool ended = false;
        while (!ended) {
            pollfd fds[2];
            nfds_t count = 0;
            if (m_open)
                fds[count++] = {m_fd, POLLIN, 0};
            if (pidFd >= 0)
                fds[count++] = {pidFd, POLLIN, 0};
            if (count > 0 && ::poll(fds, count, pidFd >= 0 ? -1 : 50) < 0 && errno != EINTR)
                break;
            if (m_open && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)))
                ReadAvailable();
            if (!m_open && pidFd < 0) {
                // Nothing more to read: wait for the end itself.
                while (::waitpid(pid, &status, 0) < 0) {
                    if (errno != EINTR) {
                        status = -1;
                        break;
                    }
                }
                ended = true;
                break;
            }
            const pid_t w = ::waitpid(pid, &status, WNOHANG);
            if (w == pid) {
                ended = true;
            } else if (w < 0 && errno != EINTR) {
                status = -1;
                break;
            }
        }
        if (pidFd >= 0)
            ::close(pidFd);
        if (m_open)
            ReadAvailable();
        return status;
    }

    std::string Kept() const {
        return m_kept.size() > kKeptOutputBytes ? m_kept.substr(m_kept.size() - kKeptOutputBytes) : m_kept;
    }

  private:
    // Reads what is there now (the descriptor does not block).
    void ReadAvailable() {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n > 0) {
                Echo(buffer, static_cast<size_t>(n));
                m_kept.append(buffer, static_cast<size_t>(n));
                if (m_kept.size() > 2 * kKeptOutputBytes)
                    m_kept.erase(0, m_kept.size() - kKeptOutputBytes);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                m_open = false;
            return;
        }
    }

    // Passes output on; a destination that fails (closed, a reader gone) is given up. SIGPIPE is
    // held back meanwhile, so that a reader that went away cannot end this program.
    void Echo(const char* data, size_t size) {
        if (m_echo < 0 || !m_echoWorks)
            return;
        sigset_t pipeSignal, old;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        sigset_t pending;
        sigemptyset(&pending);
        ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
        ::sigpending(&pending);
        const bool pipeWasPending = sigismember(&pending, SIGPIPE);
        while (size > 0) {
            const ssize_t w = ::write(m_echo, data, size);
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                if (errno == EPIPE && !pipeWasPending) {
                    const timespec none{};
                    ::sigtimedwait(&pipeSignal, nullptr, &none);
                }
                m_echoWorks = false;
                break;
            }
            data += w;
            size -= static_cast<size_t>(w);
        }
        ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    }

    int m_fd;
    int m_echo;
    bool m_open = true;
    bool m_echoWorks = true;
    std::string m_kept;
};

std::uint32_t Little(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

bool ReadAt(int fd, off_t offset, unsigned char* out, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool IsUtf8(std::string_view s) {
    // The kept end of an output may begin inside a character.
    size_t i = 0;
    while (i < s.size() && i < 3 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        ++i;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80             ? 1
                     : (c & 0xE0) == 0xC0 ? 2
                     : (c & 0xF0) == 0xE0 ? 3
                     : (c & 0xF8) == 0xF0 ? 4
                                          : 0;
        if (len == 0 || (len == 2 && c < 0xC2))
            return false;
        if (i + len > s.size())
            return true;  // cut at the end
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += len;
    }
    return true;
}

}  // namespace

std::vector<std::string> WineEnvironment(const std::vector<std::string>& environment) {
    std::vector<std::string> result = environment;
    const bool all = !ValueIn(environment, "LC_ALL").empty();
    std::string name = ValueIn(environment, "LC_ALL");
    if (name.empty())
        name = ValueIn(environment, "LC_CTYPE");
    if (name.empty())
        name = ValueIn(environment, "LANG");
    if (name.empty())
        name = "C";
    if (IsUtf8Codeset(name))
        return result;

    // C.UTF-8 keeps Wine's ANSI code page at 1252, as the C locale gives it.
    const std::vector<std::string> candidates = {"C.UTF-8", "en_US.UTF-8"};
    for (const std::string& candidate : candidates) {
        if (IsUtf8Codeset(candidate)) {
            // LC_ALL overrides LC_CTYPE; without it only the character type changes.
            SetIn(result, all ? "LC_ALL" : "LC_CTYPE", candidate);
            break;
        }
    }
    return result;
}

ProgramKind ProgramKindOf(const std::string& hostPath) {
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return ProgramKind::NotWindows;
    ProgramKind kind = ProgramKind::NotWindows;
    unsigned char dos[64];
    unsigned char pe[26];
    if (ReadAt(fd, 0, dos, 2) && dos[0] == 'M' && dos[1] == 'Z') {
        kind = ProgramKind::WindowsOther;
        if (ReadAt(fd, 0, dos, sizeof dos)) {
            // The PE signature, the machine (2 bytes) and, 20 bytes after it, the optional header's magic.
            const std::uint32_t at = Little(dos + 0x3c, 4);
            if (at < (1u << 24) && ReadAt(fd, at, pe, sizeof pe) && std::memcmp(pe, "PE\0\0", 4) == 0) {
                const std::uint32_t machine = Little(pe + 4, 2);
                const std::uint32_t magic = Little(pe + 24, 2);
                if (machine == 0x14c && magic == 0x10b)
                    kind = ProgramKind::Windows32;
                else if (machine == 0x8664 && magic == 0x20b)
                    kind = ProgramKind::Windows64;
            }
        }
    }
    ::close(fd);
    return kind;
}

std::string FindWine() {
    return FindOnPath("wine");
}

std::optional<bool> WineRuns32BitPrograms(const std::string& wineHostPath) {
    const std::string real = RealPathOf(wineHostPath);
    if (real.empty())
        return std::nullopt;
    // Wine installs its Windows parts in <lib>/wine/<arch>-windows and its host parts in
    // <lib>/wine/<arch>-unix, <lib> being lib, lib64 or lib32 beside its bin folder, or a
    // multiarch folder below one of them (Debian: lib/x86_64-linux-gnu, lib/i386-linux-gnu).
    const std::string root = FolderOf(FolderOf(real));
    std::vector<std::string> libs;
    for (const char* lib : {"lib", "lib64", "lib32"}) {
        const std::string folder = (root == "/" ? "" : root) + "/" + lib;
        libs.push_back(folder + "/wine");
        for (const std::string& name : EntriesOf(folder))
            if (name.find("-linux-") != std::string::npos)
                libs.push_back(folder + "/" + name + "/wine");
    }
    bool recognised = false;
    for (const std::string& lib : libs) {
        if (!IsFolder(lib))
            continue;
        const bool windows32 = IsRegularFile(lib + "/i386-windows/ntdll.dll");
        const bool host32 = IsRegularFile(lib + "/i386-unix/ntdll.so");
        const bool host64 = IsRegularFile(lib + "/x86_64-unix/ntdll.so");
        const bool windows64 = IsRegularFile(lib + "/x86_64-windows/ntdll.dll");
        // 32-bit Windows parts with a 32-bit host part beside them (the classic split), or with the
        // 64-bit host part of the same build (WoW64: 32-bit programs run in the 64-bit loader).
        if (windows32 && (host32 || host64))
            return true;
        recognised = recognised || windows32 || host32 || host64 || windows64;
    }
    if (!recognised)
        return std::nullopt;
    return false;
}

RuntimeCheck CheckRuntime(const std::string& programPath) {
    RuntimeCheck check;
    const ProgramKind kind = ProgramKindOf(HostPathOf(programPath));
    if (kind == ProgramKind::NotWindows)
        return check;
    check.Wine = FindWine();
    if (check.Wine.empty())
        check.Missing = RuntimeCheck::NoWine;
    else if (kind == ProgramKind::Windows32 && WineRuns32BitPrograms(check.Wine) == false)
        check.Missing = RuntimeCheck::No32BitWine;
    return check;
}

std::string LastOutputLines(const std::string& output, size_t maxLines, size_t maxWidth) {
    const std::string text = IsUtf8(output) ? Utf8ToAnsi(output) : output;
    std::vector<std::string> lines;
    std::string line;
    auto finish = [&] {
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
        line.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            finish();
        } else if (c == '\r') {
            // A lone CR starts the line again, as on a terminal (progress figures).
            if (i + 1 < text.size() && text[i + 1] == '\n')
                continue;
            line.clear();
        } else if (c == '\t') {
            line += ' ';
        } else if (c >= 0x20 && c != 0x7f) {
            line += static_cast<char>(c);
        }
    }
    finish();
    const size_t first = lines.size() > maxLines ? lines.size() - maxLines : 0;
    std::string result;
    for (size_t i = first; i < lines.size(); ++i) {
        std::string& l = lines[i];
        if (l.size() > maxWidth)
            l = l.substr(0, maxWidth > 3 ? maxWidth - 3 : 0) + "...";
        if (!result.empty())
            result += '\n';
        result += l;
    }
    return result;
}

ProcessResult RunProgramAndWait(const std::string& programPath, const std::string& commandLine, int echoFd) {
    ProcessResult result;
    std::string host = HostPathOf(programPath);
    struct stat st;
    if (host.empty() || ::stat(host.c_str(), &st) != 0) {
        result.Error = "Program file not found: " + programPath;
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.Error = "Not a program file: " + programPath;
        return result;
    }
    int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.Error = "Cannot read program file " + programPath + ": " + ErrorText(errno);
        return result;
    }
    char magic[2] = {};
    bool windowsProgram = ::read(fd, magic, 2) == 2 && magic[0] == 'M' && magic[1] == 'Z';
    ::close(fd);

    std::vector<std::string> args = SplitCommandLine(commandLine);
    if (!args.empty())
        args.erase(args.begin());
    // The program's texts are Windows-1252; the host speaks UTF-8.
    for (std::string& arg : args)
        arg = AnsiToUtf8(arg);

    std::vector<std::string> environment;
    for (char** e = environ; e && *e; ++e)
        environment.push_back(*e);

    std::vector<std::string> argv;
    BlankFreeLink link;
    if (windowsProgram) {
        std::string wine = FindWine();
        if (wine.empty()) {
            result.Error = "wine not found on PATH; it is needed to run the Windows program " + programPath;
            return result;
        }
        RemoveLinkFoldersOfEndedRuns(LinkFolderBase());
        std::string program = host;
        if (PathTextOf(host).find(' ') != std::string::npos && !link.Make(host, program, result.Error))
            return result;
        argv = {wine, program};
        environment = WineEnvironment(environment);
    } else {
        if (!IsExecutableFile(host)) {
            result.Error = "Program file is not executable: " + programPath;
            return result;
        }
        argv = {host};
    }
    argv.insert(argv.end(), args.begin(), args.end());

    std::vector<char*> cargv;
    for (auto& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);
    std::vector<char*> cenv;
    for (auto& e : environment)
        cenv.push_back(e.data());
    cenv.push_back(nullptr);

    // The program's standard output and error go into one pipe.
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        result.Error = "Cannot start " + programPath + ": " + ErrorText(errno);
        return result;
    }
    ::fcntl(out[0], F_SETFL, ::fcntl(out[0], F_GETFL) | O_NONBLOCK);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    pid_t pid = 0;
    const int err = ::posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (err != 0) {
        ::close(out[0]);
        result.Error = "Cannot start " + programPath + ": " + ErrorText(err);
        return result;
    }
    result.Started = true;
    OutputPump pump(out[0], echoFd);
    const int status = pump.Run(pid);
    ::close(out[0]);
    result.Output = pump.Kept();
    if (status == -1)
        return result;
    // A program ended by a signal reports 128 + the signal, as a shell does.
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}
