/*
 * Mirrors a tree of model nodes into a QTreeWidget and turns mouse and keyboard input into calls
 * on the model. The widget decides nothing itself: Input filters its events and passes them on
 * through Gesture, and the rows follow when the model reports a change. New nodes collect in
 * m_pending and Flush inserts them in batches, so code that needs a node's item or a row's
 * position flushes first. m_items maps each inserted node to its item and must lose the entry
 * before the item is deleted.
 */
#include "qt/QtTreeViewPeer.h"

#include "components/TImageList.h"
#include "qt/QtLook.h"
#include "qt/QtText.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>

namespace {

// An item that knows its node, so a hit test needs no lookup.
class NodeItem : public QTreeWidgetItem {
  public:
    // The item type UserType is the mark NodeOf checks before it casts.
    explicit NodeItem(TTreeNode* node) : QTreeWidgetItem(UserType), node(node) {
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    }
    TTreeNode* node;
};

TTreeNode* NodeOf(const QTreeWidgetItem* item) {
    return item && item->type() == QTreeWidgetItem::UserType ? static_cast<const NodeItem*>(item)->node
                                                             : nullptr;
}

}  // namespace

// The in-place editor: its keys are its own, and ending it reports to the peer instead of
// writing into the widget (the model sets the node's text, or refuses).
class QtTreeViewPeer::EditDelegate : public QStyledItemDelegate {
  public:
    // The delegate belongs to the widget, not to the peer, so it keeps the peer's life token to
    // check before writing into it.
    EditDelegate(QtTreeViewPeer& peer, QObject* parent)
        : QStyledItemDelegate(parent), m_peer(peer), m_alive(peer.Alive()) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        editor->setProperty("kelvaneOwnKeys", true);
        editor->setObjectName(m_peer.Widget()->objectName() + QStringLiteral("Editor"));
        return editor;
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const override {
        // An editor open while the tree goes commits into nothing.
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (edit && !m_alive.expired()) {
            // Only records the result. Qt commits before it closes an accepted editor, and
            // EditorClosed then reads both fields; after Escape nothing is committed and the flag
            // stays false.
            m_peer.m_editCommitted = true;
            m_peer.m_editText = edit->text();
        }
    }

  private:
    QtTreeViewPeer& m_peer;
    std::weak_ptr<bool> m_alive;
};

// Mouse and keys of the tree, taken before the widget sees them.
class QtTreeViewPeer::Input : public QObject {
  public:
    explicit Input(QtTreeViewPeer& peer) : m_peer(peer) {
        m_editTimer.setSingleShot(true);
        QObject::connect(&m_editTimer, &QTimer::timeout, this, [this] { SlowClick(); });
    }

  protected:
    // Returning true keeps the event from the widget; false lets Qt handle it as usual.
    bool eventFilter(QObject* object, QEvent* event) override {
        QTreeWidget* tree = m_peer.Tree();
        if (!tree)
            return false;
        if (object == tree->viewport())
            return Mouse(tree, event);
        if (object == tree && event->type() == QEvent::KeyPress)
            return Key(tree, static_cast<QKeyEvent*>(event));
        return false;
    }

  private:
    // Any button other than right and middle counts as left.
    static TMouseButton ButtonOf(Qt::MouseButton button) {
        return button == Qt::RightButton ? mbRight : button == Qt::MiddleButton ? mbMiddle : mbLeft;
    }

    // A press on the expand button of a node with children.
    static bool OnExpandButton(QTreeWidget* tree, QTreeWidgetItem* item, QPoint at) {
        const TTreeNode* node = NodeOf(item);
        if (!node || !node->HasChildren())
            return false;
        // The button fills the indentation step just before the node's content. With an
        // indentation of 20 and no sideways scrolling, a node of level 2 has it at x 40 to 59. The
        // section position turns negative when the tree is scrolled sideways, which moves the
        // range along.
        const int left = tree->header()->sectionViewportPosition(0) + tree->indentation() * node->Level();
        return at.x() >= left && at.x() < left + tree->indentation();
    }

