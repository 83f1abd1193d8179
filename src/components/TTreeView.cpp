/*
 * Keeps a tree of text nodes, answers lookups by position and by text, and turns mouse, edit and
 * expand gestures into events. The child lists are the truth; the flat depth-first order, the
 * sibling indices and the text index are derived from them and refreshed lazily, so a method that
 * changes the lists must mark or adjust each of these. Node setters store the value and then tell
 * the peer, when there is one. Gestures pass AcceptsGesture and run inside Deliver, where state is
 * changed before the matching handler is called. Deletion settles selection, editing, caches and
 * peer before the node is freed.
 */
#include "components/TTreeView.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "components/Peer.h"
#include "components/TPopupMenu.h"
#include "system/Ansi.h"
#include "system/Exceptions.h"

namespace {
[[noreturn]] void IndexError(int index) {
    throw ETreeViewError("List index out of bounds (" + IntToStr(index) + ")");
}

// Climbs from node to its root, so a node counts as within itself; a null node is within nothing.
bool IsWithin(const TTreeNode* node, const TTreeNode* root) {
    for (; node; node = node->Parent())
        if (node == root)
            return true;
    return false;
}

// Eight bytes of a text upper-cased by the Windows-1252 rules: the ASCII letters of a word
// without other bytes all at once, any other word byte by byte.
std::uint64_t UpperWord(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highBits = ones * 0x80;
    if ((word & highBits) == 0) {
        // Bytes below 0x80 plus these stay below 0x100: the high bit tells which bytes are a..z.
        const std::uint64_t fromA = word + ones * (0x80 - 'a');
        // 'b' (0x62) gives 0x81 in fromA and 0x67 here, so its high bit survives the mask; shifted
        // right by two it is 0x20, and the xor makes 0x42, 'B'. '{' (0x7B) gives 0x80 here and is
        // masked out.
        const std::uint64_t pastZ = word + ones * (0x80 - 'z' - 1);
        return word ^ ((fromA & ~pastZ & highBits) >> 2);
    }
    // Built once, at the first word that holds a byte of 0x80 or more, and reused afterwards.
    static const auto upper = [] {
        std::array<unsigned char, 256> table{};
        for (int c = 0; c < 256; ++c)
            table[static_cast<size_t>(c)] = static_cast<unsigned char>(AnsiUpperChar(static_cast<char>(c)));
        return table;
    }();
    std::uint64_t folded = 0;
    for (int b = 0; b < 64; b += 8)
        folded |= std::uint64_t{upper[(word >> b) & 0xFF]} << b;
    return folded;
}

// A hash of the text upper-cased by the Windows-1252 rules, taken eight bytes at a time.
std::uint64_t CaseBlindHash(std::string_view text) {
    // Folding the case before mixing gives "Abc" and "ABC" one hash. A product carries only
    // upwards, so the shift brings the high half back down to the low bits, which later pick the
    // slot.
    auto mix = [](std::uint64_t h, std::uint64_t word) {
        h = (h ^ UpperWord(word)) * 0xFF51AFD7ED558CCDull;
        return h ^ (h >> 32);
    };
    // The length is part of the seed because the tail is padded with zeros: "ab" and "ab" followed
    // by a zero byte fill the same word and differ only here. An empty text runs neither the loop
    // nor the tail.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        // Copied rather than read through a cast pointer, since the text need not be aligned to
        // eight bytes.
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        h = mix(h, word);
    }
    if (i < text.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, text.size() - i);
        h = mix(h, word);
    }
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}
}  // namespace

// The nodes by their text upper-cased (Windows-1252): an open-addressed table of the distinct
// texts (linear probing; a deletion shifts the entries after it back), grown by doubling, so that
// a tree of 100,000 nodes costs no allocation per node. The nodes of one text share its entry: the
// first in the entry itself, any others in a list of the entry's own.
class TTreeNodes::TextIndex {
  public:
    // The size must be a power of two, as a slot is found by masking the hash. 100 expected texts
    // ask for 200 slots and get 256; the expected number therefore fits without growing.
    explicit TextIndex(size_t expected) : m_slots(std::bit_ceil(std::max<size_t>(64, expected * 2))) {}

