#pragma once
// The fixture of the Qt peer tests: the Qt desktop, an application object on it, an event log,
// and forms built from a layout lambda. Widgets are found by the control's name. After each test
// the forms are destroyed and no window may be left on the screen.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/TApplication.h"
#include "components/TForm.h"
#include "qt/QtDesktop.h"
#include "support/EventLog.h"
#include "qt/QtTestKit.h"

#include <QApplication>
#include <QString>
#include <QWidget>

// A form whose layout a test gives.
class TestForm : public TForm {
  public:
    TestForm(TComponent* owner, const std::function<void(TestForm&)>& layout);
    ~TestForm() override;
};

class QtFixture : public ::testing::Test {
  protected:
    QtFixture();
    void TearDown() override;

    // A form owned by the application, built (and shown, when the layout marks it visible) now.
    TestForm* MakeForm(const std::function<void(TestForm&)>& layout);

    // The widget named name in any window.
    template <class W = QWidget>
    static W* Find(const char* name) {
        return FindWidget<W>(name);
    }
    // Shows the window of a form and waits until it is on the screen and active.
    static void WaitShown(QWidget* window);

    QtDesktop Desk;
    TApplication App;
    EventLog Log;
};

// Runs fn once the event loop is next idle (inside a modal loop, say).
void WhenIdle(std::function<void()> fn);
