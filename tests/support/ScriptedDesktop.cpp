/*
 * Answers the application's desktop calls from a queue that the test fills beforehand. The Expect
 * methods push expectations. When a call with a person's answer arrives, it is recorded, Take
 * compares it with the front of the queue through Fits, and the expectation's answer or play
 * decides what the caller gets. Sounds, documents and the message loop are recorded without
 * consulting the queue. Order matters, since a call can only match the front, passing over
 * optional entries. Mismatches become test failures rather than exceptions, so the calling code
 * still gets an answer and runs on. Verify reports what was left over.
 */
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <sstream>

#include "components/Dialogs.h"
#include "components/TApplication.h"
#include "components/TForm.h"
#include "components/TMenuItem.h"
#include "components/TOpenDialog.h"
#include "components/TPopupMenu.h"
#include "components/TSaveDialog.h"
#include "system/Exceptions.h"

namespace {
std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Spells the button and icon groups for failure messages: MB_YESNO | MB_ICONQUESTION gives
// "MB_YESNO|MB_ICONQUESTION". A value without a name here is shown as its decimal number, and a
// box without an icon gets no icon part.
std::string MessageBoxFlags(unsigned flags) {
    std::string r;
    switch (flags & MB_BUTTONMASK) {
        case MB_OK:
            r = "MB_OK";
            break;
        case MB_OKCANCEL:
            r = "MB_OKCANCEL";
            break;
        case MB_YESNOCANCEL:
            r = "MB_YESNOCANCEL";
            break;
        case MB_YESNO:
            r = "MB_YESNO";
            break;
        default:
            r = "buttons " + std::to_string(flags & MB_BUTTONMASK);
    }
    switch (flags & MB_ICONMASK) {
        case 0:
            break;
        case MB_ICONERROR:
            r += "|MB_ICONERROR";
            break;
        case MB_ICONQUESTION:
            r += "|MB_ICONQUESTION";
            break;
        case MB_ICONWARNING:
            r += "|MB_ICONWARNING";
            break;
        case MB_ICONINFORMATION:
            r += "|MB_ICONINFORMATION";
            break;
        default:
            r += "|icon " + std::to_string(flags & MB_ICONMASK);
    }
    return r;
}

// The names follow the table's order, so mbNo | mbYes reads "[mbYes|mbNo]", and no buttons give
// "[]".
std::string DialogButtons(unsigned buttons) {
    static const std::pair<unsigned, const char*> names[] = {
        {mbYes, "mbYes"},     {mbNo, "mbNo"},       {mbOK, "mbOK"},        {mbCancel, "mbCancel"},
        {mbAbort, "mbAbort"}, {mbRetry, "mbRetry"}, {mbIgnore, "mbIgnore"}};
    std::string r;
    for (const auto& [bit, name] : names)
        if (buttons & bit)
            r += (r.empty() ? "" : "|") + std::string(name);
    return "[" + r + "]";
}

// The text does more than fill messages: it is stored as the Detail of both the expected and the
// actual MessageDlg call, and Fits compares the two, so each kind needs a text of its own.
std::string DialogKind(TMsgDlgType type) {
    switch (type) {
        case mtWarning:
            return "mtWarning";
        case mtError:
            return "mtError";
        case mtInformation:
            return "mtInformation";
        case mtConfirmation:
            return "mtConfirmation";
        case mtCustom:
            return "mtCustom";
    }
    return "?";
}

// The answer a box gives when it is closed without a button.
int ClosedAnswer(unsigned flags) {
    // A box with only OK still answers OK, a Yes/No box has no Cancel to give and answers No, and
    // the other button sets count as cancelled.
    switch (flags & MB_BUTTONMASK) {
        case MB_OK:
            return IDOK;
        case MB_YESNO:
            return IDNO;
        default:
            return IDCANCEL;
    }
}

// Searches depth first: an item is tested before its submenu, and its submenu before its next
// sibling. With duplicate names the first in that order wins. The parent itself is not tested, and
// null means the name is nowhere below it.
TMenuItem* FindItem(TMenuItem& parent, const std::string& name) {
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (item->Name() == name)
            return item;
        if (TMenuItem* found = FindItem(*item, name))
            return found;
    }
    return nullptr;
}
}  // namespace

