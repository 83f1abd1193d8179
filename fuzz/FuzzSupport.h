#pragma once
// What the fuzz targets share: a check that stops the run when a property does not hold, a
// private Wine prefix holding a game folder and the program's folder, and a desktop that answers
// every question as the target tells it, without a person.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "components/Desktop.h"
#include "components/Peer.h"
#include "support/FakeWinePrefix.h"

// Reports what did not hold and aborts, so that libFuzzer keeps the input.
[[noreturn]] void FuzzFailure(const char* file, int line, const char* condition, const std::string& detail);
#define FUZZ_CHECK(condition, detail)                              \
    do {                                                           \
        if (!(condition))                                          \
            FuzzFailure(__FILE__, __LINE__, #condition, (detail)); \
    } while (0)

// The parts of an input: its bytes split at the lines that hold only "=====", so that a seed is a
// readable text ("file", "=====", "section", ...). Parts beyond those given are empty; the last
// part takes the rest.
std::vector<std::string> InputParts(const uint8_t* data, size_t size, size_t parts);

// Answers: message boxes with Yes (or OK), message dialogs with Yes, the input query with Answer
// (Cancel when AnswerOk is false); no file dialog or folder is ever chosen, and a modal form is
// cancelled. Every text shown is kept.
class FuzzDesktop : public Desktop {
  public:
    bool Yes = true;
    bool AnswerOk = true;
    std::string Answer;
    std::vector<std::string> Shown;

    PeerFactory& Peers() override { return m_peers; }
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                   int helpContext) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool ExecuteOpenDialog(TOpenDialog&) override { return false; }
    bool ExecuteSaveDialog(TSaveDialog&) override { return false; }
    bool BrowseForFolder(TForm*, const std::string&, std::string&) override { return false; }
    void RunModal(TForm& form) override;
    void RunMessageLoop(TApplication&) override {}
    void QuitMessageLoop() override {}
    void Popup(TPopupMenu&, int, int) override {}
    void PlaySystemSound(const std::string&) override {}
    bool OpenDocument(const std::string&, const std::string&) override { return false; }

  private:
    PeerFactory m_peers;
};

class TApplication;
class TMainForm;

// What a load or an import may leave in the main window: the tables within their slots, the
// requirement rows and slots in step, a tree of groups and files whose files all stay in the game
// folder, and after a whole load a page state the window can hold.
void CheckMainWindow(TMainForm& w, bool loaded);
// The file-group tree as its file list spells it: one line per node, a TAB per level.
std::string TreeText(TMainForm& w);

// The process's one world, made at first use: a Wine prefix in a fresh temporary folder (drive
// C: and Z: as Wine makes them), the game folder C:\Game with System\ucc.exe and a few files,
// the program folder C:\Kelvane, the folders C:\P, C:\P\A and C:\P\B for the files the targets
// write, and the
// application object on the fuzz desktop.
class FuzzWorld {
  public:
    static FuzzWorld& Get();

    FuzzDesktop& Desk() { return m_desk; }
    TApplication& App() { return *m_app; }
    static constexpr const char* GamePath = "C:\\Game";
    // The host path of a path below drive C: ("Game/System").
    std::filesystem::path OnC(const std::string& relative) const;
    void WriteOnC(const std::string& relative, const std::string& bytes) const;
    // "" when missing.
    std::string ReadOnC(const std::string& relative) const;

  private:
    FuzzWorld();
    FakeWinePrefix m_prefix;
    FuzzDesktop m_desk;
    TApplication* m_app = nullptr;
};
