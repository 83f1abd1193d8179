#pragma once
// The desktop of the tests: it answers a person's part from typed expectations taken in one
// global order, records every call, and fails the test on a call nobody expected, on a call that
// differs from the one expected, and on an expectation left unused (Verify, also at destruction).
//
//   Desk.ExpectMessageBox("Are you sure?", "Question", MB_YESNO | MB_ICONQUESTION, IDYES);
//   Desk.ExpectModal("RequirementForm", [](TForm& f) { ...type and press through User... });
//   Desk.ExpectOpenDialog(ScriptedDesktop::ChooseFiles({"C:\\UT\\System\\A.u"}));
//
// System sounds and opened documents are recorded, not expected.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/Desktop.h"
#include "components/Peer.h"

class ScriptedDesktop : public Desktop {
  public:
    // One call the desktop received.
    struct Call {
        std::string Kind;     // "MessageBox", "MessageDlg", "InputQuery", "OpenDialog", "SaveDialog",
                              // "BrowseForFolder", "Modal", "Popup", "Sound", "OpenDocument",
                              // "MessageLoop", "QuitMessageLoop"
        std::string Caption;  // box caption, dialog title, form caption
        std::string Text;     // message, prompt, filter, form or menu name, sound, document
        unsigned Flags = 0;   // MB_ flags, mbXxx buttons, ofXxx options
        std::string Detail;   // dialog kind, initial value or folder, popup point, directory
        // Kind(caption, text, flags...) as a person would read it in a failure message.
        std::string Describe() const;
    };

    using OpenPlay = std::function<bool(TOpenDialog&)>;
    using SavePlay = std::function<bool(TSaveDialog&)>;
    using ModalPlay = std::function<void(TForm&)>;
    using PopupPlay = std::function<void(TPopupMenu&)>;
    using LoopPlay = std::function<void(TApplication&)>;

    class Expectation {
      public:
        // The call may not come; a call that does not fit passes over it.
        Expectation& Optional();
        // For an input query: the value it must be opened with.
        Expectation& Initial(const std::string& value);

      private:
        friend class ScriptedDesktop;
        std::string Describe() const;
        Call m_call;                  // what is expected
        bool m_titleCaption = false;  // the caption is the application's title at call time
        bool m_checkFlags = true;
        bool m_optional = false;
        std::optional<std::string> m_initial;
        int m_answer = 0;
        std::optional<std::string> m_answerText;  // input query or folder; none: Cancel
        OpenPlay m_open;
        SavePlay m_save;
        ModalPlay m_modal;
        PopupPlay m_popup;
    };

    // The answer Cancel for input queries and folder browsers.
    struct CancelTag {};
    static constexpr CancelTag Cancel{};

    ScriptedDesktop();
    ~ScriptedDesktop() override;

    // A message box with exactly this text, caption and MB_ flags, answered with an IDxxx.
    Expectation& ExpectMessageBox(const std::string& text, const std::string& caption, unsigned flags,
                                  int answer);
    // A plain message: OK, no icon, captioned with the application's title.
    Expectation& ExpectShowMessage(const std::string& text);
    // The exception box for an error message: ExceptionBoxText(message), OK, error icon, title.
    Expectation& ExpectExceptionBox(const std::string& message);
    // A message dialog of this kind and buttons, answered with an mrXxx.
    Expectation& ExpectMessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                  int answer);
    // An input query answered with OK and a text, or with Cancel.
    Expectation& ExpectInputQuery(const std::string& caption, const std::string& prompt,
                                  const std::string& answer);
    Expectation& ExpectInputQuery(const std::string& caption, const std::string& prompt, CancelTag);
    // A file dialog: play may check the dialog's settings, sets FileName and Files, and returns
    // true for OK, false for Cancel.
    Expectation& ExpectOpenDialog(OpenPlay play);
    Expectation& ExpectSaveDialog(SavePlay play);
    // The folder browser with this title, answered with a folder (a path text) or Cancel.
    Expectation& ExpectBrowseForFolder(const std::string& title, const std::string& folder);
    Expectation& ExpectBrowseForFolder(const std::string& title, CancelTag);
    // A form of this name shown modally; play acts as the person through the User... gestures and
    // must leave the form with a modal result.
    Expectation& ExpectModal(const std::string& formName, ModalPlay play);
    // A popup menu of this name; play may choose an item (ChooseItem) or nothing.
    Expectation& ExpectPopup(const std::string& menuName, PopupPlay play);

    // Plays for file dialogs and menus.
    static OpenPlay ChooseFiles(std::vector<std::string> files);
    static OpenPlay CancelDialog();
    static PopupPlay ChooseItem(std::string itemName);

    // Fails the test for every expectation still waiting that is not optional, then forgets them.
    void Verify();

    const std::vector<Call>& Calls() const { return m_calls; }
    // Every call described (Call::Describe), in order.
    std::vector<std::string> Log() const;
    const std::vector<std::string>& Sounds() const { return m_sounds; }
    struct Document {
        std::string File, Directory;
        bool operator==(const Document&) const = default;
    };
    const std::vector<Document>& Documents() const { return m_documents; }
    void SetOpenDocumentResult(bool result) { m_openDocumentResult = result; }
    int QuitCount() const { return m_quitCount; }
    // What RunMessageLoop does; without it the loop returns at once.
    void SetMessageLoop(LoopPlay loop) { m_loop = std::move(loop); }
    // The factory peers come from; the headless one by default.
    void SetPeers(PeerFactory* factory) { m_peers = factory; }

    PeerFactory& Peers() override;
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
    Expectation& Push(Call call);
    // The expectation answering this call, or null (the failure is reported).
    std::unique_ptr<Expectation> Take(const Call& call);
    bool Fits(const Expectation& e, const Call& call) const;
    const Call& Record(Call call);

    std::deque<std::unique_ptr<Expectation>> m_expected;
    std::vector<Call> m_calls;
    std::vector<std::string> m_sounds;
    std::vector<Document> m_documents;
    bool m_openDocumentResult = true;
    int m_quitCount = 0;
    LoopPlay m_loop;
    PeerFactory m_headless;
    PeerFactory* m_peers = nullptr;
};
