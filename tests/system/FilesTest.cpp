#include <gtest/gtest.h>

#include "system/Exceptions.h"
#include "system/Files.h"
#include "support/FakeWinePrefix.h"
#include "support/PassThroughFiles.h"
#include "support/ScopedCurrentDir.h"
#include "support/TempDir.h"

#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A game's System folder on drive C:, path text "C:\UT\System".
class FilesTest : public ::testing::Test {
  protected:
    // The prefix member is already built when this body runs, so System() can be used here.
    FilesTest() { fs::create_directories(System()); }

    fs::path System() const { return prefix.DriveC() / "UT" / "System"; }
    std::string Read(const std::string& name) const { return prefix.Read("drive_c/UT/System/" + name); }
    // The name is a host name in the bytes stored on disk, with "/" between folders; it does not
    // pass through the path mapping under test.
    void Put(const std::string& name, const std::string& bytes) const {
        prefix.WriteOnC("UT/System/" + name, bytes);
    }
    // Replaces all permission bits, leaving read permission for everyone and write permission for
    // no one.
    void MakeReadOnly(const std::string& name) const { fs::permissions(System() / name, fs::perms(0444)); }
    // Sorted because a directory iterator promises no order. Folders, links and stray temporary
    // files are listed too, so comparing the whole list also shows that nothing was left beside
    // the expected files.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(System()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    FakeWinePrefix prefix;
};

