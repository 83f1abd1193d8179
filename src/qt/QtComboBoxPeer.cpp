#include "qt/QtComboBoxPeer.h"

#include <functional>

#include "qt/QtText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

class QtComboWidget : public QComboBox {
  public:
    std::function<void()> beforePopup;

    void showPopup() override {
        // The list opens only after the model has heard of it: OnDropDown may fill it.
        QPointer<QtComboWidget> self(this);
        if (beforePopup)
            beforePopup();
        // The handler may have destroyed, hidden or disabled the combo; in the first case the
        // QPointer is null, so it is tested before the widget is used again.
        if (self && self->isVisible() && self->isEnabled())
            QComboBox::showPopup();
    }
};

}  // namespace

QtComboBoxPeer::QtComboBoxPeer(TComboBox& combo) : QtControlPeer(combo) {
    auto* w = new QtComboWidget;
    w->setFocusPolicy(Qt::StrongFocus);
    // Without this, Enter in the edit would add the typed text to the widget's list, which would
    // then differ from the model's.
    w->setInsertPolicy(QComboBox::NoInsert);
    w->setMaxVisibleItems(8);
    Attach(w);
    w->beforePopup = [this, &combo, alive = Alive()] {
        if (!alive.expired())
            Gesture([&combo] { combo.UserDropDown(); }, {TAspect::Items, TAspect::Selection});
    };
    QObject::connect(w, &QComboBox::activated, Context(), [this, &combo](int index) {
        Gesture([&combo, index] { combo.UserPick(index); }, {TAspect::Items, TAspect::Selection});
    });
}

void QtComboBoxPeer::FocusedByModel() {
    // Focus given by the model selects the whole text, as long as no gesture is running; a combo
    // without an edit part is left alone.
    if (QLineEdit* edit = Combo() ? Combo()->lineEdit() : nullptr; edit && !InGesture())
        edit->selectAll();
}

QComboBox* QtComboBoxPeer::Combo() const {
    return static_cast<QComboBox*>(Widget());
}

void QtComboBoxPeer::MirrorOwn(TAspect aspect) {
    if (!Combo())
        return;
    switch (aspect) {
        case TAspect::Style:
            MirrorStyle();
            break;
        case TAspect::Items:
            MirrorItems();
            break;
        case TAspect::Text:
        case TAspect::Selection:
            // MirrorStyle goes first so that the line edit exists before its text is written.
            MirrorStyle();
            MirrorChoice();
            break;
        default:
            break;
    }
}

void QtComboBoxPeer::MirrorStyle() {
    QComboBox* w = Combo();
    const bool editable = Model().Style() == csDropDown;
    if (w->isEditable() != editable) {
        const QSignalBlocker blocker(w);
        w->setEditable(editable);
        if (editable) {
            // Qt completes typed texts on its own; the model sees exactly what was typed.
            w->setCompleter(nullptr);
            // Qt also turns a typed text that names an item into a pick of that item when the
            // edit part loses the focus or takes Return, and says so with `activated`: the model
            // would take it for a choice from the list, raise OnClick and take the focus back
            // from the control that a Tab had just given it. Typing stays typing.
            QObject::disconnect(w->lineEdit(), &QLineEdit::editingFinished, w, nullptr);
            QObject::disconnect(w->lineEdit(), &QLineEdit::returnPressed, w, nullptr);
            TComboBox& combo = Model();
            QObject::connect(w->lineEdit(), &QLineEdit::textEdited, Context(),
                             [this, &combo](const QString& t) {
                                 const std::string text = FromQString(t);
                                 Gesture([&combo, &text] { combo.UserType(text); }, {TAspect::Text});
                             });
        }
        MirrorChoice();
    }
    if (QLineEdit* edit = w->lineEdit()) {
        const int maxLength = Model().MaxLength() > 0 ? Model().MaxLength() : 32767;
        if (edit->maxLength() != maxLength)
            edit->setMaxLength(maxLength);
    }
}

void QtComboBoxPeer::MirrorItems() {
    QComboBox* w = Combo();
    const QStringList texts = ToQStrings(Model().Items());
    bool same = w->count() == texts.size();
    for (int i = 0; same && i < texts.size(); ++i)
        same = w->itemText(i) == texts[i];
    if (!same) {
        const QSignalBlocker blocker(w);
        w->clear();
        w->addItems(texts);
    }
    // Refilling disturbs the widget's current item, so the model's choice is put back afterwards.
    MirrorChoice();
}

void QtComboBoxPeer::MirrorChoice() {
    QComboBox* w = Combo();
    const TComboBox& combo = Model();
    const QSignalBlocker blocker(w);
    // An index past the end means no choice: ItemIndex 5 with 3 items gives -1.
    const int index = combo.ItemIndex() < w->count() ? combo.ItemIndex() : -1;
    if (w->currentIndex() != index)
        w->setCurrentIndex(index);
    // The text comes after the index, because setCurrentIndex puts the item's own text into the
    // edit.
    if (QLineEdit* edit = w->lineEdit()) {
        const QString text = ToQString(combo.Text());
        if (edit->text() != text) {
            const QSignalBlocker editBlocker(edit);
            edit->setText(text);
            if (!edit->hasFocus())
                edit->setCursorPosition(0);
        }
    }
}
