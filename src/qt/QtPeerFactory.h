/*
 * Declares the factory that gives controls their Qt widgets: the overload is chosen at compile
 * time from the control's static type, and each returns a new peer that already shows the
 * control's state and belongs to the caller.
 */
#pragma once

#include "components/Peer.h"

// Makes the Qt widget peer of each control kind.
class QtPeerFactory : public PeerFactory {
  public:
    // As with the other overloads, the peer keeps a pointer to the control it is given, so the
    // control must outlive the returned peer.
    std::unique_ptr<TControlPeer> CreatePeer(TForm& control) override;
    std::unique_ptr<TControlPeer> CreatePeer(TPanel& control) override;
    std::unique_ptr<TControlPeer> CreatePeer(TLabel& control) override;
    std::unique_ptr<TControlPeer> CreatePeer(TBevel& control) override;
    std::unique_ptr<TControlPeer> CreatePeer(TButton& control) override;
    std::unique_ptr<TControlPeer> CreatePeer(TBitBtn& control) override;
    std::unique_ptr<TControlPeer> CreatePeer(TSpeedButton& control) override;
    std::unique_ptr<TControlPeer> CreatePeer(TEdit& control) override;
    std::unique_ptr<TControlPeer> CreatePeer(TMaskEdit& control) override;
    std::unique_ptr<TControlPeer> CreatePeer(TComboBox& control) override;
    std::unique_ptr<TControlPeer> CreatePeer(TListBox& control) override;
    std::unique_ptr<TControlPeer> CreatePeer(TScrollBox& control) override;
    std::unique_ptr<TControlPeer> CreatePeer(TTreeView& control) override;
    std::unique_ptr<TControlPeer> CreatePeer(TRadioGroup& control) override;
    std::unique_ptr<TControlPeer> CreatePeer(TCheckBox& control) override;
    std::unique_ptr<TControlPeer> CreatePeer(TToolBar& control) override;
    std::unique_ptr<TControlPeer> CreatePeer(TToolButton& control) override;
};
