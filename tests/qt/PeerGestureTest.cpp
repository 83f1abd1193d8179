// One widget gesture reaches the model once, through the control's gesture function, with the
// events the model raises for it, in order; Enter, Escape and Tab are the form's.

#include "qt/QtFixture.h"

#include "components/Layout.h"
#include "components/TButton.h"
#include "components/TCheckBox.h"
#include "components/TComboBox.h"
#include "components/TEdit.h"
#include "components/TListBox.h"
#include "components/TMaskEdit.h"
#include "components/TMenuItem.h"
#include "components/TPopupMenu.h"
#include "components/TRadioGroup.h"
#include "components/TSpeedButton.h"
#include "components/TToolBar.h"
#include "components/TToolButton.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QToolButton>

namespace {

// A form with two edits, a default and a cancel button, each logging its events.
class QtGestures : public QtFixture {
  protected:
    // Builds the form that the tests act on. Each test sends mouse or key events to a widget found
    // by its component's name, then compares the model's state and the events from Log.Take(),
    // which also empties the log. One gesture's events thus never mix with the next one's,
    // provided that each is taken before the next begins. Some tests add a second form, which
    // takes the focus from this one.
    void SetUp() override {
        form = MakeForm([this](TestForm& f) {
            f.SetName("Form1");
            f.SetClientWidth(320);
            f.SetClientHeight(200);
            edit1 = Logged(Place<TEdit>(&f, &f, "Edit1", 10, 10, 121, 21));
            edit2 = Logged(Place<TEdit>(&f, &f, "Edit2", 10, 40, 121, 21));
            // A limit short enough for the typing test to run into it.
            edit2->SetMaxLength(4);
            ok = Place<TButton>(&f, &f, "OkBtn", 150, 160, 75, 25);
            ok->SetCaption("OK");
            ok->SetDefault(true);
            ok->OnClick = Log.Notify("OkBtn.OnClick");
            cancel = Place<TButton>(&f, &f, "CancelBtn", 230, 160, 75, 25);
            cancel->SetCaption("Cancel");
            cancel->SetCancel(true);
            cancel->OnClick = Log.Notify("CancelBtn.OnClick");
            f.SetVisible(true);
        });
        // Edit1 has the focus once the form is shown, and the tests start from that. The log is
        // emptied only afterwards, so events raised by showing the form do not reach them.
        WaitShown(Find("Form1"));
        Log.Take();
    }
    // Gives the edit handlers that log under its own name. The name is read once, here, so the
    // edit must have been named before.
    TEdit* Logged(TEdit* edit) {
        const std::string name = edit->Name();
        edit->OnChange = Log.Notify(name + ".OnChange");
        edit->OnEnter = Log.Notify(name + ".OnEnter");
        edit->OnExit = Log.Notify(name + ".OnExit");
        return edit;
    }
    TestForm* form = nullptr;
    TEdit* edit1 = nullptr;
    TEdit* edit2 = nullptr;
    TButton* ok = nullptr;
    TButton* cancel = nullptr;
};

}  // namespace

TEST_F(QtGestures, TypingIntoAnEditRaisesOnChangeOnceAndTheModelCutsIt) {
    auto* w = Find<QLineEdit>("Edit2");
    ASSERT_TRUE(w);
    // Clicking only moves the focus: the old control's exit comes before the new one's entry, and
    // no change is logged.
    QTest::mouseClick(w, Qt::LeftButton);
    EXPECT_EQ(Log.Take(), (Events{"Edit1.OnExit", "Edit2.OnEnter"}));
    EXPECT_EQ(form->ActiveControl(), edit2);
    QTest::keyClick(w, Qt::Key_A);
    EXPECT_EQ(Log.Take(), (Events{"Edit2.OnChange"}));
    EXPECT_EQ(edit2->Text(), "a");
    // With "a" already there and room for four, b, c and d each raise OnChange; e and f are cut
    // and raise nothing, which leaves three events.
    QTest::keyClicks(w, QStringLiteral("bcdef"));
    EXPECT_EQ(edit2->Text(), "abcd");
    EXPECT_EQ(w->text(), QStringLiteral("abcd"));
    EXPECT_EQ(Log.Take(), (Events{"Edit2.OnChange", "Edit2.OnChange", "Edit2.OnChange"}));
    // Typing into an edit that has not the focus moves it there, and keeps every letter.
    QTest::keyClicks(Find("Edit1"), QStringLiteral("xy"));
    EXPECT_EQ(edit1->Text(), "xy");
    EXPECT_EQ(Log.Take(), (Events{"Edit2.OnExit", "Edit1.OnEnter", "Edit1.OnChange", "Edit1.OnChange"}));
}

