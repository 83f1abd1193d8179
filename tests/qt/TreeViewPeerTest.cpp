// The tree view's peer: hit tests on the rows Qt draws, mouse gestures in control coordinates
// (a drag and drop decided by the model), expand buttons, in-place editing, and a large tree.

#include "qt/QtFixture.h"

#include "components/Layout.h"
#include "components/TButton.h"
#include "components/TImageList.h"
#include "components/TTreeView.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

// Ties three model nodes to the rows Qt draws for them, in the order A, A\File.txt, B. Tests act
// on one side and check the other: input goes to the widget and the model is read, or the reverse.
// Log collects the events in between, so an unwanted event shows up as an extra entry.
class QtTreeView : public QtFixture {
  protected:
    void SetUp() override {
        MakeForm([this](TestForm& f) {
            f.SetName("Form1");
            f.SetClientWidth(320);
            f.SetClientHeight(260);
            tree = Place<TTreeView>(&f, &f, "TreeView1", 10, 10, 280, 240);
            groupA = tree->Items().Add(nullptr, "A");
            file = tree->Items().AddChild(groupA, "A\\File.txt");
            groupB = tree->Items().Add(nullptr, "B");
            // A node in a closed group has no visible row, and At would then return a meaningless
            // point for file.
            groupA->Expand(false);
            // Enter and Escape would press these, were they not the editor's.
            auto* ok = Place<TButton>(&f, &f, "OkBtn", 295, 200, 20, 20);
            ok->SetDefault(true);
            // Logged so that a key which wrongly reaches a button breaks the comparison of the
            // whole sequence.
            ok->OnClick = Log.Notify("OkBtn.OnClick");
            auto* cancel = Place<TButton>(&f, &f, "CancelBtn", 295, 230, 20, 20);
            cancel->SetCancel(true);
            cancel->OnClick = Log.Notify("CancelBtn.OnClick");
            tree->OnChange = [this](TObject*, TTreeNode* node) {
                Log.Add("OnChange " + (node ? node->Text() : std::string("(none)")));
            };
            f.SetVisible(true);
        });
        // Row positions mean something only once the window is shown and laid out, so this comes
        // before any test asks for one.
        WaitShown(Find("Form1"));
        widget = Find<QTreeWidget>("TreeView1");
        // A fatal failure here keeps the test body from running with a null widget.
        ASSERT_TRUE(widget);
        QCoreApplication::processEvents();
    }
    // Finds the row by its whole text at any depth: "A" matches the group but not "A\File.txt".
    // Returns null when no row or more than one has that text, so it suits only nodes whose text
    // is unique in the tree.
    QTreeWidgetItem* ItemOf(const TTreeNode* node) const {
        const QList<QTreeWidgetItem*> found = widget->findItems(QString::fromLatin1(node->Text().c_str()),
                                                                Qt::MatchExactly | Qt::MatchRecursive);
        return found.size() == 1 ? found.front() : nullptr;
    }
    // The middle of a node's text, in the viewport's coordinates.
    QPoint At(const TTreeNode* node) const { return widget->visualItemRect(ItemOf(node)).center(); }
    // The same point in the control's coordinates.
    QPoint ControlAt(const TTreeNode* node) const { return widget->viewport()->mapTo(widget, At(node)); }

    TTreeView* tree = nullptr;
    TTreeNode* groupA = nullptr;
    TTreeNode* file = nullptr;
    TTreeNode* groupB = nullptr;
    QTreeWidget* widget = nullptr;

    // The editor open now (a closed one may wait for its deletion).
    QLineEdit* Editor() const {
        // The editor is looked up by its object name, the tree's name followed by "Editor".
        for (auto* editor : widget->findChildren<QLineEdit*>(QStringLiteral("TreeView1Editor")))
            if (editor->isVisible())
                return editor;
        return nullptr;
    }
};

}  // namespace

TEST_F(QtTreeView, NodeAtMapsAControlPointToTheNodeDrawnThere) {
    for (const TTreeNode* node : {groupA, file, groupB}) {
        SCOPED_TRACE(node->Text());
        // GetNodeAt takes control coordinates, while Qt reports row rectangles relative to the
        // viewport, which a frame can shift; hence the mapped point.
        const QPoint p = ControlAt(node);
        EXPECT_EQ(tree->GetNodeAt(p.x(), p.y()), node);
    }
    // Empty space under the last row, yet still within the control.
    const QPoint below = ControlAt(groupB) + QPoint(0, 60);
    EXPECT_EQ(tree->GetNodeAt(below.x(), below.y()), nullptr);
    // Outside the control to the left, though level with the rows.
    EXPECT_EQ(tree->GetNodeAt(-5, 5), nullptr);
}

