/*
 * Keeps the list of live forms, runs the desktop's message loop and turns an Exception escaping a
 * gesture into a message box. Forms register themselves through FormBorn while being constructed
 * and sign off through FormGone, but the main form is set by FormCreated, only once a whole
 * constructor has succeeded.
 */
#include "components/TApplication.h"

#include <algorithm>

#include "components/TForm.h"
#include "system/Exceptions.h"

TApplication* Application = nullptr;

TApplication::TApplication(Desktop& desktop, std::string exeName)
    : TComponent(nullptr), m_desktop(desktop), m_exeName(std::move(exeName)) {
    Application = this;
}

TApplication::~TApplication() {
    // Forms go before Application is cleared, so their OnDestroy handlers can still use it.
    DestroyForms();
    DestroyComponents();
    if (Application == this)
        Application = nullptr;
}

void TApplication::FormCreated(TForm* form) {
    if (!m_mainForm)
        m_mainForm = form;
}

void TApplication::FormBorn(TForm* form) { m_forms.push_back(form); }

void TApplication::FormGone(TForm* form) {
    std::erase(m_forms, form);
    if (m_mainForm == form)
        m_mainForm = nullptr;
}

void TApplication::DestroyForms() {
    while (!m_forms.empty()) {
        TForm* form = m_forms.back();
        // Unlisted before the delete, so FormGone, called from the form's destructor, finds
        // nothing left to erase.
        m_forms.pop_back();
        // The pre-destruction step: the window disappears before its destructor body runs.
        form->HideQuietly();
        delete form;
    }
    m_mainForm = nullptr;
}

void TApplication::Run() {
    // A Terminate during start-up means the loop is never entered.
    if (!m_terminated)
        m_desktop.RunMessageLoop(*this);
}

void TApplication::Terminate() {
    m_terminated = true;
    m_desktop.QuitMessageLoop();
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    return m_desktop.MessageBox(text, caption, flags);
}

void TApplication::ShowException(const std::exception& e) {
    const auto* own = dynamic_cast<const Exception*>(&e);
    const std::string message = own ? own->Message() : std::string(e.what());
    MessageBox(ExceptionBoxText(message), m_title, MB_OK | MB_ICONERROR);
}

void TApplication::Deliver(const std::function<void()>& gesture) {
    try {
        // Only Exception is caught; another type, such as std::bad_alloc, passes through to the
        // caller.
        gesture();
    } catch (const Exception& e) {
        ShowException(e);
    }
}

std::string ParamStr(int index) {
    if (index == 0 && Application)
        return Application->ExeName();
    return "";
}
