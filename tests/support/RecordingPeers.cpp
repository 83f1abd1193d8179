/*
 * Turns the notifications controls send to their peers into lines of text in one shared log. The
 * factory makes a plain peer for most controls and a richer one for trees, handing over the
 * control's name and a reference to its log. From then on the peers append on their own, so the
 * lines of different controls stand in the order in which the notifications came. Hit tests are
 * the exception: they are answered by the test's NodeAt function and leave no line.
 */
#include "support/RecordingPeers.h"

#include "components/TBevel.h"
#include "components/TBitBtn.h"
#include "components/TButton.h"
#include "components/TCheckBox.h"
#include "components/TComboBox.h"
#include "components/TEdit.h"
#include "components/TForm.h"
#include "components/TLabel.h"
#include "components/TListBox.h"
#include "components/TMaskEdit.h"
#include "components/TPanel.h"
#include "components/TRadioGroup.h"
#include "components/TScrollBox.h"
#include "components/TSpeedButton.h"
#include "components/TToolBar.h"
#include "components/TToolButton.h"
#include "components/TTreeView.h"

// Gives the part after the dot in a log line, so these spellings are what tests compare against;
// changing one breaks their expected sequences.
std::string AspectName(TAspect aspect) {
    switch (aspect) {
        case TAspect::Bounds:
            return "Bounds";
        case TAspect::Visible:
            return "Visible";
        case TAspect::Enabled:
            return "Enabled";
        case TAspect::Caption:
            return "Caption";
        case TAspect::Text:
            return "Text";
        case TAspect::Hint:
            return "Hint";
        case TAspect::Font:
            return "Font";
        case TAspect::Items:
            return "Items";
        case TAspect::Selection:
            return "Selection";
        case TAspect::Checked:
            return "Checked";
        case TAspect::Image:
            return "Image";
        case TAspect::Style:
            return "Style";
        case TAspect::Focus:
            return "Focus";
        case TAspect::ScrollPos:
            return "ScrollPos";
    }
    // Reached only by a value outside the listed aspects.
    return "?";
}

namespace {
// The peer of every control but the tree: it logs its creation and each aspect update, and keeps
// no link to the control itself.
class Peer : public TControlPeer {
  public:
    // The name is copied now, so renaming the control later does not change its lines. A control
    // named Edit1 logs "Edit1.Created" here and "Edit1.Text" on a text update.
    Peer(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {
        m_log.push_back(m_name + ".Created");
    }
    void Update(TAspect aspect) override { m_log.push_back(m_name + "." + AspectName(aspect)); }

  protected:
    // Refers to the factory's Log, which is why the factory has to outlive the peer. Take empties
    // that same vector in place, so peers go on logging into it afterwards.
    std::vector<std::string>& m_log;
    std::string m_name;
};

// Adds node events, edit requests and update brackets to what the plain peer logs.
class TreePeer : public TTreeViewPeer {
  public:
    TreePeer(std::vector<std::string>& log, std::string name, std::function<TTreeNode*(int, int)>& nodeAt)
        : m_log(log), m_name(std::move(name)), m_nodeAt(nodeAt) {
        m_log.push_back(m_name + ".Created");
    }
    void Update(TAspect aspect) override { m_log.push_back(m_name + "." + AspectName(aspect)); }
    // Node events carry the node's text as it is at the moment of the call: adding a node "Core"
    // to Tree1 logs "Tree1.NodeAdded(Core)".
    void NodeAdded(TTreeNode* node) override { Node("NodeAdded", node); }
    void NodeDeleting(TTreeNode* node) override { Node("NodeDeleting", node); }
    void NodeChanged(TTreeNode* node) override { Node("NodeChanged", node); }
    void NodesCleared() override { m_log.push_back(m_name + ".NodesCleared"); }
    void BeginEdit(TTreeNode* node) override { Node("BeginEdit", node); }
    // An empty std::function would throw when called, so it is tested first; no function means no
    // node at any point.
    TTreeNode* NodeAt(int x, int y) override { return m_nodeAt ? m_nodeAt(x, y) : nullptr; }
    void BeginUpdate() override { m_log.push_back(m_name + ".BeginUpdate"); }
    void EndUpdate() override { m_log.push_back(m_name + ".EndUpdate"); }

  private:
    // Reads the text through node, so node must not be null and, for NodeDeleting, must still be
    // alive.
    void Node(const char* what, TTreeNode* node) {
        m_log.push_back(m_name + "." + what + "(" + node->Text() + ")");
    }
    std::vector<std::string>& m_log;
    std::string m_name;
    // A reference to the factory's function, not a copy: a test may set or replace NodeAt after
    // the tree has its peer, and the next hit test uses it.
    std::function<TTreeNode*(int, int)>& m_nodeAt;
};
}  // namespace

// The log keeps only the name, not the class, so a label and an edit give lines of the same form.
std::unique_ptr<TControlPeer> RecordingPeers::Make(TControl& control) {
    return std::make_unique<Peer>(Log, control.Name());
}

std::unique_ptr<TControlPeer> RecordingPeers::CreatePeer(TForm& c) {
    return Make(c);
}
std::unique_ptr<TControlPeer> RecordingPeers::CreatePeer(TPanel& c) {
    return Make(c);
}
std::unique_ptr<TControlPeer> RecordingPeers::CreatePeer(TLabel& c) {
    return Make(c);
}
std::unique_ptr<TControlPeer> RecordingPeers::CreatePeer(TBevel& c) {
    return Make(c);
}
std::unique_ptr<TControlPeer> RecordingPeers::CreatePeer(TButton& c) {
    return Make(c);
}
std::unique_ptr<TControlPeer> RecordingPeers::CreatePeer(TBitBtn& c) {
    return Make(c);
}
std::unique_ptr<TControlPeer> RecordingPeers::CreatePeer(TSpeedButton& c) {
    return Make(c);
}
std::unique_ptr<TControlPeer> RecordingPeers::CreatePeer(TEdit& c) {
    return Make(c);
}
std::unique_ptr<TControlPeer> RecordingPeers::CreatePeer(TMaskEdit& c) {
    return Make(c);
}
std::unique_ptr<TControlPeer> RecordingPeers::CreatePeer(TComboBox& c) {
    return Make(c);
}
std::unique_ptr<TControlPeer> RecordingPeers::CreatePeer(TListBox& c) {
    return Make(c);
}
std::unique_ptr<TControlPeer> RecordingPeers::CreatePeer(TScrollBox& c) {
    return Make(c);
}
std::unique_ptr<TControlPeer> RecordingPeers::CreatePeer(TTreeView& c) {
    // The tree needs its own peer class for the node calls; Make would give it one without them.
    return std::make_unique<TreePeer>(Log, c.Name(), NodeAt);
}
std::unique_ptr<TControlPeer> RecordingPeers::CreatePeer(TRadioGroup& c) {
    return Make(c);
}
std::unique_ptr<TControlPeer> RecordingPeers::CreatePeer(TCheckBox& c) {
    return Make(c);
}
std::unique_ptr<TControlPeer> RecordingPeers::CreatePeer(TToolBar& c) {
    return Make(c);
}
std::unique_ptr<TControlPeer> RecordingPeers::CreatePeer(TToolButton& c) {
    return Make(c);
}