// The fields mean different things for different kinds, so each kind has its own branch: Detail is
// the dialog kind for a MessageDlg but the initial text for an InputQuery. A kind without a
// branch, such as MessageLoop, reads "MessageLoop()". A new kind needs a branch here if its fields
// are to show in failures and in Log.
std::string ScriptedDesktop::Call::Describe() const {
    std::ostringstream s;
    s << Kind << "(";
    if (Kind == "MessageBox") {
        s << Quoted(Caption) << ", " << Quoted(Text) << ", " << MessageBoxFlags(Flags);
    } else if (Kind == "MessageDlg") {
        s << Detail << " " << Quoted(Caption) << ", " << Quoted(Text) << ", " << DialogButtons(Flags);
    } else if (Kind == "InputQuery") {
        s << Quoted(Caption) << ", " << Quoted(Text) << ", initial " << Quoted(Detail);
    } else if (Kind == "OpenDialog" || Kind == "SaveDialog") {
        s << "title " << Quoted(Caption) << ", filter " << Quoted(Text) << ", folder " << Quoted(Detail)
          << ", options " << Flags;
    } else if (Kind == "BrowseForFolder") {
        s << Quoted(Caption);
    } else if (Kind == "Modal") {
        s << Text << " " << Quoted(Caption);
    } else if (Kind == "Popup") {
        // An actual call has a point and reads like "Popup(FileMenu at 10,20)"; an expected one
        // has none, so only the menu name shows.
        s << Text << (Detail.empty() ? "" : " at " + Detail);
    } else if (Kind == "Sound") {
        s << Quoted(Text);
    } else if (Kind == "OpenDocument") {
        s << Quoted(Text) << ", " << Quoted(Detail);
    }
    s << ")";
    return s.str();
}

// Returns the same expectation, so that it can be chained onto an Expect call.
ScriptedDesktop::Expectation& ScriptedDesktop::Expectation::Optional() {
    m_optional = true;
    return *this;
}

ScriptedDesktop::Expectation& ScriptedDesktop::Expectation::Initial(const std::string& value) {
    m_initial = value;
    return *this;
}

std::string ScriptedDesktop::Expectation::Describe() const {
    // A copy is filled in for display, so the stored expectation keeps the values Fits compares.
    Call shown = m_call;
    if (m_titleCaption)
        shown.Caption = Application ? Application->Title() : "<application title>";
    // Without Initial, Fits accepts whatever value the query opens with, and the text says so
    // instead of showing an empty one.
    if (shown.Kind == "InputQuery")
        shown.Detail = m_initial ? *m_initial : "<any>";
    // The stored fields of a file dialog are blank and are not compared; printing them would look
    // like a demand for an empty title and filter.
    if (shown.Kind == "OpenDialog" || shown.Kind == "SaveDialog")
        return shown.Kind + "(any settings)";
    return shown.Describe() + (m_optional ? " [optional]" : "");
}

ScriptedDesktop::ScriptedDesktop() = default;

// Catches expectations left over when the test did not call Verify itself. After an earlier Verify
// the queue is empty, so nothing is reported twice.
ScriptedDesktop::~ScriptedDesktop() {
    Verify();
}

// Each expectation is held by its own pointer, so the returned reference stays good for chaining
// while others are queued. It ends once the expectation has been used or dropped, so a test should
// not keep it.
ScriptedDesktop::Expectation& ScriptedDesktop::Push(Call call) {
    auto e = std::make_unique<Expectation>();
    e->m_call = std::move(call);
    m_expected.push_back(std::move(e));
    return *m_expected.back();
}

ScriptedDesktop::Expectation& ScriptedDesktop::ExpectMessageBox(const std::string& text,
                                                                const std::string& caption, unsigned flags,
                                                                int answer) {
    // Call takes the caption before the text, the reverse of this method's parameters. Both are
    // strings, so a swap would compile and show up only as mismatches.
    Expectation& e = Push({"MessageBox", caption, text, flags, ""});
    e.m_answer = answer;
    return e;
}

ScriptedDesktop::Expectation& ScriptedDesktop::ExpectShowMessage(const std::string& text) {
    Expectation& e = ExpectMessageBox(text, "", MB_OK, IDOK);
    // The empty caption passed above is only a placeholder. With this flag Fits reads the title
    // when the call arrives, so the expectation may be queued before the title is set.
    e.m_titleCaption = true;
    return e;
}

