/*
 * Appends images and returns their index, 0 for the first; SetSize leaves images already added
 * alone.
 */
#include "components/TImageList.h"

TImageList::TImageList(TComponent* Owner) : TComponent(Owner) {}

void TImageList::SetSize(int width, int height) {
    m_width = width;
    m_height = height;
}

int TImageList::Add(const std::string& themeName, const std::string& fallback) {
    m_images.push_back(Image{themeName, fallback});
    return Count() - 1;
}
