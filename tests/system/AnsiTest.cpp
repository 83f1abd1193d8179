/*
 * Pins down the text helpers that imitate Windows behaviour on single-byte Windows-1252 strings:
 * trimming, case, number parsing, path splitting, UTF-8 conversion and the text of exception
 * boxes. The cases are independent of each other and touch no files; tables of rows name the
 * failing row through SCOPED_TRACE.
 */
#include <gtest/gtest.h>

#include "system/Ansi.h"
#include "system/Exceptions.h"

TEST(Ansi, TrimRemovesCodesUpTo32AtBothEndsOnly) {
    struct Row {
        const char* name;
        std::string in, out;
    } rows[] = {
        {"blanks", "  a b  ", "a b"},
        {"controls", std::string("\t\r\n\x01x\x1f", 6), "x"},
        {"high bytes stay", "\xA0x\xA0", "\xA0x\xA0"},
        {"all blank", "   ", ""},
        {"empty", "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Trim(r.in), r.out);
    }
}

TEST(Ansi, UpperCaseFollowsWindows1252) {
    // 0xFF maps to 0x9F and 0x9A to 0x8A, so a fixed offset of 32 would not do; 0xF7 (a division
    // sign) and 0xDF (sharp s) have no capital in the code page and stay.
    EXPECT_EQ(AnsiUpperCase("abc\xE9\xFF\x9A\x9C\x9E\xF7\xDF"), "ABC\xC9\x9F\x8A\x8C\x8E\xF7\xDF");
    EXPECT_TRUE(AnsiSameText("Unreal\xE9", "UNREAL\xC9"));
    EXPECT_FALSE(AnsiSameText("a", "ab"));
    // UpperCase, unlike AnsiUpperCase, changes ASCII letters only, so 0xE9 stays.
    EXPECT_EQ(UpperCase("abc\xE9"), "ABC\xE9");
}

TEST(Ansi, StrToIntDefReadsDecimalAndBothHexForms) {
    struct Row {
        const char* in;
        int out;
    } rows[] = {{"12", 12}, {"-3", -3}, {"+4", 4}, {"$1A", 26}, {"0x1A", 26}, {"0X1a", 26}, {"", 99},
                {"abc", 99}, {"1.5", 99}, {"12 ", 99}, {"2147483648", 99}, {"-2147483648", -2147483647 - 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.in);
        // 99 is the default, so a row expecting 99 is a text that must be refused: a trailing
        // blank, a fraction, or 2147483648, one above the largest int.
        EXPECT_EQ(StrToIntDef(r.in, 99), r.out);
    }
}

TEST(Ansi, FileNamePartsSplitAtLastBackslashOrColon) {
    EXPECT_EQ(ChangeFileExt("C:\\a.b\\name.txt", ".kvpj"), "C:\\a.b\\name.kvpj");
    // The dot in the folder a.b is no extension, so the new one is appended to the name.
    EXPECT_EQ(ChangeFileExt("C:\\a.b\\name", ".kvpj"), "C:\\a.b\\name.kvpj");
    EXPECT_EQ(ChangeFileExt("x.tar.gz", ".flst"), "x.tar.flst");
    EXPECT_EQ(ExtractFileName("C:\\mod info\\My.kvpj"), "My.kvpj");
    // With no backslash, the colon of the drive ends the folder part.
    EXPECT_EQ(ExtractFileName("C:My.kvpj"), "My.kvpj");
    EXPECT_EQ(ExtractFilePath("C:\\mod info\\My.kvpj"), "C:\\mod info\\");
    EXPECT_EQ(ExtractFilePath("plain"), "");
}

TEST(Ansi, Utf8ConversionRoundTripsAndReplacesWhatCannotBeHeld) {
    EXPECT_EQ(AnsiToUtf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");
    EXPECT_EQ(Utf8ToAnsi("\xE2\x82\xAC\xC3\xA9"), "\x80\xE9");
    EXPECT_EQ(Utf8ToAnsi("\xE4\xB8\xAD"), "?");  // a CJK character has no Windows-1252 byte
}

TEST(Exceptions, BoxTextAppendsFullStopAfterLettersAndDigits) {
    EXPECT_EQ(ExceptionBoxText("Cannot open file x"), "Cannot open file x.");
    EXPECT_EQ(ExceptionBoxText("Done."), "Done.");
    EXPECT_EQ(ExceptionBoxText("Oops!"), "Oops!");
    EXPECT_EQ(ExceptionBoxText("file 7"), "file 7.");
    // An empty message has no last character to judge and gets no full stop.
    EXPECT_EQ(ExceptionBoxText(""), "");
}
