// The tree view's nodes: display order, positions, deletion with the selection moving, clearing,
// errors, what the peer hears, the lookups by text and of empty top-level nodes, and trees of
// 100,000 nodes.

#include <gtest/gtest.h>

#include <random>

#include "components/TTreeView.h"
#include "support/EventLog.h"
#include "support/RecordingPeers.h"
#include "system/Ansi.h"
#include "system/Exceptions.h"

namespace {
// Holds one tree without a peer, unless a test sets one, and a log of its selection events. Build
// gives most tests the same six nodes, and Order checks the positions again after changes.
class TreeViewTest : public ::testing::Test {
  protected:
    TreeViewTest() {
        Tree.SetName("TreeView1");
        // The node passed must already be the selected one when the handler runs. The node count
        // goes into the log too, so a test sees whether the event came before or after nodes were
        // removed.
        Tree.OnChange = [this](TObject* sender, TTreeNode* node) {
            EXPECT_EQ(sender, &Tree);
            EXPECT_EQ(node, Tree.Selected());
            Log.Add("OnChange " + (node ? node->Text() : std::string("none")) + ", " +
                    std::to_string(Tree.Items().Count()) + " nodes");
        };
    }
    // The texts in display order, each checked against its position.
    std::vector<std::string> Order() {
        std::vector<std::string> texts;
        for (int i = 0; i < Tree.Items().Count(); ++i) {
            TTreeNode* n = Tree.Items().Item(i);
            // Item goes from position to node and AbsoluteIndex back from node to position; the
            // two must agree for the whole tree.
            EXPECT_EQ(n->AbsoluteIndex(), i) << n->Text();
            texts.push_back(n->Text());
        }
        return texts;
    }
    // Finds the first node with this exact text in display order. A missing text is reported
    // without stopping the test and gives nullptr, which the callers use unchecked, so ask for
    // texts that are in the tree.
    TTreeNode* Node(const std::string& text) {
        for (int i = 0; i < Tree.Items().Count(); ++i)
            if (Tree.Items().Item(i)->Text() == text)
                return Tree.Items().Item(i);
        ADD_FAILURE() << "no node " << text;
        return nullptr;
    }
    // Maps, with System\A.u and System\B.u, then Sounds with Sounds\C.uax, then Music (empty).
    void Build() {
        TTreeNodes& items = Tree.Items();
        TTreeNode* maps = items.Add(nullptr, "Maps");
        // Add takes a node of the level to add to, so Sounds becomes a sibling of Maps and not its
        // child; AddChild takes the parent.
        TTreeNode* sounds = items.Add(maps, "Sounds");
        items.AddChild(maps, "System\\A.u");
        items.AddChild(sounds, "Sounds\\C.uax");
        items.AddChild(maps, "System\\B.u");  // the last of its level, in the middle of the order
        items.Add(nullptr, "Music");
    }
    TTreeView Tree{nullptr};
    EventLog Log;
};
}  // namespace

TEST_F(TreeViewTest, DisplayOrderIsDepthFirstInTheOrderOfInsertion) {
    Build();
    EXPECT_EQ(Order(), (std::vector<std::string>{"Maps", "System\\A.u", "System\\B.u", "Sounds",
                                                 "Sounds\\C.uax", "Music"}));
    EXPECT_EQ(Tree.Items().Count(), 6);
    EXPECT_EQ(Tree.Items().RootCount(), 3);
    TTreeNode* maps = Node("Maps");
    EXPECT_EQ(maps->Count(), 2);
    EXPECT_EQ(maps->Item(1)->Text(), "System\\B.u");
    EXPECT_EQ(maps->Item(1)->Parent(), maps);
    EXPECT_EQ(maps->Item(1)->Level(), 1);
    // GetNextSibling passes over the children of Maps, while GetNext on the next line follows the
    // display order and climbs from the last child to the next group.
    EXPECT_EQ(maps->GetNextSibling()->Text(), "Sounds");
    EXPECT_EQ(maps->Item(1)->GetNext()->Text(), "Sounds");
    EXPECT_EQ(Node("Music")->GetNext(), nullptr);
    EXPECT_EQ(Node("Music")->GetPrevSibling()->Text(), "Sounds");
    // The tree's own adds raise no selection change.
    EXPECT_EQ(Log.Take(), Events{});
}

