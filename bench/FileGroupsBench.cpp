// The file-group tree's helpers on the main window at 1,000, 10,000 and 100,000 files: including
// the readme as Next does, removing empty groups as Next does on its way to page 3, and Add Files
// with 100 files chosen in the open dialog for the large group. Their cost should follow the work
// (one path looked up, ten groups deleted, 100 files added), not the size of the tree.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "components/TButton.h"
#include "components/TTreeView.h"

namespace bench {
namespace {

void BM_AddIncludeFile(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchWindow w;
    TMainForm& f = w.Form();
    if (!w.LoadTree(n)) {
        state.SkipWithError("the tree could not be loaded");
        return;
    }
    // The tree's index of texts, which the first lookup after a load builds (BM_TreeFindTextFirst
    // measures that), is there as for every later Next.
    benchmark::DoNotOptimize(f.TreeView1->Items().FindText("Help\\ReadMe.txt"));
    for (auto _ : state) {
        const bool present = f.AddIncludeFile("Help\\ReadMe.txt");
        state.PauseTiming();
        f.RemoveFileNode("Help\\ReadMe.txt");
        state.ResumeTiming();
        if (present) {
            state.SkipWithError("the readme was found in the tree");
            break;
        }
    }
}
BENCHMARK(BM_AddIncludeFile)->Apply(BySize)->Unit(benchmark::kMillisecond)->UseRealTime();

// The project's tree with ten empty groups spread through it. Only a person makes empty groups,
// one by one (an import leaves them out), so their number stays small however large the project.
constexpr int EmptyGroups = 10;

void FillWithEmptyGroups(TTreeView& tree, const std::vector<Group>& shape) {
    TTreeNodes& items = tree.Items();
    items.BeginUpdate();
    const size_t every = std::max<size_t>(1, shape.size() / EmptyGroups);
    int empty = 0;
    for (size_t g = 0; g < shape.size(); ++g) {
        if (g % every == 0 && empty < EmptyGroups)
            items.Add(nullptr, "Empty" + std::to_string(empty++));
        TTreeNode* group = items.Add(nullptr, shape[g].name);
        for (const std::string& file : shape[g].files)
            items.AddChild(group, file);
    }
    while (empty < EmptyGroups)
        items.Add(nullptr, "Empty" + std::to_string(empty++));
    items.EndUpdate();
}

void BM_RemoveEmptyGroups(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<Group> shape = ProjectShape(n);
    BenchWindow w;
    TMainForm& f = w.Form();
    for (auto _ : state) {
        state.PauseTiming();
        f.ClearFileList(false);
        FillWithEmptyGroups(*f.TreeView1, shape);
        // As Next finds it: the order known, the tree last read by position.
        benchmark::DoNotOptimize(f.TreeView1->Items().Item(0));
        state.ResumeTiming();
        // The display order is put right when it is next read by position (TreeViewBench measures
        // that read); Next only asks how many nodes are left.
        f.RemoveEmptyGroups();
        if (f.TreeView1->Items().Count() != NodeCount(n)) {
            state.SkipWithError("RemoveEmptyGroups left the wrong nodes");
            break;
        }
    }
    state.counters["groups"] = static_cast<double>(shape.size() + EmptyGroups);
}
KELVANE_BENCHMARK_FEW_RUNS(BM_RemoveEmptyGroups, 2000, 500, 50);

// Add Files on page 2 with a file of the large group selected; the dialog answers 100 new files.
void BM_AddFiles100(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchWindow w;
    TMainForm& f = w.Form();
    f.Btn3->UserPress();  // to page 2
    if (f.ActivePage != 2 || !w.LoadTree(n)) {
        state.SkipWithError("page 2 could not be filled");
        return;
    }
    TTreeNodes& items = f.TreeView1->Items();
    TTreeNode* large = items.Root(items.RootCount() - 1);
    f.TreeView1->SetSelected(large->GetFirstChild());
    std::vector<std::string> chosen;
    for (int i = 0; i < 100; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "\\Textures\\New\\New%03d.utx", i);
        chosen.push_back(BenchGame::Get().GamePath() + name);
    }
    const int before = large->Count();
    benchmark::DoNotOptimize(items.FindText(chosen.front()));  // the index built, as above
    for (auto _ : state) {
        w.Desktop().ExpectOpenDialog(ScriptedDesktop::ChooseFiles(chosen));
        f.AddBtn->UserPress();
        state.PauseTiming();
        const bool added = large->Count() == before + 100;
        items.BeginUpdate();
        while (large->Count() > before)
            items.Delete(large->GetLastChild());
        items.EndUpdate();
        state.ResumeTiming();
        if (!added) {
            state.SkipWithError("Add Files did not add the 100 files");
            break;
        }
    }
}
BENCHMARK(BM_AddFiles100)->Apply(BySize)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bench
