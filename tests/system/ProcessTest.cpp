/*
 * Covers splitting a command line by the Windows rules, and starting a program from a Windows path
 * text and waiting for its exit code. The programs are shell scripts that write down what they
 * were given, and the test reads that record once the run has returned. Scripts with an
 * interpreter line run directly, while files beginning with MZ go to a fake wine placed first on
 * PATH. Failed starts are checked through the Started flag and the error text.
 */
#include <gtest/gtest.h>

#include "system/Process.h"
#include "support/FakeWinePrefix.h"
#include "support/ScopedCurrentDir.h"
#include "support/ScopedEnv.h"
#include "support/Scripts.h"
#include "support/TempDir.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using Args = std::vector<std::string>;

TEST(SplitCommandLine, FollowsTheWindowsRules) {
    struct Row {
        const char* name;
        std::string line;
        // An odd run of backslashes before a quote makes it literal: three give one backslash and
        // a quote, and c splits off as its own argument. Two give one backslash and a real quote,
        // so the blank before c is kept. In the program name a backslash never escapes: "C:\UT\"
        // ends at its second quote.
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
    // pwd -P prints the folder with links resolved, so it has to be compared with a canonical
    // path. Each argument gets its own bracketed line, which tells one argument with a blank from
    // two. The record path stands in single quotes and so must not contain one.
    return "#!/bin/sh\n"
           "{ printf 'argv0=%s\\n' \"$0\"; printf 'cwd=%s\\n' \"$(pwd -P)\"; printf 'env=%s\\n' "
           "\"$KELVANE_PROBE\";\n"
           "  for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '" +
           record.string() + "'\nexit " + std::to_string(exitCode) + "\n";
}

class ProcessTest : public ::testing::Test {
  protected:
    fs::path Record() const { return work.Path() / "record.txt"; }
    std::string Recorded() const { return work.Read("record.txt"); }

    FakeWinePrefix prefix;
    TempDir work;
};

TEST_F(ProcessTest, RunsAProgramWithItsArgumentsInTheCurrentFolderAndGivesItsExitCode) {
    auto program = prefix.DriveC() / "Unreal Tournament" / "System" / "ucc.exe";
    WriteExecutable(program, Recorder(Record(), 7));
    fs::create_directories(work.Path() / "current");
    ScopedCurrentDir cwd(work.Path() / "current");
    ScopedEnv probe("KELVANE_PROBE", "inherited");

    auto result =
        RunProgramAndWait("C:\\Unreal Tournament\\System\\UCC.EXE", R"(ucc.exe master "My ModMOD")");
    EXPECT_TRUE(result.Started) << result.Error;
    EXPECT_EQ(result.ExitCode, 7);
    // The first word of the command line is not passed on as an argument: $0 is the host path in
    // its disk spelling, although the call asked for UCC.EXE, and the words after it arrive as $1
    // and $2.
    EXPECT_EQ(Recorded(), "argv0=" + program.string() +
                              "\ncwd=" + fs::canonical(work.Path() / "current").string() +
                              "\nenv=inherited\n[master]\n[My ModMOD]\n");
}

TEST_F(ProcessTest, ProgramThatEndsWellGivesZero) {
    WriteExecutable(prefix.DriveC() / "ok.sh", "#!/bin/sh\nexit 0\n");
    auto result = RunProgramAndWait("C:\\ok.sh", "ok.sh");
    EXPECT_TRUE(result.Started);
    EXPECT_EQ(result.ExitCode, 0);
}

TEST_F(ProcessTest, StartThatFailsIsReportedWithItsReason) {
    // This file has an interpreter line but no execute permission, and the next one has the
    // permission but no interpreter line, so each row fails for just one reason.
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
        EXPECT_NE(result.Error.find(r.program), std::string::npos) << result.Error;
    }
}

