/*
 * Starts a program named by a Windows path text and waits for it to end: a file that begins with
 * "MZ" runs through wine, any other executable file runs directly. RunProgramAndWait finds the
 * host file, splits the command line by Windows quoting rules, and puts its own choice of program
 * in place of the first argument. When the path text has a space, a temporary link supplies
 * another path, which has to exist until the child has ended. Failures before the start leave
 * their message in Error, and Started is set only once the spawn has succeeded.
 */
#include "system/Process.h"

#include "system/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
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
        // For "/g/Unreal Gold/System/ucc.exe" the link is named "UnrealGold" and points to
        // "/g/Unreal Gold"; the result ends in "/UnrealGold/System/ucc.exe". Linking the folder
        // above keeps the program's sibling folders reachable through "..".
        std::string own = FolderOf(program);
        if (own == "/") {
            linked = program;
            return true;
        }
        std::string above = FolderOf(own);
        const char* tmp = std::getenv("TMPDIR");
        // A TMPDIR with a blank in it would bring back what the link is there to avoid, so "/tmp"
        // is used instead.
        std::string base = tmp && *tmp && WithoutBlanks(tmp) == tmp ? tmp : "/tmp";
        std::string folder = base + "/kelvane-run-XXXXXX";
        // mkdtemp writes the unique name over the X's in place, so the folder text is final only
        // after this call.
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

ProcessResult RunProgramAndWait(const std::string& programPath, const std::string& commandLine) {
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
    // A file shorter than two bytes counts as a host program.
    bool windowsProgram = ::read(fd, magic, 2) == 2 && magic[0] == 'M' && magic[1] == 'Z';
    ::close(fd);

    std::vector<std::string> args = SplitCommandLine(commandLine);
    if (!args.empty())
        args.erase(args.begin());

    std::vector<std::string> argv;
    // Declared at function level so that the link outlives the wait below; inside the branch it
    // would be removed before the program starts.
    BlankFreeLink link;
    if (windowsProgram) {
        std::string wine = FindOnPath("wine");
        if (wine.empty()) {
            result.Error = "wine not found on PATH; it is needed to run the Windows program " + programPath;
            return result;
        }
        std::string program = host;
        if (PathTextOf(host).find(' ') != std::string::npos && !link.Make(host, program, result.Error))
            return result;
        argv = {wine, program};
    } else {
        if (!IsExecutableFile(host)) {
            result.Error = "Program file is not executable: " + programPath;
            return result;
        }
        argv = {host};
    }
    argv.insert(argv.end(), args.begin(), args.end());

    std::vector<char*> cargv;
    // These pointers refer to the strings' own buffers, so argv must not change from here until
    // the spawn.
    for (auto& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns its error number instead of relying on errno. It does no PATH search,
    // which is why wine was looked up beforehand.
    if (int err = ::posix_spawn(&pid, cargv[0], nullptr, nullptr, cargv.data(), environ); err != 0) {
        result.Error = "Cannot start " + programPath + ": " + ErrorText(err);
        return result;
    }
    result.Started = true;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        // A signal handled by this process can interrupt the wait, which is then taken up again.
        // Any other failure returns with Started true and ExitCode not set here.
        if (errno != EINTR)
            return result;
    }
    // A program ended by a signal reports 128 + the signal, as a shell does.
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}
