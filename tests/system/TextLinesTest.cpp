/*
 * Checks that SplitLines cuts text at CR LF, lone LF or lone CR, and that JoinLinesCrLf ends each
 * line, the last included, with CR LF.
 */
#include <gtest/gtest.h>

#include "system/TextLines.h"

namespace {

TEST(TextLines, SplitAtEveryKindOfLineEnd) {
    using Lines = std::vector<std::string>;
    // CR LF counts as one line end, but LF CR as two, which leaves an empty line between. The
    // explicit lengths 9 and 2 carry the text past its NUL.
    struct Row {
        const char* name;
        std::string text;
        Lines lines;
    } rows[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone LF", "a\nb\n", {"a", "b"}},
        {"lone CR", "a\rb\r", {"a", "b"}},
        {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"no final line end", "a\r\nb", {"a", "b"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"empty lines kept", "\r\n\r\na\r\n", {"", "", "a"}},
        {"one line end", "\r\n", {""}},
        {"empty text", "", {}},
        {"NUL ends the text", std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
        {"NUL at the start", std::string("\0a", 2), {}},
        {"blanks and TABs stay", "\t a \r\n", {"\t a "}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SplitLines(r.text), r.lines);
    }
}

TEST(TextLines, JoinEndsEveryLineWithCrLf) {
    EXPECT_EQ(JoinLinesCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(JoinLinesCrLf({}), "");
    // Splitting undoes joining, with empty lines and leading blanks intact.
    EXPECT_EQ(SplitLines(JoinLinesCrLf({"a", "", " b"})), (std::vector<std::string>{"a", "", " b"}));
}

}  // namespace
