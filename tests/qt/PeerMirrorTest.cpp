// Each peer shows its control's state when the form is first shown and after each setter, and a
// programmatic change comes back from the widget as no event (the ordered log holds only what the
// setter itself raises).

#include "qt/QtFixture.h"

#include "components/Layout.h"
#include "components/TBevel.h"
#include "components/TBitBtn.h"
#include "components/TButton.h"
#include "components/TCheckBox.h"
#include "components/TComboBox.h"
#include "components/TEdit.h"
#include "components/TImageList.h"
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

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>

using QtPeers = QtFixture;

namespace {

// Each layout in this file calls this first, so a later setter in the same layout overrides these
// values, as SetClientHeight(388) does in the first test. The name is what Find looks the window
// up by.
void Frame(TestForm& f, const char* name = "Form1") {
    f.SetName(name);
    f.SetCaption("Test form");
    f.SetClientWidth(320);
    f.SetClientHeight(240);
    // The size is given in points here, with the pixel field left at zero. Tests that check an
    // exact pixel size do the reverse, as in TFont{"Arial", 0, 14}.
    f.SetFont(TFont{"MS Sans Serif", 8, 0});
}

// Reads the rows from the widget, not from the model, so that one comparison covers their count,
// order and text.
QStringList Texts(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

}  // namespace

TEST_F(QtPeers, FormIsAFixedWindowOfItsClientSizeTitledWithItsCaption) {
    TestForm* form = MakeForm([](TestForm& f) {
        Frame(f);
        f.SetBorderIcons(false);
        f.SetPosition(poScreenCenter);
        // Replaces the height of 240 that Frame set; the size checks below rest on 388.
        f.SetClientHeight(388);
        f.SetVisible(true);
    });
    QWidget* w = Find("Form1");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Test form"));
    EXPECT_EQ(w->size(), QSize(320, 388));
    // Qt has no separate "fixed size" property: a window cannot be resized when its minimum and
    // maximum sizes are equal.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    // The mask joins four hints, so a single one left on makes the result nonzero and fails the
    // check.
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                     Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint));

    // The outer heights of the main window: a frame of 27 pixels above the client area.
    form->SetHeight(380);
    // SetHeight takes the outer height while the widget's size is the client area: 380 - 27 = 353.
    // The width stays as it was.
    EXPECT_EQ(w->size(), QSize(320, 353));
    form->SetHeight(415);
    // 415 - 27 = 388, which brings back the client height the layout gave.
    EXPECT_EQ(w->size(), QSize(320, 388));
    form->SetCaption("Kelvane v1.25 - C:\\UT");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kelvane v1.25 - C:\\UT"));
    form->Hide();
    EXPECT_FALSE(w->isVisible());
}

// This layout never calls SetVisible, so MakeForm builds the controls without showing the form,
// and the moment before the first Show can be examined.
TEST_F(QtPeers, PeersAreMadeAtTheFirstShowingParentsFirst) {
    TPanel* panel = nullptr;
    TEdit* edit = nullptr;
    TestForm* form = MakeForm([&](TestForm& f) {
        Frame(f);
        panel = Place<TPanel>(&f, &f, "Panel1", 8, 8, 200, 100);
        edit = Place<TEdit>(&f, panel, "Edit1", 10, 20, 121, 21);
    });
    // The model objects are complete by now, but neither the window nor the edit's peer may exist
    // before Show.
    EXPECT_EQ(Find("Form1"), nullptr);
    EXPECT_EQ(edit->Peer(), nullptr);
    form->Show();
    QWidget* w = Find("Edit1");
    ASSERT_TRUE(w);
    // The edit is owned by the form but placed in the panel; the widget tree has to follow the
    // placement, not the ownership. Its geometry is therefore relative to the panel.
    EXPECT_EQ(w->parentWidget(), Find("Panel1"));
    EXPECT_EQ(w->geometry(), QRect(10, 20, 121, 21));
    EXPECT_TRUE(w->isVisible());
    // A control placed on a shown form gets its widget at once.
    TLabel* late = Place<TLabel>(form, panel, "Label9", 10, 50, 80, 13);
    late->SetCaption("Late");
    ASSERT_TRUE(Find<QLabel>("Label9"));
    // Qt keeps a child hidden when it is added to a parent that is already visible, until it is
    // shown explicitly, so visibility needs its own check here.
    EXPECT_TRUE(Find<QLabel>("Label9")->isVisible());
    EXPECT_EQ(Find<QLabel>("Label9")->parentWidget(), Find("Panel1"));
}

