/*
 * Keeps a tree of nodes owned through unique_ptr child lists, with selection, in-place editing and
 * drag and drop on top. TTreeNodes also caches a flat depth-first order and sibling indices; edits
 * mark parts of them stale, and PositionOf, IndexOf or Item repair them when asked. Changes to
 * nodes go straight to the peer if there is one, while a new selection is also raised through
 * OnChange. Mouse calls pass AcceptsGesture and then run in Deliver, where press, move and release
 * share the drag state.
 */
#include "components/TTreeView.h"

#include <algorithm>
#include <cstdlib>

#include "components/Peer.h"
#include "components/TPopupMenu.h"
#include "system/Ansi.h"
#include "system/Exceptions.h"

namespace {
[[noreturn]] void IndexError(int index) {
    throw ETreeViewError("List index out of bounds (" + IntToStr(index) + ")");
}

// A node counts as within itself, and a null node is within nothing.
bool IsWithin(const TTreeNode* node, const TTreeNode* root) {
    for (; node; node = node->Parent())
        if (node == root)
            return true;
    return false;
}

// Counts the node itself, so a leaf gives 1; Delete uses this as the length of the node's run in
// m_flat.
int SubtreeSize(const TTreeNode* node) {
    int n = 1;
    for (int i = 0; i < node->Count(); ++i)
        n += SubtreeSize(node->Item(i));
    return n;
}
}  // namespace

// ---- TTreeNode

void TTreeNode::SetText(const std::string& text) {
    if (text == m_text)
        return;
    m_text = text;
    if (auto* peer = m_owner->Peer())
        peer->NodeChanged(this);
}

int TTreeNode::Level() const {
    int level = 0;
    // Counts ancestors, so a root is at level 0.
    for (const TTreeNode* p = m_parent; p; p = p->m_parent)
        ++level;
    return level;
}

TTreeNode* TTreeNode::Item(int index) const {
    if (index < 0 || index >= Count())
        IndexError(index);
    return m_children[static_cast<size_t>(index)].get();
}

TTreeNode* TTreeNode::GetFirstChild() const {
    return m_children.empty() ? nullptr : m_children.front().get();
}

TTreeNode* TTreeNode::GetLastChild() const {
    return m_children.empty() ? nullptr : m_children.back().get();
}

TTreeNode* TTreeNode::GetNextSibling() const {
    const auto& siblings = m_parent ? m_parent->m_children : m_owner->m_roots;
    // After deletions IndexOf may renumber siblings here, so this const method can still update
    // cached indices.
    const size_t next = m_owner->IndexOf(this) + 1;
    return next < siblings.size() ? siblings[next].get() : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
    const size_t index = m_owner->IndexOf(this);
    if (index == 0)
        return nullptr;
    const auto& siblings = m_parent ? m_parent->m_children : m_owner->m_roots;
    return siblings[index - 1].get();
}

TTreeNode* TTreeNode::GetNext() const {
    if (!m_children.empty())
        return m_children.front().get();
    return TTreeNodes::NextAfterSubtree(this);
}

int TTreeNode::Index() const {
    return static_cast<int>(m_owner->IndexOf(this));
}

// The position in depth-first order, which also counts nodes hidden under collapsed parents.
int TTreeNode::AbsoluteIndex() const {
    return m_owner->PositionOf(this);
}

void TTreeNode::SetExpanded(bool expanded) {
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    if (auto* peer = m_owner->Peer())
        peer->NodeChanged(this);
}

void TTreeNode::Expand(bool recurse) {
    SetExpanded(true);
    if (recurse)
        for (auto& child : m_children)
            child->Expand(true);
}

void TTreeNode::Collapse(bool recurse) {
    SetExpanded(false);
    if (recurse)
        for (auto& child : m_children)
            child->Collapse(true);
}

void TTreeNode::SetImageIndex(int index) {
    if (index == m_imageIndex)
        return;
    m_imageIndex = index;
    if (auto* peer = m_owner->Peer())
        peer->NodeChanged(this);
}

void TTreeNode::SetSelectedIndex(int index) {
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    if (auto* peer = m_owner->Peer())
        peer->NodeChanged(this);
}

bool TTreeNode::Selected() const {
    return TreeView().Selected() == this;
}

void TTreeNode::Delete() {
    m_owner->Delete(this);
}

void TTreeNode::EditText() {
    TreeView().StartEdit(this);
}

