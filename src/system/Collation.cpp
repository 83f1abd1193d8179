/*
 * Orders Windows-1252 texts by ICU's rules for the user's locale. Comparison and sort keys both
 * widen their texts to UTF-16 and share one collator, which the first call of either creates.
 * Without a collator both use upper-cased bytes, so they still agree with each other.
 */
#include "system/Collation.h"

#include <unicode/ucol.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "system/Ansi.h"

namespace {

struct CollatorClose {
    void operator()(UCollator* c) const { ucol_close(c); }
};

// The collator of the user's locale at secondary strength: accents count, case does not. Made on
// first use; the program runs on one thread.
UCollator* Collator() {
    // The environment is read just once; later changes to it have no effect on the order.
    static std::unique_ptr<UCollator, CollatorClose> collator = [] {
        const std::string locale =
            CollationLocaleOf(std::getenv("LC_ALL"), std::getenv("LC_COLLATE"), std::getenv("LANG"));
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open(locale.c_str(), &status);
        if (U_FAILURE(status)) {
            // ICU calls do nothing while status holds a failure, so it is cleared before the root
            // locale is tried.
            status = U_ZERO_ERROR;
            c = ucol_open("", &status);
        }
        if (c)
            ucol_setStrength(c, UCOL_SECONDARY);
        return std::unique_ptr<UCollator, CollatorClose>(c);
    }();
    return collator.get();
}

// Windows-1252 into UTF-16: every character of the code page lies in the basic plane.
void ToUtf16(std::string_view s, std::vector<UChar>& out) {
    out.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        out[i] = static_cast<UChar>(AnsiToCodePoint(static_cast<unsigned char>(s[i])));
}

}  // namespace

int AnsiCompareText(std::string_view a, std::string_view b) {
    UCollator* collator = Collator();
    if (!collator)
        return AnsiUpperCase(a).compare(AnsiUpperCase(b));
    // The buffers keep their capacity between calls, which spares a sort two allocations per
    // comparison.
    thread_local std::vector<UChar> ua, ub;
    ToUtf16(a, ua);
    ToUtf16(b, ub);
    const UCollationResult r = ucol_strcoll(collator, ua.data(), static_cast<int32_t>(ua.size()), ub.data(),
                                            static_cast<int32_t>(ub.size()));
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

std::string AnsiSortKey(std::string_view s) {
    UCollator* collator = Collator();
    if (!collator)
        return AnsiUpperCase(s);
    thread_local std::vector<UChar> us;
    ToUtf16(s, us);
    std::string key(s.size() * 2 + 16, '\0');
    for (;;) {
        // The return value is the full length needed even when the buffer is too small, so the
        // next round fits.
        const int32_t n =
            ucol_getSortKey(collator, us.data(), static_cast<int32_t>(us.size()),
                            reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
        if (n <= static_cast<int32_t>(key.size())) {
            // The key ends with a NUL, which the byte order needs no more.
            key.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
            return key;
        }
        key.resize(static_cast<size_t>(n));
    }
}

std::string CollationLocaleOf(const char* lcAll, const char* lcCollate, const char* lang) {
    const char* name = nullptr;
    // An empty variable counts as unset and passes the choice on to the next.
    for (const char* candidate : {lcAll, lcCollate, lang})
        if (candidate && *candidate) {
            name = candidate;
            break;
        }
    if (!name)
        return "";
    std::string locale(name);
    // The cut comes before the test below, so "C.UTF-8" also counts as "C".
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX")
        return "";
    return locale;
}
