/*
 * Ties each control to its widget and carries state both ways. Attach enters the widget in a
 * registry that OfWidget searches, while Of goes through the control's own peer pointer. Model
 * state reaches the widget through Mirror, one aspect at a time. A person's actions go the other
 * way through Gesture, which holds back exceptions and then mirrors the chosen aspects again.
 */
#include "qt/QtPeer.h"

#include <exception>

#include "components/TApplication.h"
#include "components/TForm.h"
#include "qt/QtLook.h"
#include "qt/QtText.h"

#include <QHash>
#include <QtGlobal>

namespace {

QHash<const QWidget*, QtPeer*>& Registry() {
    static QHash<const QWidget*, QtPeer*> registry;
    return registry;
}

// MirrorAll follows this order. Items come before Selection, which refers to them, and Visible and
// Focus come last, when the widget has its place, content and enabled state.
constexpr TAspect kAllAspects[] = {
    TAspect::Font,    TAspect::Bounds,    TAspect::Caption,   TAspect::Text,    TAspect::Items,
    TAspect::Style,   TAspect::Image,     TAspect::Selection, TAspect::Checked, TAspect::Hint,
    TAspect::Enabled, TAspect::ScrollPos, TAspect::Visible,   TAspect::Focus,
};

}  // namespace

QtPeer::QtPeer(TControl& control) : m_control(&control), m_context(std::make_unique<QObject>()) {}

QtPeer::~QtPeer() {
    *m_alive = false;
    m_alive.reset();
    // Connections go first, so the widget's last signals reach nobody.
    m_context.reset();
    if (m_widget) {
        Registry().remove(m_widget);
        delete m_widget.data();
    }
}

void QtPeer::Attach(QWidget* widget) {
    m_widget = widget;
    Registry().insert(widget, this);
    widget->setObjectName(ToQString(m_control->Name()));
    // Forms are windows; every other control's widget goes into its parent's.
    QtPeer* parent = Of(m_control->Parent());
    // The parent's peer must exist by now: without one, or without a child area, the widget stays
    // parentless and so would be a window of its own.
    if (parent && parent->ChildArea())
        widget->setParent(parent->ChildArea());
    if (m_control->Cursor() == crHandPoint)
        widget->setCursor(Qt::PointingHandCursor);
}

void QtPeer::MirrorAll() {
    m_mirroringAll = true;
    for (TAspect aspect : kAllAspects)
        Mirror(aspect);
    m_mirroringAll = false;
}

QtPeer* QtPeer::Of(const TControl* control) {
    return control ? dynamic_cast<QtPeer*>(control->Peer()) : nullptr;
}

QtPeer* QtPeer::OfWidget(const QWidget* w) {
    // Climbs from an inner widget to the nearest registered one. The window itself is still looked
    // up, but the walk ends there, so a dialog's widgets are not credited to the window that owns
    // the dialog.
    for (; w; w = w->parentWidget()) {
        auto it = Registry().constFind(w);
        if (it != Registry().constEnd() && it.value()->m_widget == w)
            return it.value();
        if (w->isWindow())
            break;
    }
    return nullptr;
}

void QtPeer::MirrorCommon(TAspect aspect) {
    QWidget* w = m_widget;
    if (!w)
        return;
    const TControl& c = *m_control;
    switch (aspect) {
        case TAspect::Bounds: {
            const QRect place(c.Left(), c.Top(), c.Width(), c.Height());
            // An unchanged place must not reach the parent again, since a scroll box refits its
            // whole area on that call.
            if (w->geometry() != place) {
                w->setGeometry(place);
                if (QtPeer* parent = Of(c.Parent()))
                    parent->ChildBoundsChanged(*this);
            }
            break;
        }
        // isHidden tells whether the widget itself is hidden; isVisible would also be false for a
        // child whose window is not shown yet.
        case TAspect::Visible:
            // A new child is neither shown nor hidden on purpose yet: tell it either way.
            if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide) || w->isHidden() == c.Visible()) {
                w->setVisible(c.Visible());
                if (QtPeer* parent = Of(c.Parent()))
                    parent->ChildBoundsChanged(*this);
            }
            break;
        case TAspect::Enabled:
            // Asking relative to the parent gives the widget's own flag. isEnabled would also be
            // false under a disabled parent and so hide whether this widget was disabled itself.
            if (w->isEnabledTo(w->parentWidget()) != c.Enabled())
                w->setEnabled(c.Enabled());
            break;
        case TAspect::Hint: {
            const QString tip = c.ShowHint() ? ToQString(c.Hint()) : QString();
            if (w->toolTip() != tip)
                w->setToolTip(tip);
            break;
        }
        case TAspect::Font: {
            const QFont font = QtFontOf(c.Font());
            if (w->font() != font)
                w->setFont(font);
            break;
        }
        default:
            break;
    }
}

void QtPeer::Gesture(const std::function<void()>& gesture, std::initializer_list<TAspect> resync) {
    // The gesture may destroy the control and this peer with it. The local weak pointer outlives
    // both, and once it has expired no member may be touched.
    std::weak_ptr<bool> alive = m_alive;
    // A count rather than a flag, so that InGesture stays true until the outermost of nested
    // gestures ends.
    ++m_gestures;
    try {
        gesture();
    } catch (const std::exception& e) {
        // The gesture functions show the library's exceptions themselves; anything else is shown
        // here rather than let loose inside Qt.
        try {
            if (Application)
                Application->ShowException(e);
            else
                qWarning("%s", e.what());
        } catch (...) {
        }
    } catch (...) {
    }
    if (alive.expired())
        return;
    --m_gestures;
    for (TAspect aspect : resync) {
        // Each aspect has its own try, so one that fails does not keep the others from being
        // mirrored.
        try {
            Mirror(aspect);
        } catch (...) {
        }
    }
}

void QtPeer::FocusedByPerson() {
    auto* control = dynamic_cast<TWinControl*>(m_control);
    // Controls that are not TWinControl, and a control that is its own parent form, take no focus
    // this way.
    if (!control || control->ParentForm() == control)
        return;
    Gesture([control] { control->UserFocus(); });
}

void QtControlPeer::Mirror(TAspect aspect) {
    // The common part goes first because own parts build on it: QtScrollBoxPeer refits its area
    // after Bounds and needs the new geometry in place.
    MirrorCommon(aspect);
    MirrorOwn(aspect);
}
