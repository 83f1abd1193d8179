#include "qt/QtFormPeer.h"

#include <optional>

#include "qt/QtText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {

class QtFormWidget : public QWidget {
  public:
    QtFormWidget(QtFormPeer& peer, Qt::WindowFlags flags)
        : QWidget(nullptr, flags), m_peer(peer), m_alive(peer.Alive()) {}

  protected:
    void closeEvent(QCloseEvent* event) override {
        // The model decides whether and how the form closes, and hides the window itself; Qt
        // hears that it closed only when it did.
        event->ignore();
        if (!m_alive.expired() && m_peer.CloseRequested())
            event->accept();
    }
    bool event(QEvent* event) override {
        const bool result = QWidget::event(event);
        if (event->type() == QEvent::WindowActivate && !m_alive.expired())
            m_peer.Activated();
        return result;
    }

  private:
    QtFormPeer& m_peer;
    std::weak_ptr<bool> m_alive;
};

// Gives the form key for an event, or nothing when the widget should have it. The keypad flag is
// dropped, so the keypad's Enter counts as a plain one, while Ctrl+Enter gives nothing.
std::optional<TKey> FormKeyOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return mods == Qt::NoModifier ? std::optional(TKey::Enter) : std::nullopt;
        case Qt::Key_Escape:
            return mods == Qt::NoModifier ? std::optional(TKey::Escape) : std::nullopt;
        case Qt::Key_Tab:
            if (mods == Qt::NoModifier)
                return TKey::Tab;
            return mods == Qt::ShiftModifier ? std::optional(TKey::ShiftTab) : std::nullopt;
        // Qt usually reports Shift+Tab as Backtab with Shift still set, so Shift is ignored here;
        // Ctrl+Shift+Tab gives nothing.
        case Qt::Key_Backtab:
            return (mods & ~Qt::ShiftModifier) == Qt::NoModifier ? std::optional(TKey::ShiftTab)
                                                                 : std::nullopt;
        default:
            return std::nullopt;
    }
}

// Focus changes that a person made; Qt moves the focus on its own for other reasons (a window
// activated, a focused widget hidden), which the model does not hear of.
bool ByPerson(Qt::FocusReason reason) {
    return reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
           reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

// Widgets that keep Enter and Escape for themselves (an in-place editor) carry this property;
// Tab still moves the form's focus.
bool OwnsFormKeys(const QWidget* w) {
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (w->property("kelvaneOwnKeys").toBool())
            return true;
    return false;
}

// A key that a widget ignores travels on to its parents, and this filter sees it again at each:
// a line editor ignores the Return that ends it, which then reaches the tree and the form. So the
// widget that has the focus, where the key began, decides as well as the one it has reached.
bool KeepsFormKeys(const QWidget* w, TKey key) {
    if (key == TKey::Tab || key == TKey::ShiftTab)
        return false;
    return OwnsFormKeys(w) || OwnsFormKeys(QApplication::focusWidget());
}

// One filter on the application sees keys and focus changes before any widget does, so that
// Qt's own default buttons and tab chain never act: the forms' rules are the model's.
class QtFormEvents : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::FocusIn)
            return false;
        auto* w = qobject_cast<QWidget*>(object);
        if (!w)
            return false;
        if (type == QEvent::FocusIn) {
            if (ByPerson(static_cast<QFocusEvent*>(event)->reason()))
                if (QtPeer* peer = QtPeer::OfWidget(w))
                    peer->FocusedByPerson();
            // The model is only told of the focus change; the widget must still receive the event.
            return false;
        }
        const std::optional<TKey> key = FormKeyOf(*static_cast<QKeyEvent*>(event));
        if (!key || KeepsFormKeys(w, *key))
            return false;
        // Keys in a window that has no form peer, such as one of Qt's own dialogs, stay with Qt.
        auto* form = dynamic_cast<QtFormPeer*>(QtPeer::OfWidget(w->window()));
        if (!form || form->Widget() != w->window())
            return false;
        form->KeyPressed(*key);
        return true;
    }
};

void InstallFormEvents() {
    // The application owns the filter, and the QPointer turns null when it is deleted, so a later
    // application object gets a new one. Later forms find the filter already there.
    static QPointer<QtFormEvents> filter;
    if (!filter && qApp) {
        filter = new QtFormEvents(qApp);
        qApp->installEventFilter(filter);
    }
}

