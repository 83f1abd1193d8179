/*
 * Checks a document of sections and keys that is held as the bytes of its file: lookups follow the
 * rules of the Windows profile functions, and edits leave the other lines untouched. The tests
 * build a ProfileDocument from literal bytes, read or edit it, and compare single values or the
 * whole of Bytes(). After edits many of them parse the resulting bytes again and compare both
 * documents through AsRead, so that what the document answers cannot drift from what its file
 * says. Names and values pass in and out as Windows-1252, also when the file is UTF-16LE. The last
 * test covers lists of names cut to the size of a caller's buffer.
 */
#include <gtest/gtest.h>

#include <optional>

#include "system/Profile.h"

namespace {

// Gives the value as a string of its own, so that a check can also read from a temporary document.
// An absent key stays nullopt and is not mixed up with an empty value.
std::optional<std::string> Read(const ProfileDocument& doc, std::string_view section, std::string_view key) {
    auto v = doc.Value(section, key);
    return v ? std::optional<std::string>(std::string(*v)) : std::nullopt;
}

// UTF-16LE bytes of a text, with the byte-order mark.
std::string Utf16File(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    // The low byte goes first: U+20AC becomes AC 20 and "A" becomes 41 00. A character above
    // U+FFFF is already two units in the text, and each is written in turn.
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// Everything a reader can ask of a document, so that two documents can be compared as read.
std::string AsRead(const ProfileDocument& doc) {
    std::string r;
    for (const auto& section : doc.SectionNames()) {
        r += "[" + section + "]";
        for (const auto& key : doc.KeyNames(section))
            r += " " + key + "=" + Read(doc, section, key).value_or("<none>") + ";";
        r += "\n";
    }
    return r;
}

}  // namespace

TEST(ProfileDocument, ReadsByTheRulesOfTheProfileFunctions) {
    // The section is Settings until the header Café; the second, " settings ", repeats the first
    // and its key cannot be reached. "[Broken" lacks its bracket and opens nothing, so the key
    // after it still belongs to Café.
    const ProfileDocument doc(
        "top=above every section\r\n"
        "[Settings]\r\n"
        "  Name  =  Value with blanks  \r\n"
        "Quoted=\"  spaced  \"\r\n"
        "Single='x'\r\n"
        "Mismatch=\"x'\r\n"
        "Lone=\"\r\n"
        "Inner=a \"b\" c\r\n"
        ";Comment=1\r\n"
        "  ; Indented=1\r\n"
        "NoEquals\r\n"
        "Empty=\r\n"
        "=nameless\r\n"
        "Eq=a=b\r\n"
        "Twice=first\r\n"
        "TWICE=second\r\n"
        "[ settings ]\r\n"
        "Late=in the repeated section\r\n"
        "[Caf\xE9]\r\n"
        "K=accented\r\n"
        "[Broken\r\n"
        "After=still in Caf\xE9\r\n");
    struct Row {
        const char* name;
        std::string section, key;
        // nullopt stands for a key that is not found, "" for one that is there without a value, as
        // `Empty=` is.
        std::optional<std::string> value;
    } rows[] = {
        {"blanks around name and value dropped", "Settings", "Name", "Value with blanks"},
        {"names without regard to case", "SETTINGS", "name", "Value with blanks"},
        {"blanks around the asked names dropped", " Settings ", " Name ", "Value with blanks"},
        {"double quotes removed, inner blanks kept", "Settings", "Quoted", "  spaced  "},
        {"single quotes removed", "Settings", "Single", "x"},
        {"quotes that do not match stay", "Settings", "Mismatch", "\"x'"},
        {"a lone quote stays", "Settings", "Lone", "\""},
        {"inner quotes stay", "Settings", "Inner", "a \"b\" c"},
        {"comment line is no key", "Settings", ";Comment", std::nullopt},
        {"comment line is no key by its name", "Settings", "Comment", std::nullopt},
        {"indented comment is no key", "Settings", "; Indented", std::nullopt},
        {"line without = is no key", "Settings", "NoEquals", std::nullopt},
        {"empty value is present", "Settings", "Empty", ""},
        {"empty name is no key", "Settings", "", std::nullopt},
        {"value keeps later =", "Settings", "Eq", "a=b"},
        {"first of repeated keys wins", "Settings", "twice", "first"},
        {"repeated section does not count", "Settings", "Late", std::nullopt},
        {"keys above the first section belong to none", "", "top", std::nullopt},
        {"Windows-1252 case", "CAF\xC9", "k", "accented"},
        {"header without ] is no header", "Caf\xE9", "After", "still in Caf\xE9"},
        {"missing section", "Nowhere", "Name", std::nullopt},
        {"missing key", "Settings", "Nothing", std::nullopt},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Read(doc, r.section, r.key), r.value);
    }
    // A repeated section or key is listed once, in its first spelling: "Twice" and not "TWICE".
    // "Late" is missing because it stands in the repeated section.
    EXPECT_EQ(doc.SectionNames(), (std::vector<std::string>{"Settings", "Caf\xE9"}));
    EXPECT_EQ(doc.KeyNames("settings"), (std::vector<std::string>{"Name", "Quoted", "Single", "Mismatch",
                                                                  "Lone", "Inner", "Empty", "Eq", "Twice"}));
}

