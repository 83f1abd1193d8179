#include "system/QuotedValue.h"

#include "system/Ansi.h"

std::string QuotedForProfile(std::string_view value) {
    const std::string read = Trim(value);
    if (read.size() < 2 || (read.front() != '"' && read.front() != '\'') || read.back() != read.front())
        return std::string(value);
    // The outer pair starts and ends the value, so the reader trims nothing and takes it off again.
    return read.front() + std::string(value) + read.front();
}
