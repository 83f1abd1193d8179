// The main window on Qt's widgets: a screenshot of each of the seven pages, filled as a person
// fills them, for a person to look at; and a file dragged onto another group with the mouse on the
// tree widget itself. Message boxes and dialogs stay scripted; only the controls are drawn by Qt.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Main/MainForm.h"
#include "qt/QtPeerFactory.h"
#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include "qt/QtTestKit.h"

namespace {

template <class W = QWidget>
W* Find(const char* name) {
    return FindWidget<W>(name);
}

}  // namespace

class MainWindowPages : public MainWindowFixture {
  protected:
    MainWindowPages() { Desk.SetPeers(&m_peers); }
    ~MainWindowPages() override {
        App.DestroyForms();
        MainForm = nullptr;
        QCoreApplication::processEvents();
    }

    // The project that the screenshots show, set as a load would set it.
    void FillProject(TMainForm& f) {
        f.UnrealAppPath->SetText(GamePath);
        TTreeNode* code = f.TreeView1->Items().Add(nullptr, "Code");
        TTreeNode* maps = f.TreeView1->Items().Add(nullptr, "Maps");
        TTreeNode* include = f.TreeView1->Items().Add(nullptr, "umodIncludeFiles");
        for (TTreeNode* group : {code, maps, include}) {
            group->SetImageIndex(0);
            group->SetSelectedIndex(0);
        }
        auto file = [&](TTreeNode* group, const char* path) {
            TTreeNode* node = f.TreeView1->Items().AddChild(group, path);
            node->SetImageIndex(1);
            node->SetSelectedIndex(1);
        };
        file(code, "System\\MyMod.u");
        file(code, "System\\MyMod.int");
        file(maps, "Maps\\DM-MyMap.unr");
        file(include, "Help\\MyMod.txt");
        code->Expand(false);
        maps->Expand(false);
        f.IniListBox->Items().Add("File: UnrealTournament.ini,  Engine.GameEngine.ServerPackages=MyMod");
        f.ListBox->Items().Add("UnrealTournament400");
        f.ProductNameEdit->SetText("My Mod");
        f.DeveloperEdit->SetText("Me");
        f.ProductURLEdit->SetText("http://example.org/mymod");
        f.SetupWndTitleEdit->SetText("My Mod Setup");
        f.ReadMeEdit->SetText("Help\\MyMod.txt");
        f.LogoPathEdit->SetText("Help\\Logo.bmp");
        f.umodNameEdit->SetText("My Mod.umod");
    }

  private:
    QtPeerFactory m_peers;
};

TEST_F(MainWindowPages, EveryPageIsSavedAsAScreenshot) {
    TMainForm& f = CreateMainWindow();
    FillProject(f);
    QWidget* window = Find("MainForm");
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    const std::filesystem::path folder(KELVANE_SCREENSHOT_DIR);
    std::filesystem::create_directories(folder);
    const char* panels[] = {"Panel1", "Panel2", "Panel3", "Panel4", "Panel5", "Panel6", "Panel7"};
    for (int page = 1; page <= 7; ++page) {
        SCOPED_TRACE(page);
        f.PageMenuItems[page - 1]->Click();
        QCoreApplication::processEvents();
        for (int p = 1; p <= 7; ++p)
            EXPECT_EQ(Find(panels[p - 1])->isVisible(), p == page) << panels[p - 1];
        EXPECT_EQ(window->windowTitle().toStdString(), f.Caption());

        SaveScreenshot(window, "main-page-" + std::to_string(page) + ".png",
                       QSize(f.ClientWidth(), f.ClientHeight()));
    }
    // The tree shows the groups and files in the model's order.
    auto* tree = Find<QTreeWidget>("TreeView1");
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->child(1)->text(0), QStringLiteral("System\\MyMod.int"));
}

// A file pressed on, dragged onto another group and released there moves to that group's end,
// through the tree widget's own mouse events.
TEST_F(MainWindowPages, AFileDraggedOntoAnotherGroupMovesThere) {
    TMainForm& f = CreateMainWindow();
    FillProject(f);
    f.Page2->Click();
    QWidget* window = Find("MainForm");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* tree = Find<QTreeWidget>("TreeView1");
    ASSERT_TRUE(tree);
    QCoreApplication::processEvents();

    TTreeNode* code = f.TreeView1->Items().Root(0);
    TTreeNode* maps = f.TreeView1->Items().Root(1);
    QTreeWidgetItem* dragged = tree->topLevelItem(0)->child(0);
    QTreeWidgetItem* target = tree->topLevelItem(1);
    const QPoint from = tree->visualItemRect(dragged).center();
    const QPoint to = tree->visualItemRect(target).center();

    QWidget* viewport = tree->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    EXPECT_EQ(f.TreeView1->Selected(), code->GetFirstChild());
    EXPECT_TRUE(f.RemoveFileBtn->Enabled());
    QTest::mouseMove(viewport, from + QPoint(0, 3));
    EXPECT_FALSE(f.TreeView1->Dragging());  // not past the threshold yet
    QTest::mouseMove(viewport, from + QPoint(0, 8));
    QTest::mouseMove(viewport, to);
    EXPECT_TRUE(f.TreeView1->Dragging());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    QCoreApplication::processEvents();

    EXPECT_FALSE(f.TreeView1->Dragging());
    ASSERT_EQ(code->Count(), 1);
    EXPECT_EQ(code->GetFirstChild()->Text(), "System\\MyMod.int");
    ASSERT_EQ(maps->Count(), 2);
    EXPECT_EQ(maps->GetLastChild()->Text(), "System\\MyMod.u");
    // The widget mirrors the move.
    ASSERT_EQ(tree->topLevelItem(1)->childCount(), 2);
    EXPECT_EQ(tree->topLevelItem(1)->child(1)->text(0), QStringLiteral("System\\MyMod.u"));
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 1);
}
