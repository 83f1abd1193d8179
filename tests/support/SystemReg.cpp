/*
 * Builds the text of a Wine hive by appending to one string; methods return the object itself, so
 * calls can be chained. Values belong to the last key header written, so Key or InstalledApp must
 * come before them. Names, paths and values pass through Escape, while Line appends its text raw.
 */
#include "support/SystemReg.h"

#include <cstdio>

#include "system/Ansi.h"

SystemReg::SystemReg()
    : m_text("WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n") {}

std::string SystemReg::Escape(const std::string& text, char delimiter) {
    std::string r;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        char buf[8];
        if (c >= 0x80) {
            // Byte 0x80, the euro sign, becomes \x20ac; the fixed four digits keep a following
            // character such as "1" out of the escape.
            std::snprintf(buf, sizeof buf, "\\x%04x", static_cast<unsigned>(AnsiToCodePoint(c)));
            r += buf;
        } else if (c == '\n') {
            r += "\\n";
        } else if (c == '\r') {
            r += "\\r";
        } else if (c == '\t') {
            r += "\\t";
        } else if (c < 32) {
            // Three octal digits for the same reason: byte 1 becomes \001.
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            r += buf;
        } else {
            if (ch == '\\' || ch == delimiter)
                r += '\\';
            r += ch;
        }
    }
    return r;
}

SystemReg& SystemReg::Key(const std::string& path) {
    m_text += "\n[" + Escape(path, ']') + "] 1600000000\n#time=1d6a1b2c3d4e5f6\n";
    return *this;
}

SystemReg& SystemReg::String(const std::string& name, const std::string& value) {
    // The default value's @ stands without quotes, unlike a named value.
    m_text += (name.empty() ? std::string("@") : "\"" + Escape(name, '"') + "\"") + "=\"" +
              Escape(value, '"') + "\"\n";
    return *this;
}

SystemReg& SystemReg::Dword(const std::string& name, std::uint32_t value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", value);
    m_text += "\"" + Escape(name, '"') + "\"=dword:" + buf + "\n";
    return *this;
}

SystemReg& SystemReg::Line(const std::string& raw) {
    m_text += raw + "\n";
    return *this;
}

SystemReg& SystemReg::InstalledApp(const std::string& name, const std::string& folder, bool wow6432) {
    std::string path = kInstalledApps;
    // Inserted right after "Software", giving Software\Wow6432Node\Unreal Technology\Installed
    // Apps.
    if (wow6432)
        path.insert(std::string("Software").size(), "\\Wow6432Node");
    return Key(path + "\\" + name).String("Folder", folder);
}
