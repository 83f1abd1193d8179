/*
 * Holds the state of controls and keeps their drawn peers in step with it. Setters return early
 * when nothing changes, otherwise store the value and pass the aspect to the peer through Changed.
 * Hint and font settings can come from the parent, so their changes travel down the tree through
 * ParentSettingChanged. Each windowed control keeps two lists of its children, placement order and
 * tab order, which SetParent and the destructors maintain along with the parent links. Focus
 * itself is held by the form; the controls here only ask it to move.
 */
#include "components/Controls.h"

#include <algorithm>

#include "components/Peer.h"
#include "components/TApplication.h"
#include "components/TForm.h"
#include "system/Exceptions.h"

TControl::TControl(TComponent* Owner) : TComponent(Owner) {}

TControl::~TControl() {
    // The peer goes first so that nothing draws a control that is half destroyed.
    m_peer.reset();
    if (m_parent) {
        if (TForm* form = m_parent->ParentForm())
            form->ControlGone(this);
        // The form is told before the unlinking, while the parent chain still leads to it.
        m_parent->RemoveControl(this);
        m_parent = nullptr;
    }
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == m_parent)
        return;
    // The effective values are taken under the old parent and compared again under the new one, so
    // a move that leaves the inherited hint setting and font the same causes no updates.
    const bool hintBefore = ShowHint();
    const TFont fontBefore = Font();
    if (m_parent) {
        if (TForm* form = m_parent->ParentForm())
            form->ControlGone(this);
        m_parent->RemoveControl(this);
    }
    m_parent = parent;
    if (m_parent)
        m_parent->InsertControl(this);
    if (ShowHint() != hintBefore)
        ParentSettingChanged(TAspect::Hint);
    if (!(Font() == fontBefore))
        ParentSettingChanged(TAspect::Font);
    // A control placed on a form that is drawn already gets its peer now.
    if (TForm* form = ParentForm(); form && form != this && form->m_peersCreated && !m_peer && Application)
        CreatePeerTree(*this, Application->GetDesktop().Peers());
}

TForm* TControl::ParentForm() const {
    for (const TControl* c = this; c; c = c->m_parent)
        if (auto* form = dynamic_cast<const TForm*>(c))
            return const_cast<TForm*>(form);
    return nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == m_left && top == m_top && width == m_width && height == m_height)
        return;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    Changed(TAspect::Bounds);
}

void TControl::SetVisible(bool visible) {
    if (visible == m_visible)
        return;
    m_visible = visible;
    Changed(TAspect::Visible);
}

bool TControl::Showing() const {
    return m_visible && (!m_parent || m_parent->Showing());
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Changed(TAspect::Enabled);
}

bool TControl::AcceptsGesture() const {
    if (!Showing())
        return false;
    // Disabling a parent does not touch its children's own flags, so the whole chain is checked:
    // an enabled button on a disabled panel accepts no gesture.
    for (const TControl* c = this; c; c = c->m_parent)
        if (!c->m_enabled)
            return false;
    return true;
}

void TControl::SetCaption(const std::string& caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    Changed(TAspect::Caption);
}

void TControl::SetHint(const std::string& hint) {
    if (hint == m_hint)
        return;
    m_hint = hint;
    Changed(TAspect::Hint);
}

bool TControl::ShowHint() const {
    if (m_parentShowHint && m_parent)
        return m_parent->ShowHint();
    return m_showHint;
}

void TControl::SetShowHint(bool show) {
    const bool before = ShowHint();
    m_showHint = show;
    // Cuts the link to the parent even when the value is the same as the inherited one; later
    // changes of the parent's setting no longer reach this control.
    m_parentShowHint = false;
    if (ShowHint() != before)
        ParentSettingChanged(TAspect::Hint);
}

void TControl::SetParentShowHint(bool value) {
    if (value == m_parentShowHint)
        return;
    const bool before = ShowHint();
    m_parentShowHint = value;
    if (ShowHint() != before)
        ParentSettingChanged(TAspect::Hint);
}

const TFont& TControl::Font() const {
    if (m_parentFont && m_parent)
        return m_parent->Font();
    return m_font;
}

void TControl::SetFont(const TFont& font) {
    const TFont before = Font();
    m_font = font;
    m_parentFont = false;
    if (!(Font() == before))
        ParentSettingChanged(TAspect::Font);
}

