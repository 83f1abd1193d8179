/*
 * Puts a program text on disk as a runnable file, making the folders above it first; the TempDir
 * form only joins the paths and hands over to the other.
 */
#include "support/Scripts.h"

#include <fstream>

void WriteExecutable(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // The block above has closed the stream, so the text is written out before the file can be
    // run.
    std::filesystem::permissions(path, std::filesystem::perms(0755));
}

std::filesystem::path WriteExecutable(const TempDir& dir, const std::string& relative,
                                      const std::string& text) {
    auto path = dir.Path() / relative;
    WriteExecutable(path, text);
    return path;
}
