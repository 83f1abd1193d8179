#include <gtest/gtest.h>

#include <string>

#include "system/Profile.h"
#include "system/QuotedValue.h"

// Each value written through QuotedForProfile reads back as it was; a value that the reader
// would not change is written as it stands.
TEST(QuotedForProfile, TheReaderGivesBackWhatWasWritten) {
    const struct {
        const char* value;
        const char* written;
    } rows[] = {
        {"\"Say hello\"", "\"\"Say hello\"\""},
        {"'Say hello'", "''Say hello''"},
        {"\"\"", "\"\"\"\""},
        {"''", "''''"},
        {"\"'\"", "\"\"'\"\""},
        {"\"", "\""},
        {"'", "'"},
        {"Say \"hello\" now", "Say \"hello\" now"},
        {"\"Say hello", "\"Say hello"},
        {"Say hello'", "Say hello'"},
        {"\"Say hello'", "\"Say hello'"},
        {"plain", "plain"},
        {"", ""},
        // Blanks outside the quotes would be dropped first, and the pair with them.
        {" \"a\"\t", "\" \"a\"\t\""},
        {"  'a' b'  ", "'  'a' b'  '"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(QuotedForProfile(row.value), row.written);
        const ProfileDocument doc("[S]\r\nK=" + QuotedForProfile(row.value) + "\r\n");
        EXPECT_EQ(doc.Value("S", "K"), std::string(row.value));
    }
}