TEST_F(FilesTest, FileExistsOnlyForFilesAndDirectoryExistsOnlyForFolders) {
    Put("Manifest.ini", "x");
    // A folder with a file-like name shows that the answer depends on the kind of entry, not on
    // the extension.
    fs::create_directory(System() / "Sub.ini");
    // A trailing "\" asks for a folder: it is accepted after "System" but makes "Manifest.ini\"
    // neither a file nor a folder. A missing drive and an empty text also answer false to both
    // questions.
    struct Row {
        const char* text;
        bool file, folder;
    } rows[] = {
        {"C:\\UT\\System\\Manifest.ini", true, false},
        {"C:\\ut\\system\\MANIFEST.INI", true, false},
        {"C:\\UT\\System\\Sub.ini", false, true},
        {"C:\\UT\\System", false, true},
        {"C:\\UT\\System\\", false, true},
        {"C:\\UT\\System\\Manifest.ini\\", false, false},
        {"C:\\UT\\System\\Missing.ini", false, false},
        {"Q:\\UT\\System\\Manifest.ini", false, false},
        {"", false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(FileExists(r.text), r.file);
        EXPECT_EQ(DirectoryExists(r.text), r.folder);
    }
}

// The look-up of many names reads folders instead of paths; it must answer as FileExists does.
TEST_F(FilesTest, FilesExistAnswersAsFileExistsForEveryName) {
    Put("Manifest.ini", "x");
    // Two names that differ only in case; the look-up of "both.u" below matches neither exactly
    // and must still find a file.
    Put("Both.u", "x");
    Put("BOTH.u", "x");
    fs::create_directory(System() / "Sub.ini");
    // Links are judged by their target: one to a file counts as a file, while one to a folder or
    // to nothing does not.
    fs::create_symlink("Manifest.ini", System() / "Link.u");
    fs::create_symlink("Gone.u", System() / "Dangling.u");
    fs::create_symlink("Sub.ini", System() / "FolderLink");
    // A pipe counts as an existing file, since only folders and missing entries are refused.
    ASSERT_EQ(::mkfifo((System() / "Pipe").c_str(), 0644), 0);
    prefix.WriteOnC("UT/Maps/\xC3\x89t\xC3\xA9.unr", "x");  // "Été.unr" on disk, in UTF-8
    // Names are relative to "C:\UT" and in Windows-1252, so "\xC9t\xE9" has to match the UTF-8
    // name on disk. Trailing blanks and dots of the last name are ignored: "manifest.ini. ." finds
    // Manifest.ini, but "Missing.ini " still finds nothing.
    struct Row {
        const char* name;
        bool file;
    } rows[] = {
        {"System\\Manifest.ini", true},
        {"system\\MANIFEST.INI", true},
        {"System/Manifest.ini", true},
        {"System\\both.u", true},
        {"System\\Link.u", true},
        {"System\\Pipe", true},
        {"Maps\\\xC9t\xE9.unr", true},
        {"MAPS\\\xC9T\xC9.UNR", true},
        {"System\\Sub.ini\\..\\Manifest.ini", true},
        {"System\\Sub.ini", false},
        {"System\\FolderLink", false},
        {"System\\Dangling.u", false},
        {"System\\Missing.ini", false},
        {"Missing\\Manifest.ini", false},
        {"System\\Manifest.ini\\", false},
        {"System\\.", false},
        {"System\\..", false},
        {"System\\Manifest.ini ", true},
        {"System\\manifest.ini. .", true},
        {"System\\Missing.ini ", false},
        {"System", false},
        {"", false},
    };
    // The views point into string literals, which outlive the call.
    std::vector<std::string_view> names;
    for (const auto& r : rows)
        names.push_back(r.name);
    const std::vector<bool> found = FilesExist("C:\\UT", names);
    // The loop below indexes the result by name position, so a wrong size has to stop the test
    // here.
    ASSERT_EQ(found.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(found[i], rows[i].file);
        // The same name, joined to the folder, goes through the single look-up, which pins both
        // functions to one answer. The empty name becomes "C:\UT\", a folder, and so is false as
        // well.
        EXPECT_EQ(FileExists(std::string("C:\\UT\\") + rows[i].name), rows[i].file);
    }
}

// Each row lists the files present beforehand, the two names and the expected class. A missing
// source, or a missing folder of the source, is NotFound; a missing folder of the new name is
// Other. A new name that is taken in another case counts as existing, although the host would
// allow both files side by side.
TEST_F(FilesTest, RenameReportsItsFailureClassAndNeverReplaces) {
    struct Row {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::string from, to;
        RenameResult result;
    } rows[] = {
        {"moved", {{"Manifest.ini", "game"}}, "Manifest.ini", "Manifest_ini.kvb", RenameResult::Ok},
        {"moved, names in another case",
         {{"Manifest.ini", "game"}},
         "MANIFEST.INI",
         "Manifest_ini.kvb",
         RenameResult::Ok},
        {"file missing", {}, "Manifest.ini", "Manifest_ini.kvb", RenameResult::NotFound},
        {"folder of the file missing",
         {},
         "..\\Nowhere\\Manifest.ini",
         "Manifest_ini.kvb",
         RenameResult::NotFound},
        {"new name exists",
         {{"Manifest.ini", "game"}, {"Manifest_ini.kvb", "old backup"}},
         "Manifest.ini",
         "Manifest_ini.kvb",
         RenameResult::NewNameExists},
        {"new name exists in another case",
         {{"Manifest.ini", "game"}, {"manifest_INI.KVB", "old backup"}},
         "Manifest.ini",
         "Manifest_ini.kvb",
         RenameResult::NewNameExists},
        {"folder of the new name missing",
         {{"Manifest.ini", "game"}},
         "Manifest.ini",
         "Nowhere\\Manifest_ini.kvb",
         RenameResult::Other},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Rows reuse the same names, so the folder is emptied first; otherwise the backup made by
        // one row would make the next report NewNameExists.
        fs::remove_all(System());
        fs::create_directories(System());
        for (const auto& [name, bytes] : r.files)
            Put(name, bytes);
        // Taken before the call so that a failed rename can be shown to have changed no name.
        auto before = Listing();
        EXPECT_EQ(RenameFile("C:\\UT\\System\\" + r.from, "C:\\UT\\System\\" + r.to), r.result);
        if (r.result == RenameResult::Ok) {
            // The source must be gone and the new name spelled exactly as asked, even when the old
            // name was given in another case.
            EXPECT_EQ(Listing(), std::vector<std::string>{"Manifest_ini.kvb"});
            EXPECT_EQ(Read("Manifest_ini.kvb"), "game");
        } else {
            EXPECT_EQ(Listing(), before);
            // Contents are compared too: with both names present, "old backup" must not have been
            // overwritten by "game".
            for (const auto& [name, bytes] : r.files)
                EXPECT_EQ(Read(name), bytes);
        }
    }
}

TEST_F(FilesTest, RenameToAnotherFileSystemIsOther) {
    // A rename across devices needs two file systems. The stat calls come first in the condition
    // because the device numbers are only filled in once both succeed; if they are equal, the test
    // is skipped.
    struct stat shm, tmp;
    if (stat("/dev/shm", &shm) != 0 || stat(System().c_str(), &tmp) != 0 || shm.st_dev == tmp.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    Put("Manifest.ini", "game");
    // A path text that starts with "\" and has no drive leads from the host's root. The process
    // number keeps runs at the same time from sharing a target.
    std::string target = "\\dev\\shm\\kelvane-" + std::to_string(getpid()) + ".kvb";
    // The host cannot rename between file systems, and no copy is made instead: the source keeps
    // its contents and no target appears.
    EXPECT_EQ(RenameFile("C:\\UT\\System\\Manifest.ini", target), RenameResult::Other);
    EXPECT_EQ(Read("Manifest.ini"), "game");
    EXPECT_FALSE(FileExists(target));
}

// Windows refuses to write or delete a read-only file for every user, root included.
TEST_F(FilesTest, ReadOnlyFileCanBeRenamedButNotWrittenOrDeleted) {
    Put("Manifest.ini", "game's own");
    MakeReadOnly("Manifest.ini");
    // The same refusal shows up in two ways: the file system object returns false, while
    // WriteWholeFile turns it into an exception.
    EXPECT_FALSE(Files().WriteFile("C:\\UT\\System\\Manifest.ini", "new"));
    EXPECT_THROW(WriteWholeFile("C:\\UT\\System\\Manifest.ini", "new"), EFCreateError);
    EXPECT_FALSE(DeleteFile("C:\\UT\\System\\Manifest.ini"));
    EXPECT_EQ(Read("Manifest.ini"), "game's own");
    // A single entry here means that the refused writes left no temporary file either.
    EXPECT_EQ(Listing(), std::vector<std::string>{"Manifest.ini"});

    // Renaming changes the folder's entry and not the file, so the read-only mode does not prevent
    // it and goes along to the new name.
    EXPECT_EQ(RenameFile("C:\\UT\\System\\Manifest.ini", "C:\\UT\\System\\Manifest_ini.kvb"),
              RenameResult::Ok);
    EXPECT_EQ(Read("Manifest_ini.kvb"), "game's own");
    EXPECT_EQ(fs::status(System() / "Manifest_ini.kvb").permissions(), fs::perms(0444));
}

TEST_F(FilesTest, DeleteRemovesFilesOnly) {
    Put("a.ini", "x");
    fs::create_directory(System() / "Sub");
    // The name is matched without regard to case, so this removes a.ini; the next call then fails
    // because the file is gone.
    EXPECT_TRUE(DeleteFile("C:\\UT\\System\\A.INI"));
    EXPECT_FALSE(DeleteFile("C:\\UT\\System\\a.ini"));
    EXPECT_FALSE(DeleteFile("C:\\UT\\System\\Sub"));
    EXPECT_EQ(Listing(), std::vector<std::string>{"Sub"});
}

TEST_F(FilesTest, WriteReplacesTheWholeFileAndLeavesNothingBeside) {
    // Longer than the new text, so a write that did not cut the file off would leave a visible
    // tail.
    Put("UT.ini", "old contents that are longer");
    // An uncommon mode, to show that the existing file's permissions survive the write.
    fs::permissions(System() / "UT.ini", fs::perms(0640));
    // Asking for "ut.INI" must update UT.ini under its own spelling; a second file would show up
    // in the listing at the end.
    ASSERT_TRUE(Files().WriteFile("C:\\UT\\System\\ut.INI", "new"));
    EXPECT_EQ(Read("UT.ini"), "new");
    EXPECT_EQ(fs::status(System() / "UT.ini").permissions(), fs::perms(0640));

    // The length is given because the zero byte would end the literal early: "a", zero, "b", CR
    // and LF make 5 bytes. Nothing is cut at the zero, and line ends are not converted.
    WriteWholeFile("C:\\UT\\System\\NewMOD.ini", std::string("a\0b\r\n", 5));
    EXPECT_EQ(Read("NewMOD.ini"), std::string("a\0b\r\n", 5));
    // Writing no bytes still creates the file.
    WriteWholeFile("C:\\UT\\System\\Empty.int", "");
    EXPECT_TRUE(FileExists("C:\\UT\\System\\Empty.int"));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"Empty.int", "NewMOD.ini", "UT.ini"}));
}

