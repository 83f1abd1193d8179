// Windows programs started through the real `wine`: what they receive, what comes back, and what
// the check of Wine's 32-bit support says against what Wine does.
#include <gtest/gtest.h>

#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "system/Ansi.h"
#include "system/Process.h"
#include "wine/RealWine.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class RealWine : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string missing = RealWineMissing(StandIn64());
        if (!missing.empty())
            GTEST_SKIP() << missing;
        prefix.emplace();
    }

    std::optional<SharedPrefix> prefix;
};

TEST_F(RealWine, TheProgramReceivesExactlyTheCharactersOfItsCommandLineUnderEachLocale) {
    struct Row {
        const char* locale;
        std::string game;  // below the prefix's fresh folder, UTF-8
    } rows[] = {
        {"C.UTF-8", "Games/Unreal Tournament Été"},
        {"C", "Games/Unreal Tournament Été"},
        {"POSIX", "Games/Unreal Tournament Été"},
        {"C.UTF-8", "Jeux/Tournoi_Été"},
        {"C", "Jeux/Tournoi_Été"},
        {"POSIX", "Jeux/Tournoi_Été"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.locale) + ", " + row.game);
        ScopedEnv all("LC_ALL", row.locale), lang("LANG", row.locale);
        GameInPrefix game(*prefix, row.game, StandIn64());

        const ProcessResult run = RunProgramAndWait(game.PathText() + "\\System\\ucc.exe",
                                                    "ucc.exe master \"Caf\xE9 \xFCMOD\"", -1);

        ASSERT_TRUE(run.Started) << run.Error;
        const auto runs = game.Runs();
        ASSERT_EQ(runs.size(), 1u) << run.Output;
        const FakeUccRun& r = runs[0];
        // A game path with a blank is reached through a link without blanks named after the game
        // folder; one without blanks is named as it is.
        if (row.game.find(' ') != std::string::npos) {
            EXPECT_EQ(r.Program.find(' '), std::string::npos) << r.Program;
            EXPECT_TRUE(r.Program.ends_with("\\UnrealTournamentÉté\\System\\ucc.exe")) << r.Program;
        } else {
            EXPECT_EQ(r.Program, game.WinePath() + "\\System\\ucc.exe");
        }
        EXPECT_EQ(r.CommandLine, "\"" + r.Program + "\" master \"Café üMOD\"");
        EXPECT_EQ(r.Args, (std::vector<std::string>{"master", "Café üMOD"}));
        // The locale given to Wine keeps the ANSI code page that the description files are written in.
        EXPECT_EQ(r.AnsiCodePage, "1252");
    }
}

TEST_F(RealWine, ExitCodeAndOutputComeBackThroughWine) {
    GameInPrefix game(*prefix, "Games/Unreal Tournament", StandIn64());
    TempDir dir;
    const fs::path echoFile = dir.Path() / "echo.txt";
    const int echo = ::open(echoFile.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(echo, 0);

    const ProcessResult run =
        RunProgramAndWait(game.PathText() + "\\System\\ucc.exe", "ucc.exe master", echo);
    ::close(echo);

    ASSERT_TRUE(run.Started) << run.Error;
    EXPECT_EQ(run.ExitCode, 1);
    // Wine may add lines of its own (no display here, Debian's hint about wine32).
    EXPECT_NE(run.Output.find("Fake UCC, master\n"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("Error: Expected one package name after master\n"), std::string::npos)
        << run.Output;
    EXPECT_NE(LastOutputLines(run.Output, 6, 160).find("Error: Expected one package name after master"),
              std::string::npos);
    std::ifstream in(echoFile, std::ios::binary);
    std::ostringstream echoed;
    echoed << in.rdbuf();
    EXPECT_EQ(echoed.str(), run.Output);
}

TEST_F(RealWine, TheStandInsAreTheProgramKindsTheyStandFor) {
    EXPECT_EQ(ProgramKindOf(StandIn64().string()), ProgramKind::Windows64);
    if (!RealWineMissing(StandIn32()).empty())
        GTEST_SKIP() << RealWineMissing(StandIn32());
    EXPECT_EQ(ProgramKindOf(StandIn32().string()), ProgramKind::Windows32);
}

TEST_F(RealWine, WhatTheCheckSaysOf32BitSupportIsWhatWineDoes) {
    if (!RealWineMissing(StandIn32()).empty())
        GTEST_SKIP() << RealWineMissing(StandIn32());
    GameInPrefix game(*prefix, "Games/Unreal Tournament", StandIn32());

    // Started without the check: a Wine without 32-bit support ends without running it.
    const ProcessResult run = RunProgramAndWait(game.PathText() + "\\System\\ucc.exe", "ucc.exe master", -1);

    ASSERT_TRUE(run.Started) << run.Error;
    const bool ran = !game.Runs().empty();
    const std::optional<bool> judged = WineRuns32BitPrograms(FindWine());
    ASSERT_TRUE(judged.has_value()) << "the layout of the Wine at " << FindWine() << " is not recognised";
    EXPECT_EQ(*judged, ran) << run.Output;
}

}  // namespace
