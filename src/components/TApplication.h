#pragma once
// The application object: title, forms, the message loop, message boxes and the exception box.

#include <exception>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "components/Classes.h"
#include "components/Desktop.h"

class TForm;

class TApplication : public TComponent {
public:
    // exeName: the program file's full path as a path text (what ParamStr(0) returns).
    TApplication(Desktop& desktop, std::string exeName);
    // Destroys the forms, the last created first (each hidden first).
    ~TApplication() override;

    Desktop& GetDesktop() const { return m_desktop; }
    void Initialize() {}
    const std::string& Title() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }
    const std::string& ExeName() const { return m_exeName; }

    // Makes a form of class T owned by the application. The instance is stored in reference
    // before its constructor runs; a constructor that raises leaves reference null and the
    // exception passes on. The first form created becomes the main form.
    template <class T>
    void CreateForm(T*& reference) {
        void* memory = ::operator new(sizeof(T));
        reference = static_cast<T*>(memory);
        try {
            new (memory) T(this);
        } catch (...) {
            ::operator delete(memory);
            reference = nullptr;
            throw;
        }
        FormCreated(reference);
    }
    TForm* MainForm() const { return m_mainForm; }

    // Runs the message loop until the main form closes.
    void Run();
    // Ends the message loop (the desktop is told).
    void Terminate();
    bool Terminated() const { return m_terminated; }

    int MessageBox(const std::string& text, const std::string& caption, unsigned flags);
    // The exception box: the message (ExceptionBoxText), OK, the error icon, the title.
    void ShowException(const std::exception& e);
    // Runs a person's gesture; an Exception escaping it is shown in the exception box.
    void Deliver(const std::function<void()>& gesture);
    // Destroys the forms now, the last created first.
    void DestroyForms();

private:
    friend class TForm;
    void FormCreated(TForm* form);
    // A form owned by the application is made or destroyed.
    void FormBorn(TForm* form);
    void FormGone(TForm* form);
    Desktop& m_desktop;
    std::string m_exeName;
    std::string m_title;
    TForm* m_mainForm = nullptr;
    std::vector<TForm*> m_forms;
    bool m_terminated = false;
};

// The application of this process, set while a TApplication exists.
extern TApplication* Application;

// ParamStr(0): the program file's full path as a path text.
std::string ParamStr(int index);
