// The requirement dialog on Qt's widgets: a screenshot of each mode for a person to look at, with
// the checks that the widgets lie inside the dialog, that their captions fit them and that they
// mirror the mode; the person's typing and clicks reach the model through the widgets.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "forms/RequirementDialogTest.h"
#include "qt/QtPeerFactory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "qt/QtTestKit.h"

namespace {

template <class W = QWidget>
W* Find(const char* name) {
    return FindWidget<W>(name);
}

// Drops the ampersands that mark shortcut keys, as they take no width on the screen: "&Done" is
// measured as "Done".
QString Plain(QString text) {
    return text.remove(QLatin1Char('&'));
}

// Every shown widget of the dialog lies inside it, and every caption fits its widget.
void ExpectTidyLayout(QWidget* window) {
    const QRect client(QPoint(0, 0), window->size());
    // Only direct children are taken, because their geometry() is relative to the window and can
    // be compared with a rectangle that starts at 0, 0.
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible())
            continue;
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(client.contains(w->geometry()));
        QString text;
        int padding = 0;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            text = Plain(b->text());
            // A button must be at least 6 pixels wider than its text, a label just as wide. For
            // other widgets the text stays empty and only the position is checked.
            padding = 6;
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            text = Plain(l->text());
        }
        if (!text.isEmpty())
            EXPECT_LE(QFontMetrics(w->font()).horizontalAdvance(text) + padding, w->width())
                << text.toStdString();
    }
}

class RequirementDialogOnQt : public RequirementDialogFixture {
  protected:
    RequirementDialogOnQt() { Desk.SetPeers(&m_peers); }
    // The base class part outlives m_peers, so the forms are destroyed here, while the factory
    // behind their widgets still exists. The two form pointers are cleared because they would
    // otherwise keep naming forms that are gone.
    ~RequirementDialogOnQt() override {
        App.DestroyForms();
        RequirementForm = nullptr;
        MainForm = nullptr;
        QCoreApplication::processEvents();
    }

  private:
    QtPeerFactory m_peers;
};

TEST_F(RequirementDialogOnQt, BothModesAreSavedAsScreenshots) {
    WritePresets(
        "[Presets]\r\nPresetCount=2\r\nPreset[0]=Unreal Tournament\r\nPreset[1]=Deus Ex\r\n"
        "[Unreal Tournament]\r\nProduct=UnrealTournament\r\nVersion=436\r\nDeveloper=Epic Games\r\n"
        "ProductURL=http://www.unrealtournament.com\r\nVersionURL=http://www.unrealtournament.com/patch\r\n"
        "DeveloperURL=http://www.epicgames.com\r\n");
    CreateForms();

    OpenAdd([](TRequirementForm& d) {
        QWidget* window = Find("RequirementForm");
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Add Requirement"));
        EXPECT_TRUE(Find("CancelBtn")->isVisible());
        EXPECT_FALSE(Find("DeleteBtn")->isVisible());
        EXPECT_TRUE(Find<QPushButton>("OkBtn")->isDefault());
        // The file lists two presets. The second has no section of its own and is still counted.
        EXPECT_EQ(Find<QComboBox>("CBox")->count(), 2);

        // Both directions are covered: this field is typed into the widget and read from the
        // model, while the next three are entered through the model and VEdit is read back from
        // its widget.
        QTest::keyClicks(Find<QLineEdit>("PEdit"), QStringLiteral("MyGame"));
        EXPECT_EQ(d.PEdit->Text(), "MyGame");
        d.VEdit->UserType("224");
        d.DEdit->UserType("Me");
        d.PURLEdit->UserType("http://example.org/mygame");
        QCoreApplication::processEvents();
        EXPECT_EQ(Find<QLineEdit>("VEdit")->text().trimmed(), QStringLiteral("224"));
        ExpectTidyLayout(window);
        SaveScreenshot(window, "requirement-dialog-add.png", QSize(291, 229));

        QTest::mouseClick(Find<QPushButton>("OkBtn"), Qt::LeftButton);
        EXPECT_EQ(d.ModalResult(), mrOk);
        // A modal dialog stays open while its result is mrNone. If the click set none, the check
        // before this has recorded the failure, and mrCancel lets the dialog close so that the
        // test does not hang.
        if (d.ModalResult() == mrNone)
            d.SetModalResult(mrCancel);
    });
    // The entry is the product and the version joined: "MyGame" and "224" give "MyGame224".
    EXPECT_EQ(MainForm->ListBox->Items().ToVector(), std::vector<std::string>{"MyGame224"});

    OpenPresets([](TRequirementForm& d) {
        QWidget* window = Find("RequirementForm");
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Edit Presets"));
        EXPECT_FALSE(Find("CancelBtn")->isVisible());
        EXPECT_TRUE(Find("DeleteBtn")->isVisible());
        // No preset is picked yet, so there is nothing to delete. The pick further down enables
        // the button.
        EXPECT_FALSE(Find("DeleteBtn")->isEnabled());
        EXPECT_FALSE(Find<QPushButton>("OkBtn")->isDefault());
        EXPECT_EQ(Find<QAbstractButton>("OkBtn")->text(), QStringLiteral("&Done"));

        // Picking entry 0 fills the fields from that preset's section. Its title has a space and
        // its product has none, so the text expected in PEdit shows that the Product value was
        // used, not the title.
        d.CBox->UserPick(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(Find<QLineEdit>("PEdit")->text(), QStringLiteral("UnrealTournament"));
        EXPECT_EQ(Find<QLineEdit>("DURLEdit")->text(), QStringLiteral("http://www.epicgames.com"));
        EXPECT_TRUE(Find("DeleteBtn")->isEnabled());
        ExpectTidyLayout(window);
        SaveScreenshot(window, "requirement-dialog-presets.png", QSize(291, 229));

        QTest::mouseClick(Find<QPushButton>("OkBtn"), Qt::LeftButton);
        EXPECT_EQ(d.ModalResult(), mrOk);
        if (d.ModalResult() == mrNone)
            d.SetModalResult(mrCancel);
    });
    // Closing the presets leaves the main form's list as it was, with the one requirement added
    // before.
    EXPECT_EQ(MainForm->ListBox->Items().Count(), 1);
}

}  // namespace
