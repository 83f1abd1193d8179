/*
 * Carries out the model's requests to the desktop: dialogs and menus go on to the functions of
 * QtDialogs, while message loops, sounds and opening documents are done here. RunMessageLoop runs
 * until QuitMessageLoop, the two being linked by m_quit and m_mainLoop. RunModal runs a loop of
 * its own until the form has a result or the application terminates.
 */
#include "qt/QtDesktop.h"

#include "components/TApplication.h"
#include "components/TForm.h"
#include "components/TSaveDialog.h"
#include "system/Paths.h"
#include "qt/QtDialogs.h"
#include "qt/QtPeer.h"
#include "qt/QtText.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QUrl>

#ifdef KELVANE_HAVE_CANBERRA
#include <canberra.h>
#endif

QtDesktop::QtDesktop() {
    // Windows close as the model decides; the last one closing ends nothing by itself.
    QApplication::setQuitOnLastWindowClosed(false);
}

QtDesktop::~QtDesktop() {
#ifdef KELVANE_HAVE_CANBERRA
    if (m_sound)
        ca_context_destroy(static_cast<ca_context*>(m_sound));
#endif
}

int QtDesktop::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    return QtMessageBox(text, caption, flags);
}

// The last argument, the help context, is not used: the dialog offers no help button.
int QtDesktop::MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    return QtMessageDlg(text, type, buttons);
}

bool QtDesktop::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    return QtInputQuery(caption, prompt, value);
}

bool QtDesktop::ExecuteOpenDialog(TOpenDialog& dialog) {
    return QtExecuteFileDialog(dialog, false);
}

bool QtDesktop::ExecuteSaveDialog(TSaveDialog& dialog) {
    return QtExecuteFileDialog(dialog, true);
}

bool QtDesktop::BrowseForFolder(TForm*, const std::string& title, std::string& folder) {
    return QtBrowseForFolder(title, folder);
}

void QtDesktop::RunModal(TForm& form) {
    // Application may be null; then only the form's own result ends the loop.
    auto ended = [&form] {
        return form.ModalResult() != mrNone || (Application && Application->Terminated());
    };
    if (ended())
        return;
    // The window must be modal before it is shown; a form shown otherwise is shown again.
    if (QtPeer* peer = QtPeer::Of(&form))
        if (QWidget* w = peer->Widget(); w && w->windowModality() != Qt::ApplicationModal) {
            w->hide();
            w->setWindowModality(Qt::ApplicationModal);
            w->show();
        }
    // The connection has the loop as its receiver, so it ends with the loop, and the references it
    // captures do not outlive this call.
    QEventLoop loop;
    // Each time the loop has handled what was pending, it asks whether the form has a result.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                     [&loop, &ended] {
                         if (ended())
                             loop.exit();
                     });
    loop.exec(QEventLoop::DialogExec);
}

void QtDesktop::RunMessageLoop(TApplication& app) {
    // m_quit stays set, so a quit asked for before the loop starts makes this return at once.
    if (m_quit || app.Terminated())
        return;
    QEventLoop loop;
    m_mainLoop = &loop;
    loop.exec();
    // The loop is a local object; clearing the pointer keeps a later QuitMessageLoop from reaching
    // a dead one.
    m_mainLoop = nullptr;
}

void QtDesktop::QuitMessageLoop() {
    m_quit = true;
    if (m_mainLoop)
        m_mainLoop->exit();
}

void QtDesktop::Popup(TPopupMenu& menu, int x, int y) {
    QtPopup(menu, x, y);
}

void QtDesktop::PlaySystemSound(const std::string& alias) {
    // The freedesktop event sounds that stand for the Windows system sounds.
    const char* id = alias == "SystemInformation"   ? "dialog-information"
                     : alias == "SystemAsterisk"    ? "dialog-information"
                     : alias == "SystemQuestion"    ? "dialog-question"
                     : alias == "SystemExclamation" ? "dialog-warning"
                     : alias == "SystemHand"        ? "dialog-error"
                                                    : nullptr;
    // Aliases outside the table are silent.
    if (!id)
        return;
#ifdef KELVANE_HAVE_CANBERRA
    if (!m_sound) {
        ca_context* context = nullptr;
        // On failure m_sound stays null, and the next sound tries again.
        if (ca_context_create(&context) != CA_SUCCESS)
            return;
        ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Kelvane", nullptr);
        m_sound = context;
    }
    // Playing is asynchronous: the call returns at once, the sound plays on.
    ca_context_play(static_cast<ca_context*>(m_sound), 0, CA_PROP_EVENT_ID, id, nullptr);
#endif
}

bool QtDesktop::OpenDocument(const std::string& file, const std::string& directory) {
    if (file.empty())
        return false;
    QUrl url;
    // A "://" anywhere or a leading "mailto:" marks a URL; rfind with position 0 tests the start
    // only.
    if (file.find("://") != std::string::npos || file.rfind("mailto:", 0) == 0) {
        url = QUrl(ToQString(file));
    } else if (file.rfind("www.", 0) == 0) {
        url = QUrl(QStringLiteral("http://") + ToQString(file));
    } else {
        // Rooted are "\dir", "/dir" and "C:\dir"; "readme.txt" with the directory "C:\App" becomes
        // "C:\App\readme.txt".
        const bool rooted = file[0] == '\\' || file[0] == '/' || (file.size() > 1 && file[1] == ':');
        const std::string pathText = rooted || directory.empty() ? file : directory + "\\" + file;
        const std::string host = HostPathOf(pathText);
        if (host.empty())
            return false;
        url = QUrl::fromLocalFile(HostPathToQString(host));
    }
    // True means that the request was handed over; the program that opens the document may still
    // fail.
    return url.isValid() && QDesktopServices::openUrl(url);
}
