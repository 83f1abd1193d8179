/*
 * Runs small programs through RunProgramAndWait on a POSIX host and compares their exit code,
 * output and recorded surroundings with what was asked for. The programs are named by Windows
 * paths, which lead into a fake drive C or a temporary folder where the test has just written a
 * shell script. A file that starts like a Windows program goes to a fake wine placed on PATH, so
 * the tests need no real Wine. PATH, TMPDIR, the locale variables and the current folder belong to
 * the whole process; scoped objects change them, and they must be set before the run starts.
 * Further tables check the parts around a run: splitting the command line, shortening the output,
 * and judging what a program needs.
 */
#include <gtest/gtest.h>

#include "system/Process.h"
#include "system/Paths.h"
#include "support/FakeUcc.h"
#include "support/FakeWinePrefix.h"
#include "support/ScopedCurrentDir.h"
#include "support/ScopedEnv.h"
#include "support/Scripts.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Args = std::vector<std::string>;

// The program name has rules of its own: a quote matters there just at the start, and a backslash
// does not escape it. So `"C:\UT\"b c` gives `C:\UT\`, `b` and `c`, while the same `\"` in a later
// argument would be a literal quote.
TEST(SplitCommandLine, FollowsTheWindowsRules) {
    struct Row {
        const char* name;
        // In arguments, backslashes count just before a quote: each pair yields one, and an odd
        // one left over makes the quote literal. `a\\"b c"` becomes `a\b c`, but `a\\\"b c`
        // becomes the two arguments `a\"b` and `c`.
        std::string line;
        Args args;
    } rows[] = {
        {"quoted base name", R"(ucc.exe master "My ModMOD")", {"ucc.exe", "master", "My ModMOD"}},
        {"quoted program name",
         R"("C:\Program Files\ucc.exe" master)",
         {"C:\\Program Files\\ucc.exe", "master"}},
        {"program name ends at its quote", R"("C:\UT\"b c)", {"C:\\UT\\", "b", "c"}},
        {"program name ignores quotes inside", R"(C:\a"b c)", {"C:\\a\"b", "c"}},
        {"blanks and TABs between", "prog   a\t b  ", {"prog", "a", "b"}},
        {"leading blank: empty program name", " a", {"", "a"}},
        {"empty line", "", {}},
        {"empty quoted argument", R"(prog "" x)", {"prog", "", "x"}},
        {"quotes inside an argument", R"(prog a"b c"d)", {"prog", "ab cd"}},
        {"backslashes alone stay", R"(prog C:\UT\\x\)", {"prog", "C:\\UT\\\\x\\"}},
        {"2n backslashes before a quote", R"(prog a\\"b c")", {"prog", "a\\b c"}},
        {"2n+1 backslashes before a quote", R"(prog a\\\"b c)", {"prog", "a\\\"b", "c"}},
        {"escaped quote", R"(prog \"x\")", {"prog", "\"x\""}},
        {"two quotes inside quotes", R"(prog "a""b c")", {"prog", "a\"b c"}},
        {"unterminated quote", R"(prog "a b)", {"prog", "a b"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SplitCommandLine(r.line), r.args);
    }
}

// A fake program that writes what it was started with into record.txt beside the test's folder.
std::string Recorder(const fs::path& record, int exitCode) {
    // Each argument is printed in brackets on a line of its own, so an empty one or one with
    // blanks can be told apart. The record's path stands between single quotes in the script:
    // blanks in it do no harm, but it must not hold a single quote. `pwd -P` resolves links, which
    // is why the test compares with the canonical folder.
    return "#!/bin/sh\n"
           "{ printf 'argv0=%s\\n' \"$0\"; printf 'cwd=%s\\n' \"$(pwd -P)\"; printf 'env=%s\\n' "
           "\"$KELVANE_PROBE\";\n"
           "  for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '" +
           record.string() + "'\nexit " + std::to_string(exitCode) + "\n";
}

// GoogleTest builds a new fixture object for each test, so every test has its own drive C and work
// folder, and a record left by one cannot be read by another.
class ProcessTest : public ::testing::Test {
  protected:
    fs::path Record() const { return work.Path() / "record.txt"; }
    // Call this after RunProgramAndWait has returned; until the script has run there is no record
    // to read.
    std::string Recorded() const { return work.Read("record.txt"); }

    FakeWinePrefix prefix;
    TempDir work;
};