TEST(ProfileDocument, LineEndsOfEveryKindAndAByteOrderMarkReadAndStay) {
    // Holds a lone LF, a lone CR, a CR LF and a last line without an end. The byte-order mark
    // comes directly before "[A]" and must not hide that header, yet it has to be there again in
    // Bytes().
    const std::string bytes = "\xEF\xBB\xBF[A]\nk=1\rm=2\r\n\r\n[B]\nn=3";
    const ProfileDocument doc(bytes);
    EXPECT_EQ(Read(doc, "A", "k"), "1");
    EXPECT_EQ(Read(doc, "A", "m"), "2");
    EXPECT_EQ(Read(doc, "B", "n"), "3");
    EXPECT_EQ(doc.Bytes(), bytes);
}

TEST(ProfileDocument, NewFileHoldsSectionsThenKeysInWriteOrder) {
    ProfileDocument doc;
    doc.SetValue("Presets", "PresetCount", "0");
    doc.SetValue("Presets", "Preset[0]", "A");
    doc.SetValue("A", "Product", "Game");
    // Finds the section in spite of the different case and changes the value where it stands, so
    // PresetCount stays ahead of Preset[0].
    doc.SetValue("presets", "PresetCount", "1");
    // Names lose their outer blanks when they are written, values do not: the file gets "Version=
    // 400", and the blank goes when the value is read.
    doc.SetValue(" A ", " Version ", " 400");
    EXPECT_EQ(doc.Bytes(),
              "[Presets]\r\nPresetCount=1\r\nPreset[0]=A\r\n"
              "[A]\r\nProduct=Game\r\nVersion= 400\r\n");
    EXPECT_EQ(Read(doc, "A", "Version"), "400");
}

TEST(ProfileDocument, WritesKeepEveryOtherLineByteForByte) {
    const std::string head = "; made by hand\n[Engine]\n";
    const std::string tail =
        "; about the next key\n"
        "Speed=2\n"
        "\n"
        "; the audio section\n"
        "[Audio]\n"
        "Volume=5";  // no line end at the end of the file
    // The replaced line is written anew as a whole: its indentation, the blanks around = and the
    // "; old" go. The key keeps the file's spelling, not the caller's, and the line ends in CR LF
    // although the file uses LF.
    ProfileDocument doc(head + "  speed = 1 ; old\n" + tail);
    doc.SetValue("ENGINE", "SPEED", "9");  // the first "speed" is replaced where it stands
    doc.SetValue("Engine", "Detail", "High");
    // The file's last line has no end, so it must get one first; otherwise the new header would be
    // joined to "Volume=5".
    doc.SetValue("New", "Key", "v");
    EXPECT_EQ(doc.Bytes(), head +
                               "speed=9\r\n"
                               "; about the next key\n"
                               "Speed=2\n"
                               "Detail=High\r\n"  // after the last key line, not after the blank line
                               "\n"
                               "; the audio section\n"
                               "[Audio]\n"
                               "Volume=5\r\n"
                               "[New]\r\nKey=v\r\n");
}