TEST_F(FilesTest, WriteThatCannotBeDoneFailsAndKeepsWhatWasThere) {
    // A folder that already has the target's name, with a file inside to prove that the folder is
    // not replaced.
    fs::create_directory(System() / "Folder.ini");
    Put("Folder.ini/inside.txt", "kept");
    EXPECT_FALSE(Files().WriteFile("C:\\UT\\System\\Folder.ini", "x"));
    EXPECT_EQ(Read("Folder.ini/inside.txt"), "kept");
    // Missing folders are not created on the way, a missing drive has no place to write to, and a
    // trailing "\" does not name a file.
    EXPECT_FALSE(Files().WriteFile("C:\\UT\\Nowhere\\a.ini", "x"));
    EXPECT_FALSE(Files().WriteFile("Q:\\a.ini", "x"));
    EXPECT_FALSE(Files().WriteFile("C:\\UT\\System\\a.ini\\", "x"));
    try {
        WriteWholeFile("C:\\UT\\Nowhere\\a.ini", "x");
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        // The message carries the path text as the caller gave it, not the host path it maps to.
        EXPECT_EQ(e.Message(), "Cannot create file C:\\UT\\Nowhere\\a.ini");
    }
    EXPECT_EQ(Listing(), std::vector<std::string>{"Folder.ini"});
    EXPECT_FALSE(fs::exists(prefix.DriveC() / "UT" / "Nowhere"));
}

