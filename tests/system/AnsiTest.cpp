/*
 * Pins down the byte-level behaviour of the Windows-1252 text helpers, number and file name
 * parsing, the UTF-8 and UTF-16 conversions, and the wording of exception boxes. Most tests run a
 * table of rows through one function, while the conversions are also run over each of the 256 byte
 * values to show that nothing is lost on the way there and back. High bytes are written as hex
 * escapes, so the expected results do not depend on the encoding of the source.
 */
#include <gtest/gtest.h>

#include "system/Ansi.h"
#include "system/Exceptions.h"

// The limit is the code 32, not a notion of white space: the no-break space \xA0 lies above it and
// stays. The "controls" row has \x01 and \x1f removed along with the tab and line ends.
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
        // The rows share one check, so the trace is what tells which row failed.
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Trim(r.in), r.out);
    }
}

TEST(Ansi, UpperCaseFollowsWindows1252) {
    // The capitals are not at one fixed distance: \xE9 becomes \xC9, but \xFF becomes \x9F and
    // \x9A becomes \x8A. The division sign \xF7 and the sharp s \xDF have no capital in this code
    // page and stay.
    EXPECT_EQ(AnsiUpperCase("abc\xE9\xFF\x9A\x9C\x9E\xF7\xDF"), "ABC\xC9\x9F\x8A\x8C\x8E\xF7\xDF");
    EXPECT_TRUE(AnsiSameText("Unreal\xE9", "UNREAL\xC9"));
    EXPECT_FALSE(AnsiSameText("a", "ab"));
    // The plain version changes ASCII letters only, so \xE9 is left as it is.
    EXPECT_EQ(UpperCase("abc\xE9"), "ABC\xE9");
}

// The fallback 99 is not the value of any valid row, so it shows a rejection clearly. Decimal
// input must fit a signed 32-bit int: 2147483648 is one too many, while -2147483648 is accepted.
// Hex input may fill all 32 bits, so xFFFFFFFF reads as -1. A trailing blank is enough to reject a
// number.
TEST(Ansi, StrToIntDefReadsDecimalAndBothHexForms) {
    struct Row {
        const char* in;
        int out;
    } rows[] = {{"12", 12},
                {"-3", -3},
                {"+4", 4},
                {"$1A", 26},
                {"0x1A", 26},
                {"0X1a", 26},
                {"x1A", 26},
                {"X1a", 26},
                {"-x1A", -26},
                {"x", 99},
                {"0x", 99},
                {"", 99},
                {"abc", 99},
                {"1.5", 99},
                {"12 ", 99},
                {"2147483648", 99},
                {"-2147483648", -2147483647 - 1},
                {"xFFFFFFFF", -1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.in);
        EXPECT_EQ(StrToIntDef(r.in, 99), r.out);
    }
}

TEST(Ansi, FileNamePartsSplitAtLastBackslashOrColon) {
    // The dot in the folder a.b must not be taken for the start of an extension; the next check
    // has only that dot and expects the new extension to be appended.
    EXPECT_EQ(ChangeFileExt("C:\\a.b\\name.txt", ".kvpj"), "C:\\a.b\\name.kvpj");
    EXPECT_EQ(ChangeFileExt("C:\\a.b\\name", ".kvpj"), "C:\\a.b\\name.kvpj");
    EXPECT_EQ(ChangeFileExt("x.tar.gz", ".flst"), "x.tar.flst");
    EXPECT_EQ(ExtractFileName("C:\\mod info\\My.kvpj"), "My.kvpj");
    // A drive colon ends the path part even without a backslash.
    EXPECT_EQ(ExtractFileName("C:My.kvpj"), "My.kvpj");
    EXPECT_EQ(ExtractFilePath("C:\\mod info\\My.kvpj"), "C:\\mod info\\");
    EXPECT_EQ(ExtractFilePath("plain"), "");
}

TEST(Ansi, Utf8ConversionRoundTripsAndReplacesWhatCannotBeHeld) {
    // \x80 is the euro sign U+20AC, three bytes in UTF-8; \xE9 is U+00E9, two bytes.
    EXPECT_EQ(AnsiToUtf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");
    // Includes NUL and the bytes to which Windows-1252 assigns no character, such as \x81, which
    // must come back unchanged too.
    for (int b = 0; b < 256; ++b) {
        const std::string ansi(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(ansi)), ansi) << b;
    }
}

