#pragma once

#include <string>
#include <vector>

#include "components/Classes.h"

// A list of small images. Each image is named by the desktop's icon theme, with a standard icon
// of the desktop as fallback when the theme lacks it.
class TImageList : public TComponent {
public:
    struct Image {
        std::string ThemeName;  // freedesktop icon name, e.g. "document-open"
        std::string Fallback;   // a standard icon name of the desktop, e.g. "SP_DialogOpenButton"
    };
    explicit TImageList(TComponent* Owner);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetSize(int width, int height);
    int Count() const { return static_cast<int>(m_images.size()); }
    const Image& Images(int index) const { return m_images.at(static_cast<size_t>(index)); }
    int Add(const std::string& themeName, const std::string& fallback);

private:
    int m_width = 16, m_height = 16;
    std::vector<Image> m_images;
};