// Replacing the link itself with a new file would leave Real.ini at "old"; the link must stay a
// link and its target must receive the bytes.
TEST_F(FilesTest, WriteGoesThroughALinkToTheFileItNames) {
    Put("Real.ini", "old");
    fs::create_symlink("Real.ini", System() / "Link.ini");
    ASSERT_TRUE(Files().WriteFile("C:\\UT\\System\\Link.ini", "new"));
    EXPECT_TRUE(fs::is_symlink(System() / "Link.ini"));
    EXPECT_EQ(Read("Real.ini"), "new");
}

TEST_F(FilesTest, ReadGivesTheBytesOrTheOpenError) {
    // The explicit length of 7 keeps the zero byte and the byte after it. Reading must return
    // every byte unchanged, without converting "\xE9" or the line end.
    Put("UT.ini", std::string("[x]\r\n\0\xE9", 7));
    EXPECT_EQ(ReadWholeFile("C:\\UT\\System\\ut.ini"), std::string("[x]\r\n\0\xE9", 7));
    fs::create_directory(System() / "Folder.ini");
    // A failed read must leave the caller's string as it was, so it starts with a recognisable
    // value.
    std::string bytes = "untouched";
    EXPECT_FALSE(Files().ReadFile("C:\\UT\\System\\Folder.ini", bytes));
    EXPECT_EQ(bytes, "untouched");
    try {
        ReadWholeFile("C:\\UT\\System\\Missing.ini");
        FAIL() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file C:\\UT\\System\\Missing.ini");
    }
}

