#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "components/TTreeView.h"
#include "qt/QtPeer.h"

#include <QIcon>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
class QTimer;

// A tree view mirroring the model's nodes one by one. Nodes added in a row are inserted into the
// widget in batches (a tree of 100,000 nodes fills at once). Qt's own selection, expanding, drag
// and drop and editing are off: mouse presses, moves and releases go to the model in the control's
// coordinates, which selects and drags; expand buttons and keys go to UserExpand; the in-place
// editor that BeginEdit opens ends through UserEndEdit.
class QtTreeViewPeer : public TTreeViewPeer, public QtPeer {
  public:
    explicit QtTreeViewPeer(TTreeView& tree);
    ~QtTreeViewPeer() override;

    void Update(TAspect aspect) override { Mirror(aspect); }
    void Mirror(TAspect aspect) override;
    void NodeAdded(TTreeNode* node) override;
    void NodeDeleting(TTreeNode* node) override;
    void NodeChanged(TTreeNode* node) override;
    void NodesCleared() override;
    void BeginEdit(TTreeNode* node) override;
    void BeginUpdate() override;
    void EndUpdate() override;
    TTreeNode* NodeAt(int x, int y) override;

  private:
    class Input;
    class EditDelegate;
    QTreeWidget* Tree() const;
    TTreeView& Model() const { return static_cast<TTreeView&>(Control()); }
    // Inserts the nodes added since the last time.
    void Flush();
    void Rebuild();
    QTreeWidgetItem* ItemOf(const TTreeNode* node) const;
    void Fill(QTreeWidgetItem* item, const TTreeNode* node);
    QIcon IconOf(const TTreeNode* node);
    void Forget(QTreeWidgetItem* item);
    void MirrorSelection();
    void MirrorImages();
    void MirrorTopIndex();
    void EditorClosed();
    void Select(TTreeNode* node);
    void Expand(TTreeNode* node, bool expanded);

    std::unordered_map<const TTreeNode*, QTreeWidgetItem*> m_items;
    std::vector<TTreeNode*> m_pending;
    bool m_flushQueued = false;
    std::map<std::pair<int, int>, QIcon> m_icons;
    std::unique_ptr<Input> m_input;
    bool m_editCommitted = false;
    QString m_editText;
};
