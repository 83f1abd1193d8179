#pragma once
// Small helpers of the Qt tests: finding a control's widget and saving screenshots for a person.

#include <string>

#include <QApplication>
#include <QSize>
#include <QString>
#include <QWidget>

// The widget named name (the control's form name) in any top-level window, or null.
template <class W = QWidget>
W* FindWidget(const char* name) {
    const QString wanted = QString::fromLatin1(name);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == wanted)
            if (auto* w = qobject_cast<W*>(top))
                return w;
        if (auto* w = top->findChild<W*>(wanted))
            return w;
    }
    return nullptr;
}

// Saves the window's picture as fileName in the screenshot folder and checks that the image was
// written at the size expected (no pixels are compared: fonts differ between machines).
void SaveScreenshot(QWidget* window, const std::string& fileName, QSize expected);