ScriptedDesktop::Expectation& ScriptedDesktop::ExpectExceptionBox(const std::string& message) {
    // The same helper that words the box builds the expected text, so "Cannot open file x" is
    // expected as "Cannot open file x.".
    Expectation& e = ExpectMessageBox(ExceptionBoxText(message), "", MB_OK | MB_ICONERROR, IDOK);
    e.m_titleCaption = true;
    return e;
}

ScriptedDesktop::Expectation& ScriptedDesktop::ExpectMessageDlg(const std::string& text, TMsgDlgType type,
                                                                TMsgDlgButtons buttons, int answer) {
    Expectation& e = Push({"MessageDlg", "", text, buttons, DialogKind(type)});
    // A custom dialog is compared with the application's title at call time, while the other kinds
    // have a caption fixed by their type, which is filled in now.
    e.m_titleCaption = type == mtCustom;
    if (type != mtCustom)
        e.m_call.Caption = MsgDlgCaption(type);
    e.m_answer = answer;
    return e;
}

ScriptedDesktop::Expectation& ScriptedDesktop::ExpectInputQuery(const std::string& caption,
                                                                const std::string& prompt,
                                                                const std::string& answer) {
    Expectation& e = Push({"InputQuery", caption, prompt, 0, ""});
    e.m_answerText = answer;
    return e;
}

ScriptedDesktop::Expectation& ScriptedDesktop::ExpectInputQuery(const std::string& caption,
                                                                const std::string& prompt, CancelTag) {
    // m_answerText stays unset, which InputQuery reads as Cancel. An answer of "" is different: it
    // is OK with an empty text.
    return Push({"InputQuery", caption, prompt, 0, ""});
}

ScriptedDesktop::Expectation& ScriptedDesktop::ExpectOpenDialog(OpenPlay play) {
    // No settings are stored, because any dialog of this kind fits. A test that cares about the
    // title, filter or options checks them inside the play.
    Expectation& e = Push({"OpenDialog", "", "", 0, ""});
    e.m_open = std::move(play);
    return e;
}

ScriptedDesktop::Expectation& ScriptedDesktop::ExpectSaveDialog(SavePlay play) {
    Expectation& e = Push({"SaveDialog", "", "", 0, ""});
    e.m_save = std::move(play);
    return e;
}

ScriptedDesktop::Expectation& ScriptedDesktop::ExpectBrowseForFolder(const std::string& title,
                                                                     const std::string& folder) {
    // Only the title has to match. The folder the browser starts in is recorded with the call but
    // not compared.
    Expectation& e = Push({"BrowseForFolder", title, "", 0, ""});
    e.m_answerText = folder;
    return e;
}

ScriptedDesktop::Expectation& ScriptedDesktop::ExpectBrowseForFolder(const std::string& title, CancelTag) {
    return Push({"BrowseForFolder", title, "", 0, ""});
}

ScriptedDesktop::Expectation& ScriptedDesktop::ExpectModal(const std::string& formName, ModalPlay play) {
    // The form's name goes into Text, the field Fits compares. Its caption is not compared and
    // only appears in the record.
    Expectation& e = Push({"Modal", "", formName, 0, ""});
    e.m_modal = std::move(play);
    return e;
}

ScriptedDesktop::Expectation& ScriptedDesktop::ExpectPopup(const std::string& menuName, PopupPlay play) {
    Expectation& e = Push({"Popup", "", menuName, 0, ""});
    e.m_popup = std::move(play);
    return e;
}

ScriptedDesktop::OpenPlay ScriptedDesktop::ChooseFiles(std::vector<std::string> files) {
    // The list is captured by value, because the play runs long after this function has returned.
    return [files](TOpenDialog& dialog) {
        dialog.Files().Clear();
        for (const auto& f : files)
            dialog.Files().Add(f);
        // The first file doubles as the dialog's single file name. An empty list gives an empty
        // name, and the dialog is still answered with OK.
        dialog.SetFileName(files.empty() ? "" : files.front());
        return true;
    };
}

ScriptedDesktop::OpenPlay ScriptedDesktop::CancelDialog() {
    return [](TOpenDialog&) { return false; };
}