    void Insert(TTreeNode* node) { Insert(node, CaseBlindHash(node->Text())); }

    // Enters many nodes at once: a node's slot is asked of memory some nodes before it is filled,
    // so that the slots' cache misses overlap instead of coming one after the other.
    void InsertAll(const std::vector<std::pair<std::uint64_t, TTreeNode*>>& nodes) {
        // Only a hint to the processor: the distance affects speed, not the result.
        constexpr size_t Ahead = 16;
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (i + Ahead < nodes.size())
                __builtin_prefetch(&m_slots[nodes[i + Ahead].first & (m_slots.size() - 1)], 1);
            Insert(nodes[i].second, nodes[i].first);
        }
    }

    // An entry needs both the hash and the text to match, so two texts that share a hash take
    // separate slots. The text is read through the entry's first node, which is why a node must
    // not change its text while entered. The probe ends because at least half of the slots are
    // free.
    void Insert(TTreeNode* node, std::uint64_t hash) {
        const size_t mask = m_slots.size() - 1;
        size_t i = hash & mask;
        for (; m_slots[i].first; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (slot.hash == hash && AnsiSameText(slot.first->Text(), node->Text())) {
                if (!slot.more)
                    slot.more = std::make_unique<std::vector<TTreeNode*>>();
                slot.more->push_back(node);
                return;
            }
        }
        m_slots[i] = Slot{hash, node, nullptr};
        // Counts distinct texts, not nodes. With 64 slots the 32nd text still fits; the 33rd makes
        // 66 > 64 and doubles the table.
        if (++m_texts * 2 > m_slots.size())
            Grow();
    }

    // Takes the node out; its text must be the one it was entered with.
    void Erase(const TTreeNode* node) {
        // The search starts from the node's present text, so a text changed beforehand would lead
        // to the wrong slot and leave the node's old entry behind.
        const std::uint64_t hash = CaseBlindHash(node->Text());
        const size_t mask = m_slots.size() - 1;
        size_t hole = hash & mask;
        for (;; hole = (hole + 1) & mask) {
            Slot& slot = m_slots[hole];
            if (!slot.first)
                return;  // not entered
            if (slot.hash != hash)
                continue;
            // The list may exist and be empty, once its nodes have been taken out again.
            const bool others = slot.more && !slot.more->empty();
            if (slot.first == node) {
                if (!others)
                    break;  // the text's last node: its entry goes
                // The last of the others takes the first place. Nodes of one entry are thus in no
                // particular order, and FindText has to sort them.
                slot.first = slot.more->back();
                slot.more->pop_back();
                return;
            }
            if (others) {
                // Nodes are compared by address. When this entry belongs to another text with the
                // same hash, nothing is found and the probe goes on.
                auto at = std::find(slot.more->begin(), slot.more->end(), node);
                if (at != slot.more->end()) {
                    *at = slot.more->back();
                    slot.more->pop_back();
                    return;
                }
            }
        }
        for (size_t next = (hole + 1) & mask; m_slots[next].first; next = (next + 1) & mask) {
            // An entry may fill the hole when its home slot does not lie between the hole and it.
            const size_t home = m_slots[next].hash & mask;
            // Both distances are masked, so they hold across the end of the table. With the hole
            // at 5 and an entry at 7: home 4 gives 3 >= 2 and it moves; home 6 gives 1 >= 2, and
            // it stays, because a probe from 6 would never look at 5.
            if (((next - home) & mask) >= ((next - hole) & mask)) {
                m_slots[hole] = std::move(m_slots[next]);
                hole = next;
            }
        }
        // The last slot moved from still carries its old node pointer; without clearing it the
        // entry would appear twice and the probe chain would not end there.
        m_slots[hole] = Slot{};
        --m_texts;
    }

    // Calls visit for every node whose text may equal text without regard to case.
    template <class Visit>
    void ForEach(std::string_view text, Visit visit) const {
        // Only hashes are compared, so nodes of a different text can be visited too and the caller
        // has to compare the texts. The probe continues past a match for the same reason. The
        // visitor must not insert or erase, as that may move the slots.
        const size_t mask = m_slots.size() - 1;
        const std::uint64_t hash = CaseBlindHash(text);
        for (size_t i = hash & mask; m_slots[i].first; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (slot.hash != hash)
                continue;
            visit(slot.first);
            if (slot.more)
                for (TTreeNode* node : *slot.more)
                    visit(node);
        }
    }

  private:
    struct Slot {
        // Kept so that growing and closing a hole need not read and hash the texts again.
        std::uint64_t hash = 0;
        TTreeNode* first = nullptr;  // none: the slot is free
        std::unique_ptr<std::vector<TTreeNode*>> more;
    };
    // Needs no text comparison, because the entries already have distinct texts; each is placed in
    // the first free slot from its new home. Slot addresses held from before are invalid
    // afterwards.
    void Grow() {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (Slot& entry : old) {
            if (!entry.first)
                continue;
            size_t i = entry.hash & mask;
            while (m_slots[i].first)
                i = (i + 1) & mask;
            m_slots[i] = std::move(entry);
        }
    }
    std::vector<Slot> m_slots;
    size_t m_texts = 0;
};

