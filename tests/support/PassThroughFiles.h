#pragma once
// A file system that hands every call to the real one, for tests that change or count one kind of
// call and leave the rest alone.

#include "system/Files.h"

class PassThroughFiles : public FileSystem {
  public:
    bool FileExists(const std::string& p) override { return RealFileSystem().FileExists(p); }
    std::vector<bool> FilesExist(const std::string& folder,
                                 const std::vector<std::string_view>& names) override {
        return RealFileSystem().FilesExist(folder, names);
    }
    bool DirectoryExists(const std::string& p) override { return RealFileSystem().DirectoryExists(p); }
    bool CreateDir(const std::string& p) override { return RealFileSystem().CreateDir(p); }
    bool DeleteFile(const std::string& p) override { return RealFileSystem().DeleteFile(p); }
    RenameResult MoveFile(const std::string& a, const std::string& b) override {
        return RealFileSystem().MoveFile(a, b);
    }
    bool SetCurrentDir(const std::string& p) override { return RealFileSystem().SetCurrentDir(p); }
    std::string GetCurrentDir() override { return RealFileSystem().GetCurrentDir(); }
    std::vector<TSearchRec> FindFiles(const std::string& p) override { return RealFileSystem().FindFiles(p); }
    bool ReadFile(const std::string& p, std::string& b) override { return RealFileSystem().ReadFile(p, b); }
    bool WriteFile(const std::string& p, const std::string& b) override {
        return RealFileSystem().WriteFile(p, b);
    }
    std::int64_t FileTime(const std::string& p) override { return RealFileSystem().FileTime(p); }
};

// Counts the whole-file reads and writes that reach the disk.
class CountingFiles : public PassThroughFiles {
  public:
    int reads = 0;
    int writes = 0;
    bool ReadFile(const std::string& p, std::string& b) override {
        ++reads;
        return PassThroughFiles::ReadFile(p, b);
    }
    bool WriteFile(const std::string& p, const std::string& b) override {
        ++writes;
        return PassThroughFiles::WriteFile(p, b);
    }
};
