/*
 * Installs a shell script in place of a game's program and parses the line-by-line record its runs
 * leave beside the game folder. Both entry points need only the game folder and share no state in
 * memory, so a test installs first, lets the tested code start the program, then reads the runs
 * back from disk.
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

// The key must stand at the start with '=' right after it, so a value may hold '=' too: "arg=a=b"
// gives "a=b" for "arg". Without a match value stays as it was.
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
    std::vector<FakeUccRun> runs;
    // No record yet means no runs: the stream fails to open and the loop never starts.
    std::ifstream in(RecordOf(gameDir), std::ios::binary);
    std::string line;
    FakeUccRun* run = nullptr;
    while (std::getline(in, line)) {
        std::string value;
        if (line == "run") {
            // Valid until the next emplace_back, which also replaces the pointer.
            run = &runs.emplace_back();
        } else if (!run) {
            throw std::runtime_error("fake UCC record out of order: " + line);
        } else if (line == "end") {
            // Sorted here so that a test can compare the list whatever order it was recorded in.
            std::sort(run->SystemFiles.begin(), run->SystemFiles.end());
            run = nullptr;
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