// ---- TTreeNode

TTreeNodeList::~TTreeNodeList() {
    // The list owns its nodes through plain pointers. Code that deletes a node itself must also
    // take it out of the list, or it would be deleted a second time here.
    for (TTreeNode* node : *this)
        delete node;
}

void TTreeNode::SetText(const std::string& text) {
    if (text == m_text)
        return;
    // Must come before the assignment, since the index finds the node by its current text. A
    // change of case alone passes the test above and is entered anew under the same hash.
    if (m_owner->m_index)
        m_owner->m_index->Erase(this);
    m_text = text;
    if (m_owner->m_index)
        m_owner->m_index->Insert(this);
    if (auto* peer = m_owner->Peer())
        peer->NodeChanged(this);
}

// A root has level 0; the cost grows with the depth, as nothing is stored.
int TTreeNode::Level() const {
    int level = 0;
    for (const TTreeNode* p = m_parent; p; p = p->m_parent)
        ++level;
    return level;
}

TTreeNode* TTreeNode::Item(int index) const {
    if (index < 0 || index >= Count())
        IndexError(index);
    return m_children[static_cast<size_t>(index)];
}

TTreeNode* TTreeNode::GetFirstChild() const {
    return m_children.empty() ? nullptr : m_children.front();
}

TTreeNode* TTreeNode::GetLastChild() const {
    return m_children.empty() ? nullptr : m_children.back();
}

// The position comes from IndexOf, which may renumber siblings after a deletion, so this can write
// to the nodes although it is const.
TTreeNode* TTreeNode::GetNextSibling() const {
    const auto& siblings = m_parent ? m_parent->m_children : m_owner->m_roots;
    const size_t next = m_owner->IndexOf(this) + 1;
    return next < siblings.size() ? siblings[next] : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
    const size_t index = m_owner->IndexOf(this);
    if (index == 0)
        return nullptr;
    const auto& siblings = m_parent ? m_parent->m_children : m_owner->m_roots;
    return siblings[index - 1];
}

// The next node in depth-first order, whether or not this one is expanded.
TTreeNode* TTreeNode::GetNext() const {
    if (!m_children.empty())
        return m_children.front();
    return TTreeNodes::NextAfterSubtree(this);
}

int TTreeNode::Index() const {
    return static_cast<int>(m_owner->IndexOf(this));
}

int TTreeNode::AbsoluteIndex() const {
    return m_owner->PositionOf(this);
}

// Only the flag and the peer are concerned; the flat order holds collapsed nodes as well and stays
// valid.
void TTreeNode::SetExpanded(bool expanded) {
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    if (auto* peer = m_owner->Peer())
        peer->NodeChanged(this);
}

// The children are visited even if this node was expanded already, since they may still be
// collapsed.
void TTreeNode::Expand(bool recurse) {
    SetExpanded(true);
    if (recurse)
        for (auto& child : m_children)
            child->Expand(true);
}

