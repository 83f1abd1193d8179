// The main window at start on the offscreen platform: its widgets mirror what start-up set, the
// two outer heights cut the tool bar off whole or show it whole, and a screenshot of each is saved
// under the build folder for a person to look at.

#include <gtest/gtest.h>

#include "Main/MainForm.h"
#include "components/TApplication.h"
#include "qt/QtDesktop.h"
#include "support/FakeWinePrefix.h"
#include "support/SystemReg.h"
#include "qt/QtTestKit.h"
#include "support/TempDir.h"
#include "system/Paths.h"

#include <filesystem>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The Qt desktop with the program in a temporary folder and a private Wine prefix whose registry
// lists one game at C:\Game.
class MainWindowStart : public ::testing::Test {
  protected:
    MainWindowStart() : App(Desk, PathTextOf(ProgramDir.Path().string()) + "\\kelvane") {
        App.SetTitle("Kelvane");
        Prefix.WriteOnC("Game/System/ucc.exe", "MZ");
        Prefix.Write("system.reg", SystemReg().InstalledApp("Unreal Tournament", "C:\\Game\\").Text());
    }

    void TearDown() override {
        App.DestroyForms();
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << "window left open: " << w->objectName().toStdString();
    }

    TMainForm& Start(const std::string& settings) {
        ProgramDir.Write("Kelvane.ini", settings);
        App.CreateForm(MainForm);
        return *MainForm;
    }

    template <class W = QWidget>
    static W* Find(const char* name) {
        return FindWidget<W>(name);
    }

    // Saves the window's picture and checks that it was written at the window's size.
    static void Screenshot(QWidget* window, const char* file) { SaveScreenshot(window, file, window->size()); }

    FakeWinePrefix Prefix;
    TempDir ProgramDir;
    QtDesktop Desk;
    TApplication App;
};

TEST_F(MainWindowStart, PageOneShowsTheDetectedGameAndHidesTheToolbar) {
    Start("[Settings]\r\nLastAppName=Unreal Tournament\r\nLastAppPath=C:\\Game\r\n");
    QWidget* window = Find("MainForm");
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kelvane v1.25 - [Game Path]"));
    EXPECT_EQ(window->size(), QSize(337, 380 - TForm::FrameHeight()));
    auto* games = Find<QComboBox>("UnrealAppList");
    ASSERT_TRUE(games);
    EXPECT_EQ(games->count(), 1);
    EXPECT_EQ(games->currentText(), QStringLiteral("Unreal Tournament"));
    auto* path = Find<QLineEdit>("UnrealAppPath");
    ASSERT_TRUE(path);
    EXPECT_EQ(path->text(), QStringLiteral("C:\\Game"));
    auto* next = Find<QPushButton>("Btn3");
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("Btn2")->isEnabled());
    EXPECT_TRUE(Find("Panel1")->isVisible());
    EXPECT_FALSE(Find("Panel2")->isVisible());
    QWidget* toolbar = Find("ToolBar");
    ASSERT_TRUE(toolbar);
    EXPECT_GE(toolbar->mapTo(window, QPoint(0, 0)).y(), window->height());
    // Next takes the focus when a game path came back.
    EXPECT_EQ(QApplication::focusWidget(), next);

    Screenshot(window, "MainWindow-page1.png");
}

TEST_F(MainWindowStart, TheTallerWindowShowsTheWholeToolbar) {
    Start("[Settings]\r\nShowToolbar=1\r\n");
    QWidget* window = Find("MainForm");
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    EXPECT_EQ(window->size(), QSize(337, 415 - TForm::FrameHeight()));
    QWidget* toolbar = Find("ToolBar");
    ASSERT_TRUE(toolbar);
    EXPECT_TRUE(toolbar->isVisible());
    const QRect onWindow(toolbar->mapTo(window, QPoint(0, 0)), toolbar->size());
    EXPECT_TRUE(window->rect().contains(onWindow));
    // Without a game path Next is disabled and Cancel takes the focus.
    EXPECT_FALSE(Find<QPushButton>("Btn3")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Find<QPushButton>("Btn1"));

    Screenshot(window, "MainWindow-toolbar.png");

    // At exit the notice comes first, as a box of its own.
    QString notice;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            notice = box->text();
            box->accept();
        }
    });
    App.DestroyForms();
    EXPECT_EQ(notice, QStringLiteral("Toolbar is visible"));
}

}  // namespace
