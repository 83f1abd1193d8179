// Places on disk behind path texts of different forms, and the prefix's drives.

#include <gtest/gtest.h>

#include "system/PathPlaces.h"
#include "system/Paths.h"
#include "support/FakeWinePrefix.h"
#include "support/TempDir.h"

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

// A game folder C:\Games\UT with a sibling UTX, drive D: mapped to C:\Games, and a link to the
// game folder outside the prefix.
class PathPlacesTest : public ::testing::Test {
  protected:
    // Sets up one folder reachable in several ways: as C:\Games\UT, as D:\UT and through a link
    // outside the prefix. UTX begins with the same letters as UT, so a comparison of bare text
    // beginnings would wrongly place it below UT.
    PathPlacesTest() {
        prefix.WriteOnC("Games/UT/System/A.u", "x");
        prefix.WriteOnC("Games/UTX/System/A.u", "x");
        prefix.MapDrive('d', prefix.DriveC() / "Games");
        fs::create_directory_symlink(prefix.DriveC() / "Games/UT", elsewhere.Path() / "ut-link");
    }
    // The host path of a folder below drive C:, spelled with "/".
    std::string OnC(const std::string& relative) const { return (prefix.DriveC() / relative).string(); }
    // The same spelled as the drive mapped to "/" spells it: "Z:\...\drive_c\...".
    std::string OnZ(const std::string& relative) const {
        // Relies on the host path starting with "/": "/p/drive_c/Games" becomes
        // "Z:\p\drive_c\Games".
        std::string text = "Z:" + OnC(relative);
        for (char& c : text)
            if (c == '/')
                c = '\\';
        return text;
    }

    FakeWinePrefix prefix;
    TempDir elsewhere;
};

}  // namespace

TEST_F(PathPlacesTest, APathBelowTheSameFolderGivesItsRestWhateverFormEitherTextHas) {
    const std::string link = (elsewhere.Path() / "ut-link").string();
    // The folder must exist, but the path below it need not: Maps\B.unr was never created. The
    // rest is cut from the path as given, keeping its separators and case, so a host path gives
    // "System/A.u" and a drive path "System\A.u". The folder itself has no rest and gives nullopt,
    // even with a trailing "\".
    struct Row {
        const char* name;
        std::string folder, path;
        std::optional<std::string> rest;
    } rows[] = {
        {"host folder, drive path", OnC("Games/UT"), "C:\\Games\\UT\\System\\A.u", "System\\A.u"},
        {"host folder in another case", OnC("games/ut"), "C:\\Games\\UT\\System\\A.u", "System\\A.u"},
        {"drive folder, host path", "c:\\games\\ut", OnC("Games/UT/System/A.u"), "System/A.u"},
        {"the root drive's spelling", OnZ("Games/UT"), "C:\\Games\\UT\\Maps\\B.unr", "Maps\\B.unr"},
        {"another letter for the same folder", "D:\\UT", "C:/Games/UT/Help/C.txt", "Help/C.txt"},
        {"the drive's root as the folder", OnC(""), "C:\\Games\\UT\\A.u", "Games\\UT\\A.u"},
        {"a link to the folder", link, "C:\\Games\\UT\\System\\A.u", "System\\A.u"},
        {"the rest keeps the path's own case", OnC("Games/UT"), "C:\\GAMES\\ut\\SYSTEM\\a.U", "SYSTEM\\a.U"},
        {"a sibling folder", OnC("Games/UT"), "C:\\Games\\UTX\\System\\A.u", std::nullopt},
        {"the folder itself", OnC("Games/UT"), "C:\\Games\\UT\\", std::nullopt},
        {"a folder that does not exist", OnC("Games/UT2"), "C:\\Games\\UT2\\A.u", std::nullopt},
        {"a drive that does not exist", OnC("Games/UT"), "Q:\\Games\\UT\\A.u", std::nullopt},
        {"an empty folder text", "", "C:\\Games\\UT\\A.u", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PathBelowFolder(row.folder, row.path), row.rest);
    }
}

TEST(PathForm, DriveLettersRootsAndRelativeTextsAreThreeForms) {
    // Only the form counts, not the place: "Z:\home" and "/home" differ even where Z: is mapped to
    // the root. Drive letters match in either case, different letters do not, and "/" and "\" are
    // equal at the start of a rooted text.
    struct Row {
        const char* a;
        const char* b;
        bool same;
    } rows[] = {
        {"C:\\UT", "c:/UT/A.u", true},      {"C:\\UT", "D:\\UT", false}, {"C:\\UT", "\\UT", false},
        {"/home/me/UT", "\\home\\x", true}, {"/home/me", "home", false}, {"UT", "Maps\\A.u", true},
        {"Z:\\home", "/home", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.a) + " | " + row.b);
        EXPECT_EQ(SamePathForm(row.a, row.b), row.same);
        // Swapping the texts must not change the answer.
        EXPECT_EQ(SamePathForm(row.b, row.a), row.same);
    }
}

TEST_F(PathPlacesTest, TheDrivesAreTheDosdevicesLettersWithTheirFoldersCFirst) {
    fs::create_directories(elsewhere.Path() / "cd");
    prefix.MapDrive('e', elsewhere.Path() / "cd");
    prefix.MapDrive('f', elsewhere.Path() / "gone");  // a drive whose folder is missing is left out
    // An entry in dosdevices that is not a drive letter with a colon must not be taken for a
    // drive.
    fs::create_directory(prefix.Path() / "dosdevices" / "com1");
    const std::vector<WineDrive> drives = WineDrives();
    std::vector<std::string> seen;
    for (const WineDrive& d : drives)
        seen.push_back(std::string(1, d.letter) + "=" + d.folder);
    // Drive folders are reported with links resolved, so the expected path is resolved too, in
    // case the temporary folder is itself reached through one.
    const std::string e = fs::canonical(elsewhere.Path() / "cd").string();
    // Joining an empty name leaves a "/" at the end of OnC(""), which is cut off because drive C's
    // folder is reported without it. F is absent, and Z stands for the host's root.
    EXPECT_EQ(seen, (std::vector<std::string>{"C=" + OnC("").substr(0, OnC("").size() - 1),
                                              "D=" + OnC("Games"), "E=" + e, "Z=/"}));
}