TEST_F(QtGestures, EnterPressesTheDefaultButtonAndEscapeTheCancelButton) {
    auto* w = Find<QLineEdit>("Edit1");
    ASSERT_TRUE(w);
    ASSERT_EQ(QApplication::focusWidget(), w);
    // The default button is pressed without taking the focus, so no Edit1.OnExit is logged.
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_EQ(Log.Take(), (Events{"OkBtn.OnClick"}));
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(Log.Take(), (Events{"CancelBtn.OnClick"}));
    // Enter presses the button that has the focus.
    form->SetActiveControl(cancel);
    EXPECT_EQ(QApplication::focusWidget(), Find("CancelBtn"));
    QTest::keyClick(Find("CancelBtn"), Qt::Key_Return);
    // The exit comes from moving the focus. Enter then clicks CancelBtn and not OkBtn, although
    // OkBtn is the default button.
    EXPECT_EQ(Log.Take(), (Events{"Edit1.OnExit", "CancelBtn.OnClick"}));
}

// The window system's close request (Qt's close event) goes to the model, and is refused while a
// message box is open over the window.
TEST_F(QtGestures, ACloseRequestPressesCancelAndNothingWhileABoxIsOpen) {
    QWidget* window = Find("Form1");
    ASSERT_TRUE(window);
    // QWidget::close() returns false when the close event is ignored. The request became a press
    // of Cancel, whose handler here only logs, so the form stays open.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(Log.Take(), (Events{"CancelBtn.OnClick"}));
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(window->isVisible());

    // Replaces the logging handler with one that opens a message box. The lambda for WhenIdle is
    // queued first because MessageBox does not return until the box is answered.
    ok->OnClick = [this, window](TObject*) {
        WhenIdle([window] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_TRUE(box);
            // Refused without pressing Cancel: the events compared below hold no
            // CancelBtn.OnClick.
            EXPECT_FALSE(window->close());
            // Escape answers a Yes/No box with No, which Windows numbers 7 (IDNO); hence "answer
            // 7".
            QTest::keyClick(box, Qt::Key_Escape);
        });
        Log.Add("answer " + std::to_string(App.MessageBox("Sure?", "Question", MB_YESNO)));
    };
    // The press moves the focus to the button before its handler runs, so Edit1.OnExit is logged
    // ahead of the answer.
    ok->UserPress();
    EXPECT_EQ(Log.Take(), (Events{"Edit1.OnExit", "answer 7"}));
    EXPECT_TRUE(window->isVisible());

    // Without a cancel button shown the form closes, and Qt hears that it did.
    cancel->Hide();
    EXPECT_TRUE(window->close());
    // The hidden Cancel button is not pressed; it would have logged a click.
    EXPECT_EQ(Log.Take(), Events{});
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(QtGestures, TabMovesTheFocusAlongTheModelsTabOrder) {
    // Set from code, which must leave the text unselected; the selection found later then comes
    // from entering with Tab.
    edit2->SetText("abc");
    Log.Take();
    EXPECT_FALSE(Find<QLineEdit>("Edit2")->hasSelectedText());
    QTest::keyClick(Find("Edit1"), Qt::Key_Tab);
    EXPECT_EQ(Log.Take(), (Events{"Edit1.OnExit", "Edit2.OnEnter"}));
    EXPECT_EQ(QApplication::focusWidget(), Find("Edit2"));
    // An edit entered otherwise than by a click has its text selected.
    EXPECT_EQ(Find<QLineEdit>("Edit2")->selectedText(), QStringLiteral("abc"));
    // Qt delivers Shift+Tab as a key of its own, Key_Backtab, with Shift still held.
    QTest::keyClick(Find("Edit2"), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Log.Take(), (Events{"Edit2.OnExit", "Edit1.OnEnter"}));
    EXPECT_EQ(QApplication::focusWidget(), Find("Edit1"));
}

