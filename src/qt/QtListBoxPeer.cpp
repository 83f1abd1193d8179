/*
 * Shows a list box in a QListWidget that does no selecting of its own: the model decides which
 * rows are chosen. An event filter turns clicks and navigation keys into a row number, and
 * ClickRow passes it to UserClickItem. MirrorItems and MirrorSelection write the rows, the
 * selection and the current row back to the widget. New items drop the widget's selection, so
 * MirrorItems ends by mirroring it again.
 */
#include "qt/QtListBoxPeer.h"

#include "qt/QtLook.h"
#include "qt/QtText.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace {

// Rows of the model's ItemHeight.
class RowHeightDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int height = 13;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height);
        return size;
    }
};

}  // namespace

// Takes the mouse presses and navigation keys before the list widget sees them.
class QtListBoxPeer::Input : public QObject {
  public:
    explicit Input(QtListBoxPeer& peer) : m_peer(peer) {}

  protected:
    // One filter serves both the list, which gets the keys, and its viewport, which gets the
    // mouse; hence the comparisons with object. Returning true keeps the event from the widget.
    bool eventFilter(QObject* object, QEvent* event) override {
        QListWidget* list = m_peer.List();
        if (!list)
            return false;
        switch (event->type()) {
            case QEvent::MouseButtonDblClick:
                // The first click of the two has chosen the row already.
                return object == list->viewport();
            case QEvent::MouseButtonPress: {
                auto* me = static_cast<QMouseEvent*>(event);
                if (object != list->viewport())
                    return false;
                // Qt has given the focus for the click before this filter runs.
                if (me->button() == Qt::LeftButton) {
                    const int row = list->indexAt(me->position().toPoint()).row();
                    // The row is -1 for a click on the empty space below the items. That press,
                    // like one of another button, is swallowed without reaching the model.
                    if (row >= 0)
                        m_peer.ClickRow(row, QtShiftOf(me->modifiers(), Qt::NoButton));
                }
                return true;
            }
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove:
                return object == list->viewport();
            case QEvent::KeyPress: {
                if (object != list)
                    return false;
                auto* ke = static_cast<QKeyEvent*>(event);
                const int count = list->count();
                const int current = m_peer.Model().ItemIndex();
                // Whole rows that fit the viewport: 130 pixels at 13 a row give 10. The inner max
                // prevents a division by zero, and the outer one makes a page move at least one
                // row.
                const int page =
                    std::max(1, list->viewport()->height() / std::max(1, m_peer.Model().ItemHeight()));
                int row = -1;
                switch (ke->key()) {
                    case Qt::Key_Up:
                        row = current - 1;
                        break;
                    case Qt::Key_Down:
                        row = current + 1;
                        break;
                    case Qt::Key_PageUp:
                        row = current - page;
                        break;
                    case Qt::Key_PageDown:
                        row = current + page;
                        break;
                    case Qt::Key_Home:
                        row = 0;
                        break;
                    case Qt::Key_End:
                        row = count - 1;
                        break;
                    default:
                        return false;
                }
                // Rows past either end are clamped: Page Up from row 3 with a page of 10 gives -7,
                // so row 0. With an ItemIndex of -1, Down also gives row 0. An empty list has no
                // valid range to clamp to, so its keys are swallowed without a call. Of the
                // modifiers only Shift is passed on.
                if (count > 0)
                    m_peer.ClickRow(std::clamp(row, 0, count - 1),
                                    QtShiftOf(ke->modifiers(), Qt::NoButton) & ssShift);
                return true;
            }
            default:
                return false;
        }
    }

  private:
    QtListBoxPeer& m_peer;
};

QtListBoxPeer::QtListBoxPeer(TListBox& list) : QtControlPeer(list), m_input(std::make_unique<Input>(*this)) {
    auto* w = new QListWidget;
    w->setFocusPolicy(Qt::StrongFocus);
    // This stops selecting by the person only; MirrorSelection can still select through the
    // selection model.
    w->setSelectionMode(QAbstractItemView::NoSelection);
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt measures one row and uses its size for the others, which holds because the delegate gives
    // them one height.
    w->setUniformItemSizes(true);
    w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view does not own its delegate, so the widget is made its parent and deletes it.
    w->setItemDelegate(new RowHeightDelegate(w));
    w->installEventFilter(m_input.get());
    w->viewport()->installEventFilter(m_input.get());
    Attach(w);
}

// Takes the filter off both objects while m_input still exists; if the widget is already gone
// there is nothing to undo.
QtListBoxPeer::~QtListBoxPeer() {
    if (QListWidget* w = List()) {
        w->removeEventFilter(m_input.get());
        w->viewport()->removeEventFilter(m_input.get());
    }
}

QListWidget* QtListBoxPeer::List() const {
    return static_cast<QListWidget*>(Widget());
}

// Clicks and keys both end here, so the model applies one set of selection rules to them.
void QtListBoxPeer::ClickRow(int row, TShiftState shift) {
    TListBox& list = Model();
    Gesture([&list, row, shift] { list.UserClickItem(row, shift); }, {TAspect::Selection});
}

void QtListBoxPeer::MirrorOwn(TAspect aspect) {
    QListWidget* w = List();
    if (!w)
        return;
    switch (aspect) {
        case TAspect::Items:
            MirrorItems();
            break;
        case TAspect::Selection:
            MirrorSelection();
            break;
        case TAspect::Style: {
            auto* delegate = static_cast<RowHeightDelegate*>(w->itemDelegate());
            if (delegate->height != Model().ItemHeight()) {
                delegate->height = Model().ItemHeight();
                // A changed delegate height shows only after the rows are laid out again.
                w->doItemsLayout();
            }
            const QFrame::Shape shape = Model().BorderVisible() ? QFrame::StyledPanel : QFrame::NoFrame;
            if (w->frameShape() != shape)
                w->setFrameShape(shape);
            break;
        }
        default:
            break;
    }
}

void QtListBoxPeer::MirrorItems() {
    QListWidget* w = List();
    const QStringList texts = ToQStrings(Model().Items());
    // Rows are rebuilt only when the count or a text differs, so an unchanged list keeps its
    // items.
    bool same = w->count() == texts.size();
    for (int i = 0; same && i < texts.size(); ++i)
        same = w->item(i)->text() == texts[i];
    if (!same) {
        const QSignalBlocker blocker(w);
        w->clear();
        w->addItems(texts);
    }
    MirrorSelection();
}

void QtListBoxPeer::MirrorSelection() {
    QListWidget* w = List();
    const TListBox& list = Model();
    // This blocks the widget's own signals only. The selection model is a separate object, so the
    // view still hears of the changes and repaints.
    const QSignalBlocker blocker(w);
    QItemSelection selection;
    for (int i = 0; i < w->count(); ++i) {
        if (!list.Selected(i))
            continue;
        const QModelIndex index = w->model()->index(i, 0);
        selection.select(index, index);
    }
    QItemSelectionModel* model = w->selectionModel();
    // The selected rows are gathered first and replace the old selection in one step.
    if (model->selection() != selection)
        model->select(selection, QItemSelectionModel::ClearAndSelect);
    const int current = list.ItemIndex();
    // An ItemIndex outside the rows leaves the widget's current row and scroll position alone.
    if (current >= 0 && current < w->count()) {
        const QModelIndex index = w->model()->index(current, 0);
        if (model->currentIndex() != index)
            model->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        w->scrollTo(index);
    }
}
