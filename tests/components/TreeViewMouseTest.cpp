// The tree view under the mouse: hit tests, pressing, dragging with a threshold, dropping,
// clicking, the context menu, and in-place editing.

#include <gtest/gtest.h>

#include "components/TMenuItem.h"
#include "components/TPopupMenu.h"
#include "components/TTreeView.h"
#include "support/EventLog.h"
#include "support/RecordingPeers.h"
#include "support/ScriptedApp.h"

namespace {
// Whatever is neither enter nor leave is reported as a move.
std::string StateName(TDragState s) {
    return s == dsDragEnter ? "enter" : s == dsDragLeave ? "leave" : "move";
}

// Rows of 16 pixels: Maps (expanded) 0, System\A.u 16, System\B.u 32, Sounds (collapsed) 48,
// Music 64; Sounds\C.uax is hidden inside Sounds.
class TreeViewMouseTest : public ScriptedApp {
  protected:
    // The handlers are attached after the nodes are built and Maps is expanded, so each test
    // starts with an empty log. Points given to the tree are relative to its own corner: with a
    // size of 209 by 145 they run from 0 to 208 across and from 0 to 144 down.
    TreeViewMouseTest() {
        Tree.SetName("TreeView1");
        Tree.SetBounds(8, 80, 209, 145);
        TTreeNodes& items = Tree.Items();
        Maps = items.Add(nullptr, "Maps");
        A = items.AddChild(Maps, "System\\A.u");
        B = items.AddChild(Maps, "System\\B.u");
        Sounds = items.Add(nullptr, "Sounds");
        C = items.AddChild(Sounds, "Sounds\\C.uax");
        Music = items.Add(nullptr, "Music");
        Maps->Expand(false);

        Tree.OnChange = [this](TObject*, TTreeNode* n) { Log.Add("OnChange " + Text(n)); };
        Tree.OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int x, int y) {
            Log.Add("OnMouseDown " + Button(b) + " " + Point(x, y));
        };
        Tree.OnMouseUp = [this](TObject*, TMouseButton b, TShiftState, int x, int y) {
            Log.Add("OnMouseUp " + Button(b) + " " + Point(x, y));
        };
        Tree.OnClick = Log.Notify("OnClick");
    }
    static std::string Text(TTreeNode* n) { return n ? n->Text() : "none"; }
    static std::string Button(TMouseButton b) {
        return b == mbLeft ? "left" : b == mbRight ? "right" : "middle";
    }
    static std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    // Answers drag-overs: accepted over groups only.
    void AcceptGroups() {
        // A group is a node without a parent, so files and empty space are refused. The handler
        // also runs when the drag leaves, which is why "leave" lines carry a yes or no as well.
        Tree.OnDragOver = [this](TObject* sender, TObject* source, int x, int y, TDragState state,
                                 bool& accept) {
            EXPECT_TRUE(accept);  // preset
            EXPECT_EQ(sender, &Tree);
            EXPECT_EQ(source, &Tree);
            TTreeNode* n = Tree.GetNodeAt(x, y);
            accept = n && !n->Parent();
            Log.Add("OnDragOver " + StateName(state) + " " + Point(x, y) + (accept ? " yes" : " no"));
        };
        // The drop event carries only a point, so the target is looked up again from it.
        Tree.OnDragDrop = [this](TObject*, TObject*, int x, int y) {
            Log.Add("OnDragDrop " + Point(x, y) + " onto " + Text(Tree.GetNodeAt(x, y)));
        };
    }
    TTreeView Tree{nullptr};
    TTreeNode *Maps, *A, *B, *Sounds, *C, *Music;
    EventLog Log;
};
}  // namespace