// The path is asked for as UCC.EXE while the file is ucc.exe, so the lookup has to ignore case.
// The file holds a script in spite of its ending, and a script's `$0` is the path it was started
// by, so argv0 shows the real host path and not the first word of the command line.
TEST_F(ProcessTest, RunsAProgramWithItsArgumentsInTheCurrentFolderAndGivesItsExitCode) {
    auto program = prefix.DriveC() / "Unreal Tournament" / "System" / "ucc.exe";
    WriteExecutable(program, Recorder(Record(), 7));
    fs::create_directories(work.Path() / "current");
    ScopedCurrentDir cwd(work.Path() / "current");
    ScopedEnv probe("KELVANE_PROBE", "inherited");

    // The program's texts are Windows-1252; the program gets them in UTF-8.
    auto result =
        RunProgramAndWait("C:\\Unreal Tournament\\System\\UCC.EXE", "ucc.exe master \"Caf\xE9 \xFCMOD\"");
    EXPECT_TRUE(result.Started) << result.Error;
    EXPECT_EQ(result.ExitCode, 7);
    // The bytes E9 and FC of the command line must arrive as the two-byte UTF-8 forms of é and ü.
    // The first word, ucc.exe, is the program name and so does not appear among the bracketed
    // arguments.
    EXPECT_EQ(Recorded(), "argv0=" + program.string() +
                              "\ncwd=" + fs::canonical(work.Path() / "current").string() +
                              "\nenv=inherited\n[master]\n[Café üMOD]\n");
}

TEST_F(ProcessTest, ProgramThatEndsWellGivesZero) {
    WriteExecutable(prefix.DriveC() / "ok.sh", "#!/bin/sh\nexit 0\n");
    auto result = RunProgramAndWait("C:\\ok.sh", "ok.sh");
    EXPECT_TRUE(result.Started);
    EXPECT_EQ(result.ExitCode, 0);
}