TTreeView& TTreeNode::TreeView() const {
    return m_owner->Owner();
}

// ---- TTreeNodes

TTreeNodes::TTreeNodes(TTreeView& owner) : m_owner(owner) {}

TTreeNodes::~TTreeNodes() = default;

TTreeViewPeer* TTreeNodes::Peer() const {
    return m_owner.TreePeer();
}

int TTreeNodes::Count() const {
    return m_count;
}

void TTreeNodes::Invalidate() {
    m_dirty = true;
}

void TTreeNodes::Rebuild() const {
    m_flat.clear();
    m_flat.reserve(static_cast<size_t>(m_count));
    // Depth first through the child lists themselves, which reads each node once and puts the
    // sibling indices right on the way.
    struct Level {
        const std::vector<std::unique_ptr<TTreeNode>>* siblings;
        size_t next;
    };
    // An explicit stack stands in for recursion: one entry per open child list, with the place
    // reached in it.
    std::vector<Level> stack{{&m_roots, 0}};
    // SIZE_MAX marks a sibling list whose stored indices are right; this pass renumbers the lists
    // it visits.
    m_rootsStaleFrom = SIZE_MAX;
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next == level.siblings->size()) {
            stack.pop_back();
            continue;
        }
        TTreeNode* n = (*level.siblings)[level.next].get();
        // The cursor moves on before the children are pushed, because push_back may move the
        // stack's storage and leave level dangling.
        n->m_indexInParent = static_cast<int>(level.next++);
        n->m_absIndex = static_cast<int>(m_flat.size());
        m_flat.push_back(n);
        if (!n->m_children.empty()) {
            n->m_staleFrom = SIZE_MAX;
            stack.push_back({&n->m_children, 0});
        }
    }
    m_dirty = false;
    m_renumberFrom = m_flat.size();
}

int TTreeNodes::PositionOf(const TTreeNode* node) const {
    if (m_dirty)
        Rebuild();
    // A stored position holds if m_flat has this node there. Otherwise an earlier deletion has
    // shifted it, and positions from m_renumberFrom to the end are rewritten in one go. After a
    // run of three is erased at 4, a node stored as 9 sits at 6, so the comparison at slot 9
    // fails.
    const auto at = static_cast<size_t>(node->m_absIndex);
    if (node->m_absIndex >= 0 && at < m_flat.size() && m_flat[at] == node)
        return node->m_absIndex;
    for (size_t i = m_renumberFrom; i < m_flat.size(); ++i)
        m_flat[i]->m_absIndex = static_cast<int>(i);
    m_renumberFrom = m_flat.size();
    return node->m_absIndex;
}

size_t TTreeNodes::IndexOf(const TTreeNode* node) const {
    // Stored indices below staleFrom are right. Deleting sibling 2 of five sets it to 2, so a node
    // stored as 4 fails the test; the scan renumbers 2, then finds the node at 3. That is the end
    // of the list, so staleFrom goes back to SIZE_MAX.
    size_t& staleFrom = node->m_parent ? node->m_parent->m_staleFrom : m_rootsStaleFrom;
    const auto stored = static_cast<size_t>(node->m_indexInParent);
    if (stored < staleFrom)
        return stored;
    const auto& siblings = node->m_parent ? node->m_parent->m_children : m_roots;
    for (size_t i = staleFrom; i < siblings.size(); ++i) {
        siblings[i]->m_indexInParent = static_cast<int>(i);
        if (siblings[i].get() == node) {
            staleFrom = i + 1 < siblings.size() ? i + 1 : SIZE_MAX;
            return i;
        }
    }
    return stored;  // not reached: a node is among its siblings
}

TTreeNode* TTreeNodes::NextAfterSubtree(const TTreeNode* node) {
    // Climbs until the node or an ancestor has a following sibling; null means the subtree ends
    // the whole order.
    for (; node; node = node->m_parent)
        if (TTreeNode* next = node->GetNextSibling())
            return next;
    return nullptr;
}

TTreeNode* TTreeNodes::Item(int index) const {
    if (index < 0 || index >= m_count)
        IndexError(index);
    if (m_dirty)
        Rebuild();
    return m_flat[static_cast<size_t>(index)];
}