// Without recurse the descendants keep their own state and show it again when this node is next
// expanded.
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

// The node is freed in this call; neither it nor its descendants may be used afterwards.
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

// Counted separately from the flat order, which may be out of date while m_dirty is set.
int TTreeNodes::Count() const {
    return m_count;
}

void TTreeNodes::Invalidate() {
    m_dirty = true;
}

// Refills the flat order, the absolute positions and the sibling indices together, with a stack of
// its own instead of recursion.
void TTreeNodes::Rebuild() const {
    m_flat.clear();
    m_flat.reserve(static_cast<size_t>(m_count));
    // Depth first through the child lists themselves, which reads each node once and puts the
    // sibling indices right on the way.
    struct Level {
        const std::vector<TTreeNode*>* siblings;
        size_t next;
    };
    std::vector<Level> stack{{&m_roots, 0}};
    m_rootsStaleFrom = SIZE_MAX;
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next == level.siblings->size()) {
            stack.pop_back();
            continue;
        }
        TTreeNode* n = (*level.siblings)[level.next];
        // The step to the next sibling is taken before the push below, which may move the stack's
        // storage and leave the reference level dangling.
        n->m_indexInParent = static_cast<int>(level.next++);
        n->m_absIndex = static_cast<int>(m_flat.size());
        m_flat.push_back(n);
        if (!n->m_children.empty()) {
            n->m_staleFrom = SIZE_MAX;
            stack.push_back({&n->m_children, 0});
        }
    }
    m_dirty = false;
    // Every position is right now, so there is nothing left for PositionOf to renumber.
    m_renumberFrom = m_flat.size();
}

int TTreeNodes::PositionOf(const TTreeNode* node) const {
    if (m_dirty)
        Rebuild();
    // A stored position is believed only if the order really has the node there. After three nodes
    // are erased at 10, the node stored as 15 sits at 12; the test fails and everything from
    // m_renumberFrom = 10 on is numbered again, once for all later questions.
    const auto at = static_cast<size_t>(node->m_absIndex);
    if (node->m_absIndex >= 0 && at < m_flat.size() && m_flat[at] == node)
        return node->m_absIndex;
    for (size_t i = m_renumberFrom; i < m_flat.size(); ++i)
        m_flat[i]->m_absIndex = static_cast<int>(i);
    m_renumberFrom = m_flat.size();
    return node->m_absIndex;
}

size_t TTreeNodes::IndexOf(const TTreeNode* node) const {
    // Indices below staleFrom are right; from there on they may be too high, never too low,
    // because deletions only move siblings forward. A stored index below the mark can therefore be
    // returned at once.
    size_t& staleFrom = node->m_parent ? node->m_parent->m_staleFrom : m_rootsStaleFrom;
    const auto stored = static_cast<size_t>(node->m_indexInParent);
    if (stored < staleFrom)
        return stored;
    const auto& siblings = node->m_parent ? node->m_parent->m_children : m_roots;
    for (size_t i = staleFrom; i < siblings.size(); ++i) {
        siblings[i]->m_indexInParent = static_cast<int>(i);
        if (siblings[i] == node) {
            // The mark moves just past the node, so each stretch is renumbered once. After
            // deleting index 2 of 6, asking for the node stored as 4 renumbers positions 2 and 3,
            // returns 3 and leaves the mark at 4. SIZE_MAX means that no index is stale.
            staleFrom = i + 1 < siblings.size() ? i + 1 : SIZE_MAX;
            return i;
        }
    }
    return stored;  // not reached: a node is among its siblings
}

// Like IndexOf, but corrects this node alone and leaves the mark where it is. As the true place is
// never after the stored one, the search runs downwards, starting within the list when it has
// become shorter than the stored index, and need not go below the mark.
size_t TTreeNodes::SlotOf(const TTreeNode* node) const {
    const size_t staleFrom = node->m_parent ? node->m_parent->m_staleFrom : m_rootsStaleFrom;
    const auto stored = static_cast<size_t>(node->m_indexInParent);
    if (stored < staleFrom)
        return stored;
    const auto& siblings = node->m_parent ? node->m_parent->m_children : m_roots;
    for (size_t i = std::min(stored, siblings.size() - 1);; --i) {
        if (siblings[i] == node) {
            siblings[i]->m_indexInParent = static_cast<int>(i);
            return i;
        }
        if (i == 0 || i == staleFrom)
            break;
    }
    return stored;  // not reached: a node is among its siblings
}

