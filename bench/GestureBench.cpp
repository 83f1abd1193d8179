// Gestures on a main window holding a project of 10,000 files, drawn by Qt's widgets on the
// offscreen platform: each runs through the control's User... entry point, as a peer delivers it,
// and includes the drawing that Qt does before it waits for the next input.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "components/TButton.h"
#include "components/TEdit.h"
#include "components/TMenuItem.h"
#include "components/TTreeView.h"
#include "qt/QtPeerFactory.h"

#include <QApplication>
#include <QTreeWidget>

namespace bench {
namespace {

constexpr int GestureFiles = 10000;

QTreeWidget* TreeWidget() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* tree = top->findChild<QTreeWidget*>(QStringLiteral("TreeView1")))
            return tree;
    return nullptr;
}

// The middle of a row of the tree widget in the control's coordinates (those of UserMouseDown).
QPoint RowPoint(QTreeWidgetItem* item) {
    QTreeWidget* tree = item->treeWidget();
    return tree->viewport()->mapTo(tree, tree->visualItemRect(item).center());
}

// The main window on Qt's widgets, page 2 shown, holding the project of 10,000 files.
class GestureWindow {
  public:
    GestureWindow() : window(&peers) {
        TMainForm& f = window.Form();
        f.Btn3->UserPress();  // to page 2
        ok = f.ActivePage == 2 && window.LoadTree(GestureFiles) && TreeWidget() != nullptr;
        window.Settle();
    }
    TMainForm& Form() { return window.Form(); }

    QtPeerFactory peers;
    BenchWindow window;
    bool ok = false;
};

// A click on a group, alternately on the first and the second one.
void BM_Gesture_TreeClick(benchmark::State& state) {
    GestureWindow g;
    TMainForm& f = g.Form();
    if (!g.ok) {
        state.SkipWithError("the window could not be filled");
        return;
    }
    QTreeWidget* tree = TreeWidget();
    const QPoint rows[2] = {RowPoint(tree->topLevelItem(0)), RowPoint(tree->topLevelItem(1))};
    int next = 0;
    for (auto _ : state) {
        const QPoint at = rows[next];
        f.TreeView1->UserMouseDown(mbLeft, ssLeft, at.x(), at.y());
        f.TreeView1->UserMouseUp(mbLeft, ssLeft, at.x(), at.y());
        g.window.Settle();
        if (f.TreeView1->Selected() != f.TreeView1->Items().Root(next) || !f.DelGrpBtn->Enabled()) {
            state.SkipWithError("the click did not select the group");
            break;
        }
        next = 1 - next;
    }
}
BENCHMARK(BM_Gesture_TreeClick)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first file of the second group dragged onto the first group and dropped there.
void BM_Gesture_Drop(benchmark::State& state) {
    GestureWindow g;
    TMainForm& f = g.Form();
    if (!g.ok) {
        state.SkipWithError("the window could not be filled");
        return;
    }
    TTreeNodes& items = f.TreeView1->Items();
    TTreeNode* target = items.Root(0);
    TTreeNode* source = items.Root(1);
    source->Expand(false);
    g.window.Settle();
    QTreeWidget* tree = TreeWidget();
    const QPoint to = RowPoint(tree->topLevelItem(0));
    const QPoint from = RowPoint(tree->topLevelItem(1)->child(0));
    const int targetCount = target->Count();
    for (auto _ : state) {
        const std::string moved = source->GetFirstChild()->Text();
        f.TreeView1->UserMouseDown(mbLeft, ssLeft, from.x(), from.y());
        f.TreeView1->UserMouseMove(ssLeft, from.x(), from.y() - 6);
        f.TreeView1->UserMouseMove(ssLeft, to.x(), (from.y() + to.y()) / 2);
        f.TreeView1->UserMouseMove(ssLeft, to.x(), to.y());
        f.TreeView1->UserMouseUp(mbLeft, ssLeft, to.x(), to.y());
        g.window.Settle();
        state.PauseTiming();
        const bool dropped = target->Count() == targetCount + 1 && target->GetLastChild()->Text() == moved;
        if (dropped) {
            // Back to the end of its own group, so the next file of it lies under the pointer.
            items.Delete(target->GetLastChild());
            TTreeNode* back = items.AddChild(source, moved);
            back->SetImageIndex(1);
            back->SetSelectedIndex(1);
            g.window.Settle();
        }
        state.ResumeTiming();
        if (!dropped) {
            state.SkipWithError("the drop did not move the file");
            break;
        }
    }
}
BENCHMARK(BM_Gesture_Drop)->Unit(benchmark::kMillisecond)->UseRealTime();

// Next from page 2 to page 3, which removes the empty groups first (five, at the end of the tree).
void BM_Gesture_Next2to3(benchmark::State& state) {
    GestureWindow g;
    TMainForm& f = g.Form();
    if (!g.ok) {
        state.SkipWithError("the window could not be filled");
        return;
    }
    TTreeNodes& items = f.TreeView1->Items();
    for (auto _ : state) {
        state.PauseTiming();
        for (int e = 0; e < 5; ++e)
            items.Add(nullptr, "Empty" + std::to_string(e))->SetImageIndex(0);
        g.window.Settle();
        state.ResumeTiming();
        f.Btn3->UserPress();
        g.window.Settle();
        state.PauseTiming();
        const bool onPage3 = f.ActivePage == 3 && items.Count() == NodeCount(GestureFiles);
        f.Btn2->UserPress();
        g.window.Settle();
        state.ResumeTiming();
        if (!onPage3) {
            state.SkipWithError("Next did not reach page 3 with the empty groups removed");
            break;
        }
    }
}
BENCHMARK(BM_Gesture_Next2to3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Back from page 3 to page 2, the tree shown again.
void BM_Gesture_Back3to2(benchmark::State& state) {
    GestureWindow g;
    TMainForm& f = g.Form();
    if (!g.ok) {
        state.SkipWithError("the window could not be filled");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        f.Btn3->UserPress();
        g.window.Settle();
        state.ResumeTiming();
        f.Btn2->UserPress();
        g.window.Settle();
        if (f.ActivePage != 2) {
            state.SkipWithError("Back did not reach page 2");
            break;
        }
    }
}
BENCHMARK(BM_Gesture_Back3to2)->Unit(benchmark::kMillisecond)->UseRealTime();

// A character typed at the end of the product name on page 5, alternately added and taken away.
void BM_Gesture_TypeProductName(benchmark::State& state) {
    GestureWindow g;
    TMainForm& f = g.Form();
    if (!g.ok) {
        state.SkipWithError("the window could not be filled");
        return;
    }
    f.LastPage = 5;
    f.Page5->Click();
    g.window.Settle();
    const std::string texts[2] = {"Bench Mod", "Bench Mod 2"};
    int next = 0;
    for (auto _ : state) {
        f.ProductNameEdit->UserType(texts[next]);
        g.window.Settle();
        if (f.ActivePage != 5 || f.ProductNameEdit->Text() != texts[next]) {
            state.SkipWithError("the typing did not reach the product name");
            break;
        }
        next = 1 - next;
    }
}
BENCHMARK(BM_Gesture_TypeProductName)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bench
