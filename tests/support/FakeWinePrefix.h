#pragma once
// A Wine prefix in a fresh temporary folder, made the process's prefix ($WINEPREFIX) for the
// fixture's lifetime: drive_c/ with dosdevices/c: -> ../drive_c and dosdevices/z: -> /, as Wine
// makes them.

#include <filesystem>
#include <string>

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

class FakeWinePrefix {
  public:
    FakeWinePrefix();

    // The prefix folder, its real path (no links on the way).
    const std::filesystem::path& Path() const { return m_path; }
    // The folder drive C: maps to.
    std::filesystem::path DriveC() const { return m_path / "drive_c"; }
    // Maps another drive letter: dosdevices/<letter>: -> target (which need not exist).
    void MapDrive(char letter, const std::filesystem::path& target) const;
    // Writes a file below drive_c (making its folders); returns its host path.
    std::filesystem::path WriteOnC(const std::string& relative, const std::string& bytes) const;
    // Writes a file below the prefix, such as "system.reg"; returns its host path.
    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const;
    // The bytes of a file below the prefix ("drive_c/UT/System/UT.ini"); "" when there is none.
    std::string Read(const std::string& relative) const;

  private:
    TempDir m_dir;
    std::filesystem::path m_path;
    ScopedEnv m_env;
};