TEST_F(TreeViewMouseTest, TheModelsRowsCoverTheExpandedNodesFromTheTopIndex) {
    // The row is y divided by 16, counted from the top index: 15 is still row 0 and 16 is row 1.
    // Five nodes are visible, so y 80 falls below the last one. The points at x 209 and y 145 lie
    // just outside the tree.
    struct Row {
        int x, y;
        const char* node;
    } rows[] = {{0, 0, "Maps"},    {200, 15, "Maps"}, {10, 16, "System\\A.u"}, {10, 50, "Sounds"},
                {10, 64, "Music"}, {10, 80, "none"},  {-1, 10, "none"},        {10, -1, "none"},
                {209, 10, "none"}, {10, 145, "none"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(Point(row.x, row.y));
        EXPECT_EQ(Text(Tree.GetNodeAt(row.x, row.y)), row.node);
    }
    // Sounds, at position 3, is now the top row, so y 17 hits position 4. That is Music until
    // Sounds is expanded and its child takes the position.
    Tree.SetTopIndex(3);
    EXPECT_EQ(Text(Tree.GetNodeAt(5, 17)), "Music");
    Sounds->Expand(false);
    EXPECT_EQ(Text(Tree.GetNodeAt(5, 17)), "Sounds\\C.uax");
}

TEST_F(TreeViewMouseTest, APeerDecidesHitTestsWhenThereIsOne) {
    RecordingPeers peers;
    // Both answers contradict the tree's own row model, which has no node at y 120 and Maps at y
    // 0. They can therefore only come from the peer.
    peers.NodeAt = [this](int x, int y) { return y > 100 ? C : nullptr; };
    Tree.SetPeer(peers.CreatePeer(Tree));
    EXPECT_EQ(Tree.GetNodeAt(5, 120), C);
    EXPECT_EQ(Tree.GetNodeAt(5, 0), nullptr);
}

// The selection changes before OnMouseDown is raised, so a handler already sees the new node. A
// left release ends with OnClick even over empty space, while a right release raises none. The
// right press on Music leaves A selected.
TEST_F(TreeViewMouseTest, ALeftPressSelectsTheNodeUnderThePointerThenRaisesMouseDownAndAReleaseClicks) {
    Tree.UserMouseDown(mbLeft, ssLeft, 10, 20);
    Tree.UserMouseUp(mbLeft, 0, 10, 20);
    // Empty space and the right button leave the selection to the handlers.
    Tree.UserMouseDown(mbLeft, ssLeft, 10, 100);
    Tree.UserMouseUp(mbLeft, 0, 10, 100);
    Tree.UserMouseDown(mbRight, ssRight, 10, 64);
    Tree.UserMouseUp(mbRight, 0, 10, 64);
    EXPECT_EQ(Tree.Selected(), A);
    EXPECT_EQ(Log.Take(), (Events{"OnChange System\\A.u", "OnMouseDown left 10,20", "OnMouseUp left 10,20",
                                  "OnClick", "OnMouseDown left 10,100", "OnMouseUp left 10,100", "OnClick",
                                  "OnMouseDown right 10,64", "OnMouseUp right 10,64"}));
}

// The two directions are measured separately against the threshold of 5, and reaching it is
// enough. A move of 4 across and 4 down does not begin a drag, although the pointer has travelled
// more than 5 pixels in a straight line.
TEST_F(TreeViewMouseTest, APreparedDragBeginsOnceThePointerHasMovedTheThresholdAcrossOrDown) {
    struct Row {
        int dx, dy;
        bool drags;
    } rows[] = {{4, 0, false}, {5, 0, true},  {0, 5, true}, {-5, 0, true},
                {0, -6, true}, {4, 4, false}, {0, 0, false}};
    Tree.OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool&) {};
    for (const Row& row : rows) {
        SCOPED_TRACE(Point(row.dx, row.dy));
        Tree.UserMouseDown(mbLeft, ssLeft, 20, 20);
        // With false the drag is only prepared. Dragging() stays false until a move with the
        // button held goes far enough.
        Tree.BeginDrag(false, 5);
        EXPECT_FALSE(Tree.Dragging());
        Tree.UserMouseMove(ssLeft, 20 + row.dx, 20 + row.dy);
        EXPECT_EQ(Tree.Dragging(), row.drags);
        Tree.EndDrag(false);
        EXPECT_FALSE(Tree.Dragging());
        Tree.UserMouseUp(mbLeft, 0, 20 + row.dx, 20 + row.dy);
    }
    // Without the button held nothing begins.
    Tree.BeginDrag(false, 5);
    // The shift state holds no button, so even a move far beyond the threshold begins nothing.
    Tree.UserMouseMove(0, 100, 100);
    EXPECT_FALSE(Tree.Dragging());
}

