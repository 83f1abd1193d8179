/*
 * Checks the conversion between byte strings and QString in both directions.
 */
#include <gtest/gtest.h>

#include "qt/QtText.h"

TEST(QtText, RoundTripsEveryByteThatWindows1252Maps) {
    std::string all;
    // Starts at 1, so the zero byte is not covered.
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    EXPECT_EQ(FromQString(ToQString(all)), all);
    EXPECT_EQ(ToQString("\x80"), QString(QChar(0x20AC)));
}
