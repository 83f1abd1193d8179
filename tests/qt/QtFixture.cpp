/*
 * Runs each Qt test against its own desktop and application object: a form is laid out by a lambda
 * inside Construct, waited for until active, and destroyed in TearDown before leftover windows are
 * checked.
 */
#include "qt/QtFixture.h"

#include <QTest>
#include <QTimer>

TestForm::TestForm(TComponent* owner, const std::function<void(TestForm&)>& layout) : TForm(owner) {
    Construct([&] { layout(*this); });
}

TestForm::~TestForm() {
    Destroying();
}

QtFixture::QtFixture() : App(Desk, "C:\\Kelvane\\kelvane.exe") {
    App.SetTitle("Kelvane");
}

void QtFixture::TearDown() {
    App.DestroyForms();
    // Delivers the events still queued after the forms are destroyed, before the windows are
    // looked at.
    QCoreApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << "window left open: " << w->metaObject()->className() << " "
                                     << w->objectName().toStdString();
}

TestForm* QtFixture::MakeForm(const std::function<void(TestForm&)>& layout) {
    return new TestForm(&App, layout);
}

void QtFixture::WaitShown(QWidget* window) {
    ASSERT_TRUE(window);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

void WhenIdle(std::function<void()> fn) {
    QTimer::singleShot(0, std::move(fn));
}
