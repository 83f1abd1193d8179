// The application object: making forms into their globals, the main form, the message loop, the
// exception box and the end of the run.

#include <gtest/gtest.h>

#include <stdexcept>

#include "components/TApplication.h"
#include "components/TButton.h"
#include "components/TForm.h"
#include "support/EventLog.h"
#include "support/ScriptedApp.h"
#include "system/Exceptions.h"

namespace {
// The numbered forms take nothing but an owner, so they reach the log through this pointer. It
// must be set before the first of them is made.
EventLog* TheLog = nullptr;

// Forms that say what they see of their globals while they are made and destroyed.
template <int N>
class TNumberedForm : public TForm {
  public:
    // Every N is a class of its own with its own Global and Fail. They outlive a test, so what one
    // test sets must be reset for the next.
    static inline TNumberedForm* Global = nullptr;
    static inline bool Fail = false;
    explicit TNumberedForm(TComponent* owner) : TForm(owner) {
        Construct([this] {
            SetName("Form" + std::to_string(N));
            OnHide = TheLog->Notify(Name() + ".OnHide");
            OnDestroy = TheLog->Notify(Name() + ".OnDestroy");
            SetVisible(true);
        });
        // Logged in the constructor body, after the layout, while CreateForm has not yet returned:
        // the line shows what the global and the main form hold at that moment.
        TheLog->Add(Name() + " constructor: global is this " + (Global == this ? "yes" : "no") +
                    ", main form " + (Application->MainForm() ? Application->MainForm()->Name() : "none"));
        // An exception here means this class's destructor does not run, so a failed form leaves a
        // constructor line in the log but no destructor line.
        if (Fail)
            throw Exception("Form" + std::to_string(N) + " failed");
    }
    ~TNumberedForm() override {
        // Visibility is read before Destroying raises OnDestroy, so this line comes ahead of the
        // form's OnDestroy line.
        TheLog->Add(Name() + " destructor, visible " + (Visible() ? "yes" : "no"));
        Destroying();
    }
};
using TForm1 = TNumberedForm<1>;
using TForm2 = TNumberedForm<2>;
using TForm3 = TNumberedForm<3>;

class ApplicationTest : public ScriptedApp {
  protected:
    // TForm3 needs no reset: the one test that makes it uses local pointers instead of the
    // globals.
    ApplicationTest() {
        TheLog = &Log;
        TForm1::Global = nullptr;
        TForm2::Global = nullptr;
        TForm2::Fail = false;
    }
    EventLog Log;
};
}  // namespace

TEST_F(ApplicationTest, CreateFormStoresTheFormBeforeItsConstructorAndTheFirstBecomesTheMainForm) {
    App.CreateForm(TForm1::Global);
    App.CreateForm(TForm2::Global);
    EXPECT_EQ(Log.Take(), (Events{"Form1 constructor: global is this yes, main form none",
                                  "Form2 constructor: global is this yes, main form Form1"}));
    EXPECT_EQ(App.MainForm(), TForm1::Global);
    EXPECT_EQ(TForm2::Global->Owner(), &App);
}

TEST_F(ApplicationTest, AConstructorThatRaisesLeavesTheGlobalNullAndThePassesTheErrorOn) {
    TForm2::Fail = true;
    EXPECT_THROW(App.CreateForm(TForm2::Global), Exception);
    EXPECT_EQ(TForm2::Global, nullptr);
    EXPECT_EQ(App.MainForm(), nullptr);
    EXPECT_EQ(App.ComponentCount(), 0);
    // Drops the line that the failing form logged just before it threw.
    Log.Take();

    TForm2::Fail = false;
    // The failed form has not used up the main form's place: the next form made by the application
    // gets it.
    App.CreateForm(TForm1::Global);
    EXPECT_EQ(App.MainForm(), TForm1::Global);
}