// The pattern, its folders and the extension are all given in another case than on disk. Expected
// entries are in byte order, which puts ".Hidden.ini" before the capitals.
TEST_F(FilesTest, ScanMapsAttributesAsWineDoesAndMatchesWithoutRegardToCase) {
    Put("UnrealTournament.ini", "a");
    Put("User.INI", "ab");
    Put("ReadOnly.ini", "x");
    MakeReadOnly("ReadOnly.ini");
    Put(".Hidden.ini", "x");
    Put("Notes.txt", "x");
    // Has no dot, so "*.INI" must not match it.
    Put("ini", "x");
    fs::create_directory(System() / "Folder.ini");
    ASSERT_EQ(mkfifo((System() / "Pipe.ini").c_str(), 0644), 0);
    // A link to nothing is left out of the scan, while the one to User.INI is listed under its own
    // name with a plain file's attributes.
    fs::create_symlink("Nowhere.ini", System() / "Dangling.ini");
    fs::create_symlink("User.INI", System() / "Linked.ini");

    std::vector<std::pair<std::string, unsigned>> found;
    for (const auto& rec : FindFiles("C:\\ut\\SYSTEM\\*.INI"))
        found.emplace_back(rec.Name, rec.Attr);
    EXPECT_EQ(found, (std::vector<std::pair<std::string, unsigned>>{
                         {".Hidden.ini", faArchive | faHidden},
                         {"Folder.ini", faDirectory},
                         {"Linked.ini", faArchive},
                         {"Pipe.ini", faArchive | faSysFile},
                         {"ReadOnly.ini", faArchive | faReadOnly},
                         {"UnrealTournament.ini", faArchive},
                         {"User.INI", faArchive},
                     }));
    for (const auto& rec : FindFiles("C:\\UT\\System\\User.ini"))
        EXPECT_EQ(rec.Size, 2u);
}

// A listed name is put into path texts (the folder, "\", the name): it must name the entry it was
// read from, or the program would rename, read or delete another file.
TEST_F(FilesTest, ScanLeavesOutNamesThatWouldLeadElsewhere) {
    // The host allows these names, but most cannot make the trip to a path text and back.
    // "\xC0\xAF" and "\xC0\xAE" are overlong UTF-8 forms of "/" and ".", "\xFF" is invalid UTF-8,
    // and "\xE4\xB8\xAD" has no Windows-1252 letter. Others hold separators, wildcards or
    // characters that Windows forbids, or end in a blank or dot that a look-up would drop.
    for (const char* name :
         {"Plain.ini", "Caf\xC3\xA9.ini", " Leading.ini", "x\xC0\xAF..\xC0\xAFy.ini", "\xC0\xAE\xC0\xAE",
          "Bad\xFF.ini", "\xE4\xB8\xAD.ini", "a\\b.ini", "c:d.ini", "w*.ini", "q?.ini", "quote\".ini",
          "lt<.ini", "pipe|.ini", "tab\t.ini", "Blank.ini ", "Dot.ini."})
        Put(name, "x");
    std::vector<std::string> names;
    for (const auto& rec : FindFiles("C:\\UT\\System\\*"))
        names.push_back(rec.Name);
    EXPECT_EQ(names, (std::vector<std::string>{" Leading.ini", "Caf\xE9.ini", "Plain.ini"}));
    // The trip back: each listed name, joined to the folder, must lead to a file again.
    for (const auto& name : names)
        EXPECT_TRUE(FileExists("C:\\UT\\System\\" + name)) << name;
}

