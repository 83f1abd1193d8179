#pragma once
// Controls: the state every control holds, its place among its parent's controls, focus, and
// the link to its peer (the desktop's object that draws it).
//
// A control is a plain object that holds its own state. Setters compare, store, tell the peer,
// then raise the event, in the order the classic library raises it. Gesture functions (named
// User...) are what a person does; they run through the application object, which shows an
// Exception escaping a handler in the exception box. Programmatic calls let it propagate.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/Classes.h"

class TWinControl;
class TForm;
class TPopupMenu;
class TControlPeer;
class PeerFactory;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;

// Shift state bits of mouse and key events.
enum : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
using TShiftState = unsigned;

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

enum class TCursor { crDefault, crHandPoint };
using enum TCursor;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;

enum class TColor { clBtnFace, clWindow };
using enum TColor;

// A point in pixels.
struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TFont {
    std::string Name = "MS Sans Serif";
    int Size = 8;    // points, used when Height is 0
    int Height = 0;  // pixels, when not 0
    bool operator==(const TFont&) const = default;
};

// What changed in a control; the peer reads the new state from the control.
enum class TAspect {
    Bounds,
    Visible,
    Enabled,
    Caption,   // caption of labels, buttons, panels, forms, check boxes, group boxes
    Text,      // text of edits and combo boxes
    Hint,      // the hint text or the effective ShowHint
    Font,
    Items,     // list items (combo, list box, radio group)
    Selection, // selected item(s) or node
    Checked,
    Image,     // glyph, image index, image list
    Style,     // kind-specific settings (default/cancel button, flat, bevels, word wrap, ...)
    Focus,     // the form's active control changed
    ScrollPos,
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* Owner);
    ~TControl() override;

    TWinControl* Parent() const { return m_parent; }
    // Places the control among the parent's controls (at their end).
    void SetParent(TWinControl* parent);
    // The form the control stands on (the control itself for a form), or null.
    TForm* ParentForm() const;

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    virtual void SetBounds(int left, int top, int width, int height);
    void SetLeft(int v) { SetBounds(v, m_top, m_width, m_height); }
    void SetTop(int v) { SetBounds(m_left, v, m_width, m_height); }
    void SetWidth(int v) { SetBounds(m_left, m_top, v, m_height); }
    void SetHeight(int v) { SetBounds(m_left, m_top, m_width, v); }

    bool Visible() const { return m_visible; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, with every parent visible up to a form that is shown. A control that stands on no
    // parent shows when it is visible itself.
    bool Showing() const;

    bool Enabled() const { return m_enabled; }
    virtual void SetEnabled(bool enabled);

    const std::string& Caption() const { return m_caption; }
    virtual void SetCaption(const std::string& caption);

    const std::string& Hint() const { return m_hint; }
    void SetHint(const std::string& hint);
    // The control's own setting, or its parent's while ParentShowHint holds.
    bool ShowHint() const;
    void SetShowHint(bool show);
    bool ParentShowHint() const { return m_parentShowHint; }
    void SetParentShowHint(bool value);

    const TFont& Font() const;
    void SetFont(const TFont& font);
    bool ParentFont() const { return m_parentFont; }

    TCursor Cursor() const { return m_cursor; }
    void SetCursor(TCursor c) { m_cursor = c; }

    TPopupMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(TPopupMenu* menu) { m_popupMenu = menu; }

    // A point of the control's client area in screen coordinates, from the layout's places (the
    // form's place plus its frame); popup menus open there.
    TPoint ClientToScreen(TPoint point) const;

    // Raised by Click(): a press of a button, a pick in a radio group, a click in a list.
    TNotifyEvent OnClick;

    TControlPeer* Peer() const { return m_peer.get(); }
    void SetPeer(std::unique_ptr<TControlPeer> peer);
    // Asks the factory for this control's peer: one factory function per control kind.
    virtual std::unique_ptr<TControlPeer> CreatePeer(PeerFactory& factory) = 0;

    // Runs a person's gesture through the application object (or directly without one).
    static void Deliver(const std::function<void()>& gesture);

protected:
    // Tells the peer that an aspect changed.
    void Changed(TAspect aspect);
    // Raises OnClick.
    virtual void Click();
    // Notifies the control and its children that the effective hint setting or font changed.
    virtual void ParentSettingChanged(TAspect aspect);
    // Showing and enabled, with every parent enabled: a person's gesture reaches the control.
    bool AcceptsGesture() const;

private:
    friend class TWinControl;
    friend class TForm;
    // Gives the control and everything on it their peers, parents before children.
    static void CreatePeerTree(TControl& control, PeerFactory& factory);
    TWinControl* m_parent = nullptr;
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_visible = true;
    bool m_enabled = true;
    std::string m_caption;
    std::string m_hint;
    bool m_showHint = false;
    bool m_parentShowHint = true;
    TFont m_font;
    bool m_parentFont = true;
    TCursor m_cursor = crDefault;
    TPopupMenu* m_popupMenu = nullptr;
    std::unique_ptr<TControlPeer> m_peer;
};

// A control that cannot take the focus (labels, bevels, speed buttons, tool buttons).
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
};

// A control that can hold other controls and take the focus.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* Owner);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(m_controls.size()); }
    TControl* Controls(int index) const { return m_controls.at(static_cast<size_t>(index)); }

    // The position among the parent's windowed controls in tab order (0 first).
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool tabStop) { m_tabStop = tabStop; }
    // The windowed children in tab order.
    std::vector<TWinControl*> TabList() const;

    // Showing, enabled, and of a kind that takes the focus (TabStop is not required).
    virtual bool CanFocus() const;
    bool Focused() const;
    // Makes the control its form's active control: OnExit of the old one, then OnEnter.
    void SetFocus();

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // The person moves the focus into this control (a click into it, a tab to it).
    void UserFocus();

protected:
    friend class TForm;
    virtual void DoEnter();
    virtual void DoExit();
    void ParentSettingChanged(TAspect aspect) override;
    // A gesture into the control moves the focus there first, as a click does (OnExit of the
    // control that had it, then OnEnter).
    void FocusByGesture();

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    std::vector<TControl*> m_controls;     // in the order they were placed
    std::vector<TWinControl*> m_tabOrder;  // windowed children in tab order
    bool m_tabStop = false;
    int m_wantedTabOrder = -1;  // set before the control has a parent
};
