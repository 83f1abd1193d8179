// The captions of one-line labels on Qt's widgets: laid out for the classic font, they may need
// more room in this desktop's font. Each is shown whole, and its text runs into no control beside
// it, on every page of the main window.

#include <gtest/gtest.h>

#include <string>

#include "Main/MainForm.h"
#include "components/TLabel.h"
#include "qt/QtLook.h"
#include "qt/QtPeerFactory.h"
#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include "qt/QtTestKit.h"

namespace {

// Where the label's text stands in its parent: at the side it is aligned to.
QRect TextRect(const TLabel& label, const QLabel& widget) {
    const QFontMetrics metrics(widget.font());
    const int width = metrics.horizontalAdvance(QtPlainCaption(label.Caption()));
    const QRect place = widget.geometry();
    int left = place.left();
    if (label.Alignment() == taRightJustify)
        left = place.right() + 1 - width;
    else if (label.Alignment() == taCenter)
        left = place.left() + (place.width() - width) / 2;
    // The height is the label's own: a taller font's descenders may reach below it by design.
    return QRect(left, place.top(), width, label.Height());
}

class LabelFit : public MainWindowFixture {
  protected:
    LabelFit() { Desk.SetPeers(&m_peers); }
    ~LabelFit() override {
        App.DestroyForms();
        MainForm = nullptr;
        QCoreApplication::processEvents();
    }

  private:
    QtPeerFactory m_peers;
};

TEST_F(LabelFit, OneLineCaptionsShowWholeAndClearTheirNeighbours) {
    TMainForm& f = CreateMainWindow();
    QWidget* window = FindWidget<QWidget>("MainForm");
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    int checked = 0;
    for (int i = 0; i < f.ComponentCount(); ++i) {
        auto* label = dynamic_cast<TLabel*>(f.Components(i));
        if (!label || label->WordWrap() || label->Caption().empty())
            continue;
        SCOPED_TRACE(label->Name());
        auto* widget = FindWidget<QLabel>(label->Name().c_str());
        ASSERT_TRUE(widget);
        const QRect text = TextRect(*label, *widget);
        EXPECT_TRUE(widget->geometry().contains(text)) << "caption cut";
        TWinControl* parent = label->Parent();
        for (int c = 0; c < parent->ControlCount(); ++c) {
            TControl* other = parent->Controls(c);
            if (other == label)
                continue;
            const QRect place(other->Left(), other->Top(), other->Width(), other->Height());
            EXPECT_FALSE(place.intersects(text)) << "runs into " << other->Name();
        }
        ++checked;
    }
    EXPECT_GT(checked, 15);  // the captions of pages 1, 4, 5, 6 and 7
}

}  // namespace
