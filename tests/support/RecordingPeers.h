#pragma once
// Peers for tests that check what a control tells its peer: every peer writes "Name.Aspect"
// (and for trees "Name.NodeAdded(text)" and the like) into one shared log, in order. The factory
// must outlive the controls whose peers it made (in a form test: a fixture member).

#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "components/Peer.h"

std::string AspectName(TAspect aspect);

class RecordingPeers : public PeerFactory {
  public:
    std::vector<std::string> Log;
    // What the tree peers answer for hit tests; without it they offer no node.
    std::function<TTreeNode*(int x, int y)> NodeAt;

    std::vector<std::string> Take() { return std::exchange(Log, {}); }

    std::unique_ptr<TControlPeer> CreatePeer(TForm& c) override;
    std::unique_ptr<TControlPeer> CreatePeer(TPanel& c) override;
    std::unique_ptr<TControlPeer> CreatePeer(TLabel& c) override;
    std::unique_ptr<TControlPeer> CreatePeer(TBevel& c) override;
    std::unique_ptr<TControlPeer> CreatePeer(TButton& c) override;
    std::unique_ptr<TControlPeer> CreatePeer(TBitBtn& c) override;
    std::unique_ptr<TControlPeer> CreatePeer(TSpeedButton& c) override;
    std::unique_ptr<TControlPeer> CreatePeer(TEdit& c) override;
    std::unique_ptr<TControlPeer> CreatePeer(TMaskEdit& c) override;
    std::unique_ptr<TControlPeer> CreatePeer(TComboBox& c) override;
    std::unique_ptr<TControlPeer> CreatePeer(TListBox& c) override;
    std::unique_ptr<TControlPeer> CreatePeer(TScrollBox& c) override;
    std::unique_ptr<TControlPeer> CreatePeer(TTreeView& c) override;
    std::unique_ptr<TControlPeer> CreatePeer(TRadioGroup& c) override;
    std::unique_ptr<TControlPeer> CreatePeer(TCheckBox& c) override;
    std::unique_ptr<TControlPeer> CreatePeer(TToolBar& c) override;
    std::unique_ptr<TControlPeer> CreatePeer(TToolButton& c) override;

  private:
    std::unique_ptr<TControlPeer> Make(TControl& control);
};
