// The benchmark's own start: Qt on the offscreen platform, a private Wine prefix listing one game,
// the first start of the program's window timed before anything else has loaded Qt's fonts and
// styles, then every benchmark, the targets, and on request the tables written into a document.
//
//   kelvane_bench [--doc=docs/benchmark.md] [Google Benchmark's options]

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <iostream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "Report.h"
#include "StartUp.h"
#include "components/TApplication.h"
#include "qt/QtDesktop.h"
#include "support/FakeWinePrefix.h"
#include "support/SystemReg.h"
#include "support/TempDir.h"
#include "system/Paths.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

// Takes "--name=value" out of the arguments; "" when it is not there.
std::string TakeOption(int& argc, char** argv, const std::string& name) {
    std::string value;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], name.c_str(), name.size()) == 0)
            value = argv[i] + name.size();
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt wants a private runtime folder; without one it warns in every process it starts.
    std::optional<TempDir> runtimeDir;
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        runtimeDir.emplace();
        std::filesystem::permissions(runtimeDir->Path(), std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtimeDir->Path().c_str(), 1);
    }
    const std::string peakProject = TakeOption(argc, argv, bench::PeakMemoryOption);
    if (!peakProject.empty()) {
        QApplication qt(argc, argv);
        return bench::PeakMemoryChild(peakProject);
    }
    const std::string document = TakeOption(argc, argv, "--doc=");

    // Nothing of the machine's own Wine prefix or home folder is read: the prefix lists one game.
    FakeWinePrefix prefix;
    prefix.WriteOnC("Game/System/ucc.exe", "MZ");
    prefix.Write("system.reg", SystemReg().InstalledApp("Unreal Tournament", "C:\\Game\\").Text());
    TempDir programDir;
    programDir.Write("Kelvane.ini", bench::LastGameSettings);

    const double start = bench::NowMs();
    QApplication qt(argc, argv);
    const double made = bench::NowMs();
    {
        QtDesktop desktop;
        TApplication app(desktop, PathTextOf(programDir.Path().string()) + "\\kelvane");
        const double shown = bench::OpenMainWindow(app);
        bench::TheColdStart() = {made - start, shown < 0 ? -1 : bench::NowMs() - made};
        app.DestroyForms();
        QCoreApplication::processEvents();
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::Report report;
    benchmark::RunSpecifiedBenchmarks(&report);
    benchmark::Shutdown();

    std::vector<std::string> lines;
    const bool held = report.CheckTargets(lines);
    std::cout << "\nTargets:\n";
    for (const std::string& line : lines)
        std::cout << "  " << line << "\n";
    std::cout << (held ? "All targets held.\n" : "Not every target held or was measured.\n");
    std::cout << "Machine: " << report.Machine() << "\n";

    // The scripted desktop reports a call nobody expected as a test failure.
    const bool desktopOk = !::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed();
    if (!desktopOk)
        std::cout << "The scripted desktop saw calls that no benchmark expected (see above).\n";

    if (!document.empty()) {
        if (!report.WriteInto(document)) {
            std::cerr << "Cannot write " << document << "\n";
            return 1;
        }
        std::cout << "Results written into " << document << "\n";
    }
    return desktopOk ? 0 : 1;
}