    bool Mouse(QTreeWidget* tree, QEvent* event) {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
            return false;
        // Nodes still pending have no row yet, so the hit test below would miss them or find a row
        // that is about to move.
        m_peer.Flush();
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint at = me->position().toPoint();
        // The model gets coordinates relative to the whole control, while the event's are relative
        // to the viewport inside the frame.
        const QPoint control = tree->viewport()->mapTo(tree, at);
        TTreeView& model = m_peer.Model();
        const TShiftState shift = QtShiftOf(me->modifiers(), me->buttons());
        QTreeWidgetItem* item = tree->itemAt(at);
        switch (type) {
            case QEvent::MouseButtonPress:
                // A new press cancels a slow click that is still waiting to start an edit.
                m_editTimer.stop();
                if (me->button() == Qt::LeftButton && OnExpandButton(tree, item, at)) {
                    TTreeNode* node = NodeOf(item);
                    // The model never hears of this press, so it must not get the moves or the
                    // release that follow it either.
                    m_swallowRelease = true;
                    m_peer.Expand(node, !node->Expanded());
                    return true;
                }
                m_swallowRelease = false;
                m_pressAt = at;
                // Compared before the model handles the press, which may change the selection.
                // Only a node that was already selected can begin a slow click.
                m_clickNode = me->button() == Qt::LeftButton && NodeOf(item) == model.Selected()
                                  ? NodeOf(item)
                                  : nullptr;
                m_peer.Gesture(
                    [&model, me, shift, control] {
                        model.UserMouseDown(ButtonOf(me->button()), shift, control.x(), control.y());
                    },
                    {TAspect::Selection});
                return true;
            case QEvent::MouseButtonDblClick: {
                m_editTimer.stop();
                // The release that ends a double click must not start an edit.
                m_clickNode = nullptr;
                TTreeNode* node = NodeOf(item);
                // On the expand button the first press has already toggled the node, so the second
                // does nothing.
                if (me->button() == Qt::LeftButton && node && node->HasChildren() &&
                    !OnExpandButton(tree, item, at)) {
                    m_swallowRelease = true;
                    m_peer.Expand(node, !node->Expanded());
                }
                return true;
            }
            case QEvent::MouseMove:
                if (me->buttons() != Qt::NoButton && !m_swallowRelease) {
                    // Once the pointer has moved this far the press is a drag and no longer a
                    // click.
                    if ((at - m_pressAt).manhattanLength() >= QApplication::startDragDistance())
                        m_clickNode = nullptr;
                    m_peer.Gesture(
                        [&model, shift, control] { model.UserMouseMove(shift, control.x(), control.y()); });
                    if (m_peer.Tree())
                        tree->viewport()->setCursor(model.Dragging() ? Qt::DragMoveCursor : Qt::ArrowCursor);
                }
                return true;
            case QEvent::MouseButtonRelease: {
                if (m_swallowRelease) {
                    m_swallowRelease = false;
                    return true;
                }
                TTreeNode* pressed = m_clickNode;
                m_clickNode = nullptr;
                // The model's handler may destroy the peer, and this filter with it. The token is
                // a local copy, so it can be asked afterwards without touching a member.
                const std::weak_ptr<bool> alive = m_peer.Alive();
                m_peer.Gesture(
                    [&model, me, shift, control] {
                        model.UserMouseUp(ButtonOf(me->button()), shift, control.x(), control.y());
                    },
                    {TAspect::Selection});
                if (alive.expired() || !m_peer.Tree())
                    return true;
                tree->viewport()->unsetCursor();
                // A second, slow click on the selected node edits its text, as native trees do.
                if (pressed && NodeOf(item) == pressed && model.Selected() == pressed && !model.Dragging()) {
                    m_editNode = pressed;
                    // The edit waits for the double-click interval, so that a second press in that
                    // time can stop the timer and expand the node instead.
                    m_editTimer.start(QApplication::doubleClickInterval());
                }
                return true;
            }
            default:
                return false;
        }
    }

    void SlowClick() {
        TTreeNode* node = m_editNode;
        m_editNode = nullptr;
        // The node may have been deleted during the wait. Looking up its pointer in m_items
        // doesn't dereference it, and the selection may have moved on as well.
        if (node && m_peer.m_items.count(node) && m_peer.Model().Selected() == node) {
            TTreeView& model = m_peer.Model();
            m_peer.Gesture([&model, node] { model.UserStartEdit(node); });
        }
    }

