#pragma once
// A tree view with its nodes.
//
// Display order is the order of the nodes walked depth first (a node, its children, its next
// sibling), whether or not the nodes are expanded; Items().Item(i) is the node at position i of
// that order and Count() the number of all nodes. Every operation stays near constant time per
// node so that trees of 100,000 nodes are handled at once, and the questions a program asks of a
// large tree (which nodes bear a text, which top-level nodes are empty) are answered without a walk.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "components/Controls.h"

class TTreeNode;
class TTreeNodes;
class TTreeView;
class TImageList;
class TTreeViewPeer;

// Owned nodes in order, held as plain pointers so that a deletion moves the later ones with one
// memmove. Destroying the list deletes its nodes; clear() does not.
class TTreeNodeList : public std::vector<TTreeNode*> {
  public:
    TTreeNodeList() = default;
    TTreeNodeList(const TTreeNodeList&) = delete;
    TTreeNodeList& operator=(const TTreeNodeList&) = delete;
    ~TTreeNodeList();
};

class TTreeNode {
  public:
    const std::string& Text() const { return m_text; }
    void SetText(const std::string& text);
    TTreeNode* Parent() const { return m_parent; }
    int Level() const;
    // Children.
    int Count() const { return static_cast<int>(m_children.size()); }
    // Raises ETreeViewError outside 0..Count-1.
    TTreeNode* Item(int index) const;
    bool HasChildren() const { return !m_children.empty(); }
    TTreeNode* GetFirstChild() const;
    TTreeNode* GetLastChild() const;
    TTreeNode* GetNextSibling() const;
    TTreeNode* GetPrevSibling() const;
    // The next node in display order, or null.
    TTreeNode* GetNext() const;
    // The position among its siblings.
    int Index() const;
    // The position in display order.
    int AbsoluteIndex() const;

    bool Expanded() const { return m_expanded; }
    void SetExpanded(bool expanded);
    // Expands the node (and with recurse its descendants).
    void Expand(bool recurse);
    void Collapse(bool recurse);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);
    int SelectedIndex() const { return m_selectedIndex; }
    void SetSelectedIndex(int index);

    bool Selected() const;
    // Deletes the node with its children.
    void Delete();
    // Starts in-place editing of the text, if the tree's OnEditing allows it.
    void EditText();

    TTreeNodes& Owner() const { return *m_owner; }
    TTreeView& TreeView() const;
    void* Data() const { return m_data; }
    void SetData(void* data) { m_data = data; }

  private:
    friend class TTreeNodes;
    // What the walks by position and in display order read of every node comes first.
    TTreeNodes* m_owner = nullptr;
    mutable int m_absIndex = -1;  // valid while the display order holds this node there
    // Kept by TTreeNodes for fast positions. A deletion moves the later siblings forward; their
    // indices are put right when next asked for, from the first child that may have moved.
    int m_indexInParent = 0;
    TTreeNode* m_parent = nullptr;
    TTreeNodeList m_children;
    std::string m_text;
    size_t m_staleFrom = SIZE_MAX;  // of the children
    bool m_expanded = false;
    int m_imageIndex = -1;
    int m_selectedIndex = -1;
    int m_childlessSlot = -1;  // the top-level node's place among the childless ones, or -1
    void* m_data = nullptr;
};

class TTreeNodes {
  public:
    explicit TTreeNodes(TTreeView& owner);
    ~TTreeNodes();
    TTreeNodes(const TTreeNodes&) = delete;
    TTreeNodes& operator=(const TTreeNodes&) = delete;

    // The number of all nodes.
    int Count() const;
    // The node at a position of the display order; ETreeViewError outside 0..Count-1.
    TTreeNode* Item(int index) const;
    TTreeNode* GetFirstNode() const;
    // The top-level nodes.
    int RootCount() const { return static_cast<int>(m_roots.size()); }
    TTreeNode* Root(int index) const { return m_roots.at(static_cast<size_t>(index)); }

    // Adds a node as the last of sibling's level (the last top-level node when sibling is null).
    TTreeNode* Add(TTreeNode* sibling, std::string text);
    // Adds a node as the last child of parent (a top-level node when parent is null).
    TTreeNode* AddChild(TTreeNode* parent, std::string text);
    // Deletes a node with its children; deleting the selected node (or an ancestor of it) moves
    // the selection to the next sibling, else the previous sibling, else the parent, else none,
    // and raises the tree's OnChange.
    void Delete(TTreeNode* node);
    void Clear();
    // Batches changes: no redraw between them.
    void BeginUpdate();
    void EndUpdate();

    // Every node whose text equals text, in display order: exactly, or with ignoreCase without
    // regard to letter case (Windows-1252). Answered from an index of the texts that the first
    // question builds and every later change keeps, so it costs the matches, not a walk.
    std::vector<TTreeNode*> FindText(std::string_view text, bool ignoreCase = false) const;
    // The top-level nodes without children, in display order.
    std::vector<TTreeNode*> ChildlessRoots() const;

    TTreeView& Owner() const { return m_owner; }

