// The Qt desktop's calls: modal forms in a nested loop, message boxes and dialogs with their
// captions, buttons and icons, the input query, and the end of the message loop.

#include "qt/QtFixture.h"

#include "components/Layout.h"
#include "components/Dialogs.h"
#include "components/TButton.h"
#include "components/TEdit.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using QtDesktopCalls = QtFixture;

namespace {

// What a message box showed, and a press of one of its buttons (or Escape for -1).
struct BoxSeen {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    // Stays empty if the box has no default button.
    QString defaultButton;
};

// Call this before the call that opens the box, since that call does not return until the box is
// answered. The work is queued and runs inside the box's own event loop. It holds seen by
// reference, so seen has to outlive the box, while press is copied.
void AnswerNextBox(BoxSeen& seen, int press) {
    WhenIdle([&seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        // The texts are gathered in the same order that press indexes below, so with Yes and No a
        // press of 1 means No.
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        if (box->defaultButton())
            seen.defaultButton = box->defaultButton()->text();
        if (press < 0)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            QTest::mouseClick(box->buttons()[press], Qt::LeftButton);
    });
}

}  // namespace

TEST_F(QtDesktopCalls, MessageBoxShowsTheFlagsButtonsAndIconAndReturnsTheAnswer) {
    // Escape gives the answer that declines: IDCANCEL where there is a Cancel button, and IDNO in
    // the Yes/No box, which has none.
    const struct {
        const char* name;
        unsigned flags;
        QStringList buttons;
        QMessageBox::Icon icon;
        int press;
        int result;
    } rows[] = {
        {"ok", MB_OK | MB_ICONWARNING, {QStringLiteral("OK")}, QMessageBox::Warning, 0, IDOK},
        {"question yes",
         MB_YESNO | MB_ICONQUESTION,
         {QStringLiteral("&Yes"), QStringLiteral("&No")},
         QMessageBox::Question,
         0,
         IDYES},
        {"escape is no",
         MB_YESNO | MB_ICONQUESTION,
         {QStringLiteral("&Yes"), QStringLiteral("&No")},
         QMessageBox::Question,
         -1,
         IDNO},
        {"escape is cancel",
         MB_OKCANCEL | MB_ICONINFORMATION,
         {QStringLiteral("OK"), QStringLiteral("Cancel")},
         QMessageBox::Information,
         -1,
         IDCANCEL},
        {"three buttons",
         MB_YESNOCANCEL | MB_ICONERROR,
         {QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Cancel")},
         QMessageBox::Critical,
         1,
         IDNO},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BoxSeen seen;
        // Queued first, because MessageBox on the next line blocks until the press has happened.
        AnswerNextBox(seen, row.press);
        EXPECT_EQ(Desk.MessageBox("Create another umod file?", "Question", row.flags), row.result);
        EXPECT_EQ(seen.caption, QStringLiteral("Question"));
        EXPECT_EQ(seen.text, QStringLiteral("Create another umod file?"));
        EXPECT_EQ(seen.buttons, row.buttons);
        EXPECT_EQ(seen.icon, row.icon);
        // None of the rows asks for another default button, so the first one has to be it.
        EXPECT_EQ(seen.defaultButton, row.buttons.front());
    }
}

TEST_F(QtDesktopCalls, MessageDialogIsCaptionedByItsKind) {
    BoxSeen seen;
    AnswerNextBox(seen, 1);
    EXPECT_EQ(MessageDlg("Some files are missing.", mtConfirmation, mbYes | mbNo, 0), mrNo);
    EXPECT_EQ(seen.caption, QStringLiteral("Confirm"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")}));

    // A fresh record for each box: the button texts are appended, so reusing one would mix them
    // with those of the box before.
    BoxSeen warning;
    AnswerNextBox(warning, -1);
    EXPECT_EQ(MessageDlg("The output goes to C:\\UT\\System.", mtWarning, mbOK | mbCancel, 0), mrCancel);
    EXPECT_EQ(warning.caption, QStringLiteral("Warning"));
    EXPECT_EQ(warning.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
    EXPECT_EQ(warning.defaultButton, QStringLiteral("OK"));

    BoxSeen plain;
    // ShowMessage returns nothing, so only what the box showed can be checked. It has no kind to
    // take a caption from and shows the application's name, without an icon.
    AnswerNextBox(plain, 0);
    ShowMessage("One or more fields have not been entered.");
    EXPECT_EQ(plain.caption, QStringLiteral("Kelvane"));
    EXPECT_EQ(plain.icon, QMessageBox::NoIcon);
}

TEST_F(QtDesktopCalls, InputQueryOffersTheValueSelectedInAnEditOf255Characters) {
    int maxLength = 0;
    QString selected;
    WhenIdle([&] {
        // The edit is looked up by its object name, so that name is part of what the test depends
        // on.
        auto* edit =
            QApplication::activeModalWidget()->findChild<QLineEdit*>(QStringLiteral("InputQueryEdit"));
        ASSERT_TRUE(edit);
        maxLength = edit->maxLength();
        // Has to be read before the keys are sent: typing replaces the selected "Textures", which
        // is also why the result is "Maps" and not both words joined.
        selected = edit->selectedText();
        QTest::keyClicks(edit, QStringLiteral("Maps"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    std::string value = "Textures";
    EXPECT_TRUE(Desk.InputQuery("New group", "Group name:", value));
    EXPECT_EQ(maxLength, 255);
    EXPECT_EQ(selected, QStringLiteral("Textures"));
    EXPECT_EQ(value, "Maps");

    // Escape makes the query return false and leaves the caller's string as it was, here still
    // "Maps" from the first query.
    WhenIdle([] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_FALSE(Desk.InputQuery("New group", "Group name:", value));
    EXPECT_EQ(value, "Maps");
}

TEST_F(QtDesktopCalls, AModalFormOpenedFromAButtonReturnsItsResult) {
    // This form is built but not made visible; it appears only when the button's handler calls
    // ShowModal.
    TestForm* dialog = MakeForm([](TestForm& f) {
        f.SetName("Dialog1");
        f.SetBorderStyle(bsDialog);
        f.SetClientWidth(200);
        f.SetClientHeight(100);
        auto* ok = Place<TButton>(&f, &f, "DlgOk", 20, 60, 75, 25);
        ok->SetCaption("OK");
        ok->SetModalResult(mrOk);
        ok->SetDefault(true);
        auto* cancel = Place<TButton>(&f, &f, "DlgCancel", 100, 60, 75, 25);
        cancel->SetCaption("Cancel");
        cancel->SetCancel(true);
        cancel->SetModalResult(mrCancel);
    });
    MakeForm([&](TestForm& f) {
        f.SetName("Form1");
        f.SetClientWidth(200);
        f.SetClientHeight(100);
        auto* open = Place<TButton>(&f, &f, "OpenBtn", 20, 20, 75, 25);
        open->SetCaption("Open");
        // Captures the dialog pointer by value, because the handler runs long after this set-up
        // function has returned. ShowModal does not return until the dialog has a result, so the
        // log entry is made only after the dialog closes.
        open->OnClick = [this, dialog](TObject*) {
            Log.Add("result " + std::to_string(dialog->ShowModal()));
        };
        f.SetVisible(true);
    });
    // The clicks below need a window that is really on the screen.
    WaitShown(Find("Form1"));

    bool modal = false;
    // Queued before the click on Open: that click does not return while the dialog is up, so the
    // dialog has to be answered from inside its nested loop.
    WhenIdle([&] {
        QWidget* w = Find("Dialog1");
        ASSERT_TRUE(w);
        modal = w->isVisible() && w->windowModality() == Qt::ApplicationModal;
        QTest::mouseClick(Find("DlgOk"), Qt::LeftButton);
    });
    QTest::mouseClick(Find("OpenBtn"), Qt::LeftButton);
    EXPECT_TRUE(modal);
    EXPECT_EQ(Log.Take(), (Events{"result 1"}));
    // The dialog is hidden, not destroyed, which is what lets the same form be opened twice more
    // below.
    EXPECT_FALSE(Find("Dialog1")->isVisible());

    // Escape presses the dialog's cancel button; closing it by its frame is a cancel too.
    WhenIdle([] { QTest::keyClick(Find("DlgOk"), Qt::Key_Escape); });
    QTest::mouseClick(Find("OpenBtn"), Qt::LeftButton);
    WhenIdle([] { Find("Dialog1")->close(); });
    QTest::mouseClick(Find("OpenBtn"), Qt::LeftButton);
    EXPECT_EQ(Log.Take(), (Events{"result 2", "result 2"}));
}

TEST_F(QtDesktopCalls, MessageLoopRunsUntilTheApplicationIsTerminated) {
    // A zero timer fires only once events are processed, so the application is terminated from
    // inside the running loop and not before it starts.
    QTimer::singleShot(0, [this] { App.Terminate(); });
    // If terminating did not end the loop, this would quit it after five seconds, and the test
    // would fail on timedOut instead of hanging.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        Desk.QuitMessageLoop();
    });
    watchdog.start(5000);
    Desk.RunMessageLoop(App);
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(App.Terminated());
    // Once terminated, the loop does not start again.
    Desk.RunMessageLoop(App);
    // The watchdog was never stopped, so if the second call had started a loop it would have run
    // until the timeout and set timedOut to true.
    EXPECT_FALSE(timedOut);
}