TEST_F(QtGestures, ButtonsCheckBoxesAndOptionsRunTheirGestures) {
    TCheckBox* box = nullptr;
    TRadioGroup* group = nullptr;
    TSpeedButton* speed = nullptr;
    MakeForm([&](TestForm& f) {
        f.SetName("Form2");
        f.SetClientWidth(320);
        f.SetClientHeight(200);
        box = Place<TCheckBox>(&f, &f, "CheckBox1", 10, 10, 150, 17);
        box->SetCaption("Clean up");
        box->OnClick = Log.Notify("CheckBox1.OnClick");
        group = Place<TRadioGroup>(&f, &f, "RadioGroup1", 10, 40, 200, 80);
        group->Items().Add("Build");
        group->Items().Add("Generate");
        group->SetItemIndex(0);
        group->OnClick = Log.Notify("RadioGroup1.OnClick");
        speed = Place<TSpeedButton>(&f, &f, "HintSpBtn", 10, 130, 57, 17);
        speed->SetCaption("Hints on");
        speed->OnClick = Log.Notify("HintSpBtn.OnClick");
        f.SetVisible(true);
    });
    WaitShown(Find("Form2"));
    Log.Take();
    // A check box reacts only on its mark and caption. This one is 150 wide with a short caption,
    // so the click goes near the left edge and not to the middle.
    QTest::mouseClick(Find("CheckBox1"), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(Log.Take(), (Events{"CheckBox1.OnClick"}));
    // The option widgets carry the group's name and their index from 0, so this is "Generate", the
    // second one.
    QTest::mouseClick(Find("RadioGroup1_1"), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(Log.Take(), (Events{"RadioGroup1.OnClick"}));
    // A click on the chosen option changes nothing, and the widget keeps showing it.
    QTest::mouseClick(Find("RadioGroup1_1"), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(Log.Take(), Events{});
    EXPECT_TRUE(Find<QRadioButton>("RadioGroup1_1")->isChecked());
    QTest::mouseClick(Find("HintSpBtn"), Qt::LeftButton);
    EXPECT_EQ(Log.Take(), (Events{"HintSpBtn.OnClick"}));
    // A disabled check box does not toggle, whatever the widget would do.
    box->SetEnabled(false);
    QTest::mouseClick(Find("CheckBox1"), Qt::LeftButton, {}, QPoint(8, 8));
    // Still checked from the first click; a toggle would have cleared it.
    EXPECT_TRUE(Find<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_EQ(Log.Take(), Events{});
}

TEST_F(QtGestures, ComboBoxDropsDownPicksAndTypes) {
    TComboBox* combo = nullptr;
    MakeForm([&](TestForm& f) {
        f.SetName("Form2");
        f.SetClientWidth(320);
        f.SetClientHeight(200);
        combo = Place<TComboBox>(&f, &f, "ComboBox1", 10, 10, 145, 21);
        combo->Items().Add("Unreal");
        combo->OnChange = Log.Notify("ComboBox1.OnChange");
        combo->OnClick = Log.Notify("ComboBox1.OnClick");
        // The list is filled when it opens.
        combo->OnDropDown = [this, &combo](TObject*) {
            Log.Add("ComboBox1.OnDropDown");
            // Adds the second item at the first opening only, so that opening the list again would
            // not repeat it.
            if (combo->Items().Count() == 1)
                combo->Items().Add("Unreal Tournament");
        };
        f.SetVisible(true);
    });
    WaitShown(Find("Form2"));
    auto* w = Find<QComboBox>("ComboBox1");
    ASSERT_TRUE(w);
    Log.Take();

    // The handler has to run before the list is laid out: two rows are expected in the view, and
    // the second exists only through the handler.
    w->showPopup();
    EXPECT_EQ(Log.Take(), (Events{"ComboBox1.OnDropDown"}));
    QAbstractItemView* view = w->view();
    ASSERT_TRUE(view->isVisible());
    ASSERT_EQ(view->model()->rowCount(), 2);
    const QRect row = view->visualRect(view->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    // A pick raises OnClick before OnChange, once each.
    EXPECT_EQ(Log.Take(), (Events{"ComboBox1.OnClick", "ComboBox1.OnChange"}));
    EXPECT_EQ(combo->Text(), "Unreal Tournament");
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_FALSE(view->isVisible());

    // End puts the cursor behind the last letter, so Backspace removes just the final "t". The
    // shortened text is kept and not completed to the item again.
    QTest::keyClick(w->lineEdit(), Qt::Key_End);
    QTest::keyClick(w->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(Log.Take(), (Events{"ComboBox1.OnChange"}));
    EXPECT_EQ(combo->Text(), "Unreal Tournamen");
}

// Tab and Shift+Tab leave an editable combo box whatever was typed, the text staying as typed:
// Qt would turn a typed item name into a pick when the edit part loses the focus.
TEST_F(QtGestures, TabLeavesAnEditableComboBoxWithTheTextAsTyped) {
    TComboBox* files = nullptr;
    TComboBox* sections = nullptr;
    MakeForm([&](TestForm& f) {
        f.SetName("Form2");
        f.SetClientWidth(320);
        f.SetClientHeight(200);
        auto combo = [&](const char* name, int top) {
            TComboBox* c = Place<TComboBox>(&f, &f, name, 10, top, 145, 21);
            c->SetSorted(true);
            c->Items().Add("UnrealTournament.ini");
            c->Items().Add("User.ini");
            c->OnChange = Log.Notify(std::string(name) + ".OnChange");
            c->OnClick = Log.Notify(std::string(name) + ".OnClick");
            c->OnEnter = Log.Notify(std::string(name) + ".OnEnter");
            c->OnExit = Log.Notify(std::string(name) + ".OnExit");
            return c;
        };
        files = combo("FileNameCBox", 10);
        sections = combo("SectionCBox", 40);
        f.SetVisible(true);
    });
    WaitShown(Find("Form2"));
    auto* first = Find<QComboBox>("FileNameCBox");
    auto* second = Find<QComboBox>("SectionCBox");
    ASSERT_TRUE(first && second);
    // Qt makes the combo box the focus proxy of its edit part, so the focus is compared with the
    // combo box and Tab is sent to it, while letters are typed into the line edit.
    ASSERT_EQ(QApplication::focusWidget(), first);
    Log.Take();

    // The ways typed text can relate to the list: equal to an item, equal but for case, the
    // beginning of one, or matching none. Each must leave the box unchanged.
    const struct {
        const char* name;
        const char* typed;
    } rows[] = {
        {"a listed name", "UnrealTournament.ini"},
        {"a listed name in another case", "user.ini"},
        {"the start of one", "Unreal"},
        {"no item's start", "System.ini"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        files->SetText("");
        QTest::keyClicks(first->lineEdit(), QString::fromLatin1(row.typed));
        // Drops the events of clearing and typing, so that only those of Tab are compared.
        Log.Take();
        QTest::keyClick(first, Qt::Key_Tab);
        EXPECT_EQ(Log.Take(), (Events{"FileNameCBox.OnExit", "SectionCBox.OnEnter"}));
        EXPECT_EQ(files->ParentForm()->ActiveControl(), sections);
        EXPECT_EQ(QApplication::focusWidget(), second);
        EXPECT_EQ(files->Text(), row.typed);
        // Even a text equal to a listed name counts as typed, not picked, so no item becomes
        // current.
        EXPECT_EQ(files->ItemIndex(), -1);
        EXPECT_EQ(first->lineEdit()->text(), QString::fromLatin1(row.typed));
        // Text typed next goes into the control that has the focus now.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        EXPECT_EQ(sections->Text(), "x");
        EXPECT_EQ(files->Text(), row.typed);
        QTest::keyClick(second, Qt::Key_Backtab, Qt::ShiftModifier);
        // The OnChange is that of the "x" typed above, whose events were not taken yet; the two
        // focus events belong to Shift+Tab.
        EXPECT_EQ(Log.Take(), (Events{"SectionCBox.OnChange", "SectionCBox.OnExit", "FileNameCBox.OnEnter"}));
        EXPECT_EQ(QApplication::focusWidget(), first);
        // Emptied for the next row, where "x" must again be the whole text and not "xx".
        sections->SetText("");
    }
}

TEST_F(QtGestures, ListBoxClicksSelectAsTheModelDecides) {
    TListBox* list = nullptr;
    MakeForm([&](TestForm& f) {
        f.SetName("Form2");
        f.SetClientWidth(320);
        f.SetClientHeight(200);
        list = Place<TListBox>(&f, &f, "ListBox1", 10, 10, 200, 120);
        list->SetMultiSelect(true);
        for (const char* s : {"a", "b", "c", "d"})
            list->Items().Add(s);
        list->OnClick = Log.Notify("ListBox1.OnClick");
        f.SetVisible(true);
    });
    WaitShown(Find("Form2"));
    auto* w = Find<QListWidget>("ListBox1");
    ASSERT_TRUE(w);
    // Clicks the middle of a row. visualItemRect is in the viewport's coordinates, so the viewport
    // and not the list widget gets the event.
    auto click = [w](int row, Qt::KeyboardModifiers mods) {
        QTest::mouseClick(w->viewport(), Qt::LeftButton, mods, w->visualItemRect(w->item(row)).center());
    };
    click(1, {});
    // With Ctrl the click adds row 3 and keeps row 1, giving a count of two.
    click(3, Qt::ControlModifier);
    EXPECT_EQ(Log.Take(), (Events{"ListBox1.OnClick", "ListBox1.OnClick"}));
    EXPECT_TRUE(list->Selected(1));
    EXPECT_TRUE(list->Selected(3));
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_TRUE(w->item(1)->isSelected());
    EXPECT_TRUE(w->item(3)->isSelected());
    EXPECT_FALSE(w->item(2)->isSelected());
    // Up goes from row 3, the last one clicked, to row 2 and selects it alone. The key counts as
    // one click for OnClick.
    QTest::keyClick(w, Qt::Key_Up);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(list->SelCount(), 1);
    EXPECT_TRUE(w->item(2)->isSelected());
    EXPECT_EQ(Log.Take(), (Events{"ListBox1.OnClick"}));
}

TEST_F(QtGestures, ToolButtonClicksAndItsArrowOpensTheMenuWhoseChoiceRuns) {
    TToolButton* page = nullptr;
    MakeForm([&](TestForm& f) {
        f.SetName("Form2");
        f.SetClientWidth(320);
        f.SetClientHeight(200);
        auto* menu = Component<TPopupMenu>(&f, "PopupMenu2");
        menu->OnPopup = Log.Notify("PopupMenu2.OnPopup");
        for (const char* name : {"Page1", "Page2"}) {
            auto* item = Component<TMenuItem>(&f, name);
            item->SetCaption(std::string("Go to ") + name);
            item->SetRadioItem(true);
            item->OnClick = Log.Notify(std::string(name) + ".OnClick");
            menu->Items().Add(item);
        }
        // Page1 starts as the checked item, which the test later reads back from Qt's first
        // action.
        menu->Items().Items(0)->SetChecked(true);
        auto* separator = Component<TMenuItem>(&f, "N1");
        separator->SetCaption("-");
        menu->Items().Add(separator);
        auto* off = Component<TMenuItem>(&f, "Off");
        off->SetCaption("Off");
        off->SetEnabled(false);
        menu->Items().Add(off);
        auto* bar = Place<TToolBar>(&f, &f, "ToolBar", 16, 100, 305, 26);
        page = Place<TToolButton>(&f, bar, "PageBtn", 0, 0, 36, 22);
        // This style splits the button in two: the body clicks, and the arrow at its side opens
        // the menu.
        page->SetStyle(tbsDropDown);
        page->SetDropdownMenu(menu);
        page->OnClick = Log.Notify("PageBtn.OnClick");
        f.SetVisible(true);
    });
    WaitShown(Find("Form2"));
    auto* w = Find<QToolButton>("PageBtn");
    ASSERT_TRUE(w);
    Log.Take();
    // Near the left edge and halfway down a 36 by 22 button, clear of the arrow, so no menu opens.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 11));
    EXPECT_EQ(Log.Take(), (Events{"PageBtn.OnClick"}));

    QStringList shown;
    bool checked = false;
    QPoint menuAt;
    // Queued before the arrow is clicked, because that click does not return until the menu has
    // closed. The menu is a popup, so it is found as the active popup and not as a modal widget.
    WhenIdle([&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        menuAt = menu->pos();
        for (QAction* action : menu->actions())
            shown << (action->isSeparator()
                          ? QStringLiteral("-")
                          : action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
        checked = menu->actions()[0]->isChecked();
        // Picks the second action, Page2, which also closes the menu and lets the arrow's click
        // return.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[1]).center());
    });
    // The arrow is no widget of its own, so the style is asked where it lies. The option has to
    // name the menu part and the split-button features, or the style need not set a place aside
    // for it.
    QStyleOptionToolButton option;
    option.initFrom(w);
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
    const QRect arrow =
        w->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, w);
    QTest::mouseClick(w, Qt::LeftButton, {}, arrow.center());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Go to Page1"), QStringLiteral("Go to Page2"),
                                  QStringLiteral("-"), QStringLiteral("Off (off)")}));
    EXPECT_TRUE(checked);
    // The menu opens below the button where Qt drew it.
    EXPECT_EQ(menuAt, w->mapToGlobal(QPoint(0, w->height())));
    // Opening the menu by its arrow logs no PageBtn.OnClick, and OnPopup comes before the choice.
    EXPECT_EQ(Log.Take(), (Events{"PopupMenu2.OnPopup", "Page2.OnClick"}));
}

TEST_F(QtGestures, TypingIntoAMaskedEditKeepsEveryPositionOfTheModelText) {
    TMaskEdit* mask = nullptr;
    MakeForm([&](TestForm& f) {
        f.SetName("Form2");
        f.SetClientWidth(200);
        f.SetClientHeight(100);
        mask = Place<TMaskEdit>(&f, &f, "MaskEdit1", 10, 10, 60, 21);
        // Five digit positions with a space for an empty one, so the text is always five
        // characters long and "12" stands as "12" and three spaces.
        mask->SetEditMask("99999;1; ");
        mask->SetText("12");
        mask->OnChange = Log.Notify("MaskEdit1.OnChange");
        f.SetVisible(true);
    });
    WaitShown(Find("Form2"));
    auto* w = Find<QLineEdit>("MaskEdit1");
    ASSERT_TRUE(w);
    Log.Take();
    QTest::mouseClick(w, Qt::LeftButton);
    QTest::keyClick(w, Qt::Key_End);
    // The last position is blank already, so this changes nothing and raises no event.
    QTest::keyClick(w, Qt::Key_Backspace);
    QTest::keyClick(w, Qt::Key_Home);
    // Blanks the first position without moving the rest up: "12" becomes " 2", still padded to
    // five. This is the one change logged.
    QTest::keyClick(w, Qt::Key_Delete);
    EXPECT_EQ(Log.Take(), (Events{"MaskEdit1.OnChange"}));
    EXPECT_EQ(mask->Text().size(), 5u);
    EXPECT_EQ(mask->Text(), " 2   ");
    EXPECT_EQ(w->displayText(), QStringLiteral(" 2   "));
    // A letter has no place in a digit position.
    QTest::keyClick(w, Qt::Key_X);
    EXPECT_EQ(Log.Take(), Events{});
    // The refused letter did not move the cursor, so the digit lands in the first position.
    QTest::keyClick(w, Qt::Key_7);
    EXPECT_EQ(Log.Take(), (Events{"MaskEdit1.OnChange"}));
    EXPECT_EQ(w->displayText().toStdString(), mask->Text());
    EXPECT_EQ(mask->Text()[0], '7');
}
