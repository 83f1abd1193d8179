/*
 * Chooses the Qt peer class for each control kind. Every overload hands its control to MakeQtPeer,
 * which constructs the peer, whose constructor attaches the widget, then pushes the control's
 * whole state to it and returns the peer to the caller as its owner. Until that return the control
 * does not know its peer, so QtPeer::Of cannot find it yet. A new control kind needs its own peer
 * class and an overload here.
 */
#include "qt/QtPeerFactory.h"

#include "qt/QtBevelPeer.h"
#include "qt/QtBitBtnPeer.h"
#include "qt/QtButtonPeer.h"
#include "qt/QtCheckBoxPeer.h"
#include "qt/QtComboBoxPeer.h"
#include "qt/QtEditPeer.h"
#include "qt/QtFormPeer.h"
#include "qt/QtLabelPeer.h"
#include "qt/QtListBoxPeer.h"
#include "qt/QtMaskEditPeer.h"
#include "qt/QtPanelPeer.h"
#include "qt/QtRadioGroupPeer.h"
#include "qt/QtScrollBoxPeer.h"
#include "qt/QtSpeedButtonPeer.h"
#include "qt/QtToolBarPeer.h"
#include "qt/QtToolButtonPeer.h"
#include "qt/QtTreeViewPeer.h"

// Should mirroring throw, the unique_ptr inside MakeQtPeer destroys the unfinished peer together
// with its widget, and the exception goes on to the caller.
std::unique_ptr<TControlPeer> QtPeerFactory::CreatePeer(TForm& control) {
    return MakeQtPeer<QtFormPeer>(control);
}
std::unique_ptr<TControlPeer> QtPeerFactory::CreatePeer(TPanel& control) {
    return MakeQtPeer<QtPanelPeer>(control);
}
std::unique_ptr<TControlPeer> QtPeerFactory::CreatePeer(TLabel& control) {
    return MakeQtPeer<QtLabelPeer>(control);
}
std::unique_ptr<TControlPeer> QtPeerFactory::CreatePeer(TBevel& control) {
    return MakeQtPeer<QtBevelPeer>(control);
}
std::unique_ptr<TControlPeer> QtPeerFactory::CreatePeer(TButton& control) {
    return MakeQtPeer<QtButtonPeer>(control);
}
std::unique_ptr<TControlPeer> QtPeerFactory::CreatePeer(TBitBtn& control) {
    return MakeQtPeer<QtBitBtnPeer>(control);
}
std::unique_ptr<TControlPeer> QtPeerFactory::CreatePeer(TSpeedButton& control) {
    return MakeQtPeer<QtSpeedButtonPeer>(control);
}
std::unique_ptr<TControlPeer> QtPeerFactory::CreatePeer(TEdit& control) {
    return MakeQtPeer<QtEditPeer>(control);
}
// QtMaskEditPeer builds on QtEditPeer and adds the input mask, which the plain edit peer does not
// set from EditMask.
std::unique_ptr<TControlPeer> QtPeerFactory::CreatePeer(TMaskEdit& control) {
    return MakeQtPeer<QtMaskEditPeer>(control);
}
std::unique_ptr<TControlPeer> QtPeerFactory::CreatePeer(TComboBox& control) {
    return MakeQtPeer<QtComboBoxPeer>(control);
}
std::unique_ptr<TControlPeer> QtPeerFactory::CreatePeer(TListBox& control) {
    return MakeQtPeer<QtListBoxPeer>(control);
}
// This peer's ChildArea is an inner widget, not the scroll area itself. Peers of child controls
// look it up while they attach, so the box's peer has to be in place before theirs are made.
std::unique_ptr<TControlPeer> QtPeerFactory::CreatePeer(TScrollBox& control) {
    return MakeQtPeer<QtScrollBoxPeer>(control);
}
std::unique_ptr<TControlPeer> QtPeerFactory::CreatePeer(TTreeView& control) {
    return MakeQtPeer<QtTreeViewPeer>(control);
}
// The peer makes the option buttons itself from the group's Items, so the options need no peers
// from this factory.
std::unique_ptr<TControlPeer> QtPeerFactory::CreatePeer(TRadioGroup& control) {
    return MakeQtPeer<QtRadioGroupPeer>(control);
}
std::unique_ptr<TControlPeer> QtPeerFactory::CreatePeer(TCheckBox& control) {
    return MakeQtPeer<QtCheckBoxPeer>(control);
}
std::unique_ptr<TControlPeer> QtPeerFactory::CreatePeer(TToolBar& control) {
    return MakeQtPeer<QtToolBarPeer>(control);
}
std::unique_ptr<TControlPeer> QtPeerFactory::CreatePeer(TToolButton& control) {
    return MakeQtPeer<QtToolButtonPeer>(control);
}