// Orders two nodes by the parent links and sibling positions alone, so it works without rebuilding
// the flat order. Both are raised to the same level, then climb together until they are siblings.
bool TTreeNodes::Precedes(const TTreeNode* a, const TTreeNode* b) const {
    const int levelA = a->Level();
    const int levelB = b->Level();
    const TTreeNode* x = a;
    const TTreeNode* y = b;
    for (int l = levelA; l > levelB; --l)
        x = x->m_parent;
    for (int l = levelB; l > levelA; --l)
        y = y->m_parent;
    // One is the other's ancestor: the ancestor comes first.
    if (x == y)
        return levelA < levelB;
    // Two roots both have a null parent, which ends the loop at the latest. A node compared with
    // itself has already given false above, as std::sort requires.
    while (x->m_parent != y->m_parent) {
        x = x->m_parent;
        y = y->m_parent;
    }
    return SlotOf(x) < SlotOf(y);
}

// Takes the subtree out of the text index and returns its number of nodes, the node included. It
// reads the texts, so it has to run before anything is freed.
int TTreeNodes::Forget(const TTreeNode* node) {
    if (m_index)
        m_index->Erase(node);
    int size = 1;
    for (const auto& child : node->m_children)
        size += Forget(child);
    return size;
}

// m_childlessSlot is the root's place in m_childlessRoots, or -1 when it is not there. Removal
// puts the last root into the gap, which avoids a search but gives up tree order.
void TTreeNodes::SetChildless(TTreeNode* root, bool childless) {
    if (childless == (root->m_childlessSlot >= 0))
        return;
    if (childless) {
        root->m_childlessSlot = static_cast<int>(m_childlessRoots.size());
        m_childlessRoots.push_back(root);
        return;
    }
    TTreeNode* last = m_childlessRoots.back();
    m_childlessRoots[static_cast<size_t>(root->m_childlessSlot)] = last;
    last->m_childlessSlot = root->m_childlessSlot;
    m_childlessRoots.pop_back();
    // Comes last because the root may itself be the last entry, whose slot was written just above.
    root->m_childlessSlot = -1;
}

// Built at the first search; from then on AddChild, SetText and Delete keep it up to date, and
// Clear drops it. A tree that is never searched pays nothing for it.
TTreeNodes::TextIndex& TTreeNodes::Index() const {
    if (!m_index) {
        // The texts are hashed in one pass over the nodes, then entered together.
        std::vector<std::pair<std::uint64_t, TTreeNode*>> nodes;
        nodes.reserve(static_cast<size_t>(m_count));
        std::vector<const std::vector<TTreeNode*>*> lists{&m_roots};
        while (!lists.empty()) {
            const auto* siblings = lists.back();
            lists.pop_back();
            // Nodes and their texts lie anywhere in memory: each is asked for some nodes ahead.
            constexpr size_t Ahead = 8;
            for (size_t k = 0; k < siblings->size(); ++k) {
                // The node is fetched 16 ahead and its text 8 ahead, because finding the text's
                // address already reads the node.
                if (k + 2 * Ahead < siblings->size())
                    __builtin_prefetch((*siblings)[k + 2 * Ahead]);
                if (k + Ahead < siblings->size())
                    __builtin_prefetch((*siblings)[k + Ahead]->m_text.data());
                TTreeNode* node = (*siblings)[k];
                nodes.emplace_back(CaseBlindHash(node->m_text), node);
                if (!node->m_children.empty())
                    lists.push_back(&node->m_children);
            }
        }
        m_index = std::make_unique<TextIndex>(nodes.size());
        m_index->InsertAll(nodes);
    }
    return *m_index;
}

