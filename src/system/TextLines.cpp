/*
 * Cuts a text into lines and joins lines back into one text. The view splitter does the scanning
 * and the string splitter copies its result, so the views point into the caller's bytes and hold
 * only as long as those bytes do.
 */
#include "system/TextLines.h"

#include <algorithm>

std::vector<std::string> SplitLines(std::string_view text) {
    const std::vector<std::string_view> views = SplitLineViews(text);
    return std::vector<std::string>(views.begin(), views.end());
}

std::vector<std::string_view> SplitLineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    auto nul = text.find('\0');
    if (nul != std::string_view::npos)
        text = text.substr(0, nul);
    // The next CR and the next LF, each found with one search over the text.
    size_t cr = text.find('\r'), lf = text.find('\n');
    size_t start = 0;
    while (start < text.size()) {
        // A position is looked up again only after start has passed it; npos is larger than any
        // start, so a missing kind of line end costs a single search.
        if (cr < start)
            cr = text.find('\r', start);
        if (lf < start)
            lf = text.find('\n', start);
        const size_t end = std::min(cr, lf);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // For "a\r\nb" the CR is at 1 and start becomes 2; skipping the LF there gives 3, so the
        // pair makes no empty line between "a" and "b".
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    std::string r;
    for (const auto& l : lines) {
        r += l;
        r += "\r\n";
    }
    return r;
}