TEST_F(QtTreeView, PressSelectsAndADragOntoAnotherNodeDropsThere) {
    // With the automatic mode the press itself can start a drag; no handler has to begin one.
    tree->SetDragMode(dmAutomatic);
    tree->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { Log.Add("OnMouseDown"); };
    tree->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { Log.Add("OnMouseUp"); };
    tree->OnDragOver = [this](TObject*, TObject* source, int x, int y, TDragState state, bool& accept) {
        TTreeNode* target = tree->GetNodeAt(x, y);
        // Only a top-level node accepts: B does, while the file, at level 1, does not. The null
        // test must come before Level().
        accept = source == tree && target && target->Level() == 0;
        // Only the leave is logged, so the expected sequence does not depend on how many moves are
        // reported.
        if (state == dsDragLeave)
            Log.Add("OnDragOver leave");
    };
    tree->OnDragDrop = [this](TObject*, TObject*, int x, int y) {
        // The target is worked out again from the drop's own coordinates, so the logged name also
        // proves that they are the control's.
        TTreeNode* target = tree->GetNodeAt(x, y);
        Log.Add("OnDragDrop " + (target ? target->Text() : std::string("(none)")));
    };
    // Never expected below: a press that turns into a drag must not end as a click.
    tree->OnClick = Log.Notify("OnClick");
    Log.Take();

    QWidget* viewport = widget->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, At(file));
    // The selection changes before the mouse handler runs, so OnMouseDown already sees the new
    // node.
    EXPECT_EQ(Log.Take(), (Events{"OnChange A\\File.txt", "OnMouseDown"}));
    EXPECT_EQ(widget->selectedItems(), QList<QTreeWidgetItem*>{ItemOf(file)});
    QTest::mouseMove(viewport, At(file) + QPoint(0, 8));
    QTest::mouseMove(viewport, At(groupB));
    EXPECT_TRUE(tree->Dragging());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, At(groupB));
    // The release ends the drag in this order: button up, leave, then the drop on B.
    EXPECT_EQ(Log.Take(), (Events{"OnMouseUp", "OnDragOver leave", "OnDragDrop B"}));
    EXPECT_FALSE(tree->Dragging());
    // The model selected on the press; Qt selected nothing of its own.
    EXPECT_EQ(tree->Selected(), file);
    EXPECT_EQ(widget->selectedItems(), QList<QTreeWidgetItem*>{ItemOf(file)});
}

TEST_F(QtTreeView, ExpandButtonAndKeysExpandThroughTheModel) {
    EXPECT_TRUE(ItemOf(groupA)->isExpanded());
    const QRect row = widget->visualItemRect(ItemOf(groupA));
    // A top-level row's expand button lies in the first indentation step, so half of it is the
    // button's middle: x = 10 for an indentation of 20. The row's rectangle supplies only the
    // height.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {},
                      QPoint(widget->indentation() / 2, row.center().y()));
    EXPECT_FALSE(groupA->Expanded());
    EXPECT_FALSE(ItemOf(groupA)->isExpanded());
    // The button is no press on the node: nothing was selected.
    EXPECT_EQ(tree->Selected(), nullptr);
    EXPECT_EQ(Log.Take(), Events{});

    // The arrow keys act on the selected node, so A is selected first, which logs the first
    // OnChange.
    tree->SetSelected(groupA);
    QTest::keyClick(widget, Qt::Key_Right);
    EXPECT_TRUE(groupA->Expanded());
    // Down reaches the file only because Right has just opened the group; otherwise the next row
    // would be B. Opening the group logs nothing.
    QTest::keyClick(widget, Qt::Key_Down);
    EXPECT_EQ(tree->Selected(), file);
    EXPECT_EQ(Log.Take(), (Events{"OnChange A", "OnChange A\\File.txt"}));
}