TEST_F(TreeViewMouseTest, AReleaseOverAnAcceptingTargetDropsThere) {
    AcceptGroups();
    // In automatic mode the press prepares the drag itself, with no handler calling BeginDrag.
    Tree.SetDragMode(dmAutomatic);
    Tree.UserMouseDown(mbLeft, ssLeft, 10, 36);  // System\B.u
    // Four pixels from the press are not enough, and nothing is logged for this move. The next
    // one, 16 pixels from the press, begins the drag and enters over Sounds.
    Tree.UserMouseMove(ssLeft, 10, 40);
    Tree.UserMouseMove(ssLeft, 10, 52);   // over Sounds
    Tree.UserMouseUp(mbLeft, 0, 12, 68);  // over Music
    EXPECT_FALSE(Tree.Dragging());
    // The release happens at a new point, so the target is first asked again there. OnMouseUp
    // follows, then the drag leaves, and the drop comes last. No OnClick is raised after a drag.
    EXPECT_EQ(Log.Take(),
              (Events{"OnChange System\\B.u", "OnMouseDown left 10,36", "OnDragOver enter 10,52 yes",
                      "OnDragOver move 12,68 yes", "OnMouseUp left 12,68", "OnDragOver leave 12,68 yes",
                      "OnDragDrop 12,68 onto Music"}));
}

TEST_F(TreeViewMouseTest, AReleaseOverARefusingTargetCancelsAndADragIsNoClick) {
    AcceptGroups();
    Tree.SetDragMode(dmAutomatic);
    Tree.UserMouseDown(mbLeft, ssLeft, 10, 20);
    Tree.UserMouseMove(ssLeft, 10, 36);  // over a file: refused
    // The pointer has not moved since the last drag-over, so no further "move" is raised before
    // the release. The refusal given at this point still holds, and OnDragDrop is left out.
    Tree.UserMouseUp(mbLeft, 0, 10, 36);
    EXPECT_EQ(Log.Take(),
              (Events{"OnChange System\\A.u", "OnMouseDown left 10,20", "OnDragOver enter 10,36 no",
                      "OnMouseUp left 10,36", "OnDragOver leave 10,36 no"}));
}

TEST_F(TreeViewMouseTest, WithoutADragOverHandlerNothingIsAcceptedAndNothingDropped) {
    Tree.OnDragDrop = [this](TObject*, TObject*, int, int) { Log.Add("OnDragDrop"); };
    Tree.UserMouseDown(mbLeft, ssLeft, 10, 20);
    // With true the drag begins at once, without any movement.
    Tree.BeginDrag(true);
    EXPECT_TRUE(Tree.Dragging());
    // Asking for a drop is not enough: the target must also have accepted. The preset accept value
    // only counts when a handler is there to receive it, so without OnDragOver this ends as a
    // cancelled drag.
    Tree.EndDrag(true);
    EXPECT_FALSE(Tree.Dragging());
    EXPECT_EQ(Log.Take(), (Events{"OnChange System\\A.u", "OnMouseDown left 10,20"}));
}

TEST_F(TreeViewMouseTest, AHandlerEndsTheDragOnReleaseAsTheFormDoes) {
    AcceptGroups();
    // The main window's handlers: prepare a drag of a file on press, end it on release as a drop
    // when a node is under the pointer.
    Tree.OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
        // This relies on the press having selected the node before OnMouseDown runs.
        // Tree.Selected() is the file just pressed, and its parent tells it from a group.
        if (Tree.Selected() && Tree.Selected()->Parent())
            Tree.BeginDrag(false, 5);
    };
    Tree.OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
        // The drag is still running when OnMouseUp is raised, so the handler can decide how it
        // ends. The log shows one leave and one drop, so the tree does not end the same drag a
        // second time afterwards.
        if (Tree.Dragging())
            Tree.EndDrag(Tree.GetNodeAt(x, y) != nullptr);
    };
    Tree.UserMouseDown(mbLeft, ssLeft, 10, 20);
    Tree.UserMouseMove(ssLeft, 10, 0);  // over Maps
    Tree.UserMouseUp(mbLeft, 0, 10, 0);
    Tree.UserMouseDown(mbLeft, ssLeft, 10, 36);
    Tree.UserMouseMove(ssLeft, 10, 100);  // empty space: no node, so the release cancels
    Tree.UserMouseUp(mbLeft, 0, 10, 100);
    EXPECT_EQ(Log.Take(),
              (Events{"OnChange System\\A.u", "OnDragOver enter 10,0 yes", "OnDragOver leave 10,0 yes",
                      "OnDragDrop 10,0 onto Maps", "OnChange System\\B.u", "OnDragOver enter 10,100 no",
                      "OnDragOver leave 10,100 no"}));
}