TTreeNode* TTreeNodes::GetFirstNode() const {
    return m_roots.empty() ? nullptr : m_roots.front().get();
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, std::string text) {
    // The new node goes to the end of the sibling's level, not next to it; a null sibling adds a
    // root.
    return AddChild(sibling ? sibling->m_parent : nullptr, std::move(text));
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, std::string text) {
    auto& siblings = parent ? parent->m_children : m_roots;
    auto node = std::make_unique<TTreeNode>();
    TTreeNode* added = node.get();
    added->m_owner = this;
    added->m_parent = parent;
    added->m_text = std::move(text);
    added->m_indexInParent = static_cast<int>(siblings.size());
    if (!m_dirty) {
        // The new node comes right after its parent's subtree; mostly that is the end. Inside the
        // order, the positions are rebuilt once when next asked for, so that many children added
        // to groups in the middle of a long tree stay cheap.
        if (parent && NextAfterSubtree(parent)) {
            m_dirty = true;
        } else {
            added->m_absIndex = static_cast<int>(m_flat.size());
            m_flat.push_back(added);
        }
    }
    siblings.push_back(std::move(node));
    ++m_count;
    // The peer is told last, when the node is already linked and counted.
    if (auto* peer = Peer())
        peer->NodeAdded(added);
    return added;
}

void TTreeNodes::Delete(TTreeNode* node) {
    if (!node || node->m_owner != this)
        return;
    TTreeView& tree = m_owner;
    const bool selectionGoes = tree.m_selected && IsWithin(tree.m_selected, node);
    TTreeNode* newSelection = nullptr;
    if (selectionGoes) {
        // Chosen while the node is still linked: the next sibling, else the previous one, else the
        // parent, which is null when the last root goes.
        newSelection = node->GetNextSibling();
        if (!newSelection)
            newSelection = node->GetPrevSibling();
        if (!newSelection)
            newSelection = node->m_parent;
    }
    if (tree.m_editing && IsWithin(tree.m_editing, node))
        tree.m_editing = nullptr;
    // The peer hears of it while the node and its children still exist.
    if (auto* peer = Peer())
        peer->NodeDeleting(node);

    const int size = SubtreeSize(node);
    if (!m_dirty && m_updateCount > 0) {
        // Inside a batch the order is rebuilt once when next asked for, so that deleting many
        // groups of a long tree does not move the rest of the order once per group.
        m_dirty = true;
    } else if (!m_dirty) {
        // In depth-first order a subtree is one unbroken run. A node at 4 with two descendants
        // gives up entries 4 to 6, and later positions are stale from 4 on.
        const auto at = static_cast<size_t>(PositionOf(node));
        m_flat.erase(m_flat.begin() + static_cast<std::ptrdiff_t>(at),
                     m_flat.begin() + static_cast<std::ptrdiff_t>(at + static_cast<size_t>(size)));
        m_renumberFrom = std::min(m_renumberFrom, at);
    }
    m_count -= size;
    // Replaced before the node is destroyed, so m_selected is not left pointing at freed memory.
    if (selectionGoes)
        tree.m_selected = newSelection;

    auto& siblings = node->m_parent ? node->m_parent->m_children : m_roots;
    size_t& staleFrom = node->m_parent ? node->m_parent->m_staleFrom : m_rootsStaleFrom;
    // IndexOf may itself raise staleFrom, so it runs before staleFrom is lowered to the gap.
    // Removing the last sibling shifts none and needs no lowering.
    const size_t index = IndexOf(node);
    std::unique_ptr<TTreeNode> doomed = std::move(siblings[index]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(index));
    if (index < siblings.size())
        staleFrom = std::min(staleFrom, index);
    doomed.reset();

    // The selection change is raised once the node has gone, so the handler sees the tree as it is.
    if (selectionGoes) {
        tree.Changed(TAspect::Selection);
        if (tree.OnChange)
            tree.OnChange(&tree, newSelection);
    }
}

void TTreeNodes::Clear() {
    if (m_roots.empty())
        return;
    TTreeView& tree = m_owner;
    const bool hadSelection = tree.m_selected != nullptr;
    // Both pointers are dropped before the nodes they refer to are destroyed.
    tree.m_selected = nullptr;
    tree.m_editing = nullptr;
    if (auto* peer = Peer())
        peer->NodesCleared();
    m_roots.clear();
    m_rootsStaleFrom = SIZE_MAX;
    m_count = 0;
    m_flat.clear();
    m_dirty = false;
    m_renumberFrom = 0;
    if (hadSelection) {
        tree.Changed(TAspect::Selection);
        if (tree.OnChange)
            tree.OnChange(&tree, nullptr);
    }
}

