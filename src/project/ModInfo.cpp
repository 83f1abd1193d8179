/*
 * Cleans, checks and completes the product details, which live in the edit controls rather than in
 * fields of their own. Each routine reads the controls afresh and trims what it gets. The
 * completion step writes its results back into the controls, so a later completeness check or save
 * sees the filled-in values.
 */
#include "project/Project.h"

#include <array>

#include "components/TEdit.h"
#include "components/TMaskEdit.h"
#include "system/Ansi.h"

std::string TProject::StripInvalidFileChars(const std::string& text) {
    static constexpr std::string_view invalid = "\\/:*?<>|\"";
    std::string clean;
    for (char c : Trim(text))
        if (invalid.find(c) == std::string_view::npos)
            clean += c;
    return clean;
}

bool TProject::IsMODInfoComplete() const {
    if (Trim(ProductNameEdit->Text()).empty() || Trim(VersionEdit->Text()).empty() ||
        Trim(DeveloperEdit->Text()).empty() || Trim(ReadMeEdit->Text()).empty())
        return false;
    // One URL of the three is enough, because CompleteMODInfo copies it into the empty ones.
    return !Trim(DeveloperURLEdit->Text()).empty() || !Trim(ProductURLEdit->Text()).empty() ||
           !Trim(VersionURLEdit->Text()).empty();
}

void TProject::CompleteMODInfo() {
    std::array<std::string, 3> urls = {Trim(ProductURLEdit->Text()), Trim(VersionURLEdit->Text()),
                                       Trim(DeveloperURLEdit->Text())};
    std::array<bool, 3> wasEmpty{};
    for (size_t i = 0; i < urls.size(); ++i)
        wasEmpty[i] = urls[i].empty();

    if (Trim(SetupWndTitleEdit->Text()).empty())
        SetupWndTitleEdit->SetText(Trim(ProductNameEdit->Text()) + " Setup");

    // An e-mail address becomes a mailto: link; an at sign at the very end does not count.
    for (std::string& url : urls) {
        const size_t at = url.find('@');
        if (at != std::string::npos && at + 1 < url.size() && url.compare(0, 7, "mailto:") != 0)
            url = "mailto:" + url;
    }

    // Every empty URL takes the first one given, in the order product, version, developer.
    std::array<bool, 3> filled{};
    // wasEmpty protects the URLs that were given, and filled keeps the first copy from being
    // overwritten by a later one. With product empty, version "v" and developer "d", the pass for
    // version sets product to "v", and the pass for developer then changes nothing.
    for (size_t i = 0; i < urls.size(); ++i) {
        if (urls[i].empty())
            continue;
        for (size_t j = 0; j < urls.size(); ++j) {
            if (wasEmpty[j] && !filled[j]) {
                urls[j] = urls[i];
                filled[j] = true;
            }
        }
    }

    ProductURLEdit->SetText(urls[0]);
    VersionURLEdit->SetText(urls[1]);
    DeveloperURLEdit->SetText(urls[2]);
}