    bool Key(QTreeWidget* tree, QKeyEvent* ke) {
        m_peer.Flush();
        TTreeView& model = m_peer.Model();
        TTreeNode* selected = model.Selected();
        QTreeWidgetItem* item = m_peer.ItemOf(selected);
        switch (ke->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down: {
                // Without a selection both keys go to the first row. At either end there is no
                // next item and the selection stays.
                QTreeWidgetItem* next = !item                     ? tree->topLevelItem(0)
                                        : ke->key() == Qt::Key_Up ? tree->itemAbove(item)
                                                                  : tree->itemBelow(item);
                if (next)
                    m_peer.Select(NodeOf(next));
                return true;
            }
            case Qt::Key_Home:
                if (QTreeWidgetItem* first = tree->topLevelItem(0))
                    m_peer.Select(NodeOf(first));
                return true;
            case Qt::Key_End: {
                // Follows the last child through expanded items only, which ends at the lowest
                // visible row. An empty tree gives null here and the key does nothing.
                QTreeWidgetItem* last = tree->topLevelItem(tree->topLevelItemCount() - 1);
                while (last && last->isExpanded() && last->childCount() > 0)
                    last = last->child(last->childCount() - 1);
                if (last)
                    m_peer.Select(NodeOf(last));
                return true;
            }
            case Qt::Key_Left:
            case Qt::Key_Minus:
                // Left first collapses an open node, and on a closed or childless one moves to the
                // parent. Minus only collapses.
                if (selected && selected->Expanded() && selected->HasChildren())
                    m_peer.Expand(selected, false);
                else if (selected && selected->Parent() && ke->key() == Qt::Key_Left)
                    m_peer.Select(selected->Parent());
                return true;
            case Qt::Key_Right:
            case Qt::Key_Plus:
                // The counterpart of Left: the first press of Right expands, the next goes to the
                // first child. Plus only expands.
                if (selected && !selected->Expanded() && selected->HasChildren())
                    m_peer.Expand(selected, true);
                else if (selected && selected->HasChildren() && ke->key() == Qt::Key_Right)
                    m_peer.Select(selected->GetFirstChild());
                return true;
            case Qt::Key_F2:
                if (selected)
                    m_peer.Gesture([&model, selected] { model.UserStartEdit(selected); });
                return true;
            default:
                // Typing would move Qt's current row on its own.
                return !ke->text().isEmpty() && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        }
    }

    QtTreeViewPeer& m_peer;
    // Set while a press or double click was used to expand or collapse; the matching release
    // clears it.
    bool m_swallowRelease = false;
    // The node of a possible slow click, from its press to its release; null when the press can't
    // become one.
    TTreeNode* m_clickNode = nullptr;
    // The node whose edit waits for m_editTimer.
    TTreeNode* m_editNode = nullptr;
    QPoint m_pressAt;
    QTimer m_editTimer;
};

QtTreeViewPeer::QtTreeViewPeer(TTreeView& tree) : QtPeer(tree), m_input(std::make_unique<Input>(*this)) {
    auto* w = new QTreeWidget;
    w->setFocusPolicy(Qt::StrongFocus);
    w->setHeaderHidden(true);
    w->setColumnCount(1);
    w->setUniformRowHeights(true);
    w->setRootIsDecorated(true);
    // From here on Qt's own expanding, selecting, dragging and editing are turned off, because the
    // model decides on them. Calls from code still work: MirrorSelection uses the selection model
    // directly and BeginEdit calls editItem.
    w->setItemsExpandable(false);
    w->setExpandsOnDoubleClick(false);
    w->setSelectionMode(QAbstractItemView::NoSelection);
    w->setDragDropMode(QAbstractItemView::NoDragDrop);
    w->setDragEnabled(false);
    w->setAcceptDrops(false);
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w->setAutoScroll(false);
    auto* delegate = new EditDelegate(*this, w);
    w->setItemDelegate(delegate);
    QObject::connect(delegate, &QAbstractItemDelegate::closeEditor, Context(), [this] { EditorClosed(); });
    // Keys arrive at the tree itself but mouse events at its viewport, so both need the filter.
    w->installEventFilter(m_input.get());
    w->viewport()->installEventFilter(m_input.get());
    Attach(w);
}

