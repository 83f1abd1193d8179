// The INI value dialog on the offscreen platform: its widgets mirror the lists read from a game
// INI file, a pick in the section list reaches the dialog, and a screenshot is saved under the
// build folder for a person to look at.

#include <gtest/gtest.h>

#include "IniSectionDialog/IniSectionForm.h"
#include "Main/MainForm.h"
#include "components/TApplication.h"
#include "qt/QtDesktop.h"
#include "support/FakeWinePrefix.h"
#include "support/ScopedCurrentDir.h"
#include "qt/QtTestKit.h"
#include "support/TempDir.h"
#include "system/Paths.h"

#include <filesystem>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

constexpr const char* kUnrealIni =
    "[URL]\r\nProtocol=unreal\r\nMap=Index.unr\r\nLocalMap=UT-Logo-Map.unr\r\nPort=7777\r\n"
    "[Engine.Engine]\r\nGameRenderDevice=OpenGLDrv.OpenGLRenderDevice\r\nAudioDevice=Galaxy."
    "GalaxyAudioSubsystem\r\n"
    "[Engine.GameEngine]\r\nCacheSizeMegs=4\r\n[Core.System]\r\nPurgeCacheDays=30\r\n";

class IniSectionDialogQt : public ::testing::Test {
  protected:
    // App is built from Desk and ProgramDir, so both must be declared before it. The INI files are
    // written before the forms exist, and the game path is set last because MainForm can be used
    // only after CreateForm has filled it in.
    IniSectionDialogQt()
        : m_cwd(std::filesystem::current_path()),
          App(Desk, PathTextOf(ProgramDir.Path().string()) + "\\kelvane") {
        App.SetTitle("Kelvane");
        Prefix.WriteOnC("Game/System/ucc.exe", "MZ");
        Prefix.WriteOnC("Game/System/UnrealTournament.ini", kUnrealIni);
        Prefix.WriteOnC("Game/System/User.ini", "[Engine.Input]\r\nF1=Help\r\n");
        App.CreateForm(MainForm);
        App.CreateForm(IniSectionForm);
        MainForm->UnrealAppPath->SetText("C:\\Game");
    }
    // TearDown has already destroyed the forms, so the global pointer is cleared to keep it from
    // dangling into the next test.
    ~IniSectionDialogQt() override { IniSectionForm = nullptr; }

    void TearDown() override {
        App.DestroyForms();
        // Pending events are handled first, so that a window still on its way to closing is not
        // reported as left open.
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << "window left open: " << w->objectName().toStdString();
    }

    // The widget of the dialog's control named name (the main window has controls of the same
    // names).
    template <class W = QWidget>
    static W* Find(const char* name) {
        // Only the dialog's own children are searched, never those of another top-level window.
        // The result is null when the dialog has no widget, or when no child has both the name and
        // the type W.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("IniSectionForm"))
                return top->findChild<W*>(QLatin1String(name));
        return nullptr;
    }
    static QStringList Items(const QComboBox* box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }

    // Declaration order matters: App comes last, so it is constructed after the desktop and
    // folders it uses and destroyed before them.
    FakeWinePrefix Prefix;
    TempDir ProgramDir;
    ScopedCurrentDir m_cwd;
    QtDesktop Desk;
    TApplication App;
};

TEST_F(IniSectionDialogQt, TheListsOfAGameIniFileShowAndASectionPickReadsItsKeys) {
    TIniSectionForm& dlg = *IniSectionForm;
    // The main form fills the dialog's file list, drawing on the game path set in the constructor.
    MainForm->FillIniFileList(dlg.FileNameCBox);
    dlg.ResetDialog();
    dlg.Show();
    QWidget* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("IniSectionForm"))
            window = top;
    // The assertion stops the test here if the window is missing, since the lines below
    // dereference it.
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Set INI value"));
    EXPECT_EQ(window->size(), QSize(193, 241));

    // The index is looked up by name, so the pick does not depend on the order of the file list.
    dlg.FileNameCBox->UserPick(dlg.FileNameCBox->Items().IndexOf("UnrealTournament.ini"));
    auto* files = Find<QComboBox>("FileNameCBox");
    auto* sections = Find<QComboBox>("SectionCBox");
    auto* keys = Find<QComboBox>("KeyCBox");
    ASSERT_TRUE(files && sections && keys);
    EXPECT_TRUE(files->isEditable() && sections->isEditable() && keys->isEditable());
    EXPECT_EQ(Items(files),
              (QStringList{QStringLiteral("UnrealTournament.ini"), QStringLiteral("User.ini")}));
    EXPECT_EQ(files->currentText(), QStringLiteral("UnrealTournament.ini"));
    // In this sorted list Core.System is 0 and URL is 3, which is the index the signal below
    // carries.
    EXPECT_EQ(Items(sections), (QStringList{QStringLiteral("Core.System"), QStringLiteral("Engine.Engine"),
                                            QStringLiteral("Engine.GameEngine"), QStringLiteral("URL")}));

    // The person picks the section in the widget's list: the dialog reads its keys.
    emit sections->activated(3);
    // Emitting activated does not itself move the combo box's current index, so the "URL" text
    // checked next must come from the dialog handling the signal. Events are processed before the
    // key widget is compared with the control's items.
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.SectionCBox->Text(), "URL");
    EXPECT_EQ(dlg.KeyCBox->Items().ToVector(),
              (std::vector<std::string>{"LocalMap", "Map", "Port", "Protocol"}));
    EXPECT_EQ(Items(keys), (QStringList{QStringLiteral("LocalMap"), QStringLiteral("Map"),
                                        QStringLiteral("Port"), QStringLiteral("Protocol")}));

    // Index 1 of the sorted keys LocalMap, Map, Port, Protocol is Map. This pick and the typing go
    // through the controls, and the checks then read the widgets, covering the opposite direction
    // from the section pick.
    dlg.KeyCBox->UserPick(1);
    // The value contains the square brackets that delimit section names in an INI file; they must
    // reach the edit widget unchanged.
    dlg.ValueEdit->UserType("DM-Deck16][.unr");
    QCoreApplication::processEvents();
    EXPECT_EQ(keys->currentText(), QStringLiteral("Map"));
    EXPECT_EQ(Find<QLineEdit>("ValueEdit")->text(), QStringLiteral("DM-Deck16][.unr"));
    // Both buttons are checked so that Return has one clear target, OK.
    EXPECT_TRUE(Find<QPushButton>("OkBtn")->isDefault());
    EXPECT_FALSE(Find<QPushButton>("CancelBtn")->isDefault());
    EXPECT_EQ(Find<QLabel>("Label3")->text(), QStringLiteral("File name:"));

    SaveScreenshot(window, "IniSectionDialog.png", window->size());
}

}  // namespace