// The index disregards case, so an exact search filters its candidates here. They arrive in no
// useful order and are sorted into tree order.
std::vector<TTreeNode*> TTreeNodes::FindText(std::string_view text, bool ignoreCase) const {
    std::vector<TTreeNode*> found;
    Index().ForEach(text, [&](TTreeNode* node) {
        if (ignoreCase ? AnsiSameText(node->m_text, text) : node->m_text == text)
            found.push_back(node);
    });
    if (found.size() > 1)
        std::sort(found.begin(), found.end(),
                  [this](const TTreeNode* a, const TTreeNode* b) { return Precedes(a, b); });
    return found;
}

// Sorts a copy: the slots stored in the roots refer to the order of the original list.
std::vector<TTreeNode*> TTreeNodes::ChildlessRoots() const {
    std::vector<TTreeNode*> roots = m_childlessRoots;
    std::sort(roots.begin(), roots.end(),
              [this](const TTreeNode* a, const TTreeNode* b) { return SlotOf(a) < SlotOf(b); });
    return roots;
}

// Climbs until an ancestor, or the node itself, has a next sibling; null means that the subtree
// ends the tree.
TTreeNode* TTreeNodes::NextAfterSubtree(const TTreeNode* node) {
    for (; node; node = node->m_parent)
        if (TTreeNode* next = node->GetNextSibling())
            return next;
    return nullptr;
}

TTreeNode* TTreeNodes::Item(int index) const {
    // Checked against m_count, since the flat order may not have been rebuilt yet.
    if (index < 0 || index >= m_count)
        IndexError(index);
    if (m_dirty)
        Rebuild();
    return m_flat[static_cast<size_t>(index)];
}

TTreeNode* TTreeNodes::GetFirstNode() const {
    return m_roots.empty() ? nullptr : m_roots.front();
}

