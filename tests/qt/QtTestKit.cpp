/*
 * Writes a window's picture to a file and reads it back to check its size.
 */
#include "qt/QtTestKit.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QImage>

void SaveScreenshot(QWidget* window, const std::string& fileName, QSize expected) {
    const std::filesystem::path folder(KELVANE_SCREENSHOT_DIR);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / fileName;
    std::filesystem::remove(file);
    const QString path = QString::fromStdString(file.string());
    ASSERT_TRUE(window->grab().save(path));
    // grab() yields device pixels: 291x229 at a ratio of 2 must give 582x458.
    EXPECT_EQ(QImage(path).size(), expected * window->devicePixelRatio());
}