ScriptedDesktop::PopupPlay ScriptedDesktop::ChooseItem(std::string itemName) {
    return [itemName](TPopupMenu& menu) {
        // The item is looked up when the menu pops up, so items added after the expectation was
        // queued are found too. A missing name fails the test and chooses nothing.
        TMenuItem* item = FindItem(menu.Items(), itemName);
        if (!item) {
            ADD_FAILURE() << "Menu " << menu.Name() << " has no item " << itemName;
            return;
        }
        item->UserClick();
    };
}

void ScriptedDesktop::Verify() {
    // Empties the queue as it reports, which makes a second call harmless. Optional expectations
    // are dropped silently.
    while (!m_expected.empty()) {
        std::unique_ptr<Expectation> e = std::move(m_expected.front());
        m_expected.pop_front();
        if (!e->m_optional)
            ADD_FAILURE() << "Expected desktop call never came: " << e->Describe();
    }
}

std::vector<std::string> ScriptedDesktop::Log() const {
    std::vector<std::string> log;
    for (const auto& c : m_calls)
        log.push_back(c.Describe());
    return log;
}

// The reference points into a vector and is good only until the next call is recorded. A play can
// cause further calls, so the callers keep a copy.
const ScriptedDesktop::Call& ScriptedDesktop::Record(Call call) {
    m_calls.push_back(std::move(call));
    return m_calls.back();
}

// Compares only what matters for the kind of call and reports nothing itself; Take decides whether
// a misfit is a failure.
bool ScriptedDesktop::Fits(const Expectation& e, const Call& call) const {
    const Call& want = e.m_call;
    if (want.Kind != call.Kind)
        return false;
    if (call.Kind == "OpenDialog" || call.Kind == "SaveDialog")
        return true;  // play checks them
    const std::string caption = e.m_titleCaption ? (Application ? Application->Title() : "") : want.Caption;
    // Modal forms and popup menus are matched by name alone, through Text; their expectations hold
    // a blank caption.
    if (call.Kind != "Modal" && call.Kind != "Popup" && caption != call.Caption)
        return false;
    if (want.Text != call.Text)
        return false;
    if (call.Kind == "MessageBox" || call.Kind == "MessageDlg") {
        // The flags must be equal as a whole, so the right buttons with a different icon do not
        // fit.
        if (want.Flags != call.Flags)
            return false;
        if (call.Kind == "MessageDlg" && want.Detail != call.Detail)
            return false;
    }
    if (call.Kind == "InputQuery" && e.m_initial && *e.m_initial != call.Detail)
        return false;
    return true;
}

// Hands over the expectation that answers the call and removes it from the queue before any play
// runs. A play that opens another box therefore meets the next expectation, not its own. Null
// means the failure has been reported and the caller must give its fallback answer.
std::unique_ptr<ScriptedDesktop::Expectation> ScriptedDesktop::Take(const Call& call) {
    while (!m_expected.empty()) {
        Expectation& front = *m_expected.front();
        if (Fits(front, call)) {
            auto taken = std::move(m_expected.front());
            m_expected.pop_front();
            return taken;
        }
        // A passed-over optional entry is gone for good. With an optional A before B, a call that
        // fits B drops A, and an A arriving afterwards is unexpected.
        if (front.m_optional) {
            m_expected.pop_front();
            continue;
        }
        if (front.m_call.Kind == call.Kind) {
            // The expected call came with other details: report it and answer as scripted.
            ADD_FAILURE() << "Desktop call differs from the one expected\n  expected: " << front.Describe()
                          << "\n  actual:   " << call.Describe();
            // Using up the entry keeps the queue in step, so one wrong text gives one failure and
            // the later calls still meet their own expectations.
            auto taken = std::move(m_expected.front());
            m_expected.pop_front();
            return taken;
        }
        ADD_FAILURE() << "Unexpected desktop call " << call.Describe()
                      << "\n  next expected: " << front.Describe();
        // The entry at the front is of another kind and stays queued, as its own call may still
        // come.
        return nullptr;
    }
    ADD_FAILURE() << "Unexpected desktop call " << call.Describe() << " (nothing more was expected)";
    return nullptr;
}