TEST_F(QtPeers, CommonStateOfAControlFollowsItsSetters) {
    TButton* button = nullptr;
    TestForm* form = MakeForm([&](TestForm& f) {
        Frame(f);
        f.SetShowHint(true);
        button = Place<TButton>(&f, &f, "Button1", 10, 10, 75, 25);
        button->SetCaption("&Next >");
        button->SetHint("Go on");
        f.SetVisible(true);
    });
    // This pointer is used to the end of the test, so the setters have to update the widget in
    // place. A setter that replaced the widget would leave w dangling.
    auto* w = Find<QPushButton>("Button1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->text(), QStringLiteral("&Next >"));
    EXPECT_EQ(w->toolTip(), QStringLiteral("Go on"));
    EXPECT_TRUE(w->isEnabled());
    button->SetEnabled(false);
    EXPECT_FALSE(w->isEnabled());
    button->SetBounds(20, 30, 80, 24);
    EXPECT_EQ(w->geometry(), QRect(20, 30, 80, 24));
    button->Hide();
    EXPECT_FALSE(w->isVisible());
    button->Show();
    EXPECT_TRUE(w->isVisible());
    // The hint shows only while the effective ShowHint holds.
    form->SetShowHint(false);
    // The model keeps its hint text while the tool tip is empty: turning ShowHint on again brings
    // "Go on" back without another SetHint.
    EXPECT_TRUE(w->toolTip().isEmpty());
    form->SetShowHint(true);
    EXPECT_EQ(w->toolTip(), QStringLiteral("Go on"));
    // A font of pixels; a caption that no longer fits gets a smaller one.
    button->SetFont(TFont{"Arial", 0, 14});
    EXPECT_EQ(w->font().pixelSize(), 14);
    button->SetFont(TFont{"Arial", 0, 40});
    // At 14 pixels the caption fitted and the size was kept exactly; at 40 it cannot fit an 80
    // pixel button, so the peer has to choose a smaller size than the model asks for.
    EXPECT_LT(w->font().pixelSize(), 40);
    // Measured without the ampersand, which marks the mnemonic and takes no room. The width of 80
    // comes from SetBounds above, and 8 pixels are kept free for the button's edges, leaving 72
    // for the text.
    EXPECT_LE(QFontMetrics(w->font()).horizontalAdvance(QStringLiteral("Next >")), 80 - 8);
}

// Runs the form's own font through real button widths. The captions also serve as control names,
// so the second loop can find each widget from its row alone.
TEST_F(QtPeers, ClassicEightPointFontLetsTheLayoutsCaptionsFit) {
    struct Row {
        const char* caption;
        int width;
    } rows[] = {{"Hints on", 57}, {"Toolbar >>", 57}, {"< &Back", 75}, {"&Next >", 75}, {"Cancel", 75}};
    MakeForm([&](TestForm& f) {
        Frame(f);
        int top = 0;
        for (const Row& row : rows) {
            // The step is taken before the value is passed, so the buttons stand at 20, 40, 60, 80
            // and 100; being 17 high, they do not overlap.
            auto* b = Place<TSpeedButton>(&f, &f, row.caption, 0, top += 20, row.width, 17);
            b->SetCaption(row.caption);
        }
        f.SetVisible(true);
    });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        auto* w = Find<QToolButton>(row.caption);
        ASSERT_TRUE(w);
        const QFontMetrics metrics(w->font());
        // text() returns a copy, so removing the ampersand leaves the button itself unchanged. For
        // "Toolbar >>" the limit is 57 - 6 = 51 pixels.
        EXPECT_LE(metrics.horizontalAdvance(w->text().remove(u'&')), row.width - 6);
        // The lower bound matters as much as the width: without it, a font shrunk until it was
        // unreadable would pass.
        EXPECT_GE(w->font().pixelSize(), 9);
    }
}

