#pragma once
// Telling a changed host file from an unchanged one without reading it, for the caches of parsed
// profile files and registry hives.

#include <cstdint>
#include <string>

struct FileStamp {
    bool Exists = false;  // a regular file stands there
    std::uint64_t Size = 0;
    std::uint64_t Inode = 0;
    std::uint64_t Device = 0;
    std::int64_t ModifiedNs = 0;
    std::int64_t TakenNs = 0;  // the wall clock when the stamp was taken

    // Same file, same size, same modification time (when the stamps were taken does not count).
    bool SameAs(const FileStamp& other) const;
    // File systems keep modification times in coarse ticks (a jiffy, up to two seconds on FAT), so
    // a file changed shortly before its stamp was taken may change again without its stamp
    // changing. Only a stamp taken well after the last change proves that the file is unchanged.
    bool Settled() const;
};

// The stamp of a host path, taken now; Exists is false unless a regular file stands there.
FileStamp StampOf(const std::string& hostPath);
