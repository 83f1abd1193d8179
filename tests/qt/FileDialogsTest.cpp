// The Qt file dialogs and folder browser: Windows filters in Qt's form, the initial folder from a
// path text, the options, and the chosen files back as path texts.

#include "qt/QtFixture.h"

#include "components/TOpenDialog.h"
#include "components/TSaveDialog.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "system/Paths.h"

#include <filesystem>

#include <QFileDialog>
#include <QHelpEvent>
#include <QListView>
#include <QSettings>
#include <QToolTip>
#include <QUrl>

namespace {

// Runs the desktop's blocking file dialogs against a temporary folder and answers them from
// inside. A test first queues an answer with AnswerNextDialog and then makes the Desk call. While
// that call holds the modal dialog open, the queued lambda copies the dialog's state into the
// members and picks or rejects. The members therefore describe the last dialog answered, and an
// answer has to be queued before the call it is meant for.
class QtFileDialogs : public QtFixture {
  protected:
    // The prefix folder is only named here, not created; the drives test builds it when it needs
    // one.
    QtFileDialogs() : prefix("WINEPREFIX", (dir.Path() / "prefix").string()) {
        dir.Write("game/System/UnrealTournament.ini", "[Engine]\r\n");
        // A name without a dot. The first test picks it by name although the chosen filter, *.ini
        // and *.int, does not match it.
        dir.Write("game/System/README", "read me\r\n");
    }
    std::string PathText(const std::string& relative) const {
        return PathTextOf((dir.Path() / relative).string());
    }

    // Records what the next file dialog shows, then lets choose() pick in it.
    void AnswerNextDialog(std::function<void(QFileDialog&)> choose) {
        // The lambda runs after AnswerNextDialog has returned, so choose is moved into it and not
        // held by reference.
        WhenIdle([this, choose = std::move(choose)] {
            auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(fd);
            // Everything is read before choose() runs, because a choice may change it: the first
            // test records "All Files" here and only then switches to the INI filter.
            title = fd->windowTitle();
            filters = fd->nameFilters();
            selectedFilter = fd->selectedNameFilter();
            folder = fd->directory().absolutePath();
            mode = fd->fileMode();
            choose(*fd);
        });
    }

    // Declared before prefix, whose initializer reads dir.Path(); members are built in this order
    // whatever the constructor's list says.
    TempDir dir;
    ScopedEnv prefix;
    QString title, selectedFilter, folder;
    QStringList filters;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
};

}  // namespace

TEST_F(QtFileDialogs, OpenDialogShowsTheFiltersAndFolderAndReturnsPathTexts) {
    TOpenDialog dialog(nullptr);
    dialog.SetTitle("Add files");
    dialog.SetFilter("INI files (*.ini)|*.ini;*.int|All Files (*.*)|*.*");
    // The index counts from 1, so 2 preselects "All Files". Picking the first filter in the dialog
    // brings it back as 1.
    dialog.SetFilterIndex(2);
    dialog.SetInitialDir(PathText("game/System"));
    dialog.SetOptions(ofHideReadOnly | ofAllowMultiSelect | ofPathMustExist | ofFileMustExist);
    QString pickedFilter;
    AnswerNextDialog([&](QFileDialog& fd) {
        fd.selectNameFilter(fd.nameFilters()[0]);
        pickedFilter = fd.selectedNameFilter();
        // Quoted names in one text are the form in which Qt's name box takes several files.
        fd.selectFile(QStringLiteral("\"README\" \"UnrealTournament.ini\""));
        // QFileDialog declares accept() protected while QDialog has it public. The cast gets past
        // that, and the virtual call still runs the file dialog's own version.
        static_cast<QDialog&>(fd).accept();
    });
    ASSERT_TRUE(Desk.ExecuteOpenDialog(dialog));
    EXPECT_EQ(title, QStringLiteral("Add files"));
    // The descriptions read as written; "*.*" is every file, with or without a dot.
    EXPECT_EQ(filters, (QStringList{QStringLiteral("INI files (*.ini) (*.ini *.int)"),
                                    QStringLiteral("All Files (*.*) (*)")}));
    EXPECT_EQ(selectedFilter, QStringLiteral("All Files (*.*)"));
    EXPECT_EQ(pickedFilter, QStringLiteral("INI files (*.ini)"));
    EXPECT_EQ(folder.toStdString(), (dir.Path() / "game/System").string());
    EXPECT_EQ(mode, QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog.FileName(), PathText("game/System/README"));
    EXPECT_EQ(dialog.Files().ToVector(),
              (std::vector<std::string>{PathText("game/System/README"),
                                        PathText("game/System/UnrealTournament.ini")}));
    EXPECT_EQ(dialog.FilterIndex(), 1);

    AnswerNextDialog([](QFileDialog& fd) { fd.reject(); });
    EXPECT_FALSE(Desk.ExecuteOpenDialog(dialog));
}

TEST_F(QtFileDialogs, SaveDialogAsksBeforeReplacingAndAddsTheDefaultExtension) {
    TSaveDialog dialog(nullptr);
    dialog.SetFilter("Kelvane project (*.kvpj)|*.kvpj");
    // The extension is given without its dot: picking "MyMod" comes back as "MyMod.kvpj".
    dialog.SetDefaultExt("kvpj");
    dialog.SetInitialDir(PathText("game"));
    dialog.SetOptions(ofOverwritePrompt | ofHideReadOnly | ofPathMustExist);
    bool confirms = false;
    QString suffix;
    AnswerNextDialog([&](QFileDialog& fd) {
        // Qt's option is the negative one, so the overwrite prompt is on when this is not set.
        confirms = !fd.testOption(QFileDialog::DontConfirmOverwrite);
        suffix = fd.defaultSuffix();
        fd.selectFile(QStringLiteral("MyMod"));
        static_cast<QDialog&>(fd).accept();
    });
    ASSERT_TRUE(Desk.ExecuteSaveDialog(dialog));
    EXPECT_EQ(mode, QFileDialog::AnyFile);
    EXPECT_TRUE(confirms);
    EXPECT_EQ(suffix, QStringLiteral("kvpj"));
    EXPECT_EQ(dialog.FileName(), PathText("game/MyMod.kvpj"));
}