TEST_F(TreeViewMouseTest, ARightReleaseOpensTheContextMenuAtThePointer) {
    TPopupMenu menu(nullptr);
    menu.SetName("PopupMenu1");
    menu.OnPopup = Log.Notify("OnPopup");
    Tree.SetPopupMenu(&menu);
    // The play runs in place of the visible menu, after OnMouseUp and OnPopup. PopupComponent
    // already names the tree by then. The recorded position is 8 + 10 across and 80 + 20 down,
    // which gives "18,100".
    Desk.ExpectPopup("PopupMenu1", [this](TPopupMenu& m) {
        EXPECT_EQ(m.PopupComponent(), &Tree);
        Log.Add("menu shown");
    });
    Tree.UserMouseDown(mbRight, ssRight, 10, 20);
    Tree.UserMouseUp(mbRight, 0, 10, 20);
    EXPECT_EQ(Log.Take(),
              (Events{"OnMouseDown right 10,20", "OnMouseUp right 10,20", "OnPopup", "menu shown"}));
    // The tree's place plus the point (the tree stands on no form here).
    EXPECT_EQ(Desk.Calls().back().Detail, "18,100");
}

TEST_F(TreeViewMouseTest, InPlaceEditingIsDecidedByOnEditingAndEndsThroughOnEdited) {
    RecordingPeers peers;
    Tree.SetPeer(peers.CreatePeer(Tree));
    // Here allow arrives as true and the handler takes it away for files. A refused edit never
    // reaches the peer, so the recorded calls contain no BeginEdit for A.
    Tree.OnEditing = [this](TObject*, TTreeNode* n, bool& allow) {
        EXPECT_TRUE(allow);
        allow = !n->Parent();
        Log.Add("OnEditing " + n->Text() + (allow ? " allowed" : " refused"));
    };
    // The new text is passed by reference and the node still has its old text, so the handler can
    // compare the two and replace the entry. What it leaves in s becomes the node's text, here
    // "SHOUT".
    Tree.OnEdited = [this](TObject*, TTreeNode* n, std::string& s) {
        Log.Add("OnEdited " + n->Text() + " -> " + s);
        if (s == "shout")
            s = "SHOUT";
    };
    // Drops whatever was recorded while the peer was being attached, so the final list starts with
    // the first edit.
    peers.Take();
    Tree.UserStartEdit(A);
    EXPECT_FALSE(Tree.IsEditing());
    Tree.UserStartEdit(Maps);
    EXPECT_TRUE(Tree.IsEditing());
    Tree.UserEndEdit(true, "shout");
    EXPECT_FALSE(Tree.IsEditing());
    EXPECT_EQ(Maps->Text(), "SHOUT");
    Sounds->EditText();
    // With false the edit is given up: OnEdited is not raised, the text stays and the peer hears
    // of no changed node.
    Tree.UserEndEdit(false, "ignored");
    EXPECT_EQ(Sounds->Text(), "Sounds");
    // An empty name is a name like any other.
    Music->EditText();
    Tree.UserEndEdit(true, "");
    EXPECT_EQ(Music->Text(), "");
    EXPECT_EQ(Log.Take(),
              (Events{"OnEditing System\\A.u refused", "OnEditing Maps allowed", "OnEdited Maps -> shout",
                      "OnEditing Sounds allowed", "OnEditing Music allowed", "OnEdited Music -> "}));
    EXPECT_EQ(peers.Take(),
              (std::vector<std::string>{"TreeView1.BeginEdit(Maps)", "TreeView1.NodeChanged(SHOUT)",
                                        "TreeView1.BeginEdit(Sounds)", "TreeView1.BeginEdit(Music)",
                                        "TreeView1.NodeChanged()"}));
}

TEST_F(TreeViewMouseTest, AReadOnlyTreeEditsNothingAndADeletedNodeEndsItsEditing) {
    // The single logged event shows that a read-only tree refuses before it asks OnEditing.
    Tree.OnEditing = [this](TObject*, TTreeNode*, bool&) { Log.Add("OnEditing"); };
    Tree.SetReadOnly(true);
    Maps->EditText();
    EXPECT_FALSE(Tree.IsEditing());
    Tree.SetReadOnly(false);
    Maps->EditText();
    // Deleting the node also ends its edit. Maps and its children A and B must not be used after
    // this.
    Maps->Delete();
    EXPECT_FALSE(Tree.IsEditing());
    EXPECT_EQ(Log.Take(), Events{"OnEditing"});
}