Qt::WindowFlags FlagsOf(const TForm& form) {
    Qt::WindowFlags flags = form.BorderStyle() == bsDialog ? Qt::Dialog : Qt::Window;
    if (form.BorderStyle() == bsNone)
        return flags | Qt::FramelessWindowHint;
    // CustomizeWindowHint switches off Qt's default title bar buttons, so the window gets only
    // those added here and no minimize or maximize button.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (form.BorderIcons())
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

}  // namespace

QtFormPeer::QtFormPeer(TForm& form) : QtControlPeer(form) {
    InstallFormEvents();
    auto* w = new QtFormWidget(*this, FlagsOf(form));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    Attach(w);
}

QtFormPeer::~QtFormPeer() = default;

void QtFormPeer::Mirror(TAspect aspect) {
    QWidget* w = Widget();
    if (!w)
        return;
    const TForm& form = Form();
    switch (aspect) {
        case TAspect::Bounds: {
            const QSize size(form.ClientWidth(), form.ClientHeight());
            if (w->size() != size || w->minimumSize() != size || w->maximumSize() != size)
                w->setFixedSize(size);
            // Before the first showing MirrorVisible does the placing. A form that is not
            // poDesigned is not moved afterwards, so a centred one stays where it is.
            if (m_placed && form.Position() == poDesigned && w->pos() != QPoint(form.Left(), form.Top()))
                w->move(form.Left(), form.Top());
            break;
        }
        case TAspect::Visible:
            MirrorVisible();
            break;
        case TAspect::Caption: {
            const QString title = ToQString(form.Caption());
            if (w->windowTitle() != title)
                w->setWindowTitle(title);
            break;
        }
        case TAspect::Focus:
            MirrorFocus();
            break;
        case TAspect::Enabled:
            w->setEnabled(form.Enabled());
            break;
        default:
            QtControlPeer::Mirror(aspect);
            break;
    }
}

void QtFormPeer::MirrorVisible() {
    QWidget* w = Widget();
    const TForm& form = Form();
    if (!form.Visible()) {
        if (w->isVisible())
            w->hide();
        return;
    }
    if (w->isVisible())
        return;
    // Qt ignores a change of modality on a visible window, so this must come before show().
    w->setWindowModality(form.Modal() ? Qt::ApplicationModal : Qt::NonModal);
    // Only the first showing places the window; a form hidden and shown again stays where it was.
    // A 400 by 300 window on a free area of 1920 by 1040 at the origin has the centre (959, 519)
    // and goes to (759, 369). With no screen, Left and Top are used.
    if (!m_placed) {
        m_placed = true;
        QPoint at(form.Left(), form.Top());
        if (form.Position() == poScreenCenter) {
            if (QScreen* screen = QGuiApplication::primaryScreen())
                at = screen->availableGeometry().center() - QPoint(w->width() / 2, w->height() / 2);
        }
        w->move(at);
    }
    w->show();
    w->activateWindow();
    MirrorFocus();
}

// Gives Qt's focus to the active control's widget if that lies in this window and lacks it.
// OtherFocusReason is not among the reasons in ByPerson, so the filter does not report this move
// back as the person's. FocusedByModel runs only when the focus really moved.
void QtFormPeer::MirrorFocus() {
    QtPeer* active = Of(Form().ActiveControl());
    QWidget* target = active ? active->FocusTarget() : nullptr;
    if (target && target->window() == Widget() && QApplication::focusWidget() != target) {
        target->setFocus(Qt::OtherFocusReason);
        active->FocusedByModel();
    }
}

void QtFormPeer::KeyPressed(TKey key) {
    TForm& form = Form();
    Gesture([&form, key] { form.UserKey(key); }, {TAspect::Focus});
}

bool QtFormPeer::CloseRequested() {
    // A message box or a dialog open over this window keeps it as it is.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != Widget())
        return false;
    std::weak_ptr<bool> alive = Alive();
    TForm& form = Form();
    Gesture([&form] { form.UserClose(); }, {TAspect::Visible});
    return !alive.expired() && !form.Visible();
}

void QtFormPeer::Activated() {
    // Activation changes nothing in the model, so the act is empty and only the focus is named.
    Gesture([] {}, {TAspect::Focus});
}