TEST_F(QtPeers, WrappedLabelsKeepTheirWholeTextInsideTheirHeight) {
    // Texts of the layouts, at the places they were laid out for; whatever font this desktop has,
    // no line may be cut at a label's foot.
    struct Row {
        const char* name;
        const char* caption;
        int width, height;
    } rows[] = {
        {"Label19",
         "To begin the process you must give the path to the game folder that you want to use to create the "
         "umod file. Use the drop down box to select the product, or enter it in the edit box below. Click "
         "next when you are ready to continue.",
         305, 56},
        {"Label17", "Welcome to 'Kelvane'.", 305, 13},
        {"Label24",
         "Finally if you want to use a logo for the package change the location in the box below (if you don't "
         "specify a logo, then the Unreal logo is used). The logo should be a 256 colour bitmap file and should "
         "be no bigger than 340x82 pixels.",
         305, 65},
    };
    MakeForm([&](TestForm& f) {
        Frame(f);
        int top = 0;
        for (const Row& row : rows) {
            auto* label = Place<TLabel>(&f, &f, row.name, 0, top, row.width, row.height);
            label->SetWordWrap(true);
            label->SetCaption(row.caption);
            // Stacks the labels with a gap of 4: their tops are 0, then 56 + 4 = 60, then 60 + 13
            // + 4 = 77.
            top += row.height + 4;
        }
        f.SetVisible(true);
    });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* w = Find<QLabel>(row.name);
        ASSERT_TRUE(w);
        // heightForWidth gives the height the wrapped text needs at the label's width, so it
        // depends on the font actually in use. Label19, for one, has to fit its text into 56
        // pixels at a width of 305.
        EXPECT_LE(w->heightForWidth(row.width), row.height);
        // Keeps the fit from being reached by shrinking the font without limit.
        EXPECT_GE(w->font().pixelSize(), 9);
    }
}

