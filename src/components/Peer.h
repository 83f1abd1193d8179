#pragma once
// Peers: the desktop's objects that draw controls. A control tells its peer what changed; the peer
// reads the state from the control (the model is the truth) and feeds what the person does back
// through the control's User... gesture functions. Without a peer a control works alone, as in
// every headless test.

#include <memory>

#include "components/Controls.h"

class TForm;
class TPanel;
class TLabel;
class TBevel;
class TButton;
class TBitBtn;
class TSpeedButton;
class TEdit;
class TMaskEdit;
class TComboBox;
class TListBox;
class TScrollBox;
class TTreeView;
class TTreeNode;
class TRadioGroup;
class TCheckBox;
class TToolBar;
class TToolButton;

class TControlPeer {
public:
    virtual ~TControlPeer() = default;
    // The control's state of this aspect changed.
    virtual void Update(TAspect aspect) = 0;
};

// The tree view tells its peer about single nodes, so a tree of 100,000 nodes is never rebuilt
// for one change.
class TTreeViewPeer : public TControlPeer {
public:
    virtual void NodeAdded(TTreeNode* node) = 0;
    // Before the node and its children leave the tree.
    virtual void NodeDeleting(TTreeNode* node) = 0;
    // Text, images or expanded state of the node changed.
    virtual void NodeChanged(TTreeNode* node) = 0;
    virtual void NodesCleared() = 0;
    // In-place editing of the node's text begins; the peer ends it through UserEndEdit.
    virtual void BeginEdit(TTreeNode* node) = 0;
    // The node drawn at a point of the control, for hit tests; the model's own row layout is used
    // when a peer has none to offer.
    virtual TTreeNode* NodeAt(int x, int y) = 0;
    // The nodes change in a batch (TTreeNodes::BeginUpdate/EndUpdate, outermost level only); the
    // peer may hold its redrawing until the batch ends. Single-node calls still come in between.
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}
};

// One factory function per control kind. This base makes no peers: a headless desktop uses it as
// it is.
class PeerFactory {
public:
    virtual ~PeerFactory() = default;
    virtual std::unique_ptr<TControlPeer> CreatePeer(TForm&) { return nullptr; }
    virtual std::unique_ptr<TControlPeer> CreatePeer(TPanel&) { return nullptr; }
    virtual std::unique_ptr<TControlPeer> CreatePeer(TLabel&) { return nullptr; }
    virtual std::unique_ptr<TControlPeer> CreatePeer(TBevel&) { return nullptr; }
    virtual std::unique_ptr<TControlPeer> CreatePeer(TButton&) { return nullptr; }
    virtual std::unique_ptr<TControlPeer> CreatePeer(TBitBtn&) { return nullptr; }
    virtual std::unique_ptr<TControlPeer> CreatePeer(TSpeedButton&) { return nullptr; }
    virtual std::unique_ptr<TControlPeer> CreatePeer(TEdit&) { return nullptr; }
    virtual std::unique_ptr<TControlPeer> CreatePeer(TMaskEdit&) { return nullptr; }
    virtual std::unique_ptr<TControlPeer> CreatePeer(TComboBox&) { return nullptr; }
    virtual std::unique_ptr<TControlPeer> CreatePeer(TListBox&) { return nullptr; }
    virtual std::unique_ptr<TControlPeer> CreatePeer(TScrollBox&) { return nullptr; }
    virtual std::unique_ptr<TControlPeer> CreatePeer(TTreeView&) { return nullptr; }
    virtual std::unique_ptr<TControlPeer> CreatePeer(TRadioGroup&) { return nullptr; }
    virtual std::unique_ptr<TControlPeer> CreatePeer(TCheckBox&) { return nullptr; }
    virtual std::unique_ptr<TControlPeer> CreatePeer(TToolBar&) { return nullptr; }
    virtual std::unique_ptr<TControlPeer> CreatePeer(TToolButton&) { return nullptr; }
};