// Only well-formed UTF-8 is decoded; every other byte is one "?", so that no byte of a host file
// name can stand for a character it does not spell.
TEST(Ansi, Utf8ToAnsiDecodesOnlyWellFormedText) {
    struct Row {
        const char* name;
        std::string utf8, ansi;
    } rows[] = {
        {"two bytes", "\xC3\xA9", "\xE9"},
        {"three bytes", "\xE2\x82\xAC", "\x80"},
        {"a character Windows-1252 lacks", "\xE4\xB8\xAD", "?"},
        {"four bytes, one character", "\xF0\x9F\x98\x80", "?"},
        {"C1 control of its own byte", "\xC2\x81", "\x81"},
        {"overlong slash", "\xC0\xAF", "??"},
        {"overlong dot-dot", "\xC0\xAE\xC0\xAE", "????"},
        {"overlong NUL", std::string("\xC0\x80", 2), "??"},
        {"overlong three bytes", "\xE0\x80\xAF", "???"},
        {"overlong four bytes", "\xF0\x80\x80\xAF", "????"},
        {"surrogate", "\xED\xA0\x80", "???"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"lead F5", "\xF5\x80\x80\x80", "????"},
        {"bytes FE FF", "\xFE\xFF", "??"},
        {"lone continuation", "a\x80z", "a?z"},
        {"lead cut off by a character",
         "x\xE2"
         "a",
         "x?a"},
        {"lead cut off by the end", "x\xE2\x82", "x??"},
        {"four-byte lead cut off",
         "\xF0\x9F\x98"
         "abc",
         "???abc"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Utf8ToAnsi(r.utf8), r.ansi);
    }
}

TEST(Ansi, Utf16ConversionAsTheAnsiFunctionsDoIt) {
    struct Row {
        // The explicit lengths are needed because the texts contain NUL bytes, at which a plain
        // literal would be cut off.
        const char* name;
        std::string utf16, ansi;
        // Positions of the characters that were replaced, counted in characters and not bytes: in
        // "x?y" it is 1, though the character starts at byte 2. In the surrogate pair row the
        // second "?" is a real one, so only 0 is listed.
        std::vector<size_t> unmapped;
    } rows[] = {
        {"ASCII", std::string("A\0b\0", 4), "Ab", {}},
        {"Latin-1 and the euro sign", std::string("\xE9\0\xAC\x20", 4), "\xE9\x80", {}},
        {"a character Windows-1252 lacks", std::string("x\0\x00\x01y\0", 6), "x?y", {1}},
        {"a surrogate pair is one character", std::string("\x3D\xD8\x00\xDE?\0", 6), "??", {0}},
        {"a lone surrogate",
         std::string("\x3D\xD8"
                     "a\0",
                     4),
         "?a",
         {0}},
        {"a last odd byte is dropped", std::string("a\0b", 3), "a", {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<size_t> unmapped;
        EXPECT_EQ(Utf16LeToAnsi(r.utf16, &unmapped), r.ansi);
        EXPECT_EQ(unmapped, r.unmapped);
    }
    for (int b = 0; b < 256; ++b) {
        const std::string ansi(1, static_cast<char>(b));
        EXPECT_EQ(Utf16LeToAnsi(AnsiToUtf16Le(ansi)), ansi) << b;
    }
    // U+20AC is stored low byte first as \xAC\x20, and \x81 becomes U+0081, stored as \x81\0.
    EXPECT_EQ(AnsiToUtf16Le("\x80\x81"), std::string("\xAC\x20\x81\0", 4));
}

TEST(Exceptions, BoxTextAppendsFullStopAfterLettersAndDigits) {
    EXPECT_EQ(ExceptionBoxText("Cannot open file x"), "Cannot open file x.");
    EXPECT_EQ(ExceptionBoxText("Done."), "Done.");
    EXPECT_EQ(ExceptionBoxText("Oops!"), "Oops!");
    EXPECT_EQ(ExceptionBoxText("file 7"), "file 7.");
    // An empty message has no last character to judge and stays empty, without a lone full stop.
    EXPECT_EQ(ExceptionBoxText(""), "");
}
