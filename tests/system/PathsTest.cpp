/*
 * Checks the mapping between Windows path texts and host paths in both directions, against a
 * throwaway Wine prefix. HostPathOf has to find names regardless of case and convert Windows-1252
 * to UTF-8, while PathTextOf goes back and picks the drive. The results depend on process-wide
 * state, namely the WINEPREFIX and HOME variables and the current folder, which tests change
 * through scope objects. Two tests alter a folder between look-ups to make sure that remembered
 * names do not go stale.
 */
#include <gtest/gtest.h>

#include "system/Paths.h"
#include "support/FakeWinePrefix.h"
#include "support/ScopedCurrentDir.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// A game on drive C: with a folder whose name holds a Windows-1252 letter, and drive D: mapped to
// a folder outside the prefix.
class PathsTest : public ::testing::Test {
  protected:
    // The mixed-case names matter, since tests ask for them in other spellings and expect the ones
    // on disk. Maps starts empty for the tests that add files later.
    PathsTest() {
        prefix.WriteOnC("UT/System/ucc.exe", "MZ");
        prefix.WriteOnC("UT/Caf\xC3\xA9/readme.txt", "x");  // "Café", UTF-8 on disk
        fs::create_directories(prefix.DriveC() / "UT/Maps");
        outside.Write("Games/x.txt", "x");
        prefix.MapDrive('d', outside.Path());
    }

    // Expected host path below drive C:, with the relative part spelled as on disk.
    std::string C(const std::string& relative) const { return (prefix.DriveC() / relative).string(); }

    FakeWinePrefix prefix;
    TempDir outside;
};

