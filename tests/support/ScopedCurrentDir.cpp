/*
 * Remembers the current folder before switching, so that the destructor can return to it.
 */
#include "support/ScopedCurrentDir.h"

ScopedCurrentDir::ScopedCurrentDir(const std::filesystem::path& folder)
    : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
}

ScopedCurrentDir::~ScopedCurrentDir() {
    std::error_code ec;
    // The overload with an error code does not throw, as a destructor must not.
    std::filesystem::current_path(m_previous, ec);
}