TEST_F(QtFileDialogs, FolderBrowserOffersFoldersOnlyAndReturnsAPathText) {
    bool foldersOnly = false;
    AnswerNextDialog([&](QFileDialog& fd) {
        foldersOnly = fd.testOption(QFileDialog::ShowDirsOnly);
        fd.selectFile(QString::fromStdString((dir.Path() / "game/System").string()));
        static_cast<QDialog&>(fd).accept();
    });
    // Goes in as the folder to open at and comes out as the folder picked, here from "game" to
    // "game/System".
    std::string folderText = PathText("game");
    ASSERT_TRUE(Desk.BrowseForFolder(nullptr, "Select the game folder", folderText));
    EXPECT_EQ(title, QStringLiteral("Select the game folder"));
    EXPECT_EQ(mode, QFileDialog::Directory);
    EXPECT_TRUE(foldersOnly);
    EXPECT_EQ(folder.toStdString(), (dir.Path() / "game").string());
    EXPECT_EQ(folderText, PathText("game/System"));
}

// The prefix's drives are places of every dialog, after Qt's own, C: first; the folder browser
// opens at C: when it is given no folder.
TEST_F(QtFileDialogs, TheDialogsOfferThePrefixsDrivesAndTheBrowserStartsAtC) {
    namespace fs = std::filesystem;
    const fs::path prefixDir = dir.Path() / "prefix";
    fs::create_directories(prefixDir / "drive_c/Games");
    fs::create_directories(prefixDir / "dosdevices");
    // A relative link target is resolved from the link's own folder, so this leads from dosdevices
    // to drive_c beside it.
    fs::create_directory_symlink("../drive_c", prefixDir / "dosdevices/c:");
    fs::create_directory_symlink("/", prefixDir / "dosdevices/z:");
    // Made after z: on purpose of the check below, which expects C:, D:, Z: and so the order of
    // the letters, not of creation.
    fs::create_directory_symlink(dir.Path() / "game", prefixDir / "dosdevices/d:");
    // Canonical paths, since the places are expected to name the folders behind the links, and the
    // temporary folder may itself lie behind one.
    const QString c = QString::fromStdString(fs::canonical(prefixDir / "drive_c").string());
    const QString d = QString::fromStdString(fs::canonical(dir.Path() / "game").string());

    QList<QUrl> places;
    QString tip;
    auto look = [&](QFileDialog& fd) {
        places = fd.sidebarUrls();
        auto* sidebar = fd.findChild<QListView*>(QStringLiteral("sidebar"));
        ASSERT_TRUE(sidebar);
        // The drive's tip names its whole folder.
        for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
            const QModelIndex index = sidebar->model()->index(row, 0);
            // The sidebar's model keeps each place's URL under this role; only the row for C: is
            // asked for its tip.
            if (index.data(Qt::UserRole + 1).toUrl() != QUrl::fromLocalFile(c))
                continue;
            const QPoint at = sidebar->visualRect(index).center();
            QHelpEvent help(QEvent::ToolTip, at, sidebar->viewport()->mapToGlobal(at));
            // sendEvent returns after the event is handled, so the tip's text can be read at once.
            QApplication::sendEvent(sidebar->viewport(), &help);
            tip = QToolTip::text();
        }
        SaveScreenshot(&fd, "folder-browser-drives.png", fd.size());
        fd.reject();
    };
    const QList<QUrl> drives{QUrl::fromLocalFile(c), QUrl::fromLocalFile(d),
                             QUrl::fromLocalFile(QStringLiteral("/"))};

    // No folder at all, and a folder on a drive letter without a link: both must open at C:.
    for (const std::string given : {"", "Q:\\Nowhere"}) {
        SCOPED_TRACE(given);
        AnswerNextDialog(look);
        std::string folderText = given;
        EXPECT_FALSE(Desk.BrowseForFolder(nullptr, "Select the game folder", folderText));
        EXPECT_EQ(folder, c);
        ASSERT_GE(places.size(), 3);
        EXPECT_EQ(places.mid(places.size() - 3), drives);
        EXPECT_EQ(tip, c);
    }

    TOpenDialog open(nullptr);
    open.SetInitialDir(PathText("game/System"));
    AnswerNextDialog([&](QFileDialog& fd) {
        places = fd.sidebarUrls();
        fd.reject();
    });
    EXPECT_FALSE(Desk.ExecuteOpenDialog(open));
    // More than three, so that at least one place of Qt's own stands before the drives.
    ASSERT_GT(places.size(), 3);
    EXPECT_EQ(places.mid(places.size() - 3), drives);
    // Qt's own places come first, and a drive is offered once.
    EXPECT_EQ(places.count(QUrl::fromLocalFile(c)), 1);
    // Qt keeps the places of the last dialog; the drives are not among them.
    const QStringList kept = QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
                                 .value(QStringLiteral("FileDialog/shortcuts"))
                                 .toStringList();
    EXPECT_FALSE(kept.isEmpty());
    EXPECT_FALSE(kept.contains(QUrl::fromLocalFile(c).toString()));
}
