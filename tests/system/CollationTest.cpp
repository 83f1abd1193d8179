/*
 * Checks how the locale for sorting is picked from three settings, and that two ways of ordering
 * Windows-1252 texts agree. The first test is a table of settings and expected locales. The second
 * pits a direct comparison against byte-wise comparison of sort keys for every pair of texts,
 * reducing both results to their sign.
 */
#include <gtest/gtest.h>

#include "system/Collation.h"

#include <string>
#include <vector>

namespace {

TEST(Collation, TheLocaleComesFromTheFirstSetVariable) {
    struct Row {
        const char *lcAll, *lcCollate, *lang, *locale;
    };
    // An empty setting counts as unset, so {"", "C.UTF-8", "de_DE"} is decided by the second
    // value. "C" and "POSIX" do count as set: they end the search and give an empty locale instead
    // of falling through to "sv_SE" or "de_DE". What follows "." or "@" is cut off.
    const Row rows[] = {
        {nullptr, nullptr, nullptr, ""},
        {"", "", "", ""},
        {nullptr, nullptr, "de_DE.UTF-8", "de_DE"},
        {nullptr, "sv_SE.ISO-8859-1", "de_DE.UTF-8", "sv_SE"},
        {"fr_FR@euro", "sv_SE", "de_DE", "fr_FR"},
        {"C", "sv_SE", nullptr, ""},
        {nullptr, "POSIX", "de_DE", ""},
        {"", "C.UTF-8", "de_DE", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.lcAll ? row.lcAll : "-") + "/" + (row.lcCollate ? row.lcCollate : "-") +
                     "/" + (row.lang ? row.lang : "-"));
        EXPECT_EQ(CollationLocaleOf(row.lcAll, row.lcCollate, row.lang), row.locale);
    }
}

// Gives -1, 0 or 1, because two comparisons may agree in direction and still return different
// magnitudes.
int Sign(int v) {
    return (v > 0) - (v < 0);
}

// The sort keys order texts as the comparison does, equal texts included.
TEST(Collation, SortKeysOrderAsTheComparison) {
    // Literals such as "\xE1" "b" are split because a hex escape takes every hex digit after it,
    // and "b" is one.
    const std::vector<std::string> texts = {"",
                                            "a",
                                            "A",
                                            "ab",
                                            "\xE1"
                                            "b",
                                            "\xC1"
                                            "B",
                                            "_x",
                                            "-x",
                                            "1",
                                            "10",
                                            "9",
                                            "Zed",
                                            "zed ",
                                            "\x9A",
                                            "\x8A"
                                            "a",
                                            "\xFF",
                                            "\x9F",
                                            "a\tb"};
    // The pairs include each text with itself and both orders of two texts, so the sign must flip
    // on swapping and be 0 for a text against itself.
    for (const std::string& a : texts)
        for (const std::string& b : texts) {
            SCOPED_TRACE(a + " | " + b);
            EXPECT_EQ(Sign(AnsiCompareText(a, b)), Sign(AnsiSortKey(a).compare(AnsiSortKey(b))));
            EXPECT_EQ(Sign(AnsiCompareText(a, b)), -Sign(AnsiCompareText(b, a)));
        }
    EXPECT_EQ(AnsiCompareText("\xFF", "\x9F"), 0);  // ÿ and Ÿ differ in case only
    // An accent weighs less than a later letter: "b" against "c" decides, although "á" differs
    // from "a" earlier.
    EXPECT_LT(AnsiCompareText("\xE1"
                              "b",
                              "ac"),
              0);
}

}  // namespace