// The sibling only names the parent: the new node goes to the end of that list, not next to the
// sibling. Null adds a root.
TTreeNode* TTreeNodes::Add(TTreeNode* sibling, std::string text) {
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
    // Tested before the node joins the list: a root stops being childless with its first child,
    // which shows only while the list is still empty.
    if (!parent)
        SetChildless(added, true);
    else if (!parent->m_parent && parent->m_children.empty())
        SetChildless(parent, false);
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
    siblings.push_back(added);
    node.release();
    ++m_count;
    if (m_index)
        m_index->Insert(added);
    // Told last, when the node is already linked, counted and indexed.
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
    // Chosen while the node is still in its list, as its neighbours are found through its
    // position: next sibling, else previous, else parent. Deleting B of A, B, C selects C. The
    // result is null when the only root goes.
    if (selectionGoes) {
        newSelection = node->GetNextSibling();
        if (!newSelection)
            newSelection = node->GetPrevSibling();
        if (!newSelection)
            newSelection = node->m_parent;
    }
    if (tree.m_editing && IsWithin(tree.m_editing, node))
        tree.m_editing = nullptr;
    // The peer hears of it while the node and its subtree are still intact.
    if (auto* peer = Peer())
        peer->NodeDeleting(node);

    const int size = Forget(node);
    if (!m_dirty && m_updateCount > 0) {
        // Inside a batch the order is rebuilt once when next asked for, so that deleting many
        // groups of a long tree does not move the rest of the order once per group.
        m_dirty = true;
    } else if (!m_dirty) {
        // A subtree is one unbroken run of the depth-first order: a node at 4 with three
        // descendants takes out positions 4 to 7. The nodes behind it keep stale positions until
        // PositionOf renumbers them.
        const auto at = static_cast<size_t>(PositionOf(node));
        m_flat.erase(m_flat.begin() + static_cast<std::ptrdiff_t>(at),
                     m_flat.begin() + static_cast<std::ptrdiff_t>(at + static_cast<size_t>(size)));
        m_renumberFrom = std::min(m_renumberFrom, at);
    }
    m_count -= size;
    if (selectionGoes)
        tree.m_selected = newSelection;

    TTreeNode* parent = node->m_parent;
    // Otherwise the list of childless roots would keep a pointer to a freed node.
    if (!parent)
        SetChildless(node, false);
    auto& siblings = parent ? parent->m_children : m_roots;
    size_t& staleFrom = parent ? parent->m_staleFrom : m_rootsStaleFrom;
    const size_t index = SlotOf(node);
    // Ownership passes from the list to doomed; the pointer is erased before the node is freed, so
    // the list never holds a dead one.
    std::unique_ptr<TTreeNode> doomed(siblings[index]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(index));
    if (index < siblings.size())
        staleFrom = std::min(staleFrom, index);
    if (parent && !parent->m_parent && siblings.empty())
        SetChildless(parent, true);
    doomed.reset();

    // The selection change is raised once the node has gone, so the handler sees the tree as it is.
    if (selectionGoes) {
        // Selection was set directly above, so SetSelected did not run and its notifications are
        // given here.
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
    // Selection and editing let go of their nodes, and the peer is told, before any node is freed.
    tree.m_selected = nullptr;
    tree.m_editing = nullptr;
    if (auto* peer = Peer())
        peer->NodesCleared();
    for (TTreeNode* root : m_roots)
        delete root;
    // Only drops the pointers; the nodes were deleted in the loop above.
    m_roots.clear();
    m_rootsStaleFrom = SIZE_MAX;
    m_childlessRoots.clear();
    m_index.reset();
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

// Calls nest, and only the outermost pair reaches the peer. While the count is above zero, Delete
// leaves the flat order to be rebuilt later.
void TTreeNodes::BeginUpdate() {
    if (m_updateCount++ == 0)
        if (auto* peer = Peer())
            peer->BeginUpdate();
}

void TTreeNodes::EndUpdate() {
    // A surplus call is ignored, so the count cannot fall below zero.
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

// Null without a peer or with one of another type; callers test for it.
TTreeViewPeer* TTreeView::TreePeer() const {
    return dynamic_cast<TTreeViewPeer*>(Peer());
}

void TTreeView::SetSelected(TTreeNode* node) {
    if (node == m_selected)
        return;
    // Stored before the notifications, so a handler that asks for the selection gets the new one.
    // Null clears the selection.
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
    // Negative values become 0; there is no upper limit, and GetNodeAt finds no node for rows past
    // the end.
    index = std::max(index, 0);
    if (index == m_topIndex)
        return;
    m_topIndex = index;
    Changed(TAspect::ScrollPos);
}

TTreeNode* TTreeView::GetNodeAt(int x, int y) const {
    if (TTreeViewPeer* peer = TreePeer())
        return peer->NodeAt(x, y);
    // Without a peer the place is computed here. A width or height of 0 sets no limit on that
    // side.
    if (x < 0 || y < 0 || (Width() > 0 && x >= Width()) || (Height() > 0 && y >= Height()))
        return nullptr;
    // Rows of ItemHeight over the nodes whose ancestors are all expanded, from TopIndex on.
    const int row = m_topIndex + y / m_itemHeight;
    // With a top index of 2 and rows 16 high, y = 40 means row 2 + 40 / 16 = 4. The walk starts at
    // the first node each time and passes over the subtrees of collapsed nodes.
    int r = 0;
    for (TTreeNode* n = m_items->GetFirstNode(); n; ++r) {
        if (r == row)
            return n;
        n = n->Expanded() && n->HasChildren() ? n->GetFirstChild() : TTreeNodes::NextAfterSubtree(n);
    }
    return nullptr;
}

void TTreeView::BeginDrag(bool immediate, int threshold) {
    if (m_dragging)
        return;
    // Any negative threshold stands for 5 pixels. Unless immediate, the drag is only prepared, and
    // UserMouseMove starts it once the pointer has gone far enough.
    m_threshold = threshold < 0 ? 5 : threshold;
    if (immediate)
        StartDragging(m_lastX, m_lastY);
    else
        m_dragPrepared = true;
}

void TTreeView::StartDragging(int x, int y) {
    m_dragPrepared = false;
    m_dragging = true;
    // Keeps the release that ends this press from counting as a click as well.
    m_draggedThisPress = true;
    m_lastAccept = AskDragOver(x, y, dsDragEnter);
}

// Records the place even without a handler, since EndDrag asks and drops at the last one. No
// handler means no; a handler that leaves accept alone means yes.
bool TTreeView::AskDragOver(int x, int y, TDragState state) {
    m_lastX = x;
    m_lastY = y;
    if (!OnDragOver)
        return false;
    bool accept = true;
    OnDragOver(this, this, x, y, state, accept);
    return accept;
}

void TTreeView::EndDrag(bool drop) {
    m_dragPrepared = false;
    if (!m_dragging)
        return;
    // Cleared before the handlers run, so an EndDrag called from one of them returns at once
    // instead of dropping twice.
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
        // Asked again, because taking the focus came in between and may have changed whether the
        // control accepts gestures.
        if (!AcceptsGesture())
            return;
        if (button == mbLeft) {
            m_buttonDown = true;
            m_draggedThisPress = false;
            m_pressX = m_lastX = x;
            m_pressY = m_lastY = y;
            // The selection changes before OnMouseDown is raised; a press beside the nodes leaves
            // it as it is.
            if (TTreeNode* node = GetNodeAt(x, y))
                SetSelected(node);
        }
        if (OnMouseDown)
            OnMouseDown(this, button, shift, x, y);
        // The handler may have begun a drag of its own, which must not be prepared a second time.
        if (button == mbLeft && m_dragMode == dmAutomatic && !m_dragging && !m_dragPrepared)
            BeginDrag(false);
    });
}

void TTreeView::UserMouseMove(TShiftState shift, int x, int y) {
    if (!AcceptsGesture())
        return;
    Deliver([=, this] {
        // Either direction is enough. Pressed at (100, 50) with a threshold of 5, a move to (104,
        // 53) only records the place, while (105, 50) starts the drag.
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
        // A release away from the last move asks about the new place first, so that the answer
        // used for the drop belongs to where the button went up.
        if (m_dragging && (x != m_lastX || y != m_lastY))
            m_lastAccept = AskDragOver(x, y, dsDragMove);
        if (!m_dragging) {
            m_lastX = x;
            m_lastY = y;
        }
        // Read before the flag is cleared; a release without a press seen here is no click.
        const bool leftClick = button == mbLeft && m_buttonDown;
        if (button == mbLeft)
            m_buttonDown = false;
        if (OnMouseUp)
            OnMouseUp(this, button, shift, x, y);
        // Tested after OnMouseUp, whose handler may have ended the drag already.
        if (m_dragging)
            EndDrag(m_lastAccept);
        m_dragPrepared = false;
        if (leftClick && !m_draggedThisPress)
            Click();
        if (button == mbRight && PopupMenu()) {
            const TPoint at = ClientToScreen(TPoint{x, y});
            // Set before Popup, which raises OnPopup first, so that handler can tell which control
            // the menu is for.
            PopupMenu()->SetPopupComponent(this);
            PopupMenu()->Popup(at.X, at.Y);
        }
    });
}

void TTreeView::StartEdit(TTreeNode* node) {
    // A read-only tree, or a node of another tree, starts no edit. OnEditing can still refuse by
    // clearing allow.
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
        // Read again inside the delivery, since the node may have been deleted meanwhile, which
        // sets m_editing to null. It is cleared before OnEdited, so ending the edit again from the
        // handler does nothing.
        TTreeNode* node = m_editing;
        m_editing = nullptr;
        if (!node || !accept)
            return;
        std::string s = text;
        // The handler may change the text; what it leaves in s is stored. A cancelled edit returns
        // before this and raises no event.
        if (OnEdited)
            OnEdited(this, node, s);
        node->SetText(s);
    });
}

// Unlike a mouse press, this neither takes the focus nor changes the selection.
void TTreeView::UserExpand(TTreeNode* node, bool expanded) {
    if (!node || !AcceptsGesture())
        return;
    Deliver([node, expanded] { node->SetExpanded(expanded); });
}

std::unique_ptr<TControlPeer> TTreeView::CreatePeer(PeerFactory& factory) {
    return factory.CreatePeer(*this);
}
