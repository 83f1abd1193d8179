/*
 * Checks the string list against files and in memory: lines saved and loaded through Windows paths
 * that lead into a fake Wine drive, then sorting, lookup and index errors. The file tests compare
 * raw bytes on the host as well as the list, because line ends cannot be seen from the list alone.
 * In the sorting tests the calls build on one another: an item added shifts the positions that
 * later expectations count on, so their order matters.
 */
#include <gtest/gtest.h>

#include "components/StringList.h"
#include "system/Exceptions.h"
#include "support/FakeWinePrefix.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class StringListFileTest : public ::testing::Test {
  protected:
    // Saving does not create folders, as the \nowhere case below shows, so the folder has to exist
    // first.
    StringListFileTest() { fs::create_directories(prefix.DriveC() / "mod info"); }
    std::string Bytes(const std::string& name) const { return prefix.Read("drive_c/mod info/" + name); }

    FakeWinePrefix prefix;
};

TEST_F(StringListFileTest, SaveWritesEveryLineWithCrLfAndNothingElse) {
    TStringList list({"[FileInfo]", "", "Name=Caf\xE9 ", "\tlevel one"});
    list.SaveToFile("C:\\mod info\\My.kvpj");
    EXPECT_EQ(Bytes("My.kvpj"), "[FileInfo]\r\n\r\nName=Caf\xE9 \r\n\tlevel one\r\n");

    // An empty list saved over the four lines above must still replace them: the file stays, with
    // zero bytes and no lone CR LF.
    TStringList empty;
    empty.SaveToFile("C:\\mod info\\My.kvpj");
    EXPECT_TRUE(fs::exists(prefix.DriveC() / "mod info" / "My.kvpj"));
    EXPECT_EQ(Bytes("My.kvpj"), "");
}

TEST_F(StringListFileTest, SaveThatCannotCreateTheFileRaisesAndKeepsTheOldFile) {
    prefix.WriteOnC("mod info/Locked.flst", "old\r\n");
    fs::permissions(prefix.DriveC() / "mod info" / "Locked.flst", fs::perms(0444));
    TStringList list({"new"});
    // Two ways to fail: a file that is read-only and a folder that does not exist. The message
    // repeats the path as it was passed.
    for (const std::string path : {"C:\\mod info\\Locked.flst", "C:\\nowhere\\My.flst"}) {
        SCOPED_TRACE(path);
        try {
            list.SaveToFile(path);
            ADD_FAILURE() << "no error";
        } catch (const EFCreateError& e) {
            EXPECT_EQ(e.Message(), "Cannot create file " + path);
        }
    }
    EXPECT_EQ(Bytes("Locked.flst"), "old\r\n");
}

TEST_F(StringListFileTest, LoadReplacesTheListByTheFileLinesOnce) {
    // The length is given because a plain C string would end at the NUL. LF, CR and CR LF each end
    // one line, so the second CR LF after B.u makes the empty line. The 35 bytes stop after
    // "ignored", so the last line has no line end.
    prefix.WriteOnC("mod info/My.flst", std::string("Group\n\tA.u\rB.u\r\n\r\nafter NUL\0ignored\r\n", 35));
    TStringList list({"old"});
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    // The path differs in case from the file on disk and must still find it.
    list.LoadFromFile("C:\\MOD INFO\\my.flst");
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"Group", "\tA.u", "B.u", "", "after NUL"}));
    EXPECT_EQ(changes, 1);
}

TEST_F(StringListFileTest, LoadOfAMissingFileRaisesAndKeepsTheList) {
    TStringList list({"kept"});
    // The open has to fail before the old lines are dropped.
    EXPECT_THROW(list.LoadFromFile("C:\\mod info\\Missing.flst"), EFOpenError);
    EXPECT_EQ(list.ToVector(), std::vector<std::string>{"kept"});
}

TEST_F(StringListFileTest, SavedListLoadsBackTheSame) {
    TStringList saved({"a", " b ", "", "\tc"});
    saved.SaveToFile("C:\\mod info\\x.flst");
    TStringList loaded;
    loaded.LoadFromFile("C:\\mod info\\x.flst");
    EXPECT_EQ(loaded.ToVector(), saved.ToVector());
}

// The order of the user's locale without regard to case, as a sorted Windows list keeps it:
// punctuation, then digits, then letters, an accented letter beside its base letter. The tests run
// in the common order of all languages (no locale set, as under "C").
TEST(StringListSorted, KeepsTheCaseBlindOrderOfTheLocaleAndAddsAfterEqualItems) {
    TStringList list;
    list.SetSorted(true);
    for (const char* s : {"b", "_Under", "A", "Zed", "\xC9toile", "Echo", "Fox", "9lives", "USER", "User"})
        list.Add(s);
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"_Under", "9lives", "A", "b", "Echo", "\xC9toile",
                                                         "Fox", "USER", "User", "Zed"}));
    EXPECT_EQ(list.Add("user"), 9);  // after the items equal to it
    // Goes in after its equal at 5, which moves Fox to 7 and USER to 8; the lookups below rely on
    // that.
    EXPECT_EQ(list.Add("\xE9toile"), 6);
    EXPECT_EQ(list.IndexOf("FOX"), 7);
    EXPECT_EQ(list.IndexOf("\xE9TOILE"), 5);
    EXPECT_EQ(list.IndexOf("user"), 8);  // the first of the equal ones: "USER"
    EXPECT_EQ(list.IndexOf("Etoile"), -1);
}

TEST(StringListSorted, SortingAnUnsortedListKeepsTheOrderOfEqualItems) {
    TStringList list({"b", "B", "a", "c", "A"});
    EXPECT_EQ(list.IndexOf("B"), 1);
    EXPECT_EQ(list.IndexOf("C"), -1);  // unsorted: exact comparison
    list.SetSorted(true);
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"a", "A", "b", "B", "c"}));
    // The index 0 is not followed while the list is sorted: "bb" lands at 4, between "B" and "c".
    list.Insert(0, "bb");
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"a", "A", "b", "B", "bb", "c"}));
    list.SetSorted(false);
    // No longer sorted, so it goes to the end of the six items, though a digit would sort before
    // the letters.
    list.Add("0");
    EXPECT_EQ(list.Strings(6), "0");
}

TEST(StringListSorted, LoadedLinesAreSorted) {
    FakeWinePrefix prefix;
    prefix.WriteOnC("keys.txt", "Zeta\r\nalpha\r\nBeta\r\n");
    TStringList list;
    list.SetSorted(true);
    list.LoadFromFile("C:\\keys.txt");
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"alpha", "Beta", "Zeta"}));
}

TEST(StringList, IndexOutOfBoundsRaises) {
    TStringList list({"a"});
    try {
        list.Strings(1);
        FAIL() << "no error";
    } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (1)");
    }
    EXPECT_THROW(list.Delete(-1), EStringListError);
    EXPECT_THROW(list.Insert(2, "x"), EStringListError);
}

}  // namespace