TEST_F(ProcessTest, StartThatFailsIsReportedWithItsReason) {
    // The two files fail for opposite reasons: readme.txt has an interpreter line but is not
    // executable, noline.sh is executable but has no interpreter line. A start that fell back to
    // the shell, as execvp does, would run noline.sh and break the last row.
    prefix.WriteOnC("UT/System/readme.txt", "#!/bin/sh\nexit 0\n");
    WriteExecutable(prefix.DriveC() / "UT/System/noline.sh", "exit 0\n");
    struct Row {
        const char* name;
        std::string program, reason;
    } rows[] = {
        {"no such file", "C:\\UT\\System\\ucc.exe", "not found"},
        {"no such drive", "Q:\\UT\\System\\ucc.exe", "not found"},
        {"a folder", "C:\\UT\\System", "Not a program file"},
        {"not executable", "C:\\UT\\System\\readme.txt", "not executable"},
        {"no interpreter line", "C:\\UT\\System\\noline.sh", "Cannot start"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto result = RunProgramAndWait(r.program, "x");
        EXPECT_FALSE(result.Started);
        EXPECT_NE(result.Error.find(r.reason), std::string::npos) << result.Error;
        // The message has to name the program by the Windows path the caller gave, not by the host
        // path it was turned into.
        EXPECT_NE(result.Error.find(r.program), std::string::npos) << result.Error;
    }
}

// A Windows program runs through the `wine` found on PATH; this one records what it was given,
// the game folder as the program sees it through its path, and where that path really leads.
class WindowsProgramTest : public ProcessTest {
  protected:
    // The fake calls readlink, dirname, ls and tr, so its folder goes in front of PATH and does
    // not replace it. `shift` drops the program's path after it has been recorded, which leaves
    // just the arguments for the brackets. Exit code 3 shows that the result comes from this
    // script.
    WindowsProgramTest() : path("PATH", ScopedEnv::PathWithFirst(work.Path() / "bin")) {
        WriteExecutable(work, "bin/wine",
                        "#!/bin/sh\n"
                        "{ printf 'program=%s\\n' \"$1\"; printf 'real=%s\\n' \"$(readlink -f \"$1\")\";\n"
                        "  printf 'game=%s\\n' \"$(ls \"$(dirname \"$1\")/..\" | tr '\\n' ' ')\"; shift;\n"
                        "  for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '" +
                            Record().string() + "'\nexit 3\n");
        // TMPDIR names this folder, and it has to exist before a run can put a link folder into
        // it.
        fs::create_directories(work.Path() / "tmp");
    }

    std::string Line(const std::string& key) const {
        std::string text = Recorded();
        auto at = text.find(key + "=");
        if (at == std::string::npos)
            return "<none>";
        at += key.size() + 1;
        return text.substr(at, text.find('\n', at) - at);
    }

    // Both variables take their values from work, which is ready because the base class is built
    // first. They are also destroyed before it, as members of the derived class.
    ScopedEnv path;
    ScopedEnv tmp{"TMPDIR", (work.Path() / "tmp").string()};
};

TEST_F(WindowsProgramTest, RunsThroughWineWithItsArgumentsInUtf8) {
    // The length 4 is needed because the text ends in a NUL byte that belongs to the file; without
    // it the string would stop after three bytes.
    auto program = prefix.WriteOnC("UT/System/ucc.exe", std::string("MZ\x90\0", 4));
    auto result = RunProgramAndWait("C:\\UT\\System\\ucc.exe", "ucc.exe master \"Caf\xE9 \xFCMOD\"");
    EXPECT_TRUE(result.Started) << result.Error;
    EXPECT_EQ(result.ExitCode, 3);
    // A path without a blank is handed to wine as it is, with no link in between.
    EXPECT_EQ(Line("program"), program.string());
    EXPECT_NE(Recorded().find("[master]\n[Café üMOD]\n"), std::string::npos) << Recorded();
}

TEST_F(WindowsProgramTest, PathWithABlankGoesThroughALinkThatIsGoneAfterwards) {
    auto program = prefix.WriteOnC("Unreal Tournament/System/ucc.exe", "MZ");
    // Gives System a neighbour. The fake lists the folder above the program's own, and seeing both
    // names proves that a program reached through the link still finds the rest of the game.
    fs::create_directories(prefix.DriveC() / "Unreal Tournament/Maps");
    auto result =
        RunProgramAndWait("C:\\Unreal Tournament\\System\\ucc.exe", R"(ucc.exe master "My ModMOD")");
    // Stops the test here if nothing was started, since there would be no record for the following
    // lines to examine.
    ASSERT_TRUE(result.Started) << result.Error;
    EXPECT_EQ(result.ExitCode, 3);

    std::string linked = Line("program");
    EXPECT_EQ(linked.find(' '), std::string::npos) << linked;
    EXPECT_EQ(Line("real"), program.string());
    // `tr` turns each line end of the listing into a blank, hence the blank after the last name.
    EXPECT_EQ(Line("game"), "Maps System ");
    EXPECT_NE(Recorded().find("[master]\n[My ModMOD]\n"), std::string::npos) << Recorded();
    EXPECT_TRUE(fs::path(linked).string().starts_with((work.Path() / "tmp").string())) << linked;
    // symlink_status looks at the link itself. A plain exists() on the path follows links and
    // would report a leftover link with a missing target as gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(linked).parent_path().parent_path())));
    EXPECT_TRUE(fs::is_empty(work.Path() / "tmp"));
}

// The id of a process that has ended.
pid_t EndedProcess() {
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>("/bin/true"), nullptr};
    // posix_spawn returns the error number itself and 0 on success, so there is no -1 to look for.
    EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ), 0);
    int status = 0;
    // Without this wait the ended child would stay as a zombie, whose id still counts as that of
    // an existing process.
    waitpid(pid, &status, 0);
    return pid;
}

