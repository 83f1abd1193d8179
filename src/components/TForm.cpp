#include "components/TForm.h"

#include <algorithm>

#include "components/Peer.h"
#include "components/TApplication.h"
#include "components/TButton.h"
#include "system/Exceptions.h"

TForm::TForm(TComponent* Owner) : TWinControl(Owner) {
    // A form is hidden until it is shown; its layout says whether that happens at construction.
    m_visible = false;
    // A form with any other owner is not listed, so the application neither destroys it with its
    // forms nor tracks it.
    if (auto* app = dynamic_cast<TApplication*>(Owner))
        app->FormBorn(this);
}

TForm::~TForm() {
    // A derived destructor calls Destroying(); without it (a constructor that failed) the controls
    // still go here, while the form is one, but no OnDestroy runs into a half-destroyed form.
    if (!m_destroyed) {
        m_destroyed = true;
        HideQuietly();
        DestroyComponents();
    }
    if (auto* app = dynamic_cast<TApplication*>(Owner()))
        app->FormGone(this);
}

void TForm::Construct(const std::function<void()>& buildLayout) {
    m_constructing = true;
    m_building = true;
    buildLayout();
    m_building = false;
    // The creation event runs inside construction; what escapes it goes to the exception box and
    // construction goes on.
    Deliver([this] {
        if (OnCreate)
            OnCreate(this);
    });
    m_constructing = false;
    if (m_showAfterConstruct)
        SetVisible(true);
}

// Works once: the flag is set before any handler runs, so a repeated call returns at once and the
// base destructor skips its own teardown.
void TForm::Destroying() {
    if (m_destroyed)
        return;
    m_destroyed = true;
    HideQuietly();
    try {
        Deliver([this] {
            if (OnDestroy)
                OnDestroy(this);
        });
    } catch (const Exception&) {
        // Without an application there is no box to show it in, and a destructor cannot pass it on.
    }
    DestroyComponents();
}

int TForm::ClientWidth() const {
    // With a frame, an outer width of 300 leaves 294 for the client area; with bsNone both are
    // equal.
    return Width() - (m_borderStyle == bsNone ? 0 : FrameWidth());
}

int TForm::ClientHeight() const {
    return Height() - (m_borderStyle == bsNone ? 0 : FrameHeight());
}

void TForm::SetClientWidth(int width) {
    SetWidth(width + (m_borderStyle == bsNone ? 0 : FrameWidth()));
}

void TForm::SetClientHeight(int height) {
    SetHeight(height + (m_borderStyle == bsNone ? 0 : FrameHeight()));
}

void TForm::SetVisible(bool visible) {
    if (m_constructing) {
        // Only remembered for the end of Construct; the last call made during construction wins.
        m_showAfterConstruct = visible;
        return;
    }
    if (visible == Visible())
        return;
    if (visible) {
        m_visible = true;
        if (!m_peersCreated)
            CreatePeers();
        Changed(TAspect::Visible);
        if (OnShow)
            OnShow(this);
        // An OnShow handler may have hidden the form again, and a hidden form must not become
        // active.
        if (Visible())
            Activate();
    } else {
        m_visible = false;
        m_active = false;
        Changed(TAspect::Visible);
        if (OnHide)
            OnHide(this);
    }
}

void TForm::Activate() {
    TWinControl* target = m_activeControl;
    // A remembered control is kept if it can still take the focus; otherwise the first in tab
    // order replaces it, or none if the order is empty.
    if (!target || !target->CanFocus()) {
        const auto order = FocusOrder();
        target = order.empty() ? nullptr : order.front();
    }
    if (target != m_activeControl) {
        m_activeControl = target;
        Changed(TAspect::Focus);
    }
    m_active = true;
    if (target)
        target->DoEnter();
}

void TForm::HideQuietly() {
    if (!Visible())
        return;
    m_visible = false;
    m_active = false;
    Changed(TAspect::Visible);
}

void TForm::CreatePeers() {
    m_peersCreated = true;
    if (!Application)
        return;
    CreatePeerTree(*this, Application->GetDesktop().Peers());
}

void TForm::ControlGone(TControl* control) {
    // Walks from the active control up through its parents, so removing a panel also clears the
    // focus of a control nested deep inside it.
    for (const TControl* c = m_activeControl; c; c = c->m_parent)
        if (c == control) {
            m_activeControl = nullptr;
            return;
        }
}

void TForm::Close() {
    if (m_modal) {
        // A result already set is kept. The form is not hidden here; ShowModal does that after
        // RunModal returns.
        if (m_modalResult == mrNone)
            m_modalResult = mrCancel;
        return;
    }
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    SetVisible(false);
}

int TForm::ShowModal() {
    if (Visible() || m_modal)
        throw Exception("Cannot make a visible window modal");
    m_modal = true;
    m_modalResult = mrNone;
    try {
        SetVisible(true);
        if (Application)
            Application->GetDesktop().RunModal(*this);
        SetVisible(false);
    } catch (...) {
        m_modal = false;
        // Used instead of SetVisible so that no OnHide handler runs while the exception is on its
        // way out.
        HideQuietly();
        throw;
    }
    m_modal = false;
    return m_modalResult;
}

