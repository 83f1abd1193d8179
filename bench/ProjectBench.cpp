// The project's file operations at 1,000, 10,000 and 100,000 files: the file list read into an
// empty tree and merged into a tree holding the same groups, written back, the setup description,
// the project file saved and loaded. The baseline is the same file list read and split into lines
// with nothing but std::getline.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "components/TListBox.h"
#include "components/TTreeView.h"

namespace bench {
namespace {

void BM_BaselineGetline(benchmark::State& state) {
    const std::string host = BenchGame::Get().FileListHost(static_cast<int>(state.range(0)));
    size_t count = 0;
    for (auto _ : state) {
        std::ifstream in(host, std::ios::binary);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
        count = lines.size();
        benchmark::DoNotOptimize(lines.data());
    }
    if (count != static_cast<size_t>(NodeCount(static_cast<int>(state.range(0)))))
        state.SkipWithError("the baseline did not read every line");
}
BENCHMARK(BM_BaselineGetline)->Apply(BySize)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportFileList(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string list = BenchGame::Get().FileList(n);
    BenchWindow w;
    TMainForm& f = w.Form();
    for (auto _ : state) {
        f.ImportFileList(list);
        state.PauseTiming();
        const bool complete = f.TreeView1->Items().Count() == NodeCount(n);
        f.ClearFileList(false);
        state.ResumeTiming();
        if (!complete) {
            state.SkipWithError("the import left files out");
            break;
        }
    }
}
BENCHMARK(BM_ImportFileList)->Apply(BySize)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every group of the list is found in the tree and every file in its group, so nothing is added.
void BM_MergeFileList(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string list = BenchGame::Get().FileList(n);
    BenchWindow w;
    TMainForm& f = w.Form();
    if (!w.LoadTree(n)) {
        state.SkipWithError("the tree could not be loaded");
        return;
    }
    for (auto _ : state) {
        w.Desktop().ExpectMessageBox("Merge imported file to current file list?", "Question",
                                     MB_YESNO | MB_ICONQUESTION, IDYES);
        f.ImportFileList(list);
    }
    if (f.TreeView1->Items().Count() != NodeCount(n))
        state.SkipWithError("the merge changed the tree");
}
BENCHMARK(BM_MergeFileList)->Apply(BySize)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportFileList(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchGame& game = BenchGame::Get();
    BenchWindow w;
    TMainForm& f = w.Form();
    if (!w.LoadTree(n)) {
        state.SkipWithError("the tree could not be loaded");
        return;
    }
    const std::string out = game.Scratch("export.flst");
    for (auto _ : state)
        f.ExportFileList(out);
    if (std::filesystem::file_size(game.ScratchHost("export.flst")) !=
        std::filesystem::file_size(game.FileListHost(n)))
        state.SkipWithError("the exported list differs from the imported one");
}
BENCHMARK(BM_ExportFileList)->Apply(BySize)->Unit(benchmark::kMillisecond)->UseRealTime();

// The setup description of the project: its groups, 500 INI changes and 10 requirements.
void BM_CreateINI(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchGame& game = BenchGame::Get();
    BenchWindow w;
    TMainForm& f = w.Form();
    if (!w.FillProject(n)) {
        state.SkipWithError("the project could not be filled");
        return;
    }
    std::filesystem::create_directories(game.ScratchHost("description"));
    const std::string folder = game.Scratch("description") + "\\";
    for (auto _ : state)
        f.CreateINI(folder);
    // A line per file, per group (twice), per INI change and per requirement (five).
    const auto size = std::filesystem::file_size(game.ScratchHost("description/Bench ModMOD.ini"));
    if (size < static_cast<std::uintmax_t>(n) * 20)
        state.SkipWithError("the setup description is too short");
}
BENCHMARK(BM_CreateINI)->Apply(BySize)->Unit(benchmark::kMillisecond)->UseRealTime();

// The project file with its companion file list.
void BM_SaveProjectFile(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchGame& game = BenchGame::Get();
    BenchWindow w;
    TMainForm& f = w.Form();
    if (!w.FillProject(n)) {
        state.SkipWithError("the project could not be filled");
        return;
    }
    std::filesystem::create_directories(game.ScratchHost("save"));
    const std::string path = game.Scratch("save") + "\\Bench.kvpj";
    for (auto _ : state)
        f.SaveProjectFile(path);
    if (std::filesystem::file_size(game.ScratchHost("save/Bench.flst")) !=
        std::filesystem::file_size(game.FileListHost(n)))
        state.SkipWithError("the companion file list differs from the project's tree");
}
BENCHMARK(BM_SaveProjectFile)->Apply(BySize)->Unit(benchmark::kMillisecond)->UseRealTime();

// Loading into a window whose pages were reset, as in a program just started.
void LoadProject(benchmark::State& state, bool settled) {
    const int n = static_cast<int>(state.range(0));
    BenchGame& game = BenchGame::Get();
    const std::string folder = std::string(settled ? "load-" : "reload-") + std::to_string(n);
    std::filesystem::create_directories(game.ScratchHost(folder));
    const std::string path = game.Scratch(folder) + "\\Bench.kvpj";
    {
        BenchWindow saver;
        if (!saver.FillProject(n)) {
            state.SkipWithError("the project could not be filled");
            return;
        }
        saver.Form().SaveProjectFile(path);
    }
    // A project saved a minute ago, as a project mostly is when it is opened again: its file time
    // has settled, so the parsed file is trusted from the cache for every entry the load reads.
    // Within a second of a write the file is read again for every entry, in case it changed
    // within one tick of the file system's clock.
    const std::filesystem::path host = game.ScratchHost(folder + "/Bench.kvpj");
    if (settled)
        std::filesystem::last_write_time(host,
                                         std::filesystem::last_write_time(host) - std::chrono::minutes(1));
    BenchWindow w;
    TMainForm& f = w.Form();
    for (auto _ : state) {
        state.PauseTiming();
        f.ResetPages(false);
        if (!settled)
            std::filesystem::last_write_time(host, std::filesystem::file_time_type::clock::now());
        state.ResumeTiming();
        f.LoadProjectFile(path);
    }
    if (f.TreeView1->Items().Count() != NodeCount(n) || f.IniListBox->Items().Count() != 500 ||
        f.ListBox->Items().Count() != 10 || f.LastPage != 7)
        state.SkipWithError("the project did not load whole");
}

void BM_LoadProjectFile(benchmark::State& state) {
    LoadProject(state, true);
}
BENCHMARK(BM_LoadProjectFile)->Apply(BySize)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadProjectFileJustSaved(benchmark::State& state) {
    LoadProject(state, false);
}
BENCHMARK(BM_LoadProjectFileJustSaved)->Apply(BySize)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bench