TEST_F(PathsTest, MapsPathTextsToHostPaths) {
    // Paths on D: come back with links resolved, so the expected ones are built from the resolved
    // folder.
    std::string d = fs::canonical(outside.Path()).string();
    struct Row {
        const char* name;
        std::string text, host;
    } rows[] = {
        {"drive and exact names", "C:\\UT\\System\\ucc.exe", C("UT/System/ucc.exe")},
        {"forward slashes, lower-case drive", "c:/UT/System", C("UT/System")},
        {"names in another case", "C:\\ut\\SYSTEM\\UCC.EXE", C("UT/System/ucc.exe")},
        {"Windows-1252 letter", "C:\\UT\\Caf\xE9\\readme.txt", C("UT/Caf\xC3\xA9/readme.txt")},
        {"Windows-1252 letter in another case", "C:\\ut\\CAF\xC9\\README.TXT",
         C("UT/Caf\xC3\xA9/readme.txt")},
        {"missing file kept as given", "C:\\ut\\system\\NewMOD.ini", C("UT/System/NewMOD.ini")},
        {"missing folders kept as given", "C:\\UT\\New\\Sub\\a.txt", C("UT/New/Sub/a.txt")},
        {"dot and dot-dot", "C:\\UT\\System\\.\\..\\Maps", C("UT/Maps")},
        {"dot-dot stops at the drive's root", "C:\\..\\..\\UT", C("UT")},
        {"double separators", "C:\\UT\\\\System", C("UT/System")},
        {"trailing separator stays", "C:\\UT\\", C("UT") + "/"},
        {"drive root", "C:\\", C("").substr(0, C("").size() - 1)},
        {"another drive", "D:\\games\\X.TXT", d + "/Games/x.txt"},
        {"drive mapped to the root", "Z:\\tmp", "/tmp"},
        {"rooted without a drive", "\\tmp", "/tmp"},
        {"drive that does not exist", "Q:\\UT", ""},
        {"empty text", "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(HostPathOf(r.text), r.host);
    }
}

// Windows asks the file system for the last name without its trailing blanks and dots.
TEST_F(PathsTest, TheLastNameLosesItsTrailingBlanksAndDots) {
    // Only the last name is trimmed, so "C:\UT \System.\x" does not match the existing UT and
    // System folders. "..." loses all its characters and leaves its folder with a "/", while "."
    // and ".." keep their usual meaning. A separator at the end protects the name before it.
    struct Row {
        const char* name;
        std::string text, host;
    } rows[] = {
        {"a blank", "C:\\UT\\System\\ucc.exe ", C("UT/System/ucc.exe")},
        {"blanks and dots", "C:\\UT\\System\\UCC.EXE. . ", C("UT/System/ucc.exe")},
        {"a folder", "C:\\UT\\Maps..", C("UT/Maps")},
        {"a name of dots only names its folder", "C:\\UT\\Maps\\...", C("UT/Maps") + "/"},
        {"a missing file", "C:\\UT\\New.ini .", C("UT/New.ini")},
        {"other names keep theirs", "C:\\UT \\System.\\x", C("UT /System./x")},
        {"leading blanks stay", "C:\\UT\\ x", C("UT/ x")},
        {"a trailing separator keeps the name", "C:\\UT\\New \\", C("UT/New ") + "/"},
        {"dot", "C:\\UT\\Maps\\.", C("UT/Maps")},
        {"dot-dot", "C:\\UT\\Maps\\..", C("UT")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(HostPathOf(r.text), r.host);
    }
    ScopedCurrentDir cwd(prefix.DriveC() / "UT" / "System");
    // Blanks and dots alone, without a folder before them, name the current folder.
    EXPECT_EQ(HostPathOf(". ."), C("UT/System"));
}

TEST_F(PathsTest, DriveWhoseLinkLeadsNowhereNamesNothing) {
    // The link in dosdevices exists but its target does not, and the result is the same empty path
    // as for an unmapped letter.
    prefix.MapDrive('e', outside.Path() / "gone");
    EXPECT_EQ(HostPathOf("E:\\x"), "");
}

TEST_F(PathsTest, PrefixIsWinePrefixElseWineInHome) {
    EXPECT_EQ(WinePrefix(), prefix.Path().string());
    // Without a value the variable is unset, which makes HOME decide. The folder is not checked
    // for existence: "/nonexistent-home/.wine" is returned all the same.
    ScopedEnv noPrefix("WINEPREFIX", std::nullopt);
    ScopedEnv home("HOME", "/nonexistent-home");
    EXPECT_EQ(WinePrefix(), "/nonexistent-home/.wine");
}

TEST_F(PathsTest, RelativePathsStartAtTheCurrentFolder) {
    // Relative texts are resolved from here, with the same matching of case and letters as texts
    // with a drive, including after "..".
    ScopedCurrentDir cwd(prefix.DriveC() / "UT" / "System");
    EXPECT_EQ(HostPathOf("ucc.exe"), C("UT/System/ucc.exe"));
    EXPECT_EQ(HostPathOf("..\\caf\xC9\\readme.txt"), C("UT/Caf\xC3\xA9/readme.txt"));
    EXPECT_EQ(HostPathOf("UCC.EXE"), C("UT/System/ucc.exe"));
    EXPECT_EQ(HostPathOf("New.ini"), C("UT/System/New.ini"));
}

TEST_F(PathsTest, ExactNameWinsOverOneInAnotherCase) {
    // Now two files differ only in case, and each exact spelling must lead to its own file.
    prefix.WriteOnC("UT/System/UCC.EXE", "other");
    EXPECT_EQ(HostPathOf("C:\\UT\\System\\UCC.EXE"), C("UT/System/UCC.EXE"));
    EXPECT_EQ(HostPathOf("C:\\UT\\System\\ucc.exe"), C("UT/System/ucc.exe"));
    // Neither spelling: the same one each time.
    EXPECT_EQ(HostPathOf("C:\\UT\\System\\Ucc.Exe"), C("UT/System/UCC.EXE"));
}

// Names of a folder are remembered between look-ups; a folder changed since must be read again.
TEST_F(PathsTest, EntriesAddedAfterALookUpAreFound) {
    fs::path folder = prefix.DriveC() / "UT" / "Maps";
    timespec old[2] = {{1000000000, 0}, {1000000000, 0}};  // long ago, so the folder's names may be kept
    ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), old, 0), 0);
    // Nothing matches yet, so the name comes back as given; this look-up may also leave the empty
    // folder's names remembered.
    EXPECT_EQ(HostPathOf("C:\\UT\\Maps\\DM-DECK16.UNR"), C("UT/Maps/DM-DECK16.UNR"));
    // Adding the file changes the folder's write time, which is what tells the next look-up to
    // read it again.
    prefix.WriteOnC("UT/Maps/DM-Deck16.unr", "map");
    EXPECT_EQ(HostPathOf("C:\\UT\\Maps\\DM-DECK16.UNR"), C("UT/Maps/DM-Deck16.unr"));
    // The same once more with another spelling. The folder gets the time it had at the first
    // look-up, and then the new file changes it again, so neither the empty list nor
    // "DM-Deck16.unr" may come back.
    fs::remove(folder / "DM-Deck16.unr");
    ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), old, 0), 0);
    prefix.WriteOnC("UT/Maps/dm-deck16.unr", "map");
    EXPECT_EQ(HostPathOf("C:\\UT\\Maps\\DM-DECK16.UNR"), C("UT/Maps/dm-deck16.unr"));
}

