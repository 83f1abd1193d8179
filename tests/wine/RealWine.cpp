#include "wine/RealWine.h"

#include "system/Ansi.h"
#include "system/Process.h"

#include <cstdlib>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Backslashed(std::string s) {
    for (char& c : s)
        if (c == '/')
            c = '\\';
    return s;
}

fs::path PrefixPath() {
    const char* prefix = std::getenv("KELVANE_WINE_PREFIX");
    if (!prefix || !*prefix)
        throw std::runtime_error(
            "KELVANE_WINE_PREFIX is not set: run these tests through ctest or their own main");
    return prefix;
}

}  // namespace

std::string RealWineMissing(const fs::path& standIn) {
    if (FindWine().empty())
        return "wine is not installed (tools/setup installs Debian's wine)";
    if (standIn.empty() || !fs::exists(standIn))
        return "the Windows stand-in for UCC was not built: the MinGW cross compiler was missing when the "
               "build "
               "was configured (tools/setup installs gcc-mingw-w64-x86-64 and gcc-mingw-w64-i686)";
    return "";
}

fs::path StandIn64() {
    return KELVANE_STANDIN64;
}

fs::path StandIn32() {
    return KELVANE_STANDIN32;
}

// m_path is declared before m_env, so it is already set when m_env reads it.
SharedPrefix::SharedPrefix() : m_path(PrefixPath()), m_env("WINEPREFIX", m_path.string()) {}

GameInPrefix::GameInPrefix(const SharedPrefix& prefix, const std::string& relative, const fs::path& standIn) {
    // mkdtemp overwrites the X's in place, so root holds the real name afterwards.
    std::string root = (prefix.DriveC() / "kelvane-XXXXXX").string();
    if (!::mkdtemp(root.data()))
        throw std::runtime_error("cannot make a folder in " + prefix.DriveC().string());
    m_root = root;
    m_relative = relative;
    m_game = m_root / relative;
    // SystemDir() derives from m_game, which must be assigned first.
    fs::create_directories(SystemDir());
    fs::copy_file(standIn, SystemDir() / "ucc.exe");
}

GameInPrefix::~GameInPrefix() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(m_root, ec);
}

std::string GameInPrefix::WinePath() const {
    // "Games/Unreal Tournament" becomes C:\kelvane-XXXXXX\Games\Unreal Tournament, with mkdtemp's
    // letters for the X's.
    return "C:\\" + m_root.filename().string() + "\\" + Backslashed(m_relative);
}

std::string GameInPrefix::PathText() const {
    return Utf8ToAnsi(WinePath());
}

std::vector<FakeUccRun> GameInPrefix::Runs() const {
    return ReadFakeUccRecord(SystemDir() / kStandInRecord);
}
