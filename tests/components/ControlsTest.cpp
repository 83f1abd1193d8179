// What every control shares: setters that tell the peer once per change, showing, tab order,
// inherited hints and fonts.

#include <gtest/gtest.h>

#include "components/TButton.h"
#include "components/TEdit.h"
#include "components/TLabel.h"
#include "components/TPanel.h"
#include "support/RecordingPeers.h"

using Log = std::vector<std::string>;

TEST(Controls, SettersTellThePeerOncePerChangeAndNothingForTheSameValue) {
    RecordingPeers peers;
    TButton button(nullptr);
    button.SetName("Btn3");
    button.SetPeer(peers.CreatePeer(button));
    // Empties the record so that what follows holds the setters' entries alone.
    peers.Take();
    // The second round sets the same values again; seven entries for fourteen calls show that it
    // told the peer nothing.
    for (int round = 0; round < 2; ++round) {
        button.SetCaption("&Next >");
        button.SetEnabled(false);
        button.SetVisible(false);
        button.SetBounds(248, 320, 75, 25);
        button.SetHint("Next page");
        // Being the default button reaches the peer as a change of style, the "Btn3.Style" entry
        // below.
        button.SetDefault(true);
        button.SetFont(TFont{"Arial", 0, 40});
    }
    EXPECT_EQ(peers.Take(), (Log{"Btn3.Caption", "Btn3.Enabled", "Btn3.Visible", "Btn3.Bounds", "Btn3.Hint",
                                 "Btn3.Style", "Btn3.Font"}));
}

TEST(Controls, AControlShowsWhenItAndEveryParentAreVisible) {
    TPanel page(nullptr);
    TPanel inner(nullptr);
    TEdit edit(nullptr);
    inner.SetParent(&page);
    edit.SetParent(&inner);
    EXPECT_TRUE(edit.Showing());
    // Hiding the outermost panel leaves the edit's own flag true; Showing also depends on the
    // whole chain edit, inner, page.
    page.Hide();
    EXPECT_TRUE(edit.Visible());
    EXPECT_FALSE(edit.Showing());
    page.Show();
    edit.Hide();
    EXPECT_FALSE(edit.Showing());
    EXPECT_TRUE(inner.Showing());
}

TEST(Controls, TabOrderIsThePlacingOrderUntilSetAndMayBeSetBeforeTheParent) {
    TPanel panel(nullptr);
    TButton a(nullptr), b(nullptr), c(nullptr);
    TLabel label(nullptr);  // not windowed: no tab order
    a.SetParent(&panel);
    label.SetParent(&panel);
    b.SetParent(&panel);
    // The order is set while there is no parent yet. It is kept and applied on placing, so c goes
    // ahead of a and b although it comes last.
    c.SetTabOrder(0);
    c.SetParent(&panel);
    EXPECT_EQ(panel.TabList(), (std::vector<TWinControl*>{&c, &a, &b}));
    a.SetTabOrder(5);  // beyond the end: last
    EXPECT_EQ(panel.TabList(), (std::vector<TWinControl*>{&c, &b, &a}));
    // Moving a to the end shifts b from 2 to 1: the tab order is the place in the list, without
    // gaps.
    EXPECT_EQ(b.TabOrder(), 1);
    // The label counts as a control of the panel though it is missing from the tab list, hence
    // four against three.
    EXPECT_EQ(panel.ControlCount(), 4);
    b.SetParent(nullptr);
    EXPECT_EQ(panel.TabList(), (std::vector<TWinControl*>{&c, &a}));
}

TEST(Controls, HintsAndFontsFollowTheParentUntilSetOnTheControl) {
    RecordingPeers peers;
    TPanel panel(nullptr);
    TLabel label(nullptr);
    label.SetName("Label1");
    label.SetParent(&panel);
    label.SetPeer(peers.CreatePeer(label));
    peers.Take();
    panel.SetFont(TFont{"Arial", 0, 40});
    panel.SetShowHint(true);
    EXPECT_EQ(label.Font().Name, "Arial");
    EXPECT_TRUE(label.ShowHint());
    // Setting the value on the label itself ends its following, so the panel's next two changes
    // pass it by.
    label.SetShowHint(false);
    panel.SetShowHint(false);
    panel.SetShowHint(true);
    EXPECT_FALSE(label.ShowHint());
    // Following again takes over the panel's present value at once, without waiting for its next
    // change.
    label.SetParentShowHint(true);
    EXPECT_TRUE(label.ShowHint());
    // One font entry, then three hint entries: the panel's first change, the label's own setting
    // and the return to the parent. The panel's two changes in between add none.
    EXPECT_EQ(peers.Take(), (Log{"Label1.Font", "Label1.Hint", "Label1.Hint", "Label1.Hint"}));
}

TEST(Controls, DestroyingAControlTakesItOffItsParentAndAParentFreesNoChildrenItDoesNotOwn) {
    TPanel panel(nullptr);
    {
        // Here the child goes first and has to leave both of the panel's lists.
        TEdit edit(nullptr);
        edit.SetParent(&panel);
        EXPECT_EQ(panel.ControlCount(), 1);
    }
    EXPECT_EQ(panel.ControlCount(), 0);
    EXPECT_TRUE(panel.TabList().empty());
    TEdit orphan(nullptr);
    {
        // Now the parent goes first. The edit survives because the panel does not own it, and its
        // parent must become null or it would point at a destroyed panel.
        TPanel shortLived(nullptr);
        orphan.SetParent(&shortLived);
    }
    EXPECT_EQ(orphan.Parent(), nullptr);
}
