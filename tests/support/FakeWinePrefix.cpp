/*
 * Builds a prefix's folders and drive links on disk, then reads and writes files below it through
 * the temporary folder's own helpers.
 */
#include "support/FakeWinePrefix.h"

// The initializers rely on the member order: canonical needs a folder that exists, so it resolves
// m_dir and "prefix" is added after; the variable then gets the finished path.
FakeWinePrefix::FakeWinePrefix()
    : m_path(std::filesystem::canonical(m_dir.Path()) / "prefix"), m_env("WINEPREFIX", m_path.string()) {
    std::filesystem::create_directories(m_path / "drive_c");
    std::filesystem::create_directories(m_path / "dosdevices");
    // A relative target is resolved from the link's own folder, dosdevices.
    std::filesystem::create_symlink("../drive_c", m_path / "dosdevices" / "c:");
    std::filesystem::create_symlink("/", m_path / "dosdevices" / "z:");
}

void FakeWinePrefix::MapDrive(char letter, const std::filesystem::path& target) const {
    auto link = m_path / "dosdevices" / (std::string(1, letter) + ":");
    std::error_code ec;
    // create_symlink fails on a name already taken, so an earlier mapping goes first; remove
    // deletes the link, not its target.
    std::filesystem::remove(link, ec);
    std::filesystem::create_symlink(target, link);
}

std::filesystem::path FakeWinePrefix::WriteOnC(const std::string& relative, const std::string& bytes) const {
    return m_dir.Write("prefix/drive_c/" + relative, bytes);
}

std::filesystem::path FakeWinePrefix::Write(const std::string& relative, const std::string& bytes) const {
    return m_dir.Write("prefix/" + relative, bytes);
}

std::string FakeWinePrefix::Read(const std::string& relative) const {
    return m_dir.Read("prefix/" + relative);
}
