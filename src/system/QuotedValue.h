#pragma once
// Values written into a profile (INI) file so that the profile reader gives them back whole.

#include <string>
#include <string_view>

// The reader drops the blanks around a value and then one pair of matching quotes (" or '), as
// Windows does. A value that would lose a pair so is returned inside one more pair of its quote;
// every other value is returned as it stands, so files without such values keep their bytes.
std::string QuotedForProfile(std::string_view value);