  private:
    friend class TTreeNode;
    friend class TTreeView;
    class TextIndex;
    void Invalidate();
    void Rebuild() const;
    // The node's position in display order (renumbering the stale part of the order if needed).
    int PositionOf(const TTreeNode* node) const;
    // The node's position among its siblings (renumbering the siblings that moved, up to it).
    size_t IndexOf(const TTreeNode* node) const;
    // The same, found among the sibling pointers without renumbering (nodes only move forward, so
    // a node is at or before its stored index): for looking up a few nodes of a long list.
    size_t SlotOf(const TTreeNode* node) const;
    // True when a comes before b in display order.
    bool Precedes(const TTreeNode* a, const TTreeNode* b) const;
    void SetChildless(TTreeNode* root, bool childless);
    // Takes a subtree's nodes out of the text index; the number of its nodes.
    int Forget(const TTreeNode* node);
    TextIndex& Index() const;
    // The node after node's subtree in display order, or null.
    static TTreeNode* NextAfterSubtree(const TTreeNode* node);
    TTreeViewPeer* Peer() const;
    TTreeView& m_owner;
    TTreeNodeList m_roots;
    mutable size_t m_rootsStaleFrom = SIZE_MAX;
    int m_count = 0;
    int m_updateCount = 0;
    // The display order is kept in step with single adds and deletes; positions after the first
    // change are renumbered when next asked for. A full rebuild happens only when marked dirty.
    mutable std::vector<TTreeNode*> m_flat;
    mutable bool m_dirty = false;
    mutable size_t m_renumberFrom = 0;
    // Made at the first FindText (a tree filled in one go pays nothing for it), then kept by every
    // add, rename and delete; Clear drops it.
    mutable std::unique_ptr<TextIndex> m_index;
    std::vector<TTreeNode*> m_childlessRoots;  // in no order
};

// Batches changes of a tree for a scope: BeginUpdate now, EndUpdate however the scope is left.
class TTreeUpdate {
  public:
    explicit TTreeUpdate(TTreeNodes& nodes) : m_nodes(nodes) { m_nodes.BeginUpdate(); }
    ~TTreeUpdate() { m_nodes.EndUpdate(); }
    TTreeUpdate(const TTreeUpdate&) = delete;
    TTreeUpdate& operator=(const TTreeUpdate&) = delete;

  private:
    TTreeNodes& m_nodes;
};

enum class TDragMode { dmManual, dmAutomatic };
using enum TDragMode;
enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };
using enum TDragState;

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVEditingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowEdit)>;
using TTVEditedEvent = std::function<void(TObject* Sender, TTreeNode* Node, std::string& S)>;
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;

class TTreeView : public TWinControl {
  public:
    explicit TTreeView(TComponent* Owner);
    ~TTreeView() override;

    TTreeNodes& Items() { return *m_items; }
    const TTreeNodes& Items() const { return *m_items; }
    TTreeNode* Selected() const { return m_selected; }
    // Raises OnChange when the selected node changes (also to none).
    void SetSelected(TTreeNode* node);

    TImageList* Images() const { return m_images; }
    void SetImages(TImageList* images);
    int Indent() const { return m_indent; }
    void SetIndent(int indent);
    // Row height of the model's own layout, used for hit tests when the peer offers none.
    int ItemHeight() const { return m_itemHeight; }
    // The first row shown (scrolling); the model's layout starts there.
    int TopIndex() const { return m_topIndex; }
    void SetTopIndex(int index);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value) { m_readOnly = value; }
    TDragMode DragMode() const { return m_dragMode; }
    void SetDragMode(TDragMode mode) { m_dragMode = mode; }

    // The node at a point of the control, or null (the peer's drawing when it has one, else rows
    // of ItemHeight over the expanded nodes from TopIndex).
    TTreeNode* GetNodeAt(int x, int y) const;

    // Dragging. BeginDrag(false, threshold) prepares a drag that begins once the pointer, with
    // the button held, has moved threshold pixels across or down from the press point.
    void BeginDrag(bool immediate, int threshold = 5);
    // Ends a drag: as a drop (OnDragOver asked at the last point, then OnDragDrop when accepted)
    // or as a cancel.
    void EndDrag(bool drop);
    bool Dragging() const { return m_dragging; }
    // In-place editing (decided by OnEditing).
    bool IsEditing() const { return m_editing != nullptr; }

    TTVChangedEvent OnChange;
    TTVEditingEvent OnEditing;
    TTVEditedEvent OnEdited;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

    // What a person does. A left press selects the node under the pointer (OnChange when it
    // changes), then raises OnMouseDown; with automatic drag mode it prepares a drag. A move with
    // the button held starts a prepared drag past its threshold and asks OnDragOver (preset to
    // accepted) while dragging. A release raises OnMouseUp, ends a drag still running as a drop
    // onto the node under the pointer when the last OnDragOver accepted it, else as a cancel, and
    // raises OnClick for a left click without a drag. A right release opens the PopupMenu.
    void UserMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void UserMouseMove(TShiftState shift, int x, int y);
    void UserMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // The person asks to edit a node's text in place (a slow second click, F2).
    void UserStartEdit(TTreeNode* node);
    // The person ends in-place editing: accepted with the text typed, or cancelled.
    void UserEndEdit(bool accept, const std::string& text);
    // The person expands or collapses a node.
    void UserExpand(TTreeNode* node, bool expanded);

    std::unique_ptr<TControlPeer> CreatePeer(PeerFactory& factory) override;
    TTreeViewPeer* TreePeer() const;

  private:
    friend class TTreeNodes;
    friend class TTreeNode;
    void StartEdit(TTreeNode* node);
    void StartDragging(int x, int y);
    // Asks OnDragOver at a point (not accepted without a handler, preset accepted with one).
    bool AskDragOver(int x, int y, TDragState state);
    std::unique_ptr<TTreeNodes> m_items;
    TTreeNode* m_selected = nullptr;
    TImageList* m_images = nullptr;
    int m_indent = 19;
    int m_itemHeight = 16;
    int m_topIndex = 0;
    bool m_readOnly = false;
    TDragMode m_dragMode = dmManual;
    // Drag state
    bool m_dragPrepared = false;
    bool m_dragging = false;
    bool m_lastAccept = false;
    bool m_buttonDown = false;
    int m_pressX = 0, m_pressY = 0, m_lastX = 0, m_lastY = 0;
    int m_threshold = 5;
    bool m_draggedThisPress = false;
    TTreeNode* m_editing = nullptr;
};
