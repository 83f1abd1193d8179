#pragma once
// The Desktop is where the program meets a person: message boxes, dialogs, modal loops, sounds,
// documents. The Qt desktop serves people; the scripted desktop of the tests answers from a queue.

#include <string>

class PeerFactory;
class TForm;
class TApplication;
class TOpenDialog;
class TSaveDialog;
class TPopupMenu;

// Message box buttons and icons, and its results, as the Windows message box knows them.
enum : unsigned {
    MB_OK = 0x00,
    MB_OKCANCEL = 0x01,
    MB_YESNOCANCEL = 0x03,
    MB_YESNO = 0x04,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_BUTTONMASK = 0x0F,
    MB_ICONMASK = 0xF0,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Modal results of forms and message dialogs.
using TModalResult = int;
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

// The message dialog's kind gives its caption and icon: "Warning", "Error", "Information",
// "Confirm" (question icon), or the application title for mtCustom.
enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
using enum TMsgDlgType;
// Buttons of the message dialog; the captions are "&Yes", "&No", "OK", "Cancel", ...
enum : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbAbort = 16, mbRetry = 32, mbIgnore = 64 };
using TMsgDlgButtons = unsigned;

class Desktop {
public:
    virtual ~Desktop() = default;

    // The factory of the peers that draw controls; a headless desktop returns one that makes none.
    virtual PeerFactory& Peers() = 0;

    // A modal message box: MB_ button and icon flags; returns the IDxxx of the button pressed
    // (IDCANCEL, or IDNO for Yes/No, when it is closed otherwise).
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
    // The message dialog; returns the mrXxx of the button pressed (mrCancel when closed).
    virtual int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                           int helpContext) = 0;
    // One edit of at most 255 characters, filled with value and selected, OK and Cancel.
    // OK stores the edit's text in value and returns true.
    virtual bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) = 0;
    // The file dialogs fill the dialog's FileName and Files with path texts; false for Cancel.
    virtual bool ExecuteOpenDialog(TOpenDialog& dialog) = 0;
    virtual bool ExecuteSaveDialog(TSaveDialog& dialog) = 0;
    // The folder browser (file-system folders only). It opens at folder (a path text), or at drive
    // C: when that names no folder; OK stores the chosen folder there as a path text.
    virtual bool BrowseForFolder(TForm* owner, const std::string& title, std::string& folder) = 0;
    // Runs a modal loop for a form that is shown, until its ModalResult is not mrNone.
    virtual void RunModal(TForm& form) = 0;
    // Runs the message loop until the application is terminated.
    virtual void RunMessageLoop(TApplication& app) = 0;
    // The application was terminated: a running message loop ends.
    virtual void QuitMessageLoop() = 0;
    // Shows a popup menu at a screen point; choosing an item runs that item's gesture inside.
    virtual void Popup(TPopupMenu& menu, int x, int y) = 0;
    // Plays a system sound ("SystemInformation", "SystemQuestion") without waiting for it.
    virtual void PlaySystemSound(const std::string& alias) = 0;
    // Opens a document or a web page with the desktop's default program; false when it failed.
    virtual bool OpenDocument(const std::string& file, const std::string& directory) = 0;
};