TEST_F(QtPeers, EditShowsTheModelTextWithoutEchoingAnEvent) {
    TEdit* edit = nullptr;
    MakeForm([&](TestForm& f) {
        Frame(f);
        edit = Place<TEdit>(&f, &f, "Edit1", 10, 10, 121, 21);
        edit->SetText("Start");
        edit->SetMaxLength(20);
        // Attached after the first SetText, so setting "Start" logs nothing. An event raised while
        // the peer is being made would still turn up in the first Take.
        edit->OnChange = Log.Notify("Edit1.OnChange");
        f.SetVisible(true);
    });
    auto* w = Find<QLineEdit>("Edit1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->text(), QStringLiteral("Start"));
    EXPECT_EQ(w->maxLength(), 20);
    // The model holds single-byte text in the Windows-1252 code page, the widget Unicode. Byte E9
    // becomes U+00E9, and byte 80 becomes the euro sign U+20AC; a Latin-1 conversion would get the
    // second one wrong.
    edit->SetText("Caf\xE9 \x80");
    // One entry is the setter's own event. A second would mean that the line edit's text change
    // had come back as if the user had typed.
    EXPECT_EQ(Log.Take(), (Events{"Edit1.OnChange"}));
    EXPECT_EQ(w->text(), QStringLiteral("Caf\u00E9 \u20AC"));
    // Setting the text it already has is no change, so not even the setter's own event is raised.
    edit->SetText("Caf\xE9 \x80");
    EXPECT_EQ(Log.Take(), Events{});
}

TEST_F(QtPeers, MaskEditShowsEveryPositionOfTheModelText) {
    TMaskEdit* edit = nullptr;
    MakeForm([&](TestForm& f) {
        Frame(f);
        edit = Place<TMaskEdit>(&f, &f, "MaskEdit1", 10, 10, 60, 21);
        edit->SetEditMask("99999;1; ");
        edit->SetText("12");
        edit->OnChange = Log.Notify("MaskEdit1.OnChange");
        f.SetVisible(true);
    });
    auto* w = Find<QLineEdit>("MaskEdit1");
    ASSERT_TRUE(w);
    // The mask has five positions, and the unfilled ones are shown as blanks: "12" is followed by
    // three spaces.
    EXPECT_EQ(w->displayText(), QStringLiteral("12   "));
    edit->SetText("4a321");
    EXPECT_EQ(Log.Take(), (Events{"MaskEdit1.OnChange"}));
    // The letter is not accepted by a digit position, and that position stays blank instead of
    // being closed up: "4a321" becomes "4 321", not "4321". Model and widget have to agree on
    // this.
    EXPECT_EQ(edit->Text(), "4 321");
    EXPECT_EQ(w->displayText(), QStringLiteral("4 321"));
}

TEST_F(QtPeers, ComboBoxShowsItemsChoiceAndTextWithoutEvents) {
    TComboBox* combo = nullptr;
    MakeForm([&](TestForm& f) {
        Frame(f);
        combo = Place<TComboBox>(&f, &f, "ComboBox1", 10, 10, 145, 21);
        combo->Items().Add("Unreal");
        combo->Items().Add("Unreal Tournament");
        // Chosen before the handlers are attached, so that the log covers the showing of the form
        // and what follows it.
        combo->SetItemIndex(1);
        combo->OnChange = Log.Notify("ComboBox1.OnChange");
        combo->OnClick = Log.Notify("ComboBox1.OnClick");
        f.SetVisible(true);
    });
    auto* w = Find<QComboBox>("ComboBox1");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isEditable());
    EXPECT_EQ(Texts(w), (QStringList{QStringLiteral("Unreal"), QStringLiteral("Unreal Tournament")}));
    EXPECT_EQ(w->currentIndex(), 1);
    EXPECT_EQ(w->currentText(), QStringLiteral("Unreal Tournament"));

    combo->Items().Add("Deus Ex");
    combo->SetItemIndex(2);
    EXPECT_EQ(Texts(w).size(), 3);
    EXPECT_EQ(w->currentText(), QStringLiteral("Deus Ex"));
    combo->SetText("typed");
    // Text set directly belongs to no row, so the choice is dropped while the edit field shows the
    // new text.
    EXPECT_EQ(w->currentIndex(), -1);
    EXPECT_EQ(w->currentText(), QStringLiteral("typed"));
    combo->Items().Clear();
    EXPECT_EQ(w->count(), 0);
    // The typed text is not one of the items, so it has to survive the emptying of the list.
    EXPECT_EQ(w->currentText(), QStringLiteral("typed"));
    // Taken once at the end, this covers every step above: for this control, adding, choosing,
    // setting text and clearing raise neither OnChange nor OnClick.
    EXPECT_EQ(Log.Take(), Events{});
}

TEST_F(QtPeers, ListBoxShowsRowsOfItsItemHeightAndEverySelectedRow) {
    TListBox* list = nullptr;
    MakeForm([&](TestForm& f) {
        Frame(f);
        list = Place<TListBox>(&f, &f, "ListBox1", 10, 10, 200, 120);
        list->SetMultiSelect(true);
        list->SetItemHeight(16);
        for (const char* s : {"a", "b", "c", "d"})
            list->Items().Add(s);
        list->SetSelected(1, true);
        list->OnClick = Log.Notify("ListBox1.OnClick");
        f.SetVisible(true);
    });
    auto* w = Find<QListWidget>("ListBox1");
    ASSERT_TRUE(w);
    // Walking the rows by index gives ascending order, whatever order they were selected in, so
    // the result can be compared with a plain list.
    auto selectedRows = [w] {
        std::vector<int> rows;
        for (int i = 0; i < w->count(); ++i)
            if (w->item(i)->isSelected())
                rows.push_back(i);
        return rows;
    };
    EXPECT_EQ(w->count(), 4);
    EXPECT_EQ(selectedRows(), (std::vector<int>{1}));
    EXPECT_EQ(w->visualItemRect(w->item(0)).height(), 16);
    list->SetSelected(3, true);
    EXPECT_EQ(selectedRows(), (std::vector<int>{1, 3}));
    list->Items().Delete(0);
    EXPECT_EQ(w->count(), 3);
    // The selection belongs to the items, not to the row numbers: once row 0 is gone, the selected
    // rows 1 and 3 are rows 0 and 2.
    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 2}));
    list->ClearSelection();
    EXPECT_EQ(selectedRows(), std::vector<int>{});
    EXPECT_EQ(Log.Take(), Events{});
}