// m_input is destroyed before the base class destructor runs, so the filter is taken off while
// both still exist.
QtTreeViewPeer::~QtTreeViewPeer() {
    if (QTreeWidget* w = Tree()) {
        w->removeEventFilter(m_input.get());
        w->viewport()->removeEventFilter(m_input.get());
    }
}

QTreeWidget* QtTreeViewPeer::Tree() const {
    return static_cast<QTreeWidget*>(Widget());
}

// Null also stands for a node that is still pending, which callers take as nothing to update yet.
QTreeWidgetItem* QtTreeViewPeer::ItemOf(const TTreeNode* node) const {
    if (!node)
        return nullptr;
    auto it = m_items.find(node);
    return it == m_items.end() ? nullptr : it->second;
}

void QtTreeViewPeer::Mirror(TAspect aspect) {
    QTreeWidget* w = Tree();
    if (!w)
        return;
    MirrorCommon(aspect);
    switch (aspect) {
        case TAspect::Items:
            Rebuild();
            break;
        case TAspect::Selection:
            // The selected node may be one just added; without an item it would be mirrored as no
            // selection.
            Flush();
            MirrorSelection();
            break;
        case TAspect::Image:
            MirrorImages();
            break;
        case TAspect::Style:
            if (w->indentation() != Model().Indent())
                w->setIndentation(Model().Indent());
            break;
        case TAspect::ScrollPos:
            MirrorTopIndex();
            break;
        default:
            break;
    }
}

void QtTreeViewPeer::NodeAdded(TTreeNode* node) {
    m_pending.push_back(node);
    // One zero timer serves all nodes added before the event loop runs again. If something flushes
    // earlier, the timer finds an empty list and does nothing.
    if (!m_flushQueued) {
        m_flushQueued = true;
        QTimer::singleShot(0, Context(), [this] { Flush(); });
    }
}

void QtTreeViewPeer::BeginUpdate() {
    if (QTreeWidget* w = Tree())
        w->setUpdatesEnabled(false);
}

void QtTreeViewPeer::EndUpdate() {
    // The pending rows go in while painting is still off, so the whole update is drawn once.
    Flush();
    if (QTreeWidget* w = Tree())
        w->setUpdatesEnabled(true);
}

void QtTreeViewPeer::Flush() {
    m_flushQueued = false;
    QTreeWidget* w = Tree();
    if (m_pending.empty() || !w)
        return;
    // The list is taken over first, so a nested Flush finds nothing left to insert twice.
    std::vector<TTreeNode*> pending;
    pending.swap(m_pending);

    // New nodes under a node already shown are inserted a run of siblings at a time; nodes under
    // a new node go straight into their parent's item, which is not in the widget yet.
    QTreeWidgetItem* runParent = nullptr;
    int runStart = 0;
    QList<QTreeWidgetItem*> run;
    auto insertRun = [&] {
        if (run.isEmpty())
            return;
        // Indexes are read now, not when the node was added, so they can lie past the siblings
        // inserted so far. If A was added and then C before it, A has index 1, is clamped to 0 in
        // the empty tree, and moves to 1 when C goes in at 0.
        if (runParent)
            runParent->insertChildren(std::min(runStart, runParent->childCount()), run);
        else
            w->insertTopLevelItems(std::min(runStart, w->topLevelItemCount()), run);
        run.clear();
    };
    std::vector<QTreeWidgetItem*> added;
    added.reserve(pending.size());
    for (TTreeNode* node : pending) {
        // A node queued twice, or already shown, is inserted once.
        if (m_items.count(node))
            continue;
        QTreeWidgetItem* parentItem = ItemOf(node->Parent());
        // A parent has to come before its children in the list, or they find no item to go under.
        if (node->Parent() && !parentItem)
            continue;
        auto* item = new NodeItem(node);
        Fill(item, node);
        m_items.emplace(node, item);
        added.push_back(item);
        const int index = node->Index();
        // An item without a tree widget is still waiting in the run, or sits below one that is.
        if (parentItem && !parentItem->treeWidget()) {
            parentItem->insertChild(std::min(index, parentItem->childCount()), item);
            continue;
        }
        // A run that starts at 5 and holds two items continues only with index 7 under the same
        // parent; anything else inserts it and starts a new one.
        if (run.isEmpty() || runParent != parentItem || index != runStart + run.size()) {
            insertRun();
            runParent = parentItem;
            runStart = index;
        }
        run.append(item);
    }
    insertRun();
    const QSignalBlocker blocker(w);
    bool selected = false;
    // Expanding works only on an item that is already in the widget, so it waits until the last
    // run is in.
    for (QTreeWidgetItem* item : added) {
        const TTreeNode* node = NodeOf(item);
        if (node->Expanded())
            item->setExpanded(true);
        selected = selected || node == Model().Selected();
    }
    if (selected)
        MirrorSelection();
}