void TTreeNodes::BeginUpdate() {
    // Batches nest by counting, and just the outermost pair reaches the peer.
    if (m_updateCount++ == 0)
        if (auto* peer = Peer())
            peer->BeginUpdate();
}

void TTreeNodes::EndUpdate() {
    // An EndUpdate without its BeginUpdate is ignored, so the count cannot fall below zero.
    if (m_updateCount == 0)
        return;
    if (--m_updateCount == 0)
        if (auto* peer = Peer())
            peer->EndUpdate();
}

// ---- TTreeView

TTreeView::TTreeView(TComponent* Owner) : TWinControl(Owner), m_items(std::make_unique<TTreeNodes>(*this)) {
    SetTabStop(true);
}

TTreeView::~TTreeView() {
    // The peer goes before the nodes it shows.
    SetPeer(nullptr);
    m_items.reset();
}

TTreeViewPeer* TTreeView::TreePeer() const {
    // Null when there is no peer or it is of another kind, so callers test the result.
    return dynamic_cast<TTreeViewPeer*>(Peer());
}

void TTreeView::SetSelected(TTreeNode* node) {
    if (node == m_selected)
        return;
    // Stored before OnChange runs, so a handler that reads Selected sees the new node; null clears
    // the selection.
    m_selected = node;
    Changed(TAspect::Selection);
    if (OnChange)
        OnChange(this, node);
}

void TTreeView::SetImages(TImageList* images) {
    if (images == m_images)
        return;
    m_images = images;
    Changed(TAspect::Image);
}

void TTreeView::SetIndent(int indent) {
    if (indent == m_indent)
        return;
    m_indent = indent;
    Changed(TAspect::Style);
}

void TTreeView::SetTopIndex(int index) {
    index = std::max(index, 0);
    if (index == m_topIndex)
        return;
    m_topIndex = index;
    Changed(TAspect::ScrollPos);
}

TTreeNode* TTreeView::GetNodeAt(int x, int y) const {
    // A peer answers for its own layout; the arithmetic below stands in without one.
    if (TTreeViewPeer* peer = TreePeer())
        return peer->NodeAt(x, y);
    if (x < 0 || y < 0 || (Width() > 0 && x >= Width()) || (Height() > 0 && y >= Height()))
        return nullptr;
    // Rows of ItemHeight over the nodes whose ancestors are all expanded, from TopIndex on.
    const int row = m_topIndex + y / m_itemHeight;
    // With TopIndex 2, ItemHeight 16 and y 40, row is 2 + 2 = 4, the fifth visible node counted
    // from the top of the tree.
    int r = 0;
    for (TTreeNode* n = m_items->GetFirstNode(); n; ++r) {
        if (r == row)
            return n;
        // The children of a collapsed node are stepped over, so r counts visible rows.
        n = n->Expanded() && n->HasChildren() ? n->GetFirstChild() : TTreeNodes::NextAfterSubtree(n);
    }
    return nullptr;
}

void TTreeView::BeginDrag(bool immediate, int threshold) {
    if (m_dragging)
        return;
    // A negative threshold stands for 5. A delayed drag waits until UserMouseMove sees that
    // distance from the press.
    m_threshold = threshold < 0 ? 5 : threshold;
    if (immediate)
        StartDragging(m_lastX, m_lastY);
    else
        m_dragPrepared = true;
}

void TTreeView::StartDragging(int x, int y) {
    m_dragPrepared = false;
    m_dragging = true;
    // Outlasts the drag itself, so the release that ends it is not taken for a click.
    m_draggedThisPress = true;
    m_lastAccept = AskDragOver(x, y, dsDragEnter);
}

bool TTreeView::AskDragOver(int x, int y, TDragState state) {
    m_lastX = x;
    m_lastY = y;
    if (!OnDragOver)
        return false;
    // A handler that leaves accept alone agrees, while having no handler refuses.
    bool accept = true;
    OnDragOver(this, this, x, y, state, accept);
    return accept;
}

void TTreeView::EndDrag(bool drop) {
    m_dragPrepared = false;
    if (!m_dragging)
        return;
    // Cleared before the handlers run, so a nested EndDrag returns at once.
    m_dragging = false;
    // The target hears that the drag leaves it; a drop needs its last word to be yes.
    const bool accept = AskDragOver(m_lastX, m_lastY, dsDragLeave);
    m_lastAccept = false;
    if (drop && accept && OnDragDrop)
        OnDragDrop(this, this, m_lastX, m_lastY);
}