TEST_F(QtPeers, ScrollBoxScrollsSidewaysToAWiderList) {
    MakeForm([&](TestForm& f) {
        Frame(f);
        auto* box = Place<TScrollBox>(&f, &f, "ScrollBox1", 10, 10, 200, 120);
        box->SetColor(clWindow);
        // The list is three times as wide as its box of 200, which forces the horizontal scrolling
        // checked below.
        Place<TListBox>(&f, box, "ListBox1", 0, 0, 600, 100);
        f.SetVisible(true);
    });
    auto* area = Find<QScrollArea>("ScrollBox1");
    ASSERT_TRUE(area);
    ASSERT_TRUE(Find("ListBox1"));
    // The child has to sit on the scroll area's content widget. Parented to the area itself, it
    // would stay put while the content scrolled.
    EXPECT_EQ(Find("ListBox1")->parentWidget(), area->widget());
    EXPECT_GE(area->widget()->width(), 600);
    // A maximum above zero means there is something to scroll to; it would be zero if the content
    // were cut to the visible width.
    EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
}

TEST_F(QtPeers, CheckBoxShowsItsStateAndRaisesOnlyTheSettersClick) {
    TCheckBox* box = nullptr;
    MakeForm([&](TestForm& f) {
        Frame(f);
        box = Place<TCheckBox>(&f, &f, "CheckBox1", 10, 10, 150, 17);
        box->SetCaption("Clean up");
        box->OnClick = Log.Notify("CheckBox1.OnClick");
        f.SetVisible(true);
    });
    auto* w = Find<QCheckBox>("CheckBox1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->text(), QStringLiteral("Clean up"));
    EXPECT_FALSE(w->isChecked());
    box->SetChecked(true);
    EXPECT_TRUE(w->isChecked());
    // SetChecked raises OnClick itself, hence one entry. The check box's own state change must not
    // add a second.
    EXPECT_EQ(Log.Take(), (Events{"CheckBox1.OnClick"}));
}

TEST_F(QtPeers, RadioGroupShowsOneOptionPerItemAndTheChosenOne) {
    TRadioGroup* group = nullptr;
    MakeForm([&](TestForm& f) {
        Frame(f);
        group = Place<TRadioGroup>(&f, &f, "RadioGroup1", 10, 10, 200, 80);
        group->SetCaption("File options");
        group->Items().Add("Build umod file");
        group->Items().Add("Only generate files");
        group->SetItemIndex(0);
        group->OnClick = Log.Notify("RadioGroup1.OnClick");
        f.SetVisible(true);
    });
    // Drops whatever was logged up to the first showing, so the check at the end covers
    // SetItemIndex(1) alone.
    Log.Take();
    auto* w = Find<QGroupBox>("RadioGroup1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("File options"));
    // The option buttons are found by their class inside the group box, in the order of the items.
    const QList<QRadioButton*> options = w->findChildren<QRadioButton*>();
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(options[1]->text(), QStringLiteral("Only generate files"));
    EXPECT_TRUE(options[0]->isChecked());
    EXPECT_LT(options[0]->geometry().bottom(), options[1]->geometry().top());
    group->SetItemIndex(1);
    EXPECT_FALSE(options[0]->isChecked());
    EXPECT_TRUE(options[1]->isChecked());
    // Two radio buttons change state, one off and one on, yet the group reports a single click.
    EXPECT_EQ(Log.Take(), (Events{"RadioGroup1.OnClick"}));
}

TEST_F(QtPeers, CaptionedControlsShowTheirCaptionsLookAndGlyph) {
    TLabel* label = nullptr;
    TPanel* panel = nullptr;
    TButton* button = nullptr;
    TBitBtn* bitBtn = nullptr;
    TSpeedButton* speed = nullptr;
    MakeForm([&](TestForm& f) {
        Frame(f);
        label = Place<TLabel>(&f, &f, "Label1", 10, 10, 100, 40);
        label->SetCaption("&Game path && more");
        panel = Place<TPanel>(&f, &f, "TitlePanel", 10, 60, 200, 57);
        panel->SetCaption("Kelvane");
        panel->SetFont(TFont{"Arial", 0, 40});
        // Place returns the new control, so the shape is set in passing; the bevel is later looked
        // up by name.
        Place<TBevel>(&f, &f, "Bevel1", 10, 120, 200, 2)->SetShape(bsTopLine);
        button = Place<TButton>(&f, &f, "Button1", 10, 130, 75, 25);
        button->SetCaption("OK");
        bitBtn = Place<TBitBtn>(&f, &f, "BitBtn1", 90, 130, 75, 25);
        bitBtn->SetCaption("Close");
        speed = Place<TSpeedButton>(&f, &f, "SpeedButton1", 170, 130, 87, 22);
        speed->SetCaption("Kelvane");
        f.SetVisible(true);
    });
    auto* labelWidget = Find<QLabel>("Label1");
    ASSERT_TRUE(labelWidget);
    // The label shows rich text: the single ampersand turns into an underline on the G, and the
    // doubled one stands for a literal ampersand, which has to be escaped as HTML.
    EXPECT_EQ(labelWidget->text(), QStringLiteral("<u>G</u>ame path &amp; more"));
    EXPECT_FALSE(labelWidget->wordWrap());
    label->SetWordWrap(true);
    EXPECT_TRUE(labelWidget->wordWrap());
    label->SetAlignment(taRightJustify);
    // The alignment value also carries vertical flags, so the horizontal one is masked out instead
    // of compared for equality.
    EXPECT_TRUE(labelWidget->alignment() & Qt::AlignRight);

    ASSERT_TRUE(Find("TitlePanel"));
    // The panel keeps the full 40 pixels, unlike the 80 pixel button in the earlier test, whose
    // font was reduced to fit.
    EXPECT_EQ(Find("TitlePanel")->font().pixelSize(), 40);
    // Find returns a plain QWidget here, which has no text to ask for, so the caption is read
    // through the accessible name.
    EXPECT_EQ(Find("TitlePanel")->accessibleName(), QStringLiteral("Kelvane"));
    panel->SetCaption("Other");
    EXPECT_EQ(Find("TitlePanel")->accessibleName(), QStringLiteral("Other"));
    ASSERT_TRUE(Find("Bevel1"));
    EXPECT_EQ(Find("Bevel1")->geometry(), QRect(10, 120, 200, 2));

    auto* buttonWidget = Find<QPushButton>("Button1");
    ASSERT_TRUE(buttonWidget);
    // Enter is the form's: Qt's default-button handling stays off, Default only shows.
    EXPECT_FALSE(buttonWidget->autoDefault());
    button->SetDefault(true);
    EXPECT_TRUE(buttonWidget->isDefault());

    auto* bitWidget = Find<QPushButton>("BitBtn1");
    ASSERT_TRUE(bitWidget);
    EXPECT_TRUE(bitWidget->icon().isNull());
    bitBtn->SetGlyph("SP_DialogCloseButton");
    EXPECT_FALSE(bitWidget->icon().isNull());

    auto* speedWidget = Find<QToolButton>("SpeedButton1");
    ASSERT_TRUE(speedWidget);
    // Clicking a speed button must not take the focus away from the control that has it.
    EXPECT_EQ(speedWidget->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(speedWidget->autoRaise());
    speed->SetFlat(true);
    EXPECT_TRUE(speedWidget->autoRaise());
    speed->SetGlyph("SP_DirHomeIcon");
    EXPECT_FALSE(speedWidget->icon().isNull());
    // A QToolButton shows just its icon by default, which would hide the caption once a glyph is
    // set.
    EXPECT_EQ(speedWidget->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

TEST_F(QtPeers, ToolBarLinesUpItsButtonsInsideItsEdges) {
    TToolBar* bar = nullptr;
    TToolButton* open = nullptr;
    MakeForm([&](TestForm& f) {
        Frame(f);
        auto* images = Component<TImageList>(&f, "ImageList2");
        // The first name matches no icon, so the picture has to come from the second, one of Qt's
        // standard icons.
        images->Add("no-such-icon-name", "SP_DialogOpenButton");
        images->Add("no-such-icon-name", "SP_DialogSaveButton");
        bar = Place<TToolBar>(&f, &f, "ToolBar", 16, 200, 305, 26);
        bar->SetFlat(true);
        bar->SetEdgeBorders(true);
        bar->SetImages(images);
        bar->SetDisabledImages(images);
        // Placed at 0, 0 like the other two: the bar works out the positions, and the order of
        // placing decides the order in the row.
        open = Place<TToolButton>(&f, bar, "LoadConfigBtn", 0, 0, 23, 22);
        open->SetImageIndex(0);
        auto* separator = Place<TToolButton>(&f, bar, "ToolButton3", 0, 0, 8, 22);
        separator->SetStyle(tbsSeparator);
        auto* page = Place<TToolButton>(&f, bar, "PageBtn", 0, 0, 36, 22);
        page->SetStyle(tbsDropDown);
        page->SetImageIndex(1);
        f.SetVisible(true);
    });
    auto* load = Find<QToolButton>("LoadConfigBtn");
    auto* separator = Find<QToolButton>("ToolButton3");
    auto* page = Find<QToolButton>("PageBtn");
    ASSERT_TRUE(load && separator && page);
    // The edges take 2 pixels at the left and top. From there each button starts where the
    // previous one ends: 2 + 23 = 25, then 25 + 8 = 33.
    EXPECT_EQ(load->geometry(), QRect(2, 2, 23, 22));
    EXPECT_EQ(separator->geometry(), QRect(25, 2, 8, 22));
    EXPECT_EQ(page->geometry(), QRect(33, 2, 36, 22));
    EXPECT_FALSE(load->icon().isNull());
    EXPECT_EQ(page->popupMode(), QToolButton::MenuButtonPopup);
    open->SetVisible(false);
    // A hidden button gives up its place, so the separator moves from 25 to 2.
    EXPECT_EQ(separator->geometry(), QRect(2, 2, 8, 22));
    // An index of -1 means no image. The button is hidden at this point, and its widget still has
    // to follow the setter.
    open->SetImageIndex(-1);
    EXPECT_TRUE(load->icon().isNull());
}

TEST_F(QtPeers, MainWindowHeightsCutTheToolBarOffWholeOrShowItWhole) {
    TestForm* form = MakeForm([&](TestForm& f) {
        Frame(f);
        // The bar ends at 16 + 305 = 321, one pixel beyond the 320 that Frame sets; without the
        // wider form its right edge would be cut and the last check would fail.
        f.SetClientWidth(337);
        Place<TToolBar>(&f, &f, "ToolBar", 16, 359, 305, 26);
        // The outer height of 380 leaves a client area of 353, and the bar starts at 359, so it
        // lies wholly below the visible part.
        f.SetHeight(380);
        f.SetVisible(true);
    });
    QWidget* bar = Find("ToolBar");
    ASSERT_TRUE(bar);
    // The visible region says something about clipping only once the window is on the screen.
    WaitShown(Find("Form1"));
    EXPECT_TRUE(bar->visibleRegion().isEmpty());
    form->SetHeight(415);
    // 415 gives a client height of 388, and the bar ends at 359 + 26 = 385, so none of it is cut.
    EXPECT_EQ(bar->visibleRegion().boundingRect(), bar->rect());
}

TEST_F(QtPeers, TreeViewMirrorsItsNodesOneByOne) {
    TTreeView* tree = nullptr;
    TTreeNode* group = nullptr;
    MakeForm([&](TestForm& f) {
        Frame(f);
        auto* images = Component<TImageList>(&f, "ImageList1");
        images->Add("folder", "SP_DirIcon");
        images->Add("text-x-generic", "SP_FileIcon");
        tree = Place<TTreeView>(&f, &f, "TreeView1", 10, 10, 250, 200);
        tree->SetImages(images);
        group = tree->Items().Add(nullptr, "umodIncludeFiles");
        group->SetImageIndex(0);
        tree->Items().AddChild(group, "Help\\ReadMe.txt")->SetImageIndex(1);
        // The node is null when nothing is selected any more, as after Clear at the end of the
        // test, so the handler has to check it before reading the text.
        tree->OnChange = [this](TObject*, TTreeNode* node) {
            Log.Add("TreeView1.OnChange " + (node ? node->Text() : std::string("(none)")));
        };
        f.SetVisible(true);
    });
    auto* w = Find<QTreeWidget>("TreeView1");
    ASSERT_TRUE(w);
    // Lets queued events run before the tree is read. The later changes are checked without
    // another turn of the event loop, so each has to reach the widget within its own call.
    QCoreApplication::processEvents();
    ASSERT_EQ(w->topLevelItemCount(), 1);
    EXPECT_EQ(w->indentation(), 19);
    QTreeWidgetItem* groupItem = w->topLevelItem(0);
    EXPECT_EQ(groupItem->text(0), QStringLiteral("umodIncludeFiles"));
    ASSERT_EQ(groupItem->childCount(), 1);
    EXPECT_FALSE(groupItem->icon(0).isNull());

    TTreeNode* second = tree->Items().Add(nullptr, "Maps");
    TTreeNode* map = tree->Items().AddChild(second, "Maps\\DM-Kel.unr");
    group->Expand(false);
    tree->SetSelected(map);
    ASSERT_EQ(w->topLevelItemCount(), 2);
    EXPECT_TRUE(groupItem->isExpanded());
    EXPECT_EQ(w->topLevelItem(1)->child(0)->text(0), QStringLiteral("Maps\\DM-Kel.unr"));
    // Comparing the whole list also shows that no other item is selected.
    EXPECT_EQ(w->selectedItems(), QList<QTreeWidgetItem*>{w->topLevelItem(1)->child(0)});
    map->SetText("Maps\\CTF-Kel.unr");
    EXPECT_EQ(w->topLevelItem(1)->child(0)->text(0), QStringLiteral("Maps\\CTF-Kel.unr"));
    // Adding, expanding and renaming raise no OnChange; selecting raises one. The entry has the
    // old name because the text was read at the time of the event, before SetText.
    EXPECT_EQ(Log.Take(), (Events{"TreeView1.OnChange Maps\\DM-Kel.unr"}));

    // Deleting the selected node moves the selection, as the model has it.
    map->Delete();
    EXPECT_EQ(w->topLevelItem(1)->childCount(), 0);
    // The deleted node was the sole child of "Maps", and the selection passes to that parent. From
    // here on the map pointer must not be used.
    EXPECT_EQ(w->selectedItems(), QList<QTreeWidgetItem*>{w->topLevelItem(1)});
    tree->Items().Clear();
    EXPECT_EQ(w->topLevelItemCount(), 0);
    // The first entry comes from the deletion, the second from Clear, which goes straight to no
    // selection without reporting the other top-level node on the way.
    EXPECT_EQ(Log.Take(), (Events{"TreeView1.OnChange Maps", "TreeView1.OnChange (none)"}));
}
