#pragma once
// What the benchmarks share: one game folder holding the files of the largest project, the file
// lists and INI files made from it, and main windows made as start-up makes them (headless, or
// with Qt's peers on the offscreen platform) whose game path is that folder.
//
// A project of n files has n/200 groups "Pack0000"... of 100 files each, then one large group
// "Textures" of n/2 files, so that both the number of groups and the size of one group grow with
// n. Every file of a smaller project is a file of the larger ones.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Main/MainForm.h"
#include "support/MainWindowFixture.h"

class PeerFactory;

namespace bench {

// The project sizes that the growth targets compare.
inline constexpr int Sizes[] = {1000, 10000, 100000};
inline void BySize(benchmark::internal::Benchmark* b) {
    for (int n : Sizes)
        b->Arg(n);
}
// For an operation much cheaper than the tree it needs made afresh for every run: a fixed number
// of runs per size, since Google Benchmark would count only the timed part towards its half
// second. Registers one benchmark per size.
#define KELVANE_BENCHMARK_FEW_RUNS(function, runs1000, runs10000, runs100000)                             \
    BENCHMARK(function)->Arg(1000)->Iterations(runs1000)->Unit(benchmark::kMillisecond)->UseRealTime();   \
    BENCHMARK(function)->Arg(10000)->Iterations(runs10000)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK(function)->Arg(100000)->Iterations(runs100000)->Unit(benchmark::kMillisecond)->UseRealTime()

struct Group {
    std::string name;
    std::vector<std::string> files;  // relative to the game folder
};
// The groups of a project of n files, in tree order.
std::vector<Group> ProjectShape(int n);
// The nodes of that tree: groups and files together.
int NodeCount(int n);

// The game folder with System\ucc.exe and every file of the largest project, made at first use
// in a temporary folder and removed at the end of the run.
class BenchGame {
  public:
    static BenchGame& Get();
    // The game folder as a path text.
    const std::string& GamePath() const { return m_gamePath; }
    // The file list of the project of n files (written once), as a path text.
    std::string FileList(int n);
    // Its host path, for reading it without the program's file layer.
    std::string FileListHost(int n);
    // A path text in the run's own scratch folder.
    std::string Scratch(const std::string& name) const;
    std::string ScratchHost(const std::string& name) const;
    // A host path below the game folder ("System/Bench.ini"); its folders are made.
    std::string GameHost(const std::string& relative) const;
    // The folder of the run's temporary files, as a host path.
    std::string Root() const { return m_root; }

  private:
    BenchGame();
    ~BenchGame();
    std::string m_root;
    std::string m_gamePath;
};

// A main window made as start-up makes it, on the scripted desktop, with its game path set to the
// bench game. With peers (QtPeerFactory) its controls are Qt widgets.
class BenchWindow : public MainWindowFixture {
  public:
    explicit BenchWindow(PeerFactory* peers = nullptr);
    ~BenchWindow() override;
    void TestBody() override {}

    TMainForm& Form() { return *m_form; }
    ScriptedDesktop& Desktop() { return Desk; }
    TApplication& App() { return MainWindowFixture::App; }

    // Imports the file list of n files into the empty tree; false when the tree is not complete.
    bool LoadTree(int n);
    // The tree of n files, 500 INI changes, 10 requirements and pages 5 to 7 filled; LastPage 7.
    bool FillProject(int n);
    // Lets Qt draw what changed (nothing without peers).
    void Settle();

  private:
    TMainForm* m_form = nullptr;
    bool m_qt = false;
};

// Milliseconds on the steady clock since an arbitrary start.
double NowMs();

}  // namespace bench