TEST_F(FilesTest, ScanPatterns) {
    for (const char* name : {"a.ini", "ab.ini", "b.int", "Manifest.ini", "noext"})
        Put(name, "x");
    // Patterns without a folder, and "..\System\a*.ini", are resolved from the current folder.
    ScopedCurrentDir cwd(System());
    // "?" stands for exactly one character, so "?.ini" finds a.ini but not ab.ini. "*.*" also
    // finds "noext", which has no dot. A missing folder gives an empty list rather than an error.
    // Names come in byte order, capitals first.
    struct Row {
        const char* pattern;
        std::vector<std::string> names;
    } rows[] = {
        {"*.ini", {"Manifest.ini", "a.ini", "ab.ini"}},
        {"?.ini", {"a.ini"}},
        {"*.in?", {"Manifest.ini", "a.ini", "ab.ini", "b.int"}},
        {"MANI*", {"Manifest.ini"}},
        {"*.*", {"Manifest.ini", "a.ini", "ab.ini", "b.int", "noext"}},
        {"*", {"Manifest.ini", "a.ini", "ab.ini", "b.int", "noext"}},
        {"..\\System\\a*.ini", {"a.ini", "ab.ini"}},
        {"C:\\UT\\Nowhere\\*.ini", {}},
        {"*.kvb", {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pattern);
        std::vector<std::string> names;
        for (const auto& rec : FindFiles(r.pattern))
            names.push_back(rec.Name);
        EXPECT_EQ(names, r.names);
    }
}

TEST_F(FilesTest, CurrentFolderIsSetByPathTextAndReadAsOne) {
    // The current folder belongs to the whole process, so it is held by a scope object while the
    // test moves it.
    ScopedCurrentDir restore(prefix.Path());
    EXPECT_TRUE(SetCurrentDir("c:\\ut\\system"));
    EXPECT_EQ(fs::current_path(), System());
    // Set in lower case but read back in the spelling on disk.
    EXPECT_EQ(GetCurrentDir(), "C:\\UT\\System");
    EXPECT_FALSE(SetCurrentDir("C:\\UT\\Nowhere"));
    EXPECT_FALSE(SetCurrentDir("Q:\\"));
    // Neither failed call moved the process out of the folder set before.
    EXPECT_EQ(fs::current_path(), System());
}

TEST_F(FilesTest, CreateDirMakesOneFolder) {
    EXPECT_TRUE(CreateDir("C:\\UT\\mod info"));
    EXPECT_TRUE(fs::is_directory(prefix.DriveC() / "UT" / "mod info"));
    // The folder made above counts as taken in any case, and the next call fails because its
    // parent "a" does not exist.
    EXPECT_FALSE(CreateDir("C:\\UT\\MOD INFO"));
    EXPECT_FALSE(CreateDir("C:\\UT\\a\\b"));
}

TEST_F(FilesTest, FileTimeTellsThatAFileWasWritten) {
    // A missing file gives -1, and so does a folder.
    EXPECT_EQ(Files().FileTime("C:\\UT\\System\\UT.ini"), -1);
    EXPECT_EQ(Files().FileTime("C:\\UT\\System"), -1);
    Put("UT.ini", "old");
    // Access and write time are set far in the past, so that the later write is newer however
    // coarse the file system's clock is.
    timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (System() / "UT.ini").c_str(), old, 0), 0);
    // Times are in nanoseconds: 1000000000 seconds times 1000000000 is 10^18, which fits in 64
    // bits but needs the LL factors to avoid overflow in int.
    EXPECT_EQ(Files().FileTime("C:\\UT\\System\\UT.ini"), 1000000000LL * 1000000000LL);
    WriteWholeFile("C:\\UT\\System\\UT.ini", "new");
    EXPECT_GT(Files().FileTime("C:\\UT\\System\\UT.ini"), 1000000000LL * 1000000000LL);
}

// A wrapper that fails every rename as a locked file would, the way tests inject failures.
class LockedFiles : public PassThroughFiles {
  public:
    // Only this operation is overridden; the rest keep the base class's behaviour, which is why
    // FileExists still finds the file below.
    RenameResult MoveFile(const std::string&, const std::string&) override { return RenameResult::Other; }
};

TEST_F(FilesTest, ScopedFileSystemStandsInForTheRealOneWhileItLives) {
    Put("Manifest.ini", "game");
    // Declared outside the inner block so that it outlives the scope that refers to it.
    LockedFiles locked;
    {
        ScopedFileSystem scope(locked);
        EXPECT_EQ(&Files(), &locked);
        EXPECT_EQ(RenameFile("C:\\UT\\System\\Manifest.ini", "C:\\UT\\System\\x.kvb"), RenameResult::Other);
        EXPECT_TRUE(FileExists("C:\\UT\\System\\Manifest.ini"));
    }
    // The end of the block puts the real object back, and the very rename that failed inside now
    // succeeds.
    EXPECT_EQ(&Files(), &RealFileSystem());
    EXPECT_EQ(RenameFile("C:\\UT\\System\\Manifest.ini", "C:\\UT\\System\\x.kvb"), RenameResult::Ok);
}

}  // namespace