void TTreeView::UserMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (!AcceptsGesture())
        return;
    FocusByGesture();
    Deliver([=, this] {
        if (!AcceptsGesture())
            return;
        if (button == mbLeft) {
            m_buttonDown = true;
            m_draggedThisPress = false;
            m_pressX = m_lastX = x;
            m_pressY = m_lastY = y;
            // A press where there is no node keeps the selection.
            if (TTreeNode* node = GetNodeAt(x, y))
                SetSelected(node);
        }
        if (OnMouseDown)
            OnMouseDown(this, button, shift, x, y);
        // An OnMouseDown handler may have begun a drag itself, and it must not be started twice.
        if (button == mbLeft && m_dragMode == dmAutomatic && !m_dragging && !m_dragPrepared)
            BeginDrag(false);
    });
}

void TTreeView::UserMouseMove(TShiftState shift, int x, int y) {
    if (!AcceptsGesture())
        return;
    Deliver([=, this] {
        // Either axis is enough: with a threshold of 5, a press at (10, 10) starts dragging at
        // (15, 10) but not at (14, 14).
        if (m_dragPrepared && m_buttonDown &&
            (std::abs(x - m_pressX) >= m_threshold || std::abs(y - m_pressY) >= m_threshold)) {
            StartDragging(x, y);
        } else if (m_dragging) {
            m_lastAccept = AskDragOver(x, y, dsDragMove);
        } else {
            m_lastX = x;
            m_lastY = y;
        }
    });
}

void TTreeView::UserMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (!AcceptsGesture())
        return;
    Deliver([=, this] {
        // A release away from the last known point asks again, so m_lastAccept belongs to the
        // place of the drop.
        if (m_dragging && (x != m_lastX || y != m_lastY))
            m_lastAccept = AskDragOver(x, y, dsDragMove);
        if (!m_dragging) {
            m_lastX = x;
            m_lastY = y;
        }
        // Read before m_buttonDown is cleared; a release without a press on this tree is no click.
        const bool leftClick = button == mbLeft && m_buttonDown;
        if (button == mbLeft)
            m_buttonDown = false;
        if (OnMouseUp)
            OnMouseUp(this, button, shift, x, y);
        // Tested after OnMouseUp, whose handler may already have ended the drag.
        if (m_dragging)
            EndDrag(m_lastAccept);
        m_dragPrepared = false;
        if (leftClick && !m_draggedThisPress)
            Click();
        if (button == mbRight && PopupMenu()) {
            const TPoint at = ClientToScreen(TPoint{x, y});
            PopupMenu()->SetPopupComponent(this);
            PopupMenu()->Popup(at.X, at.Y);
        }
    });
}

void TTreeView::StartEdit(TTreeNode* node) {
    // Read-only trees and nodes of other trees are refused quietly, and OnEditing can still veto
    // the rest.
    if (!node || m_readOnly || &node->TreeView() != this)
        return;
    bool allow = true;
    if (OnEditing)
        OnEditing(this, node, allow);
    if (!allow)
        return;
    m_editing = node;
    if (TTreeViewPeer* peer = TreePeer())
        peer->BeginEdit(node);
}

void TTreeView::UserStartEdit(TTreeNode* node) {
    if (!AcceptsGesture())
        return;
    FocusByGesture();
    Deliver([this, node] { StartEdit(node); });
}

void TTreeView::UserEndEdit(bool accept, const std::string& text) {
    if (!m_editing)
        return;
    Deliver([this, accept, text] {
        // Read at delivery, as Delete or Clear may have dropped the edited node since the call.
        // Clearing m_editing first ends the edit before OnEdited runs.
        TTreeNode* node = m_editing;
        m_editing = nullptr;
        if (!node || !accept)
            return;
        // A copy that OnEdited can change before it becomes the node's text.
        std::string s = text;
        if (OnEdited)
            OnEdited(this, node, s);
        node->SetText(s);
    });
}

void TTreeView::UserExpand(TTreeNode* node, bool expanded) {
    if (!node || !AcceptsGesture())
        return;
    Deliver([node, expanded] { node->SetExpanded(expanded); });
}

std::unique_ptr<TControlPeer> TTreeView::CreatePeer(PeerFactory& factory) {
    return factory.CreatePeer(*this);
}