TEST_F(QtTreeView, InPlaceEditorEndsThroughTheModel) {
    tree->OnEditing = [this](TObject*, TTreeNode* node, bool& allow) {
        Log.Add("OnEditing " + node->Text());
        // Both groups may be edited; the file, at level 1, would be refused.
        allow = node->Level() == 0;
    };
    tree->OnEdited = [this](TObject*, TTreeNode*, std::string& s) {
        Log.Add("OnEdited " + s);
        // Changes the text through the reference: "Maps" typed becomes "Maps!" stored, which
        // proves that the handler's result is kept and not the editor's.
        s += "!";
    };
    tree->SetSelected(groupB);
    Log.Take();
    QTest::keyClick(widget, Qt::Key_F2);
    QLineEdit* editor = Editor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), QStringLiteral("B"));
    // The old text is replaced, not extended: OnEdited must receive "Maps", not "BMaps".
    QTest::keyClicks(editor, QStringLiteral("Maps"));
    // Enter ends the editing, not the form's default button: the editor ignores the key, which
    // then travels up to the tree and the form. The editor ends once the loop runs.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !tree->IsEditing(); }, 2000));
    // No OkBtn.OnClick here: Enter did not press the default button.
    EXPECT_EQ(Log.Take(), (Events{"OnEditing B", "OnEdited Maps"}));
    EXPECT_EQ(groupB->Text(), "Maps!");
    EXPECT_EQ(ItemOf(groupB)->text(0), QStringLiteral("Maps!"));
    EXPECT_FALSE(tree->IsEditing());

    // Escape cancels: the text stays.
    tree->SetSelected(groupA);
    Log.Take();
    QTest::keyClick(widget, Qt::Key_F2);
    // Fetched again, since the pointer from the first editing must not be used any more.
    editor = Editor();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("Other"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    // Neither OnEdited nor CancelBtn.OnClick may follow: Escape ends the editing and goes no
    // further.
    EXPECT_EQ(Log.Take(), (Events{"OnEditing A"}));
    EXPECT_EQ(groupA->Text(), "A");
    EXPECT_FALSE(tree->IsEditing());
}

TEST_F(QtTreeView, AHundredThousandNodesAreMirroredWithTheirImages) {
    auto* images = Component<TImageList>(tree->Owner(), "ImageList1");
    // No icon theme is expected to have this name, so the picture has to come from the style's
    // standard icon named second. The check for a non-null icon below relies on it.
    images->Add("no-such-icon-name", "SP_DirIcon");
    images->Add("no-such-icon-name", "SP_FileIcon");
    tree->SetImages(images);
    tree->Items().BeginUpdate();
    // Removes the fixture's nodes too: groupA, file and groupB must not be used from here on.
    tree->Items().Clear();
    for (int g = 0; g < 100; ++g) {
        TTreeNode* group = tree->Items().Add(nullptr, "Group" + std::to_string(g));
        group->SetImageIndex(0);
        // 999 files and their group make 1000 nodes, and 100 groups make the 100000 counted below.
        for (int f = 0; f < 999; ++f)
            tree->Items().AddChild(group, "File" + std::to_string(f))->SetImageIndex(1);
    }
    tree->Items().EndUpdate();
    // The batch is in the widget when it ends.
    EXPECT_EQ(widget->topLevelItemCount(), 100);
    QCoreApplication::processEvents();
    ASSERT_EQ(widget->topLevelItemCount(), 100);
    int items = 0;
    for (int g = 0; g < widget->topLevelItemCount(); ++g)
        items += 1 + widget->topLevelItem(g)->childCount();
    EXPECT_EQ(items, 100000);
    EXPECT_EQ(widget->topLevelItem(99)->child(998)->text(0), QStringLiteral("File998"));
    EXPECT_FALSE(widget->topLevelItem(0)->icon(0).isNull());
    TTreeNode* last = tree->Items().Root(99);
    // The last file needs an open parent, or it would have no row to hit.
    last->Expand(false);
    tree->SetSelected(last->Item(998));
    QTreeWidgetItem* lastItem = widget->topLevelItem(99)->child(998);
    EXPECT_EQ(widget->selectedItems(), QList<QTreeWidgetItem*>{lastItem});
    // Mapped by hand because ItemOf would return null: every group has a "File998".
    const QPoint p = widget->viewport()->mapTo(widget, widget->visualItemRect(lastItem).center());
    EXPECT_EQ(tree->GetNodeAt(p.x(), p.y()), last->Item(998));
}