// A Windows program runs through the `wine` found on PATH; this one records what it was given,
// the game folder as the program sees it through its path, and where that path really leads.
class WindowsProgramTest : public ProcessTest {
  protected:
    // The base part is built first, so work already exists here. The bin folder goes in front of
    // the old PATH instead of replacing it, because the script still needs readlink, ls, dirname
    // and tr.
    WindowsProgramTest() : path("PATH", ScopedEnv::PathWithFirst(work.Path() / "bin")) {
        // The script reads $1, the program path, before shift drops it, so the loop records just
        // the arguments. Line ends of the listing become blanks, hence the trailing one in "Maps
        // System ".
        WriteExecutable(work, "bin/wine",
                        "#!/bin/sh\n"
                        "{ printf 'program=%s\\n' \"$1\"; printf 'real=%s\\n' \"$(readlink -f \"$1\")\";\n"
                        "  printf 'game=%s\\n' \"$(ls \"$(dirname \"$1\")/..\" | tr '\\n' ' ')\"; shift;\n"
                        "  for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '" +
                            Record().string() + "'\nexit 3\n");
        fs::create_directories(work.Path() / "tmp");
    }

    // Returns what follows the first "key=" up to the line end. With program=/a at the start of
    // the record, at moves from 0 to 8, where the value begins. The search is not tied to line
    // starts, so a key must not turn up earlier inside a path.
    std::string Line(const std::string& key) const {
        std::string text = Recorded();
        auto at = text.find(key + "=");
        if (at == std::string::npos)
            return "<none>";
        at += key.size() + 1;
        return text.substr(at, text.find('\n', at) - at);
    }

    ScopedEnv path;
    ScopedEnv tmp{"TMPDIR", (work.Path() / "tmp").string()};
};

TEST_F(WindowsProgramTest, RunsThroughWine) {
    auto program = prefix.WriteOnC("UT/System/ucc.exe", std::string("MZ\x90\0", 4));
    auto result = RunProgramAndWait("C:\\UT\\System\\ucc.exe", R"(ucc.exe master "My ModMOD")");
    EXPECT_TRUE(result.Started) << result.Error;
    EXPECT_EQ(result.ExitCode, 3);
    EXPECT_EQ(Line("program"), program.string());
    EXPECT_NE(Recorded().find("[master]\n[My ModMOD]\n"), std::string::npos) << Recorded();
}

TEST_F(WindowsProgramTest, PathWithABlankGoesThroughALinkThatIsGoneAfterwards) {
    auto program = prefix.WriteOnC("Unreal Tournament/System/ucc.exe", "MZ");
    fs::create_directories(prefix.DriveC() / "Unreal Tournament/Maps");
    auto result =
        RunProgramAndWait("C:\\Unreal Tournament\\System\\ucc.exe", R"(ucc.exe master "My ModMOD")");
    ASSERT_TRUE(result.Started) << result.Error;
    EXPECT_EQ(result.ExitCode, 3);

    std::string linked = Line("program");
    EXPECT_EQ(linked.find(' '), std::string::npos) << linked;
    EXPECT_EQ(Line("real"), program.string());
    EXPECT_EQ(Line("game"), "Maps System ");
    EXPECT_NE(Recorded().find("[master]\n[My ModMOD]\n"), std::string::npos) << Recorded();
    EXPECT_TRUE(fs::path(linked).string().starts_with((work.Path() / "tmp").string())) << linked;
    // The path two levels above the program must be gone, not just lead nowhere: symlink_status
    // looks at the link itself, while a plain fs::exists would follow it and report false for a
    // dangling link too.
    EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(linked).parent_path().parent_path())));
    EXPECT_TRUE(fs::is_empty(work.Path() / "tmp"));
}

TEST_F(ProcessTest, WindowsProgramWithoutWineIsNotStarted) {
    fs::create_directories(work.Path() / "empty");
    // PATH is replaced here and not extended, so that a wine installed on the machine cannot be
    // found.
    ScopedEnv path("PATH", (work.Path() / "empty").string());
    prefix.WriteOnC("UT/System/ucc.exe", "MZ");
    auto result = RunProgramAndWait("C:\\UT\\System\\ucc.exe", "ucc.exe master");
    EXPECT_FALSE(result.Started);
    EXPECT_NE(result.Error.find("wine not found"), std::string::npos) << result.Error;
}

}  // namespace
