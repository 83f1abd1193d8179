/*
 * Maps a path text to its host path and reads both times with one stat call, leaving times
 * untouched when that fails.
 */
#include "system/FileTimes.h"

#include "system/Paths.h"

#include <sys/stat.h>

bool FileTimesOf(const std::string& pathText, FileTimes& times) {
    const std::string host = HostPathOf(pathText);
    struct stat st;
    if (host.empty() || ::stat(host.c_str(), &st) != 0)
        return false;
    auto ns = [](const timespec& t) { return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
    times.ModifiedNs = ns(st.st_mtim);
    times.ChangedNs = ns(st.st_ctim);
    return true;
}