TEST(Application, TheEndOfTheRunDestroysTheFormsLastCreatedFirstEachHiddenWithoutOnHide) {
    EventLog log;
    TheLog = &log;
    // The log and the desktop stand outside the block because the application's end, at its
    // closing brace, still destroys forms that write to the log.
    ScriptedDesktop desk;
    {
        // An application of the test's own, since the test has to watch it being destroyed and
        // then check the global pointer.
        TApplication app(desk, "C:\\Kelvane\\kelvane.exe");
        EXPECT_EQ(Application, &app);
        TForm1* f1 = nullptr;
        TForm2* f2 = nullptr;
        TForm3* f3 = nullptr;
        app.CreateForm(f1);
        app.CreateForm(f2);
        app.CreateForm(f3);
        log.Take();
    }
    EXPECT_EQ(Application, nullptr);
    // Each layout made its form visible and set OnHide, yet the destructors see a hidden form and
    // no OnHide line appears: the hiding comes before the destructor and is silent.
    EXPECT_EQ(log.Take(),
              (Events{"Form3 destructor, visible no", "Form3.OnDestroy", "Form2 destructor, visible no",
                      "Form2.OnDestroy", "Form1 destructor, visible no", "Form1.OnDestroy"}));
}

TEST_F(ApplicationTest, RunRunsTheMessageLoopUntilTerminateAndNotAtAllOnceTerminated) {
    // This function stands in for the real loop. Terminate inside it logs the quit call, and the
    // second Run adds no entry because the application is already terminated.
    Desk.SetMessageLoop([&](TApplication& app) {
        EXPECT_EQ(&app, &App);
        app.Terminate();
    });
    App.Run();
    EXPECT_TRUE(App.Terminated());
    App.Run();
    EXPECT_EQ(Desk.Log(), (std::vector<std::string>{"MessageLoop()", "QuitMessageLoop()"}));
}

TEST_F(ApplicationTest, ParamStrZeroIsTheProgramFileInTheProgramFolder) {
    EXPECT_EQ(ParamStr(0), ProgramFolder() + "kelvane");
    EXPECT_EQ(ParamStr(0), App.ExeName());
    EXPECT_EQ(ProgramFolder().front(), '\\');
    EXPECT_EQ(ProgramFolder().back(), '\\');
    // An argument that was not given reads as an empty text instead of raising an error.
    EXPECT_EQ(ParamStr(1), "");
}

TEST_F(ApplicationTest, TheExceptionBoxShowsTheMessageWithAFullStopUnderTheTitle) {
    // A message ending in a letter gains a full stop. One ending in a quote or a full stop stays
    // as it is, and so does an empty one, which would otherwise show a lone full stop.
    struct Row {
        const char* message;
        const char* shown;
    } rows[] = {{"Cannot open file C:\\UT\\System\\User.ini", "Cannot open file C:\\UT\\System\\User.ini."},
                {"Invalid level (3) for item \"A\"", "Invalid level (3) for item \"A\""},
                {"Done.", "Done."},
                {"", ""}};
    for (const Row& row : rows)
        Desk.ExpectMessageBox(row.shown, "Kelvane", MB_OK | MB_ICONERROR, IDOK);
    for (const Row& row : rows)
        App.ShowException(Exception(row.message));
    Desk.ExpectMessageBox("out of range.", "Kelvane", MB_OK | MB_ICONERROR, IDOK);
    // A standard exception that is not the program's own Exception type is shown by the same rule
    // when it is handed over directly.
    App.ShowException(std::out_of_range("out of range"));
}

TEST_F(ApplicationTest, AGestureShowsAnEscapingErrorWhileCodeLetsItPass) {
    TButton button(nullptr);
    button.OnClick = [](TObject*) { throw EFCreateError("C:\\UT\\System\\A.int"); };
    // Click is a call from code, so the error reaches the caller; UserPress below plays a person's
    // press, where no caller could handle it and the box appears instead.
    EXPECT_THROW(button.Click(), EFCreateError);
    Desk.ExpectExceptionBox("Cannot create file C:\\UT\\System\\A.int");
    button.UserPress();
    // Other exceptions are no errors of the program's: they pass the application object.
    button.OnClick = [](TObject*) { throw std::logic_error("bug"); };
    EXPECT_THROW(button.UserPress(), std::logic_error);
}
