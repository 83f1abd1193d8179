#pragma once
// Files by path text, with the Windows semantics the program relies on.
//
// Every operation goes through one FileSystem object. The real one maps path texts to host paths
// (Paths.h) and honours the read-only attribute itself, as Windows does for every user (root
// included): a file without write permission bits can be renamed but not written or deleted.
// Tests may wrap it to produce failures that a real file system cannot (ScopedFileSystem).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How a rename failed. A rename never replaces an existing file.
enum class RenameResult {
    Ok,
    NotFound,       // the file to move does not exist (Windows errors 2, 3, 123)
    NewNameExists,  // a file of the new name is there already (Windows errors 80, 183)
    Other,          // anything else (access denied, sharing violation, another device, ...)
};

// Windows file attributes, as the scan reports them. A regular file has faArchive; a file without
// write permission adds faReadOnly; a name beginning with a dot adds faHidden; folders are
// faDirectory.
enum : unsigned {
    faReadOnly = 0x01,
    faHidden = 0x02,
    faSysFile = 0x04,
    faDirectory = 0x10,
    faArchive = 0x20,
};

struct TSearchRec {
    std::string Name;  // without folder, as the file system spells it (Windows-1252)
    unsigned Attr = 0;
    std::uint64_t Size = 0;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // True only for a file; a folder of that name does not count.
    virtual bool FileExists(const std::string& path) = 0;
    // FileExists(folder + "\" + name) for each name, in order. The real file system reads each
    // folder that the names lie in once instead of looking every path up, so that the files of a
    // long file list are checked at the speed of reading the list.
    virtual std::vector<bool> FilesExist(const std::string& folder,
                                         const std::vector<std::string_view>& names);
    virtual bool DirectoryExists(const std::string& path) = 0;
    // Makes one folder (its parent must exist).
    virtual bool CreateDir(const std::string& path) = 0;
    // Fails for a read-only file, a folder, or a missing file.
    virtual bool DeleteFile(const std::string& path) = 0;
    // Renames a file; never replaces an existing file.
    virtual RenameResult MoveFile(const std::string& from, const std::string& to) = 0;
    virtual bool SetCurrentDir(const std::string& path) = 0;
    // The current folder as a path text.
    virtual std::string GetCurrentDir() = 0;
    // Entries of one folder whose names match a wildcard ("*.ini", "System\*.ini"; "*" and "?",
    // without regard to case). "." and ".." are never listed, nor is a name that would lead
    // elsewhere when put into a path text: one that Windows-1252 cannot spell (or that is no
    // well-formed UTF-8), one holding a character that Windows names cannot hold (\ / : * ? " < >
    // | and the control characters), and one ending in a blank or a dot.
    virtual std::vector<TSearchRec> FindFiles(const std::string& pattern) = 0;
    // Reads a whole file; false when it cannot be opened.
    virtual bool ReadFile(const std::string& path, std::string& bytes) = 0;
    // Writes a whole file through a temporary file in the same folder renamed over the target, so
    // a failure never leaves a half-written file. False when the target cannot be written (a
    // read-only file, a folder standing there, a missing folder); the old file then stays whole.
    virtual bool WriteFile(const std::string& path, const std::string& bytes) = 0;
    // Last modification time in nanoseconds since the epoch, or -1 when there is no file.
    virtual std::int64_t FileTime(const std::string& path) = 0;
};

// The file system the program uses.
FileSystem& Files();
// The real one, for wrappers to delegate to.
FileSystem& RealFileSystem();

// Makes another file system the one Files() returns for its lifetime (tests wrap the real one).
class ScopedFileSystem {
  public:
    explicit ScopedFileSystem(FileSystem& fs);
    ~ScopedFileSystem();
    ScopedFileSystem(const ScopedFileSystem&) = delete;
    ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

  private:
    FileSystem* m_previous;
};

// The classic names, through Files().
bool FileExists(const std::string& path);
std::vector<bool> FilesExist(const std::string& folder, const std::vector<std::string_view>& names);
bool DirectoryExists(const std::string& path);
bool CreateDir(const std::string& path);
bool DeleteFile(const std::string& path);
RenameResult RenameFile(const std::string& from, const std::string& to);
bool SetCurrentDir(const std::string& path);
std::string GetCurrentDir();
std::vector<TSearchRec> FindFiles(const std::string& pattern);
// Raise EFOpenError / EFCreateError with the path text.
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