TPoint TControl::ClientToScreen(TPoint point) const {
    // Adds up the offsets from the control to the outermost parent. With a frame width of 6 and a
    // frame height of 25, say, a bordered form adds 3 across and 25 - 3 = 22 down.
    for (const TControl* c = this; c; c = c->m_parent) {
        point.X += c->m_left;
        point.Y += c->m_top;
        if (auto* form = dynamic_cast<const TForm*>(c); form && form->BorderStyle() != bsNone) {
            // The client area starts inside the left border and below the title bar.
            point.X += TForm::FrameWidth() / 2;
            point.Y += TForm::FrameHeight() - TForm::FrameWidth() / 2;
        }
    }
    return point;
}

void TControl::SetPeer(std::unique_ptr<TControlPeer> peer) {
    m_peer = std::move(peer);
}

void TControl::Deliver(const std::function<void()>& gesture) {
    if (Application)
        Application->Deliver(gesture);
    else
        gesture();
}

void TControl::Changed(TAspect aspect) {
    // Before the peer exists a change is only stored.
    if (m_peer)
        m_peer->Update(aspect);
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

void TControl::ParentSettingChanged(TAspect aspect) {
    Changed(aspect);
}

void TControl::CreatePeerTree(TControl& control, PeerFactory& factory) {
    // A peer already there is kept, so the walk can also complete a tree that is partly drawn.
    if (!control.m_peer)
        control.SetPeer(control.CreatePeer(factory));
    if (auto* win = dynamic_cast<TWinControl*>(&control))
        for (TControl* child : win->m_controls)
            CreatePeerTree(*child, factory);
}

TWinControl::TWinControl(TComponent* Owner) : TControl(Owner) {}

TWinControl::~TWinControl() {
    // Tells the form while this object is still a TWinControl and its children are still linked to
    // it. TControl's destructor tells the form once more before it removes the control from its
    // parent.
    if (TForm* form = ParentForm(); form && form != static_cast<TControl*>(this))
        form->ControlGone(this);
    // Children that outlive their parent stand on nothing.
    for (TControl* child : m_controls)
        child->m_parent = nullptr;
    m_controls.clear();
    m_tabOrder.clear();
}

void TWinControl::InsertControl(TControl* control) {
    m_controls.push_back(control);
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
        // A tab order asked for before there was a parent is applied now, limited to the siblings
        // already placed: a wanted 5 among two windowed siblings becomes 2, the end. It is then
        // used up, so a later move to another parent appends.
        int at = win->m_wantedTabOrder;
        if (at < 0 || at > static_cast<int>(m_tabOrder.size()))
            at = static_cast<int>(m_tabOrder.size());
        m_tabOrder.insert(m_tabOrder.begin() + at, win);
        win->m_wantedTabOrder = -1;
    }
}

void TWinControl::RemoveControl(TControl* control) {
    std::erase(m_controls, control);
    // Compared as controls: a control being destroyed is no TWinControl any more.
    std::erase_if(m_tabOrder, [control](TWinControl* w) { return static_cast<TControl*>(w) == control; });
}

int TWinControl::TabOrder() const {
    if (!Parent())
        return m_wantedTabOrder;
    const auto& list = Parent()->m_tabOrder;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (!Parent()) {
        m_wantedTabOrder = order;
        return;
    }
    auto& list = Parent()->m_tabOrder;
    // Taken out first, so the new position counts in the list without this control: moving A to 2
    // in A, B, C leaves B, C and gives B, C, A.
    std::erase(list, this);
    if (order < 0 || order > static_cast<int>(list.size()))
        order = static_cast<int>(list.size());
    list.insert(list.begin() + order, this);
}

std::vector<TWinControl*> TWinControl::TabList() const {
    return m_tabOrder;
}

bool TWinControl::CanFocus() const {
    return ParentForm() != nullptr && AcceptsGesture();
}

bool TWinControl::Focused() const {
    TForm* form = ParentForm();
    return form && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
    if (TForm* form = ParentForm())
        form->SetActiveControl(this);
}

void TWinControl::UserFocus() {
    if (!CanFocus())
        return;
    Deliver([this] {
        // Asked again inside the gesture, so that the answer holds at the moment the focus moves.
        if (CanFocus())
            SetFocus();
    });
}

void TWinControl::FocusByGesture() {
    // A gesture inside the control that already has the focus must not raise OnExit and OnEnter
    // again.
    if (CanFocus() && !Focused())
        UserFocus();
}

void TWinControl::DoEnter() {
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit)
        OnExit(this);
}

void TWinControl::ParentSettingChanged(TAspect aspect) {
    TControl::ParentSettingChanged(aspect);
    for (TControl* child : m_controls) {
        const bool inherits = aspect == TAspect::Hint ? child->m_parentShowHint : child->m_parentFont;
        // A child with its own setting is skipped together with everything on it, since what
        // stands on it inherits from that child and sees no change.
        if (inherits)
            child->ParentSettingChanged(aspect);
    }
}
