#pragma once
// The desktop for people: Qt widgets, dialogs, event loops, sounds and the default browser.

#include <string>

#include "components/Desktop.h"
#include "qt/QtPeerFactory.h"

class QEventLoop;

// Start-up: `QApplication qt(argc, argv); QtDesktop desktop; TApplication app(desktop, exe);` — the
// QApplication must exist first and outlive the desktop, which must outlive the application object.
class QtDesktop : public Desktop {
  public:
    QtDesktop();
    ~QtDesktop() override;
    QtDesktop(const QtDesktop&) = delete;
    QtDesktop& operator=(const QtDesktop&) = delete;

    PeerFactory& Peers() override { return m_peers; }
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                   int helpContext) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool ExecuteOpenDialog(TOpenDialog& dialog) override;
    bool ExecuteSaveDialog(TSaveDialog& dialog) override;
    bool BrowseForFolder(TForm* owner, const std::string& title, std::string& folder) override;
    void RunModal(TForm& form) override;
    void RunMessageLoop(TApplication& app) override;
    void QuitMessageLoop() override;
    void Popup(TPopupMenu& menu, int x, int y) override;
    void PlaySystemSound(const std::string& alias) override;
    bool OpenDocument(const std::string& file, const std::string& directory) override;

  private:
    QtPeerFactory m_peers;
    QEventLoop* m_mainLoop = nullptr;
    bool m_quit = false;
    void* m_sound = nullptr;  // the sound context, made at the first sound
};
