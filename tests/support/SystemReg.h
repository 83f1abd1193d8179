#pragma once
// The text of a Wine hive file (system.reg) for tests, written as wineserver writes it: the
// format's first line, then one block per key with its header and its values.

#include <cstdint>
#include <string>

class SystemReg {
  public:
    // The key of the installed games, as the games' setups write it.
    static constexpr const char* kInstalledApps = "Software\\Unreal Technology\\Installed Apps";

    SystemReg();

    // Starts a key block; path is Windows-1252 with single backslashes.
    SystemReg& Key(const std::string& path);
    // A text value of the current key; the name "" is the default value ("@").
    SystemReg& String(const std::string& name, const std::string& value);
    SystemReg& Dword(const std::string& name, std::uint32_t value);
    // A line as it stands, for values of other kinds and damaged lines.
    SystemReg& Line(const std::string& raw);
    // An installed game: its key below kInstalledApps (in the 32-bit view's Wow6432Node when asked)
    // with the text value "Folder".
    SystemReg& InstalledApp(const std::string& name, const std::string& folder, bool wow6432 = false);

    const std::string& Text() const { return m_text; }

    // A Windows-1252 text in Wine's escapes, without quotes: "\\", the delimiter, control codes and
    // "\x" escapes for everything above ASCII.
    static std::string Escape(const std::string& text, char delimiter);

  private:
    std::string m_text;
};