void QtTreeViewPeer::Rebuild() {
    QTreeWidget* w = Tree();
    // Clearing the widget deletes its items, so the map is emptied before its pointers go stale.
    m_pending.clear();
    m_items.clear();
    {
        const QSignalBlocker blocker(w);
        w->clear();
    }
    const int count = Model().Items().Count();
    m_pending.reserve(static_cast<size_t>(count));
    for (TTreeNode* node = Model().Items().GetFirstNode(); node; node = node->GetNext())
        m_pending.push_back(node);
    Flush();
    // Flush mirrors the selection only when the selected node is among those added; this call also
    // covers an empty tree or no selection.
    MirrorSelection();
}

void QtTreeViewPeer::NodeDeleting(TTreeNode* node) {
    // Moves the node out of the pending list, which would otherwise keep a pointer to it after it
    // is gone.
    Flush();
    QTreeWidgetItem* item = ItemOf(node);
    if (!item)
        return;
    // Deleting an item deletes its children too, so the whole branch leaves the map while it can
    // still be walked.
    Forget(item);
    const QSignalBlocker blocker(Tree());
    delete item;
}

void QtTreeViewPeer::Forget(QTreeWidgetItem* item) {
    // A stack of its own instead of recursion, so a deep branch doesn't use up the call stack.
    std::vector<QTreeWidgetItem*> stack{item};
    while (!stack.empty()) {
        QTreeWidgetItem* top = stack.back();
        stack.pop_back();
        m_items.erase(NodeOf(top));
        for (int i = 0; i < top->childCount(); ++i)
            stack.push_back(top->child(i));
    }
}

void QtTreeViewPeer::NodeChanged(TTreeNode* node) {
    // A node still waiting to be inserted is shown as it is then.
    QTreeWidgetItem* item = ItemOf(node);
    if (!item)
        return;
    const QSignalBlocker blocker(Tree());
    Fill(item, node);
    if (item->isExpanded() != node->Expanded())
        item->setExpanded(node->Expanded());
}

void QtTreeViewPeer::NodesCleared() {
    // The nodes are going away, so the waiting ones are dropped instead of inserted.
    m_pending.clear();
    m_items.clear();
    if (QTreeWidget* w = Tree()) {
        const QSignalBlocker blocker(w);
        w->clear();
    }
}

void QtTreeViewPeer::BeginEdit(TTreeNode* node) {
    Flush();
    QTreeWidget* w = Tree();
    QTreeWidgetItem* item = ItemOf(node);
    if (!w || !item)
        return;
    // Clears what an earlier edit may have left, so that a cancelled one can't report old text.
    m_editCommitted = false;
    m_editText.clear();
    w->scrollToItem(item);
    w->editItem(item, 0);
}

void QtTreeViewPeer::EditorClosed() {
    // Runs for accepted and cancelled edits alike. The result is copied and the fields reset
    // before the model is told, since its handler may begin another edit.
    const bool accept = m_editCommitted;
    const std::string text = FromQString(m_editText);
    m_editCommitted = false;
    m_editText.clear();
    TTreeView& tree = Model();
    Gesture([&tree, accept, &text] { tree.UserEndEdit(accept, text); });
}

