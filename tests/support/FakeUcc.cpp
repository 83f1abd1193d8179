/*
 * Prepares fake programs for build tests and reads back what the fake UCC recorded. A test
 * installs the script in a game folder, lets the build start it, then reads the runs; the record
 * file beside the game folder is the only link between these steps. The other helpers write just
 * enough of a Windows program's header, or of a Wine installation's file tree, to be recognised by
 * kind.
 */
#include "support/FakeUcc.h"

#include "support/Scripts.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Where the script writes its record: beside the game folder, outside System.
std::filesystem::path RecordOf(const std::filesystem::path& gameDir) {
    // "/tmp/t/Game" gives "/tmp/t/fake-ucc-runs.txt". The path must not end in a slash, since
    // parent_path would then only strip the slash and the record would be sought inside the game
    // folder.
    return gameDir.parent_path() / "fake-ucc-runs.txt";
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Comparing the "=" as well keeps a key from matching a longer one that begins with it. Only the
// first "=" separates: "arg=a=b" yields "a=b", and "arg=" an empty value. When the key differs,
// value is left alone.
bool TakeValue(const std::string& line, const std::string& key, std::string& value) {
    if (line.compare(0, key.size() + 1, key + "=") != 0)
        return false;
    value = line.substr(key.size() + 1);
    return true;
}

}  // namespace

std::filesystem::path InstallFakeUcc(const std::filesystem::path& gameDir) {
    const auto program = gameDir / "System" / "ucc.exe";
    WriteExecutable(program, ReadAll(std::filesystem::path(KELVANE_TEST_DATA) / "fake-ucc.sh"));
    return program;
}

std::vector<FakeUccRun> ReadFakeUccRuns(const std::filesystem::path& gameDir) {
    return ReadFakeUccRecord(RecordOf(gameDir));
}

std::vector<FakeUccRun> ReadFakeUccRecord(const std::filesystem::path& record) {
    std::vector<FakeUccRun> runs;
    std::ifstream in(record, std::ios::binary);
    std::string line;
    // Points to the block being read, from its "run" line to its "end" line, and is null between
    // blocks. Growing the vector can move its elements, so each "run" line sets it anew.
    FakeUccRun* run = nullptr;
    while (std::getline(in, line)) {
        std::string value;
        if (line == "run") {
            run = &runs.emplace_back();
        } else if (!run) {
            throw std::runtime_error("fake UCC record out of order: " + line);
        } else if (line == "end") {
            // Sorted so that tests can compare the list whatever order the entries were recorded
            // in.
            std::sort(run->SystemFiles.begin(), run->SystemFiles.end());
            run = nullptr;
        } else if (TakeValue(line, "cmdline", value)) {
            run->CommandLine = value;
        } else if (TakeValue(line, "acp", value)) {
            run->AnsiCodePage = value;
        } else if (TakeValue(line, "program", value)) {
            run->Program = value;
        } else if (TakeValue(line, "arg", value)) {
            run->Args.push_back(value);
        } else if (TakeValue(line, "cwd", value)) {
            run->CurrentDir = value;
        } else if (TakeValue(line, "file", value)) {
            run->SystemFiles.push_back(value);
        }
    }
    return runs;
}

std::string WindowsProgramBytes(std::uint16_t machine, std::uint16_t magic) {
    std::string bytes(0x100, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    // The field has four bytes, lowest first; the other three stay zero.
    bytes[0x3c] = 0x40;  // where the PE header begins
    // The length is given because a plain C string would stop at the first zero byte.
    bytes.replace(0x40, 4, std::string("PE\0\0", 4));
    // Low byte first: 0x8664 is stored as 0x64, then 0x86.
    bytes[0x44] = static_cast<char>(machine & 0xff);
    bytes[0x45] = static_cast<char>(machine >> 8);
    // 0x40 + 4 bytes of signature + 20 = 0x58.
    bytes[0x58] = static_cast<char>(magic & 0xff);  // the optional header follows the 20-byte file header
    bytes[0x59] = static_cast<char>(magic >> 8);
    return bytes;
}

std::string Windows32Program() {
    return WindowsProgramBytes(0x14c, 0x10b);
}

std::string Windows64Program() {
    return WindowsProgramBytes(0x8664, 0x20b);
}

std::filesystem::path InstallFakeWine(const std::filesystem::path& root, const std::string& script,
                                      const std::vector<std::string>& parts) {
    const auto wine = root / "bin" / "wine";
    WriteExecutable(wine, script);
    for (const std::string& part : parts) {
        // Parts must be relative: joining an absolute path would discard root.
        std::filesystem::create_directories((root / part).parent_path());
        std::ofstream(root / part, std::ios::binary);
    }
    return wine;
}

const std::vector<std::string> kWine64Parts = {
    "lib/wine/wine64", "lib/x86_64-linux-gnu/wine/x86_64-windows/ntdll.dll",
    "lib/x86_64-linux-gnu/wine/x86_64-unix/ntdll.so",
    // Debian's 64-bit package brings one 32-bit Windows file, which runs nothing on its own.
    "lib/x86_64-linux-gnu/wine/i386-windows/zlib1.dll"};
const std::vector<std::string> kWine32Parts = {"lib/wine/wine",
                                               "lib/i386-linux-gnu/wine/i386-windows/ntdll.dll",
                                               "lib/i386-linux-gnu/wine/i386-unix/ntdll.so"};