// File times are coarse: a folder changed in the same tick as its scan keeps its time.
TEST_F(PathsTest, EntriesAddedWithinTheTickOfALookUpAreFound) {
    fs::path folder = prefix.DriveC() / "UT" / "Maps";
    // The times are noted before the look-up, so that they can be put back exactly after the file
    // is added.
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(HostPathOf("C:\\UT\\Maps\\CTF-FACE.UNR"), C("UT/Maps/CTF-FACE.UNR"));
    prefix.WriteOnC("UT/Maps/CTF-Face.unr", "map");
    // With the old times restored, the folder's write time no longer gives the change away. A
    // folder that was changed only just before its scan therefore cannot be trusted to the
    // remembered names.
    timespec same[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), same, 0), 0);
    EXPECT_EQ(HostPathOf("C:\\UT\\Maps\\CTF-FACE.UNR"), C("UT/Maps/CTF-Face.unr"));
}

TEST_F(PathsTest, HostPathsBecomePathTexts) {
    std::string d = fs::canonical(outside.Path()).string();
    struct Row {
        const char* name;
        std::string host, text;
    } rows[] = {
        {"under drive C:", C("UT/System"), "C:\\UT\\System"},
        {"drive C:'s root", C(""), "C:\\"},
        {"UTF-8 name", C("UT/Caf\xC3\xA9"), "C:\\UT\\Caf\xE9"},
        {"through the dosdevices link", (prefix.Path() / "dosdevices/c:/UT").string(), "C:\\UT"},
        {"under another drive", d + "/Games", "D:\\Games"},
        {"outside every drive", "/usr/share", "\\usr\\share"},
        {"the root", "/", "\\"},
        {"dot-dot", C("UT/System/../Maps"), "C:\\UT\\Maps"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(PathTextOf(r.host), r.text);
    }
}

TEST_F(PathsTest, PathTextsRoundTrip) {
    std::string d = fs::canonical(outside.Path()).string();
    // One path for each case: plain, with a converted letter, on another drive and outside the
    // drives. They are spelled as on disk, since that is the spelling the way back yields.
    for (const std::string& host : {C("UT/System/ucc.exe"), C("UT/Caf\xC3\xA9/readme.txt"),
                                    d + "/Games/x.txt", std::string("/usr/share")}) {
        SCOPED_TRACE(host);
        EXPECT_EQ(HostPathOf(PathTextOf(host)), host);
    }
}

TEST(PathsWithoutPrefix, NoDrivesThenEverythingIsSpelledFromTheRoot) {
    TempDir dir;
    // Points to a folder that was never created, so there is no dosdevices to read drives from.
    ScopedEnv prefix("WINEPREFIX", (dir.Path() / "none").string());
    EXPECT_EQ(HostPathOf("C:\\UT"), "");
    EXPECT_EQ(PathTextOf("/usr/share"), "\\usr\\share");
    // Rooted texts need no drive, and names are still matched without regard to case.
    EXPECT_EQ(HostPathOf("\\usr\\SHARE"), "/usr/share");
}

TEST(SamePathChar, SlashAndBackslashCountAsOne) {
    EXPECT_TRUE(SamePathChar('/', '\\'));
    EXPECT_TRUE(SamePathChar('\\', '\\'));
    // Only the two separators are treated as equal; letters in different case remain different
    // here.
    EXPECT_FALSE(SamePathChar('a', 'A'));
}

}  // namespace