TEST_F(WindowsProgramTest, LinkFoldersLeftByRunsThatEndedAreRemovedAndNothingElse) {
    const fs::path tmp = work.Path() / "tmp";
    const std::string ended = std::to_string(EndedProcess());
    // The parent of the tests is certainly running for as long as they do, and its id differs from
    // their own.
    const std::string running = std::to_string(getppid());
    auto folder = [&](const std::string& name) { return tmp / name; };
    auto linkIn = [&](const std::string& name) {
        fs::create_directories(folder(name));
        fs::create_directory_symlink(prefix.DriveC(), folder(name) / "UT");
    };
    // Each of the next folders departs from this one in a single point: the process still runs,
    // the ending has five characters and not six, the name starts differently, or a file lies
    // beside the link.
    linkIn("kelvane-run-" + ended + "-a1B2c3");
    linkIn("kelvane-run-" + running + "-a1B2c3");
    linkIn("kelvane-run-" + ended + "-short");
    linkIn("other-" + ended + "-a1B2c3");
    linkIn("kelvane-run-" + ended + "-d4E5f6");
    work.Write("tmp/kelvane-run-" + ended + "-d4E5f6/notes.txt", "mine");
    // The links lead to drive C, so a removal that followed a link into its target would delete
    // this file.
    prefix.WriteOnC("kept.txt", "target");

    // The blank in the path makes this run create a link folder of its own, which must be missing
    // from the listing below as well.
    prefix.WriteOnC("Unreal Tournament/System/ucc.exe", "MZ");
    auto result = RunProgramAndWait("C:\\Unreal Tournament\\System\\ucc.exe", "ucc.exe master");
    ASSERT_TRUE(result.Started) << result.Error;

    std::vector<std::string> left;
    // A directory iterator promises no order, and the process ids in the names change from run to
    // run, so both lists are sorted before they are compared.
    for (const auto& entry : fs::directory_iterator(tmp))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    // Only the folder of the ended run that held nothing but its link is gone; the link's target stays.
    std::vector<std::string> expected = {"kelvane-run-" + ended + "-d4E5f6",
                                         "kelvane-run-" + ended + "-short",
                                         "kelvane-run-" + running + "-a1B2c3", "other-" + ended + "-a1B2c3"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    EXPECT_EQ(prefix.Read("drive_c/kept.txt"), "target");
}

TEST(LinkFolders, AreNamedAfterTheProcessThatMadeThem) {
    TempDir work;
    FakeWinePrefix prefix;
    ScopedEnv tmp("TMPDIR", (work.Path() / "tmp").string());
    fs::create_directories(work.Path() / "tmp");
    // The fake wine lists the temporary folder while the program runs.
    WriteExecutable(work, "bin/wine", "#!/bin/sh\nls \"$TMPDIR\"\n");
    ScopedEnv path("PATH", ScopedEnv::PathWithFirst(work.Path() / "bin"));
    prefix.WriteOnC("Unreal Tournament/System/ucc.exe", "MZ");
    // With -1 there is no descriptor to echo to, and the listing is read from result.Output.
    auto result = RunProgramAndWait("C:\\Unreal Tournament\\System\\ucc.exe", "ucc.exe", -1);
    ASSERT_TRUE(result.Started) << result.Error;
    const std::string prefixOfName = "kelvane-run-" + std::to_string(getpid()) + "-";
    // substr gives a shorter text when the output is short, so the check fails and does not throw.
    // For process 1234 the expected start has 12 + 4 + 1 = 17 characters and the whole output 24;
    // a second folder in the listing would make it longer.
    EXPECT_EQ(result.Output.substr(0, prefixOfName.size()), prefixOfName) << result.Output;
    EXPECT_EQ(result.Output.size(), prefixOfName.size() + 7) << result.Output;  // six characters and "\n"
}

TEST_F(ProcessTest, WindowsProgramWithoutWineIsNotStarted) {
    fs::create_directories(work.Path() / "empty");
    // PATH is replaced as a whole, so a Wine installed on the machine cannot be found either.
    ScopedEnv path("PATH", (work.Path() / "empty").string());
    prefix.WriteOnC("UT/System/ucc.exe", "MZ");
    auto result = RunProgramAndWait("C:\\UT\\System\\ucc.exe", "ucc.exe master");
    EXPECT_FALSE(result.Started);
    EXPECT_NE(result.Error.find("wine not found"), std::string::npos) << result.Error;
}

// --- The program's output

// A pipe whose reading end a thread drains into a string.
class PipeReader {
  public:
    PipeReader() {
        // O_CLOEXEC keeps started programs from inheriting these ends. A program that kept a copy
        // of the writing end and lived on would hold the pipe open, and Finish would wait for it.
        EXPECT_EQ(pipe2(m_fds, O_CLOEXEC), 0);
        // The thread starts in the body, when all members exist: it uses m_mutex and m_text, which
        // are declared after m_thread and so would not be ready in an initialiser.
        m_thread = std::thread([this] {
            char buffer[256];
            ssize_t n;
            // read gives 0 once every writing end is closed and -1 on an error, and both end the
            // thread. One line may arrive in several pieces, so OnText gets the whole text so far
            // and not the latest piece.
            while ((n = read(m_fds[0], buffer, sizeof buffer)) > 0) {
                std::lock_guard lock(m_mutex);
                m_text.append(buffer, static_cast<size_t>(n));
                if (OnText)
                    OnText(m_text);
            }
        });
    }
    ~PipeReader() { Finish(); }
    int WriteEnd() const { return m_fds[1]; }
    // Closes the writing end and waits until everything is read.
    std::string Finish() {
        // The check lets Finish run twice, as it does when a test calls it and the destructor
        // follows. The writing end must be closed before the join, because the thread's read would
        // otherwise never return 0. After the join nobody else touches m_text, so returning it
        // needs no lock.
        if (m_fds[1] >= 0) {
            close(m_fds[1]);
            m_fds[1] = -1;
            m_thread.join();
            close(m_fds[0]);
        }
        return m_text;
    }
    // Set this before anything is written to the pipe, because the assignment takes no lock. It
    // runs on the reading thread with the mutex held and must not call Finish, which would make
    // the thread join itself.
    std::function<void(const std::string&)> OnText;

  private:
    int m_fds[2] = {-1, -1};
    std::thread m_thread;
    std::mutex m_mutex;
    std::string m_text;
};

TEST_F(ProcessTest, OutputReachesTheEchoAsItComesAndIsKept) {
    // The program waits (up to 10 s) for a file that the test makes only once it has read the first line.
    const fs::path marker = work.Path() / "marker";
    WriteExecutable(work, "talker.sh",
                    "#!/bin/sh\necho first\ni=0\nwhile [ ! -e '" + marker.string() +
                        "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
                        "[ -e '" +
                        marker.string() +
                        "' ] && echo second || echo 'no marker'\necho trouble >&2\nexit 2\n");
    PipeReader echo;
    // The marker is made when the text so far is exactly the first line. If the output were held
    // back until the program ended, the script would use up its 200 waits of 0.05 s and print "no
    // marker".
    echo.OnText = [&](const std::string& text) {
        if (text == "first\n")
            std::ofstream(marker).put('x');
    };

    // The script lies outside the fake drive C, so PathTextOf supplies the folder's path in the
    // form that RunProgramAndWait takes.
    auto result =
        RunProgramAndWait(PathTextOf(work.Path().string()) + "\\talker.sh", "talker", echo.WriteEnd());

    EXPECT_TRUE(result.Started) << result.Error;
    EXPECT_EQ(result.ExitCode, 2);
    // "trouble" goes to standard error, yet it must come through the same stream and in its place
    // after "second".
    EXPECT_EQ(echo.Finish(), "first\nsecond\ntrouble\n");
    EXPECT_EQ(result.Output, "first\nsecond\ntrouble\n");
}

TEST_F(ProcessTest, TheRunEndsWithTheProgramThoughADescendantHoldsTheOutputOpen) {
    // Wine's server outlives the program it started and inherits its output, as this sleeper does.
    const fs::path pidFile = work.Path() / "sleeper.pid";
    // In `sh -c` the word after the script becomes `$0`, here the file for the id. exec keeps the
    // process id, so the number written is that of the sleep itself. The starter waits until the
    // file has content, so the sleeper surely exists before "started" is printed.
    WriteExecutable(work, "starter.sh",
                    "#!/bin/sh\nsh -c 'echo $$ > \"$0\"; exec sleep 30' '" + pidFile.string() +
                        "' &\nwhile [ ! -s '" + pidFile.string() +
                        "' ]; do sleep 0.01; done\necho started\nexit 4\n");

    auto result = RunProgramAndWait(PathTextOf(work.Path().string()) + "\\starter.sh", "starter", -1);

    const pid_t sleeper = std::stoi(work.Read("sleeper.pid"));
    // Signal 0 sends nothing and just tells whether the process exists, so it has to come before
    // the SIGKILL. A run that read until the end of the output would return after 30 s, when the
    // sleeper is gone. The kill comes before the checks so that no failure leaves the sleeper
    // behind.
    const bool stillRunning = kill(sleeper, 0) == 0;
    kill(sleeper, SIGKILL);
    EXPECT_TRUE(stillRunning) << "the run waited for the sleeper";
    EXPECT_EQ(result.ExitCode, 4);
    EXPECT_EQ(result.Output, "started\n");
}

TEST_F(ProcessTest, OnlyTheEndOfALongOutputIsKept) {
    WriteExecutable(work, "long.sh",
                    "#!/bin/sh\ni=0\nwhile [ $i -lt 3000 ]; do echo \"line $i\"; i=$((i+1)); done\n");
    auto result = RunProgramAndWait(PathTextOf(work.Path().string()) + "\\long.sh", "long", -1);
    // The script prints 10 lines of 7 bytes, 90 of 8, 900 of 9 and 2000 of 10, together 28890
    // bytes. kKeptOutputBytes must not exceed that, or this check fails. The cut goes by bytes, so
    // the first line kept may be a partial one.
    ASSERT_EQ(result.Output.size(), kKeptOutputBytes);
    EXPECT_TRUE(result.Output.ends_with("line 2998\nline 2999\n"));
}

TEST_F(ProcessTest, AnEchoThatFailsIsGivenUpWithoutEndingThisProgram) {
    // A reader that went away: writing to the pipe raises SIGPIPE, which must not end the tests.
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    close(fds[0]);
    WriteExecutable(work, "say.sh", "#!/bin/sh\necho one\necho two\n");
    auto result = RunProgramAndWait(PathTextOf(work.Path().string()) + "\\say.sh", "say", fds[1]);
    close(fds[1]);
    EXPECT_EQ(result.ExitCode, 0);
    // Giving up the echo must not cost any of the kept output, including what comes after the
    // failed write.
    EXPECT_EQ(result.Output, "one\ntwo\n");
}

TEST(LastOutputLines, GivesTheLastLinesThatHoldTextInWindows1252) {
    // A CR before LF is part of the line end, but a CR alone discards what the line held so far,
    // as a progress display does on a terminal: of "10%" and "100%" just the second remains.
    struct Row {
        const char* name;
        // In the last row the text starts with A9, the second half of a cut character, as can
        // happen when the kept output is cut by bytes. That byte must not make the rest count as
        // Windows-1252, or the é in the last line would come out as two characters.
        std::string output;
        std::string lines;
    } rows[] = {
        {"nothing", "", ""},
        {"only blank lines", "\n  \n\t\n", ""},
        {"the last three", "one\ntwo\nthree\nfour\nfive", "three\nfour\nfive"},
        {"blank lines between are skipped", "a\n\n   \nb\r\n\r\nc\n\n", "a\nb\nc"},
        {"trailing blanks go, tabs become blanks", "x\ty   \n", "x y"},
        {"a lone CR starts the line again", "Compressing 10%\rCompressing 100%\nDone\n",
         "Compressing 100%\nDone"},
        {"control characters are dropped", "\x1b[1mBold\x07\n", "[1mBold"},
        {"a long line is cut", std::string(30, 'x') + "\n", std::string(17, 'x') + "..."},
        {"UTF-8 becomes Windows-1252", "Caf\xC3\xA9 \xC3\xBC\n", "Caf\xE9 \xFC"},
        {"other bytes are taken as Windows-1252", "Caf\xE9 \xFC\n", "Caf\xE9 \xFC"},
        {"a kept end that begins inside a character", "\xA9x\nb\nc\nCaf\xC3\xA9", "b\nc\nCaf\xE9"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Asks for at most three lines of at most 20 characters. The dots count towards the width,
        // so 30 x's become 17 and "...".
        EXPECT_EQ(LastOutputLines(r.output, 3, 20), r.lines);
    }
}

// --- What a program needs to run

TEST(ProgramKindOf, TellsWindowsProgramsByTheirHeaders) {
    TempDir dir;
    // The DOS header takes 64 bytes, so a cut at 0x42, which is 66, leaves two bytes of what
    // follows it. The file still starts with MZ and so remains a Windows program, of a kind that
    // cannot be told.
    std::string truncated = Windows32Program().substr(0, 0x42);
    std::string arm = WindowsProgramBytes(0x1c0, 0x10b);
    struct Row {
        const char* name;
        // Without bytes no file is written, and the missing file must be judged NotWindows.
        std::optional<std::string> bytes;
        ProgramKind kind;
    } rows[] = {
        {"PE32 for i386", Windows32Program(), ProgramKind::Windows32},
        {"PE32+ for x86-64", Windows64Program(), ProgramKind::Windows64},
        {"MZ alone", std::string("MZ"), ProgramKind::WindowsOther},
        {"a PE header cut short", truncated, ProgramKind::WindowsOther},
        {"another machine", arm, ProgramKind::WindowsOther},
        {"a script", std::string("#!/bin/sh\n"), ProgramKind::NotWindows},
        {"no file", std::nullopt, ProgramKind::NotWindows},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The row's name is also the file's name, so names must differ from each other and hold no
        // slash.
        fs::path file = dir.Path() / r.name;
        if (r.bytes)
            dir.Write(r.name, *r.bytes);
        EXPECT_EQ(ProgramKindOf(file.string()), r.kind);
    }
}

TEST(WineRuns32BitPrograms, JudgesFromTheFilesOfTheInstallation) {
    // The first list is taken by value, so the shared lists of parts stay as they are.
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Row {
        const char* name;
        std::vector<std::string> parts;  // below the installation's root, beside bin/wine
        // Empty means that the layout tells nothing, which is not the same as false: CheckRuntime
        // reports no lack for such a Wine. True takes the 32-bit Windows parts and a host part,
        // which may be the 64-bit one, as in the WoW64 row.
        std::optional<bool> runs32;
    } rows[] = {
        {"64-bit only (Debian's wine64)", kWine64Parts, false},
        {"with 32-bit support (Debian's wine32)", with(kWine64Parts, kWine32Parts), true},
        {"one WoW64 build",
         {"lib/wine/x86_64-windows/ntdll.dll", "lib/wine/x86_64-unix/ntdll.so",
          "lib/wine/i386-windows/ntdll.dll"},
         true},
        {"64-bit parts in lib64, 32-bit in lib",
         {"lib64/wine/x86_64-windows/ntdll.dll", "lib64/wine/x86_64-unix/ntdll.so",
          "lib/wine/i386-windows/ntdll.dll", "lib/wine/i386-unix/ntdll.so"},
         true},
        {"64-bit parts in lib64 only",
         {"lib64/wine/x86_64-windows/ntdll.dll", "lib64/wine/x86_64-unix/ntdll.so"},
         false},
        {"32-bit Windows parts without any host part", {"lib/wine/i386-windows/ntdll.dll"}, false},
        {"32-bit only", {"lib/wine/i386-windows/ntdll.dll", "lib/wine/i386-unix/ntdll.so"}, true},
        {"a layout not known", {"lib/wine/ntdll.dll.so"}, std::nullopt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new folder for each row keeps the parts of one installation from being found in the
        // next.
        TempDir dir;
        const fs::path wine = InstallFakeWine(dir.Path() / "usr", "#!/bin/sh\n", r.parts);
        EXPECT_EQ(WineRuns32BitPrograms(wine.string()), r.runs32);
        // Reached through a link (/usr/bin/wine -> /opt/wine/bin/wine), the installation is the link's
        // target.
        fs::create_directories(dir.Path() / "local/bin");
        // Below local there is just bin, so a search beside the link would find no parts.
        fs::create_symlink(wine, dir.Path() / "local/bin/wine");
        EXPECT_EQ(WineRuns32BitPrograms((dir.Path() / "local/bin/wine").string()), r.runs32);
    }
    EXPECT_EQ(WineRuns32BitPrograms("/nonexistent/bin/wine"), std::nullopt);
}

TEST(WineEnvironment, GivesWineAUtf8CharacterType) {
    using Env = std::vector<std::string>;
    struct Row {
        const char* name;
        // LC_ALL counts before LC_CTYPE and that before LANG, so the change goes to the entry that
        // decides. With LC_ALL=C, an LC_CTYPE in UTF-8 would be ignored, and LC_ALL itself
        // changes; with LANG=C alone, LC_CTYPE is added at the end. The comparison includes the
        // order, so other entries must keep their places.
        Env in, out;
    } rows[] = {
        {"a UTF-8 locale stays", {"LANG=C.UTF-8", "HOME=/h"}, {"LANG=C.UTF-8", "HOME=/h"}},
        {"LC_CTYPE in UTF-8 counts before LANG",
         {"LC_CTYPE=C.UTF-8", "LANG=C"},
         {"LC_CTYPE=C.UTF-8", "LANG=C"}},
        {"LANG=C: the character type changes, the language stays",
         {"LANG=C"},
         {"LANG=C", "LC_CTYPE=C.UTF-8"}},
        {"no locale at all", {"HOME=/h"}, {"HOME=/h", "LC_CTYPE=C.UTF-8"}},
        {"LC_CTYPE=POSIX", {"LC_CTYPE=POSIX", "LANG=C.UTF-8"}, {"LC_CTYPE=C.UTF-8", "LANG=C.UTF-8"}},
        {"LC_ALL=C overrides everything, so it changes",
         {"LC_ALL=C", "LC_CTYPE=C.UTF-8"},
         {"LC_ALL=C.UTF-8", "LC_CTYPE=C.UTF-8"}},
        {"LC_ALL=POSIX", {"LANG=C.UTF-8", "LC_ALL=POSIX"}, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"}},
        {"an empty LC_ALL counts as unset",
         {"LC_ALL=", "LANG=POSIX"},
         {"LC_ALL=", "LANG=POSIX", "LC_CTYPE=C.UTF-8"}},
        {"a locale that is not installed",
         {"LANG=xx_YY.ISO-8859-1"},
         {"LANG=xx_YY.ISO-8859-1", "LC_CTYPE=C.UTF-8"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(WineEnvironment(r.in), r.out);
    }
}

TEST_F(WindowsProgramTest, WineRunsInAUtf8LocaleAndOtherProgramsInTheGivenOne) {
    // Replaces the fixture's recorder with a script that prints the three variables to its output.
    WriteExecutable(work, "bin/wine",
                    "#!/bin/sh\nprintf '%s|%s|%s\\n' \"$LC_ALL\" \"$LC_CTYPE\" \"$LANG\"\n");
    WriteExecutable(work, "native.sh",
                    "#!/bin/sh\nprintf '%s|%s|%s\\n' \"$LC_ALL\" \"$LC_CTYPE\" \"$LANG\"\n");
    prefix.WriteOnC("UT/System/ucc.exe", "MZ");
    // nullopt removes a variable, which keeps the locale of the machine out of the result. LANG=C
    // then needs the added LC_CTYPE for wine, while the native script sees the environment
    // unchanged.
    ScopedEnv all("LC_ALL", std::nullopt), ctype("LC_CTYPE", std::nullopt), lang("LANG", "C");
    EXPECT_EQ(RunProgramAndWait("C:\\UT\\System\\ucc.exe", "ucc.exe", -1).Output, "|C.UTF-8|C\n");
    EXPECT_EQ(RunProgramAndWait(PathTextOf(work.Path().string()) + "\\native.sh", "native", -1).Output,
              "||C\n");
}

TEST(CheckRuntime, TellsWhatAWindowsProgramLacks) {
    struct Row {
        const char* name;
        std::string program;
        // An empty list is a third case: wine is there but none of its parts are, so its layout is
        // unknown and no lack is reported.
        std::optional<std::vector<std::string>> wine;  // nullopt: no wine on PATH
        RuntimeCheck::Lack missing;
    } rows[] = {
        {"32-bit program, 64-bit Wine", Windows32Program(), kWine64Parts, RuntimeCheck::No32BitWine},
        {"32-bit program, Wine with 32-bit support", Windows32Program(),
         [] {
             auto parts = kWine64Parts;
             parts.insert(parts.end(), kWine32Parts.begin(), kWine32Parts.end());
             return parts;
         }(),
         RuntimeCheck::Nothing},
        {"64-bit program, 64-bit Wine", Windows64Program(), kWine64Parts, RuntimeCheck::Nothing},
        {"32-bit program, a Wine of unknown layout", Windows32Program(), std::vector<std::string>{},
         RuntimeCheck::Nothing},
        {"32-bit program, no Wine", Windows32Program(), std::nullopt, RuntimeCheck::NoWine},
        {"MZ alone, no Wine", "MZ", std::nullopt, RuntimeCheck::NoWine},
        {"a script, no Wine", "#!/bin/sh\n", std::nullopt, RuntimeCheck::Nothing},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TempDir dir;
        FakeWinePrefix prefix;
        prefix.WriteOnC("UT/System/ucc.exe", r.program);
        fs::path wine;
        if (r.wine)
            wine = InstallFakeWine(dir.Path() / "wine", "#!/bin/sh\n", *r.wine);
        fs::create_directories(dir.Path() / "empty");
        // PATH consists of this one folder, so a Wine installed on the machine cannot change a
        // row's outcome.
        ScopedEnv path("PATH", r.wine ? wine.parent_path().string() : (dir.Path() / "empty").string());
        const RuntimeCheck check = CheckRuntime("C:\\UT\\System\\ucc.exe");
        EXPECT_EQ(check.Missing, r.missing);
        // The path of wine is expected for a Windows program even when 32-bit support is missing,
        // as in the first row. A script needs no wine and gets an empty path.
        EXPECT_EQ(check.Wine, r.wine && r.program != "#!/bin/sh\n" ? wine.string() : "");
    }
}

}  // namespace
