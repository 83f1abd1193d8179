#include "system/FileStamp.h"

#include <sys/stat.h>
#include <time.h>

namespace {

constexpr std::int64_t kSecond = 1'000'000'000;

std::int64_t NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * kSecond + ts.tv_nsec;
}

}  // namespace

bool FileStamp::SameAs(const FileStamp& other) const {
    return Exists == other.Exists && Size == other.Size && Inode == other.Inode && Device == other.Device &&
           ModifiedNs == other.ModifiedNs;
}

bool FileStamp::Settled() const {
    // Times in whole seconds come from a file system with a coarse tick (FAT keeps two seconds);
    // the others tick every few milliseconds at most, and a second is plenty.
    std::int64_t settle = ModifiedNs % kSecond == 0 ? 3 * kSecond : kSecond;
    return Exists && TakenNs - ModifiedNs >= settle;
}

FileStamp StampOf(const std::string& hostPath) {
    FileStamp s;
    s.TakenNs = NowNs();
    struct stat st {};
    if (hostPath.empty() || ::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return s;
    s.Exists = true;
    s.Size = static_cast<std::uint64_t>(st.st_size);
    s.Inode = static_cast<std::uint64_t>(st.st_ino);
    s.Device = static_cast<std::uint64_t>(st.st_dev);
    s.ModifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * kSecond + st.st_mtim.tv_nsec;
    return s;
}
