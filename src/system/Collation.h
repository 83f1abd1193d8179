#pragma once
// The order of sorted lists: texts compared without regard to case in the user's locale, as the
// Windows list controls and string lists compare them. Punctuation comes before digits and digits
// before letters; an accented letter sorts beside its base letter ("Echo", "Étoile", "Fox").

#include <string>
#include <string_view>

// Less than zero, zero or greater than zero as a sorts before, with or after b. Texts that differ
// only in case compare equal.
int AnsiCompareText(std::string_view a, std::string_view b);

// A key whose byte order (memcmp, shorter first on a common start) is the order of
// AnsiCompareText, for sorting many texts at once.
std::string AnsiSortKey(std::string_view s);

// The locale whose order the lists follow, from the environment values that name the user's
// collation: LC_ALL, else LC_COLLATE, else LANG ("de_DE.UTF-8" gives "de_DE"). "C", "POSIX" and
// nothing give "", the common order of all languages.
std::string CollationLocaleOf(const char* lcAll, const char* lcCollate, const char* lang);