TEST_F(TreeViewTest, APositionOutsideTheTreeRaisesETreeViewError) {
    Build();
    try {
        // Six nodes have the positions 0 to 5, so 6 is the first one outside.
        Tree.Items().Item(6);
        FAIL() << "no error";
    } catch (const ETreeViewError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (6)");
    }
    EXPECT_THROW(Tree.Items().Item(-1), ETreeViewError);
    // The same rule holds within one parent: Maps has the children 0 and 1.
    EXPECT_THROW(Node("Maps")->Item(2), ETreeViewError);
    Tree.Items().Clear();
    EXPECT_THROW(Tree.Items().Item(0), ETreeViewError);
}

TEST_F(TreeViewTest, DeletingTheSelectedNodeMovesTheSelectionNextSiblingThenPreviousThenParent) {
    // A row selects one node, deletes one, and gives the events and the selection expected after
    // that. The counts are those after the delete: Maps goes with its two files, so 6 - 3 leaves
    // "3 nodes", while a single file leaves 5.
    struct Row {
        const char* name;
        const char* selected;
        const char* deleted;
        Events events;
        const char* selectedAfter;
    } rows[] = {
        {"the next sibling", "System\\A.u", "System\\A.u", {"OnChange System\\B.u, 5 nodes"}, "System\\B.u"},
        {"the previous sibling",
         "System\\B.u",
         "System\\B.u",
         {"OnChange System\\A.u, 5 nodes"},
         "System\\A.u"},
        {"the parent", "Sounds\\C.uax", "Sounds\\C.uax", {"OnChange Sounds, 5 nodes"}, "Sounds"},
        {"the ancestor's next sibling", "System\\B.u", "Maps", {"OnChange Sounds, 3 nodes"}, "Sounds"},
        {"the last group's previous sibling", "Music", "Music", {"OnChange Sounds, 5 nodes"}, "Sounds"},
        {"no event for another node", "Music", "Sounds", {}, "Music"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree.Items().Clear();
        Build();
        Tree.SetSelected(Node(row.selected));
        // Drops the event of the selection just made, and the one from clearing the previous row's
        // tree, so that what follows comes from the delete alone.
        Log.Take();
        Node(row.deleted)->Delete();
        EXPECT_EQ(Log.Take(), row.events);
        // Stops here on no selection, because the next line dereferences it.
        ASSERT_NE(Tree.Selected(), nullptr);
        EXPECT_EQ(Tree.Selected()->Text(), row.selectedAfter);
        Order();  // positions stay right
    }
}

TEST_F(TreeViewTest, DeletingTheOnlyNodeSelectedLeavesNoneSelected) {
    TTreeNode* group = Tree.Items().Add(nullptr, "Maps");
    Tree.SetSelected(group);
    Log.Take();
    // With no sibling and no parent to move to, the handler gets a null node, and the deleted one
    // is no longer counted.
    Tree.Items().Delete(group);
    EXPECT_EQ(Tree.Selected(), nullptr);
    EXPECT_EQ(Log.Take(), Events{"OnChange none, 0 nodes"});
}

TEST_F(TreeViewTest, TheSelectionChangeEventRunsForEveryChangeOfTheSelectedNodeOnly) {
    Build();
    Tree.SetSelected(Node("Maps"));
    // Selecting the node already selected, or none when none is selected, is no change: four calls
    // give two events.
    Tree.SetSelected(Node("Maps"));
    Tree.SetSelected(nullptr);
    Tree.SetSelected(nullptr);
    EXPECT_EQ(Log.Take(), (Events{"OnChange Maps, 6 nodes", "OnChange none, 6 nodes"}));
    EXPECT_FALSE(Node("Maps")->Selected());
}

TEST_F(TreeViewTest, ClearingRaisesTheChangeOnlyWhenANodeWasSelected) {
    Build();
    Tree.Items().Clear();
    EXPECT_EQ(Log.Take(), Events{});
    Build();
    Tree.SetSelected(Node("Sounds\\C.uax"));
    Log.Take();
    // One event for the whole clear, raised when the tree is already empty, hence "0 nodes".
    Tree.Items().Clear();
    EXPECT_EQ(Tree.Items().Count(), 0);
    EXPECT_EQ(Tree.Items().GetFirstNode(), nullptr);
    EXPECT_EQ(Log.Take(), Events{"OnChange none, 0 nodes"});
}

TEST_F(TreeViewTest, ThePeerHearsOfEachNodeAndOfBatches) {
    RecordingPeers peers;
    Tree.SetPeer(peers.CreatePeer(Tree));
    // Drops what the peer heard while it was being attached.
    peers.Take();
    TTreeNodes& items = Tree.Items();
    items.BeginUpdate();
    // Batches nest: the peer hears one BeginUpdate and one EndUpdate, from the outermost pair. The
    // nodes added in between are still reported one by one.
    items.BeginUpdate();
    TTreeNode* maps = items.Add(nullptr, "Maps");
    TTreeNode* file = items.AddChild(maps, "A.u");
    items.EndUpdate();
    items.EndUpdate();
    file->SetImageIndex(1);
    // Setting the same image again is not reported, nor is expanding Maps a second time below.
    file->SetImageIndex(1);
    maps->Expand(false);
    maps->SetExpanded(true);
    file->SetText("B.u");
    Tree.SetSelected(file);
    // The peer hears of the top node of the deleted branch and not of its file. As that file was
    // selected, a Selection follows.
    maps->Delete();
    items.Add(nullptr, "Music");
    // Clearing is reported as one NodesCleared, without a NodeDeleting for Music.
    items.Clear();
    EXPECT_EQ(peers.Take(),
              (std::vector<std::string>{
                  "TreeView1.BeginUpdate", "TreeView1.NodeAdded(Maps)", "TreeView1.NodeAdded(A.u)",
                  "TreeView1.EndUpdate", "TreeView1.NodeChanged(A.u)", "TreeView1.NodeChanged(Maps)",
                  "TreeView1.NodeChanged(B.u)", "TreeView1.Selection", "TreeView1.NodeDeleting(Maps)",
                  "TreeView1.Selection", "TreeView1.NodeAdded(Music)", "TreeView1.NodesCleared"}));
}

// Deleting moves the later siblings forward; their indices and neighbours must follow, whether
// the deletes come inside a batch (as RemoveEmptyGroups deletes) or one by one.
TEST_F(TreeViewTest, SiblingsFollowDeletesInAndOutOfABatch) {
    TTreeNodes& items = Tree.Items();
    // G0 to G7, of which the odd ones get four files and the even ones stay empty, so the batch
    // below deletes every other sibling.
    for (int g = 0; g < 8; ++g) {
        TTreeNode* group = items.Add(nullptr, "G" + std::to_string(g));
        if (g % 2 == 1)
            for (int f = 0; f < 4; ++f)
                items.AddChild(group, "G" + std::to_string(g) + "F" + std::to_string(f));
    }
    items.BeginUpdate();
    for (TTreeNode* group = items.GetFirstNode(); group;) {
        // Taken before the delete, since a deleted group can no longer be asked for its sibling.
        TTreeNode* next = group->GetNextSibling();
        if (!group->HasChildren())
            items.Delete(group);
        group = next;
    }
    items.EndUpdate();
    // The top level is now G1, G3, G5, G7, so position 1 is G3. Its file F1 is deleted outside a
    // batch, and F4 must then join at the end, after F3.
    TTreeNode* g3 = items.Root(1);
    g3->Item(1)->Delete();
    items.AddChild(g3, "G3F4");

    EXPECT_EQ(Order(), (std::vector<std::string>{"G1",   "G1F0", "G1F1", "G1F2", "G1F3", "G3",   "G3F0",
                                                 "G3F2", "G3F3", "G3F4", "G5",   "G5F0", "G5F1", "G5F2",
                                                 "G5F3", "G7",   "G7F0", "G7F1", "G7F2", "G7F3"}));
    // A null parent stands for the top level, which is read through Root and RootCount. The cast
    // is needed because the list's element type cannot be deduced from nullptr beside a node
    // pointer.
    for (TTreeNode* parent : {static_cast<TTreeNode*>(nullptr), g3}) {
        const int count = parent ? parent->Count() : items.RootCount();
        for (int i = 0; i < count; ++i) {
            TTreeNode* n = parent ? parent->Item(i) : items.Root(i);
            SCOPED_TRACE(n->Text());
            EXPECT_EQ(n->Index(), i);
            // The neighbours must be the very nodes found by index, and null at both ends.
            EXPECT_EQ(n->GetPrevSibling(),
                      i > 0 ? (parent ? parent->Item(i - 1) : items.Root(i - 1)) : nullptr);
            EXPECT_EQ(n->GetNextSibling(),
                      i + 1 < count ? (parent ? parent->Item(i + 1) : items.Root(i + 1)) : nullptr);
        }
    }
}

TEST_F(TreeViewTest, PositionsStayRightInATreeOf100000NodesThroughAddsAndDeletes) {
    TTreeNodes& items = Tree.Items();
    items.BeginUpdate();
    for (int g = 0; g < 1000; ++g) {
        TTreeNode* group = items.Add(nullptr, "G" + std::to_string(g));
        // Every third group stays empty.
        if (g % 3 != 0)
            for (int f = 0; f < 149; ++f)
                items.AddChild(group, "F" + std::to_string(f));
    }
    items.EndUpdate();
    // Of 1000 groups, 334 (0, 3, ... 999) are empty; the other 666 hold 149 files each, which
    // makes 100,234 nodes.
    ASSERT_EQ(items.Count(), 1000 + 666 * 149);
    ASSERT_GE(items.Count(), 100000);
    // About a hundred spot checks; the full check of all positions comes at the end.
    for (int i = 0; i < items.Count(); i += 997)
        ASSERT_EQ(items.Item(i)->AbsoluteIndex(), i);

    // A walk by position that deletes empty groups, as the page checks do, and a file moved
    // between groups far apart, as a drop does.
    for (int i = 0; i < items.Count(); ++i) {
        TTreeNode* n = items.Item(i);
        if (!n->Parent() && !n->HasChildren())
            items.Delete(n);
    }
    EXPECT_EQ(items.RootCount(), 666);
    TTreeNode* first = items.Root(0);
    TTreeNode* last = items.Root(665);
    // A move is an add of the same text followed by a delete, so the total stays 666 + 666 * 149.
    items.AddChild(first, last->Item(0)->Text());
    last->Item(0)->Delete();
    EXPECT_EQ(items.Count(), 666 + 666 * 149);
    // The first group is at 0 and now has 150 files, at 1 to 150, so the second group starts at
    // 151.
    EXPECT_EQ(first->GetLastChild()->AbsoluteIndex(), 150);
    EXPECT_EQ(items.Item(151), items.Root(1));
    // The last group has 148 files left; with the group itself that makes the final 149 positions.
    EXPECT_EQ(last->AbsoluteIndex(), items.Count() - 149);
    for (int i = 0; i < items.Count(); ++i)
        ASSERT_EQ(items.Item(i)->AbsoluteIndex(), i);
}

// FindText and ChildlessRoots answer from what the tree keeps beside its nodes; after any mix of
// adds, renames, moves, deletes (one by one and in batches) and clears they must answer as a walk
// of the tree does. Few distinct texts, in several letter cases, make many nodes share one.
TEST_F(TreeViewTest, LookupsAnswerAsAWalkAfterEveryKindOfChange) {
    // Three spellings of Maps and two each of the System and Sounds files differ only in case, the
    // last pair also in its accented letters, so the exact and the case-blind lookup give
    // different answers.
    const std::vector<std::string> texts = {"Maps",
                                            "MAPS",
                                            "maps",
                                            "System\\A.u",
                                            "SYSTEM\\a.U",
                                            "Sounds\\\xC9t\xE9.uax",
                                            "sounds\\\xE9T\xC9.UAX",
                                            "",
                                            "Music",
                                            "Textures\\LongerThanEightBytes.utx"};
    TTreeNodes& items = Tree.Items();
    // Compares both lookups with a plain walk, including the order of the nodes found. An ASSERT
    // in here leaves the lambda and not the test, which is why the caller asks HasFatalFailure.
    auto check = [&](int step) {
        SCOPED_TRACE("after step " + std::to_string(step));
        for (const std::string& text : texts)
            for (bool ignoreCase : {false, true}) {
                std::vector<TTreeNode*> walked;
                for (TTreeNode* n = items.GetFirstNode(); n; n = n->GetNext())
                    if (ignoreCase ? AnsiSameText(n->Text(), text) : n->Text() == text)
                        walked.push_back(n);
                ASSERT_EQ(items.FindText(text, ignoreCase), walked)
                    << text << (ignoreCase ? ", any case" : "");
            }
        std::vector<TTreeNode*> childless;
        for (TTreeNode* group = items.GetFirstNode(); group; group = group->GetNextSibling())
            if (!group->HasChildren())
                childless.push_back(group);
        ASSERT_EQ(items.ChildlessRoots(), childless);
    };

    // The same changes twice: looked up after every one (the lookups' own state kept by each
    // change), and only now and then (built from a tree that changed meanwhile).
    for (int every : {1, 37}) {
        SCOPED_TRACE("looked up every " + std::to_string(every) + " steps");
        Tree.Items().Clear();
        // Seeded again for each round, and check draws no numbers, so both rounds make the same
        // changes and differ only in when they look.
        std::mt19937 random(17);
        auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
        auto text = [&] { return texts[pick(texts.size())]; };
        // Null in a tree without groups, which also keeps pick from dividing by zero.
        auto anyRoot = [&]() -> TTreeNode* {
            return items.RootCount() ? items.Root(static_cast<int>(pick(items.RootCount()))) : nullptr;
        };
        // Picks a group first and then a file in it, so it gives null when that group is empty
        // even if others have files; the step then does nothing.
        auto anyFile = [&]() -> TTreeNode* {
            TTreeNode* group = anyRoot();
            return group && group->HasChildren() ? group->Item(static_cast<int>(pick(group->Count())))
                                                 : nullptr;
        };
        for (int step = 0; step < 1500; ++step) {
            // The number of case labels sets how often a change comes: 5 of 20 draws add a file
            // and 2 add a group, so the tree tends to grow between the deletes.
            switch (pick(20)) {
                case 0:
                case 1:
                    items.Add(nullptr, text());
                    break;
                case 2:
                case 3:
                case 4:
                case 5:
                case 6:
                    if (TTreeNode* group = anyRoot())
                        items.AddChild(group, text());
                    break;
                case 7:
                case 8:  // renamed, a group or a file
                    if (TTreeNode* node = pick(2) ? anyRoot() : anyFile())
                        node->SetText(text());
                    break;
                case 9:
                case 10: {  // moved to another group, as a drop moves it
                    TTreeNode* file = anyFile();
                    TTreeNode* target = anyRoot();
                    // A file implies a group, so target is not null here. The new node is added
                    // while the old one still exists, because its text is read from it.
                    if (file && target != file->Parent()) {
                        TTreeUpdate batch(items);
                        items.AddChild(target, file->Text());
                        items.Delete(file);
                    }
                    break;
                }
                case 11:
                case 12:
                    if (TTreeNode* file = anyFile())
                        file->Delete();
                    break;
                case 13:  // a group with its files
                    if (TTreeNode* group = anyRoot())
                        items.Delete(group);
                    break;
                case 14: {  // every empty group, in a batch
                    TTreeUpdate batch(items);
                    for (TTreeNode* group : items.ChildlessRoots())
                        items.Delete(group);
                    break;
                }
                case 15:  // a few files of one group, in a batch
                    if (TTreeNode* group = anyRoot()) {
                        TTreeUpdate batch(items);
                        // Runs from the back, so a delete shifts only files already passed. With
                        // five files it removes 4, 2 and 0 and leaves two.
                        for (int i = group->Count() - 1; i >= 0; i -= 2)
                            items.Delete(group->Item(i));
                    }
                    break;
                case 16:
                    // One clear in about 200 steps; more would keep the tree too small to test
                    // much.
                    if (pick(10) == 0)
                        items.Clear();
                    break;
                default:  // read by position between changes, as CreateINI reads
                    if (items.Count())
                        items.Item(static_cast<int>(pick(items.Count())))->AbsoluteIndex();
                    break;
            }
            if (step % every == 0) {
                check(step);
                if (HasFatalFailure())
                    return;
            }
        }
        // With 37 steps between looks the last one falls on step 1480, so this covers the 19
        // changes after it.
        check(1500);
        Order();  // positions stay right
    }
}
