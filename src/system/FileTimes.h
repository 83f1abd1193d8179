#pragma once
// Times of a file that the file layer does not carry: when its contents last changed and when its
// entry last changed (a rename or a change of attributes sets the latter, never the former).

#include <cstdint>
#include <string>

struct FileTimes {
    std::int64_t ModifiedNs = 0;  // contents last written, in nanoseconds since 1970
    std::int64_t ChangedNs = 0;   // entry last changed (renamed, attributes set), the same scale
};

// The times of the file a path text names; false when nothing stands there.
bool FileTimesOf(const std::string& pathText, FileTimes& times);