// The factory given to SetPeers is not owned and must outlive its use here; null goes back to the
// headless one.
PeerFactory& ScriptedDesktop::Peers() {
    return m_peers ? *m_peers : m_headless;
}

int ScriptedDesktop::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    const Call call = Record({"MessageBox", caption, text, flags, ""});
    auto e = Take(call);
    // An unexpected box is answered as if closed, so the code under test can go on after the
    // failure.
    return e ? e->m_answer : ClosedAnswer(flags);
}

// The help context is neither recorded nor compared.
int ScriptedDesktop::MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    const Call call = Record({"MessageDlg", MsgDlgCaption(type), text, buttons, DialogKind(type)});
    auto e = Take(call);
    return e ? e->m_answer : mrCancel;
}

bool ScriptedDesktop::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    const Call call = Record({"InputQuery", caption, prompt, 0, value});
    auto e = Take(call);
    // Cancel and an unexpected query both leave the caller's value untouched.
    if (!e || !e->m_answerText)
        return false;
    // The query's edit holds at most 255 characters.
    value = e->m_answerText->substr(0, 255);
    return true;
}

bool ScriptedDesktop::ExecuteOpenDialog(TOpenDialog& dialog) {
    // Recorded before the play runs, so the log holds the settings the dialog was opened with, not
    // what the play changes.
    const Call call =
        Record({"OpenDialog", dialog.Title(), dialog.Filter(), dialog.Options(), dialog.InitialDir()});
    auto e = Take(call);
    // A missing expectation, an empty play and a play returning false all count as Cancel.
    return e && e->m_open && e->m_open(dialog);
}

bool ScriptedDesktop::ExecuteSaveDialog(TSaveDialog& dialog) {
    const Call call =
        Record({"SaveDialog", dialog.Title(), dialog.Filter(), dialog.Options(), dialog.InitialDir()});
    auto e = Take(call);
    return e && e->m_save && e->m_save(dialog);
}

bool ScriptedDesktop::BrowseForFolder(TForm*, const std::string& title, std::string& folder) {
    const Call call = Record({"BrowseForFolder", title, "", 0, folder});
    auto e = Take(call);
    if (!e || !e->m_answerText)
        return false;
    folder = *e->m_answerText;
    return true;
}

void ScriptedDesktop::RunModal(TForm& form) {
    const Call call = Record({"Modal", form.Caption(), form.Name(), 0, ""});
    auto e = Take(call);
    if (!e) {
        // The form still needs a result although nobody acted on it.
        form.SetModalResult(mrCancel);
        return;
    }
    if (e->m_modal)
        e->m_modal(form);
    // A play that presses nothing leaves mrNone. That is reported as a mistake in the test, and
    // the form is then cancelled.
    if (form.ModalResult() == mrNone) {
        ADD_FAILURE() << "Modal form " << form.Name() << " was left without a modal result";
        form.SetModalResult(mrCancel);
    }
}

void ScriptedDesktop::RunMessageLoop(TApplication& app) {
    Record({"MessageLoop", "", "", 0, ""});
    // The loop play runs on this call's stack, and the loop ends when the play returns.
    // QuitMessageLoop only records and counts, so it does not interrupt the play.
    if (m_loop)
        m_loop(app);
}

void ScriptedDesktop::QuitMessageLoop() {
    Record({"QuitMessageLoop", "", "", 0, ""});
    ++m_quitCount;
}

void ScriptedDesktop::Popup(TPopupMenu& menu, int x, int y) {
    // The point is kept as text such as "10,20" for the log and is not compared.
    const Call call = Record({"Popup", "", menu.Name(), 0, std::to_string(x) + "," + std::to_string(y)});
    auto e = Take(call);
    if (e && e->m_popup)
        e->m_popup(menu);
}

void ScriptedDesktop::PlaySystemSound(const std::string& alias) {
    Record({"Sound", "", alias, 0, ""});
    m_sounds.push_back(alias);
}

bool ScriptedDesktop::OpenDocument(const std::string& file, const std::string& directory) {
    Record({"OpenDocument", "", file, 0, directory});
    // Kept apart from the general record as well, so a test can compare file and directory without
    // going through Call. The result is true unless SetOpenDocumentResult changed it.
    m_documents.push_back({file, directory});
    return m_openDocumentResult;
}
