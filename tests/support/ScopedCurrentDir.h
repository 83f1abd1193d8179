#pragma once
// Makes a folder the process's current folder for the guard's lifetime, then goes back.

#include <filesystem>

class ScopedCurrentDir {
  public:
    explicit ScopedCurrentDir(const std::filesystem::path& folder);
    ~ScopedCurrentDir();
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

  private:
    std::filesystem::path m_previous;
};