void TForm::SetModalResult(TModalResult result) {
    m_modalResult = result;
}

void TForm::SetActiveControl(TWinControl* control) {
    if (control == m_activeControl)
        return;
    if (control && control->ParentForm() != this)
        throw Exception("Control is not on this form");
    // While the layout is being built this check is waived, and the control is merely recorded;
    // Activate tests it when the form is shown.
    if (control && !m_building && !control->CanFocus())
        throw Exception("Cannot focus a disabled or invisible window");
    TWinControl* old = m_activeControl;
    m_activeControl = control;
    Changed(TAspect::Focus);
    if (!m_active)
        return;
    // As the classic library does, the new control is active already while the old one exits.
    if (old)
        old->DoExit();
    // An OnExit handler may have moved the focus elsewhere; that nested call has then done its own
    // DoEnter, and this one must not follow.
    if (control && m_activeControl == control)
        control->DoEnter();
}

namespace {
// Every windowed control below parent, depth first in tab order.
void CollectWindowed(const TWinControl& parent, std::vector<TWinControl*>& out) {
    for (TWinControl* child : parent.TabList()) {
        // A container comes before its children, which all come before its next sibling.
        out.push_back(child);
        CollectWindowed(*child, out);
    }
}

std::vector<TWinControl*> Windowed(const TWinControl& form) {
    std::vector<TWinControl*> all;
    CollectWindowed(form, all);
    return all;
}

// The first button of the form with that role that can take the focus.
TButton* RoleButton(const TWinControl& form, bool (TButton::*role)() const) {
    for (TWinControl* c : Windowed(form))
        if (auto* b = dynamic_cast<TButton*>(c); b && (b->*role)() && b->CanFocus())
            return b;
    return nullptr;
}
}  // namespace

std::vector<TWinControl*> TForm::FocusOrder() const {
    std::vector<TWinControl*> order;
    for (TWinControl* c : Windowed(*this))
        if (c->TabStop() && c->CanFocus())
            order.push_back(c);
    return order;
}

std::vector<TWinControl*> TForm::TabStops() const {
    std::vector<TWinControl*> stops;
    for (TWinControl* c : Windowed(*this))
        if (c->TabStop())
            stops.push_back(c);
    return stops;
}

void TForm::MoveFocus(bool forward) {
    // Uses all tab stops rather than FocusOrder, so an active control that has just been disabled
    // still marks the place to move on from.
    const auto stops = TabStops();
    if (stops.empty())
        return;
    const int n = static_cast<int>(stops.size());
    auto it = std::find(stops.begin(), stops.end(), m_activeControl);
    // With no known place the start lies just outside the list: for three stops, -1 going forward
    // reaches 0 first, and 3 going backward reaches 2.
    int from = it == stops.end() ? (forward ? -1 : n) : static_cast<int>(it - stops.begin());
    for (int step = 1; step <= n; ++step) {
        // The second "+ n" and "% n" lift negative remainders: going back from 0 with three stops
        // gives -1, then 2. The last step returns to the starting stop.
        const int i = ((from + (forward ? step : -step)) % n + n) % n;
        if (stops[i]->CanFocus()) {
            SetActiveControl(stops[i]);
            return;
        }
    }
}

void TForm::UserKey(TKey key) {
    if (!Showing())
        return;
    Deliver([this, key] {
        switch (key) {
            case TKey::Enter: {
                auto* button = dynamic_cast<TButton*>(m_activeControl);
                // A focused button that can no longer take the focus gives way to the default
                // button.
                if (!button || !button->CanFocus())
                    button = RoleButton(*this, &TButton::Default);
                if (button)
                    button->Click();
                return;
            }
            case TKey::Escape:
                if (TButton* button = RoleButton(*this, &TButton::Cancel))
                    button->Click();
                return;
            case TKey::Tab:
                MoveFocus(true);
                return;
            case TKey::ShiftTab:
                MoveFocus(false);
                return;
        }
    });
}

bool TForm::BlockedByModal() const {
    if (!Application)
        return false;
    return std::any_of(Application->m_forms.begin(), Application->m_forms.end(),
                       [this](const TForm* f) { return f != this && f->m_modal && f->Visible(); });
}

void TForm::UserClose() {
    if (!Showing() || !Enabled() || BlockedByModal())
        return;
    Deliver([this] {
        for (TWinControl* c : Windowed(*this))
            if (auto* b = dynamic_cast<TButton*>(c); b && b->Cancel() && b->Showing()) {
                if (b->CanFocus())
                    b->Click();
                return;
            }
        Close();
    });
}

std::unique_ptr<TControlPeer> TForm::CreatePeer(PeerFactory& factory) {
    return factory.CreatePeer(*this);
}
