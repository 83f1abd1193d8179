// The tree view at the size the file groups may reach: 100,000 nodes, filled, walked by position
// and thinned out as the page checks do.

#include <benchmark/benchmark.h>

#include "components/TTreeView.h"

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

void BM_Fill100k(benchmark::State& state) {
    for (auto _ : state) {
        TTreeView tree(nullptr);
        Fill(tree, 1000, 134);
        benchmark::DoNotOptimize(tree.Items().Count());
    }
}
BENCHMARK(BM_Fill100k)->Unit(benchmark::kMillisecond);

void BM_WalkByPosition100k(benchmark::State& state) {
    TTreeView tree(nullptr);
    Fill(tree, 1000, 134);
    for (auto _ : state) {
        long sum = 0;
        for (int i = 0; i < tree.Items().Count(); ++i)
            sum += tree.Items().Item(i)->AbsoluteIndex();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WalkByPosition100k)->Unit(benchmark::kMillisecond);

// Deletes the groups without files while walking by position, then asks every position again.
void BM_RemoveEmptyGroups100k(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TTreeView tree(nullptr);
        Fill(tree, 1000, 134);
        state.ResumeTiming();
        TTreeNodes& items = tree.Items();
        for (int i = 0; i < items.Count(); ++i) {
            TTreeNode* n = items.Item(i);
            if (!n->Parent() && !n->HasChildren())
                items.Delete(n);
        }
        benchmark::DoNotOptimize(items.Item(items.Count() - 1)->AbsoluteIndex());
    }
}
BENCHMARK(BM_RemoveEmptyGroups100k)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