TTreeNode* QtTreeViewPeer::NodeAt(int x, int y) {
    Flush();
    QTreeWidget* w = Tree();
    if (!w)
        return nullptr;
    const QPoint at = w->viewport()->mapFrom(w, QPoint(x, y));
    // A point on the frame or a scroll bar belongs to no node.
    if (!w->viewport()->rect().contains(at))
        return nullptr;
    return NodeOf(w->itemAt(at));
}

void QtTreeViewPeer::Fill(QTreeWidgetItem* item, const TTreeNode* node) {
    const QString text = ToQString(node->Text());
    if (item->text(0) != text)
        item->setText(0, text);
    item->setIcon(0, IconOf(node));
}

QIcon QtTreeViewPeer::IconOf(const TTreeNode* node) {
    const TImageList* images = Model().Images();
    if (!images)
        return {};
    // Nodes with the same two image indexes share one icon. The key doesn't name the image list,
    // so MirrorImages has to empty the cache when the images change.
    const std::pair<int, int> key(node->ImageIndex(), node->SelectedIndex());
    auto it = m_icons.find(key);
    if (it != m_icons.end())
        return it->second;
    // One icon per pair: the node's image, and its selected image for the selected state.
    QIcon icon;
    const QSize size(images->Width(), images->Height());
    const QIcon normal = QtImageListIcon(images, key.first);
    const QIcon selected = QtImageListIcon(images, key.second);
    if (!normal.isNull())
        icon.addPixmap(normal.pixmap(size), QIcon::Normal);
    if (!selected.isNull())
        icon.addPixmap(selected.pixmap(size), QIcon::Selected);
    else if (!normal.isNull())
        icon.addPixmap(normal.pixmap(size), QIcon::Selected);
    return m_icons.emplace(key, icon).first->second;
}

void QtTreeViewPeer::MirrorImages() {
    QTreeWidget* w = Tree();
    // The cache goes first: both Flush and the loop below fill it again from the current images.
    m_icons.clear();
    if (const TImageList* images = Model().Images())
        w->setIconSize(QSize(images->Width(), images->Height()));
    Flush();
    const QSignalBlocker blocker(w);
    for (auto& [node, item] : m_items)
        item->setIcon(0, IconOf(node));
}

void QtTreeViewPeer::MirrorSelection() {
    QTreeWidget* w = Tree();
    QTreeWidgetItem* item = ItemOf(Model().Selected());
    const QSignalBlocker blocker(w);
    QItemSelectionModel* selection = w->selectionModel();
    if (!item) {
        // With nothing selected in the model, or its node not inserted yet, no row stays
        // highlighted.
        if (selection->hasSelection())
            selection->clearSelection();
        return;
    }
    const QModelIndex index = w->indexFromItem(item);
    // NoUpdate moves the current row without touching the selection, which is set separately
    // below.
    if (w->currentIndex() != index)
        selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    if (selection->selectedIndexes() != QModelIndexList{index})
        selection->select(index, QItemSelectionModel::ClearAndSelect);
    w->scrollToItem(item);
}

void QtTreeViewPeer::MirrorTopIndex() {
    // TopIndex counts the rows shown: nodes whose ancestors are all expanded.
    QTreeWidget* w = Tree();
    Flush();
    QTreeWidgetItem* item = w->topLevelItem(0);
    // Each step goes down one visible row, so a TopIndex of 3 ends at the fourth. An index past
    // the last row ends at null and the tree doesn't scroll.
    for (int row = 0; item && row < Model().TopIndex(); ++row)
        item = w->itemBelow(item);
    if (item)
        w->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

// Asks the model to select and leaves the widget alone; MirrorSelection moves the highlight to
// whatever node the model then holds.
void QtTreeViewPeer::Select(TTreeNode* node) {
    TTreeView& tree = Model();
    Gesture([&tree, node] { TControl::Deliver([&tree, node] { tree.SetSelected(node); }); },
            {TAspect::Selection});
}

// Only asks the model as well. The item opens or closes in NodeChanged, by the node's own Expanded
// state.
void QtTreeViewPeer::Expand(TTreeNode* node, bool expanded) {
    TTreeView& tree = Model();
    Gesture([&tree, node, expanded] { tree.UserExpand(node, expanded); });
}