// With no key line to follow, the new key goes directly below the header, ahead of any blank
// lines. When the name occurs twice, the first header gets it, since a key in the repeated section
// could not be read back.
TEST(ProfileDocument, NewKeyOfAnEmptySectionFollowsItsHeader) {
    struct Row {
        const char* name;
        std::string before, after;
    } rows[] = {
        {"section with blank lines", "[A]\r\n\r\n[B]\r\n", "[A]\r\nk=v\r\n\r\n[B]\r\n"},
        {"header at the end without line end", "x=1\n[A]", "x=1\n[A]\r\nk=v\r\n"},
        {"repeated section: the first one", "[A]\n[B]\n[a]\nz=1\n", "[A]\nk=v\r\n[B]\n[a]\nz=1\n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ProfileDocument doc(r.before);
        doc.SetValue("A", "k", "v");
        EXPECT_EQ(doc.Bytes(), r.after);
        EXPECT_EQ(Read(doc, "a", "K"), "v");
    }
}

TEST(ProfileDocument, DeleteKeyRemovesOneLineAndEraseSectionEveryBlockOfTheName) {
    ProfileDocument doc("[A]\r\nk=1\r\nK=2\r\nj=3\r\n; note\r\n[B]\r\nb=1\r\n[a]\r\nz=1\r\n[C]\r\n");
    // Just the first of the two k lines goes. The lookup must then turn to the K line, which the
    // first one had hidden.
    EXPECT_TRUE(doc.DeleteKey("a", "K"));
    EXPECT_EQ(doc.Bytes(), "[A]\r\nK=2\r\nj=3\r\n; note\r\n[B]\r\nb=1\r\n[a]\r\nz=1\r\n[C]\r\n");
    EXPECT_EQ(Read(doc, "A", "k"), "2");  // the repeated line reads now
    EXPECT_FALSE(doc.DeleteKey("A", "missing"));
    EXPECT_FALSE(doc.DeleteKey("Missing", "k"));

    // A block reaches from its header to the next one, so the "; note" goes with it, and so does
    // the second block, spelled [a].
    EXPECT_TRUE(doc.EraseSection("A"));
    EXPECT_EQ(doc.Bytes(), "[B]\r\nb=1\r\n[C]\r\n");
    EXPECT_FALSE(doc.HasSection("a"));
    EXPECT_FALSE(doc.EraseSection("A"));
}

TEST(ProfileDocument, ASectionInManyBlocksIsErasedWithEveryOneOfThem) {
    // The blocks of a stand before, between and after those of b, and the last has no line end.
    // Removing them moves the remaining lines, so the lookup of b has to follow to the new places.
    ProfileDocument doc("[a]\nx=1\n[b]\ny=1\n[A]\nz=2\n; between\n[b]\nw=3\n[ a ]\nlast=4");
    EXPECT_TRUE(doc.EraseSection("a"));
    EXPECT_EQ(doc.Bytes(), "[b]\ny=1\n[b]\nw=3\n");
    EXPECT_EQ(Read(doc, "b", "y"), "1");
    EXPECT_EQ(AsRead(doc), AsRead(ProfileDocument(doc.Bytes())));
}

TEST(ProfileDocument, RawValueKeepsTheQuotesThatReadingTakesOff) {
    const ProfileDocument doc("[S]\nq= \"\"x\"\" \nplain = y \n");
    // The outer blanks go, but both pairs of quotes stay; reading takes off one pair and leaves
    // "x" in single double-quotes.
    EXPECT_EQ(doc.RawValue("s", "Q"), "\"\"x\"\"");
    EXPECT_EQ(Read(doc, "S", "q"), "\"x\"");
    EXPECT_EQ(doc.RawValue("S", "plain"), "y");
    EXPECT_EQ(doc.RawValue("S", "missing"), std::nullopt);
    ProfileDocument copy;
    // A copy made from the raw value reads as the original does. Copying the value as read would
    // lose a pair of quotes on the way: "x" would come back as x.
    copy.SetValue("S", "q", *doc.RawValue("S", "q"));
    EXPECT_EQ(Read(copy, "S", "q"), "\"x\"");
}

// Whatever is written, the document reads as its bytes read when the file is parsed again.
TEST(ProfileDocument, AWrittenDocumentReadsAsItsBytesDo) {
    struct Row {
        const char* name;
        // Several rows hold text that cannot be read back as given; a key named a=b, for instance,
        // is not found under that name because a name ends at the first =. The test does not say
        // what comes of them, just that the document and its bytes agree about it.
        std::string section, key, value;
    } rows[] = {
        {"a value replaced in place", "S", "k", "new"},
        {"a quoted value", "S", "k", "'q'"},
        {"a value with blanks and control characters", "S", "k", "\x01 v \t"},
        {"a value holding line breaks", "S", "k", "one\r\ntwo=2\n[T]\rt=3"},
        {"a new key holding a line break", "S", "new", "a\nb=c"},
        {"a key name holding =", "S", "a=b", "c"},
        {"a key name of a comment", "S", ";c", "v"},
        {"a key name that is empty", "S", "", "v"},
        {"a section holding ]", "x]y", "k", "v"},
        {"a section holding a line break", "x\ny", "k", "v"},
        {"a section that is empty", "", "k", "v"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Each edit is tried on a one-byte file and on the same text in UTF-16LE, and it must not
        // change the encoding.
        for (const std::string& before :
             {std::string("[S]\r\nk=old\r\n[T]\r\nt=1"), Utf16File(u"[S]\r\nk=old\r\n[T]\r\nt=1")}) {
            ProfileDocument doc(before);
            doc.SetValue(r.section, r.key, r.value);
            EXPECT_EQ(AsRead(doc), AsRead(ProfileDocument(doc.Bytes())));
            EXPECT_EQ(doc.IsUtf16(), before[0] == '\xFF');
        }
    }
}

// A "Unicode" file of an editor or a game: read through its Windows-1252 view, written as
// UTF-16LE with its mark, its other lines keeping every character.
TEST(ProfileDocument, AUtf16FileIsReadAndWrittenAsUtf16) {
    // The text mixes characters that Windows-1252 has, such as é and the euro sign, with some that
    // it lacks. Each of the latter reads as one "?", also the one above U+FFFF that takes two
    // units.
    const std::u16string text =
        u"; \u4E2D\u6587\r\n"
        u"[Settings]\r\n"
        u"Name=Caf\u00E9\r\n"
        u"Euro=\u20AC\r\n"
        u"Wide=\u4E2D!\r\n"
        u"Pair=\U0001F600\r\n"
        u"[\u0100]\r\n"
        u"k=not reachable\r\n"
        u"[Audio]\n"
        u"Volume=5";
    ProfileDocument doc(Utf16File(text));
    EXPECT_TRUE(doc.IsUtf16());
    EXPECT_EQ(Read(doc, "settings", "NAME"), "Caf\xE9");
    EXPECT_EQ(Read(doc, "Settings", "Euro"), "\x80");
    EXPECT_EQ(Read(doc, "Settings", "Wide"), "?!");
    EXPECT_EQ(Read(doc, "Settings", "Pair"), "?");
    EXPECT_EQ(Read(doc, "Audio", "Volume"), "5");
    // Listed with its "?", but "?" does not name it: no Windows-1252 text spells it.
    EXPECT_EQ(doc.SectionNames(), (std::vector<std::string>{"Settings", "?", "Audio"}));
    EXPECT_FALSE(doc.HasSection("?"));
    EXPECT_EQ(Read(doc, "?", "k"), std::nullopt);

    // The byte 80 is the euro sign in Windows-1252 and has to be written as U+20AC.
    doc.SetValue("Settings", "Euro", "\x80 5");
    doc.SetValue("Settings", "New", "\xE9t\xE9");
    doc.SetValue("Audio", "Channels", "2");
    doc.SetValue("?", "k", "v");
    // The lines Wide and Pair come back with their characters although they read with a "?".
    // Writing the document from its Windows-1252 view would lose them.
    EXPECT_EQ(doc.Bytes(), Utf16File(u"; \u4E2D\u6587\r\n"
                                     u"[Settings]\r\n"
                                     u"Name=Caf\u00E9\r\n"
                                     u"Euro=\u20AC 5\r\n"
                                     u"Wide=\u4E2D!\r\n"
                                     u"Pair=\U0001F600\r\n"
                                     u"New=\u00E9t\u00E9\r\n"
                                     u"[\u0100]\r\n"
                                     u"k=not reachable\r\n"
                                     u"[Audio]\n"
                                     u"Volume=5\r\n"
                                     u"Channels=2\r\n"
                                     u"[?]\r\n"
                                     u"k=v\r\n"));
    EXPECT_EQ(AsRead(doc), AsRead(ProfileDocument(doc.Bytes())));

    // The mark stays when the first section goes, and an empty UTF-16 file gets UTF-16 lines.
    ProfileDocument first(Utf16File(u"[A]\r\na=1\r\n"));
    EXPECT_TRUE(first.EraseSection("A"));
    // These two bytes are the mark alone. It is what tells the next write to use UTF-16.
    EXPECT_EQ(first.Bytes(), "\xFF\xFE");
    first.SetValue("B", "b", "2");
    EXPECT_EQ(first.Bytes(), Utf16File(u"[B]\r\nb=2\r\n"));
    // A last odd byte is no character.
    EXPECT_EQ(Read(ProfileDocument(Utf16File(u"[A]\r\na=1") + "x"), "A", "a"), "1");
}

TEST(ProfileDocument, EditKeysChangesManyKeysOfASectionAtOnce) {
    struct Row {
        const char* name;
        std::string before;
        // An edit with a value sets the key, one without deletes it. Of several edits of one name
        // the last counts: delete k, then set k to 5, leaves k=5.
        std::vector<ProfileDocument::KeyEdit> edits;
        std::string after;
        // False means that no byte differs, as when the key to delete is absent or the value is
        // the same already.
        bool changed;
    } rows[] = {
        {"set in place, new keys after the last key",
         "[A]\nk=1\n; note\n[B]\nb=1\n",
         {{"K", "2"}, {"new", "3"}, {"other", "4"}},
         "[A]\nk=2\r\nnew=3\r\nother=4\r\n; note\n[B]\nb=1\n",
         true},
        {"every copy of a key goes",
         "[A]\nk=1\nj=2\nK=3\n[a]\nk=4\n",
         {{"k", std::nullopt}},
         "[A]\nj=2\n[a]\nk=4\n",
         true},
        {"the last edit of a name counts",
         "[A]\nk=1\nj=2\n",
         {{"k", std::nullopt}, {"j", std::nullopt}, {"k", "5"}},
         "[A]\nk=5\r\n",
         true},
        {"new keys follow a last key that goes",
         "[A]\nk=1\nj=2",
         {{"j", std::nullopt}, {"n", "3"}},
         "[A]\nk=1\nn=3\r\n",
         true},
        {"a missing section is made",
         "x=1",
         {{"k", "1"}, {"gone", std::nullopt}},
         "x=1\r\n[a]\r\nk=1\r\n",
         true},
        {"nothing to delete", "[A]\nk=1\n", {{"j", std::nullopt}}, "[A]\nk=1\n", false},
        {"the same value", "[A]\r\nk=1\r\n", {{"k", "1"}}, "[A]\r\nk=1\r\n", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ProfileDocument doc(r.before);
        // The section is asked for as "a", which finds [A] in the file; when there is none, the
        // new header takes the caller's spelling.
        EXPECT_EQ(doc.EditKeys("a", r.edits), r.changed);
        EXPECT_EQ(doc.Bytes(), r.after);
        EXPECT_EQ(AsRead(doc), AsRead(ProfileDocument(doc.Bytes())));
    }
    ProfileDocument broken("[A]\r\nk=1\r\n[B]\r\nb=1\r\n");
    // The line breaks in the value put a second [B] ahead of the file's own. The first section of
    // a name is the one that counts, so b now reads 2 and not 1, and the document has to notice
    // this without being loaded again.
    broken.EditKeys("A", {{"k", "x\r\n[B]\r\nb=2"}});
    EXPECT_EQ(Read(broken, "B", "b"), "2");
    EXPECT_EQ(AsRead(broken), AsRead(ProfileDocument(broken.Bytes())));
}

TEST(ProfileDocument, ManySectionsAndKeysAreFoundByIndex) {
    std::string bytes;
    // Each value is s * 10 + k, from 0 to 49999, and occurs once, so a lookup that lands in the
    // wrong section or on the wrong key cannot match by chance. Without an index each of the 50000
    // lookups might pass over up to 55000 lines.
    for (int s = 0; s < 5000; ++s) {
        bytes += "[Section" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 10; ++k)
            bytes += "Key" + std::to_string(k) + "=" + std::to_string(s * 10 + k) + "\r\n";
    }
    const ProfileDocument doc(bytes);
    int found = 0;
    for (int s = 0; s < 5000; ++s)
        for (int k = 0; k < 10; ++k)
            found += Read(doc, "SECTION" + std::to_string(s), "key" + std::to_string(k)) ==
                     std::to_string(s * 10 + k);
    EXPECT_EQ(found, 50000);
    EXPECT_EQ(doc.SectionNames().size(), 5000u);
}

TEST(ProfileBuffer, NamesFillTheBufferAsTheProfileFunctionDoes) {
    // "abc" NUL "de" NUL NUL takes 8 bytes.
    struct Row {
        // Two bytes go to the closing NULs, so a size of 7 leaves five for "abc", its NUL and "d".
        // A size of 6 ends right after the first NUL, and 5 and 4 leave "abc" and "ab". Sizes of 2
        // and 0 give no names, so taking 2 from the size must not wrap around.
        std::size_t size;
        std::vector<std::string> seen;
    } rows[] = {
        {16, {"abc", "de"}}, {8, {"abc", "de"}}, {7, {"abc", "d"}}, {6, {"abc"}},
        {5, {"abc"}},        {4, {"ab"}},        {2, {}},           {0, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.size);
        EXPECT_EQ(FitNamesInBuffer({"abc", "de"}, r.size), r.seen);
    }
}
