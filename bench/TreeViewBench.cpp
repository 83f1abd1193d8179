// The tree view alone, at the sizes the file groups may reach: filled in one batch, walked by
// position as the description writer walks it, and its index of texts built. Three groups of four hold 134
// files, so n nodes make about n/100 groups.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchSupport.h"
#include "components/TTreeView.h"

namespace bench {
namespace {

void Fill(TTreeView& tree, int groups, int files) {
    TTreeNodes& items = tree.Items();
    items.BeginUpdate();
    for (int g = 0; g < groups; ++g) {
        TTreeNode* group = items.Add(nullptr, "Group" + std::to_string(g));
        if (g % 4 != 0)
            for (int f = 0; f < files; ++f)
                items.AddChild(group, "System\\File" + std::to_string(f) + ".u");
    }
    items.EndUpdate();
}

int Groups(const benchmark::State& state) {
    return static_cast<int>(state.range(0)) / 100;
}

void BM_TreeFill(benchmark::State& state) {
    for (auto _ : state) {
        TTreeView tree(nullptr);
        Fill(tree, Groups(state), 134);
        benchmark::DoNotOptimize(tree.Items().Count());
    }
}
BENCHMARK(BM_TreeFill)->Apply(BySize)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TreeWalkByPosition(benchmark::State& state) {
    TTreeView tree(nullptr);
    Fill(tree, Groups(state), 134);
    for (auto _ : state) {
        long sum = 0;
        for (int i = 0; i < tree.Items().Count(); ++i)
            sum += tree.Items().Item(i)->AbsoluteIndex();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_TreeWalkByPosition)->Apply(BySize)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first read by position after groups were deleted in a batch, which puts the display order
// right in one pass over the tree.
void BM_TreeReadAfterDeletes(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TTreeView tree(nullptr);
        Fill(tree, Groups(state), 134);
        TTreeNodes& items = tree.Items();
        items.BeginUpdate();
        for (TTreeNode* group = items.GetFirstNode(); group;) {
            TTreeNode* next = group->GetNextSibling();
            if (!group->HasChildren())
                items.Delete(group);
            group = next;
        }
        items.EndUpdate();
        state.ResumeTiming();
        benchmark::DoNotOptimize(items.Item(items.Count() - 1)->AbsoluteIndex());
        state.PauseTiming();
        items.Clear();
        state.ResumeTiming();
    }
}
KELVANE_BENCHMARK_FEW_RUNS(BM_TreeReadAfterDeletes, 2000, 300, 30);

// The first lookup by text after the project's tree was filled: it enters every node into the
// index that later lookups use and every change keeps (a fill in one go, as an import or a project
// load makes, pays nothing for it). What the first readme included, or the first Add Files, after
// a load costs on top.
void BM_TreeFindTextFirst(benchmark::State& state) {
    const std::vector<Group> shape = ProjectShape(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = std::make_unique<TTreeView>(nullptr);
        TTreeNodes& items = tree->Items();
        items.BeginUpdate();
        for (const Group& g : shape) {
            TTreeNode* group = items.Add(nullptr, g.name);
            for (const std::string& file : g.files)
                items.AddChild(group, file);
        }
        items.EndUpdate();
        state.ResumeTiming();
        benchmark::DoNotOptimize(items.FindText("Help\\ReadMe.txt", true).size());
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
}
KELVANE_BENCHMARK_FEW_RUNS(BM_TreeFindTextFirst, 1000, 200, 20);

}  // namespace
}  // namespace bench
