#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

// The Qt tests run on Qt's offscreen platform, so no display is needed.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
