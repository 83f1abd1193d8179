#pragma once
// A form: a top-level window that owns its controls and is built from its layout.
//
// A derived form's constructor calls Construct() first: it builds the layout, raises OnCreate
// (as the classic library does inside its own constructor, before the derived constructor's body)
// and shows the form when the layout marks it visible. A derived form's destructor calls
// Destroying() last: OnDestroy runs while every control still exists, then the controls go.

#include <functional>
#include <string>

#include "components/Controls.h"
#include "components/Desktop.h"

class TButton;

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
using enum TBorderStyle;
enum class TPosition { poDesigned, poScreenCenter };
using enum TPosition;
// Keys that a form handles itself.
enum class TKey { Enter, Escape, Tab, ShiftTab };

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* Owner);
    ~TForm() override;

    // The outer size is Width() x Height(); a single border with a title bar adds
    // FrameWidth() and FrameHeight() to the client area.
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    static constexpr int FrameWidth() { return 6; }
    static constexpr int FrameHeight() { return 27; }

    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle style) { m_borderStyle = style; }
    // The title bar's buttons (system menu, minimise, maximise, close); none in our forms.
    bool BorderIcons() const { return m_borderIcons; }
    void SetBorderIcons(bool icons) { m_borderIcons = icons; }
    TPosition Position() const { return m_position; }
    void SetPosition(TPosition position) { m_position = position; }

    // Showing the form: the first time, its controls get their peers from the desktop.
    void SetVisible(bool visible) override;
    // Hides the form (a modal form ends its modal loop with mrCancel); closing the main form
    // terminates the application.
    void Close();
    // Shows the form modally and returns its modal result after it has been hidden again.
    int ShowModal();
    bool Modal() const { return m_modal; }
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult result);

    TWinControl* ActiveControl() const { return m_activeControl; }
    // Raises OnExit of the old active control, then OnEnter of the new one.
    void SetActiveControl(TWinControl* control);
    // The controls that take the focus, in tab order over the whole form.
    std::vector<TWinControl*> FocusOrder() const;
    // A form is a window of its own, not a control inside one.
    bool CanFocus() const override { return false; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnDestroy;

    // The person presses a key the form handles: Enter presses the focused button or else the
    // default button, Escape the cancel button (each only when it can take the focus), Tab moves
    // the focus along the tab order.
    void UserKey(TKey key);
    // The person asks the window system to close the window (Alt+F4, the frame's or the task
    // bar's Close): as Escape does, it presses the cancel button when one is shown (a disabled
    // one: nothing); a form without one closes (Close). While another form is modal over this
    // one, nothing happens.
    void UserClose();

    std::unique_ptr<TControlPeer> CreatePeer(PeerFactory& factory) override;

protected:
    void Construct(const std::function<void()>& buildLayout);
    void Destroying();

private:
    friend class TControl;
    friend class TWinControl;
    friend class TApplication;
    void CreatePeers();
    // The window gets the input: the active control (or the first that can take the focus)
    // receives it, and from now on focus changes raise OnExit and OnEnter.
    void Activate();
    // Hidden without OnHide, as before destruction.
    void HideQuietly();
    // A control of this form is being destroyed or taken off it: the focus cannot stay inside.
    void ControlGone(TControl* control);
    // Every windowed control with a tab stop, depth first in tab order.
    std::vector<TWinControl*> TabStops() const;
    void MoveFocus(bool forward);
    // Another form of the application is shown modally: this one takes no input.
    bool BlockedByModal() const;
    TBorderStyle m_borderStyle = bsSingle;
    bool m_borderIcons = true;
    TPosition m_position = poDesigned;
    bool m_modal = false;
    TModalResult m_modalResult = mrNone;
    TWinControl* m_activeControl = nullptr;
    bool m_peersCreated = false;
    bool m_destroyed = false;
    bool m_building = false;            // the layout is being built
    bool m_constructing = false;        // inside Construct: showing waits for its end
    bool m_showAfterConstruct = false;  // the layout marked the form visible
    bool m_active = false;              // shown and activated: focus changes raise events
};
