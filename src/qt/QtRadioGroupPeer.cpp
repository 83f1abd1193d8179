/*
 * Shows a TRadioGroup as a group box with one radio button per item. MirrorItems rebuilds the
 * buttons when the texts differ, then has Arrange place them and MirrorSelection check the chosen
 * one. A click runs through Gesture to UserPick, and the selection is mirrored afterwards, so the
 * model's ItemIndex decides which button is on.
 */
#include "qt/QtRadioGroupPeer.h"

#include "qt/QtLook.h"
#include "qt/QtText.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>

QtRadioGroupPeer::QtRadioGroupPeer(TRadioGroup& group) : QtControlPeer(group) {
    auto* w = new QGroupBox;
    w->setFocusPolicy(Qt::NoFocus);
    Attach(w);
}

QGroupBox* QtRadioGroupPeer::Box() const {
    return static_cast<QGroupBox*>(Widget());
}

// Prefers the chosen option, then the first one, then the box. An ItemIndex of -1 or beyond the
// buttons takes the second way.
QWidget* QtRadioGroupPeer::FocusTarget() const {
    const int index = Model().ItemIndex();
    if (index >= 0 && index < static_cast<int>(m_buttons.size()) && m_buttons[index])
        return m_buttons[index];
    if (!m_buttons.empty() && m_buttons.front())
        return m_buttons.front();
    return Widget();
}

void QtRadioGroupPeer::MirrorOwn(TAspect aspect) {
    QGroupBox* w = Box();
    if (!w)
        return;
    switch (aspect) {
        case TAspect::Caption: {
            const QString title = ToQString(Model().Caption());
            if (w->title() != title)
                w->setTitle(title);
            break;
        }
        case TAspect::Items:
            MirrorItems();
            break;
        case TAspect::Selection:
            MirrorSelection();
            break;
        case TAspect::Bounds:
        case TAspect::Font:
            Arrange();
            break;
        default:
            break;
    }
}

void QtRadioGroupPeer::MirrorItems() {
    QGroupBox* w = Box();
    const TStrings& items = Model().Items();
    // Compares the count first and then each text, so an unchanged list keeps its buttons and any
    // focus on them. A button that Qt has deleted also counts as a difference.
    bool same = static_cast<int>(m_buttons.size()) == items.Count();
    for (int i = 0; same && i < items.Count(); ++i)
        same = m_buttons[i] && m_buttons[i]->text() == ToQString(items.Strings(i));
    if (same)
        return;
    for (auto& button : m_buttons)
        delete button.data();
    m_buttons.clear();
    TRadioGroup& group = Model();
    for (int i = 0; i < items.Count(); ++i) {
        auto* button = new QRadioButton(ToQString(items.Strings(i)), w);
        button->setObjectName(w->objectName() + u'_' + QString::number(i));
        // The model decides which option is on; Qt's own exclusivity would act first.
        button->setAutoExclusive(false);
        button->setFocusPolicy(Qt::StrongFocus);
        button->show();
        // Each button keeps the index it was made with, which stays right because any change to
        // the list's texts or order rebuilds them all. With exclusivity off, a click on the
        // checked button would switch it off; mirroring Selection afterwards turns it on again if
        // the model still has it chosen.
        QObject::connect(button, &QRadioButton::clicked, Context(), [this, &group, i] {
            Gesture([&group, i] { group.UserPick(i); }, {TAspect::Selection});
        });
        m_buttons.emplace_back(button);
    }
    Arrange();
    MirrorSelection();
}

void QtRadioGroupPeer::MirrorSelection() {
    const int index = Model().ItemIndex();
    for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i) {
        QRadioButton* button = m_buttons[i];
        if (button && button->isChecked() != (i == index)) {
            // setChecked emits toggled; blocked, a change that comes from the model does not look
            // like one made on the widget.
            const QSignalBlocker blocker(button);
            button->setChecked(i == index);
        }
    }
}

void QtRadioGroupPeer::Arrange() {
    QGroupBox* w = Box();
    const int count = static_cast<int>(m_buttons.size());
    if (!w || count == 0)
        return;
    // The options share the height below the caption evenly, one column.
    const QFont font = QtFontOf(Model().Font());
    const int textHeight = QFontMetrics(font).height();
    // With a height of 106, a text height of 15 and three options, room is 86 and each row gets
    // 28. Half of the 2 pixels left over goes above, so top is 17 and the rows start at 17, 45 and
    // 73. The minimum of 1 keeps rows from vanishing when the box is too low.
    const int room = Model().Height() - textHeight - 5;
    const int each = std::max(1, room / count);
    const int top = textHeight + 1 + (room % count) / 2;
    for (int i = 0; i < count; ++i)
        if (QRadioButton* button = m_buttons[i]) {
            button->setFont(font);
            button->setGeometry(8, top + i * each, Model().Width() - 10, each);
        }
}
