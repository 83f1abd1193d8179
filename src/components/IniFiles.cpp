/*
 * Each call works on the profile file named by m_fileName; the object itself holds that name and
 * no parsed content. Numbers and flags are read through ReadString and written through
 * WriteString, so text is the one stored form. Writing, erasing a section and batch edits turn a
 * false result into EIniFileException, while deleting a key does not.
 */
#include "components/IniFiles.h"

#include "system/Ansi.h"
#include "system/Exceptions.h"
#include "system/Profile.h"

namespace {

// The buffers the classic object hands to the profile functions.
constexpr std::size_t kValueBuffer = 2048;
constexpr std::size_t kNamesBuffer = 16384;

// The batch lets a listener of the list hear one change for the whole refill. Old contents go even
// when names is empty.
void Fill(TStrings& strings, const std::vector<std::string>& names) {
    strings.BeginUpdate();
    strings.Clear();
    for (const auto& n : names)
        strings.Add(n);
    strings.EndUpdate();
}

}  // namespace

TIniFile::TIniFile(std::string fileName) : m_fileName(std::move(fileName)) {}

TIniFile::~TIniFile() = default;

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& def) {
    return ReadProfileString(m_fileName, section, ident, def, kValueBuffer);
}

int TIniFile::ReadInteger(const std::string& section, const std::string& ident, int def) {
    return StrToIntDef(ReadString(section, ident, ""), def);
}

// A stored "5" reads as 5 and so as true; "yes" is no integer and gives def, which travels down as
// 1 or 0.
bool TIniFile::ReadBool(const std::string& section, const std::string& ident, bool def) {
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value) {
    if (!WriteProfileString(m_fileName, section, ident, value))
        throw EIniFileException(m_fileName);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& ident, int value) {
    WriteString(section, ident, IntToStr(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

void TIniFile::ReadSections(TStrings& strings) {
    Fill(strings, ReadProfileSectionNames(m_fileName, kNamesBuffer));
}

void TIniFile::ReadSection(const std::string& section, TStrings& strings) {
    Fill(strings, ReadProfileKeyNames(m_fileName, section, kNamesBuffer));
}

bool TIniFile::SectionExists(const std::string& section) {
    return LoadProfile(m_fileName)->HasSection(section);
}

// Looks for the key itself, because ReadString returns the same text for a missing key and for one
// that holds the default.
bool TIniFile::ValueExists(const std::string& section, const std::string& ident) {
    return LoadProfile(m_fileName)->Value(section, ident).has_value();
}

void TIniFile::EraseSection(const std::string& section) {
    if (!EraseProfileSection(m_fileName, section))
        throw EIniFileException(m_fileName);
}

void TIniFile::DeleteKey(const std::string& section, const std::string& ident) {
    DeleteProfileKey(m_fileName, section, ident);
}

void TIniFile::UpdateFile() {}

void TIniFile::ApplyEdits(const std::function<bool(ProfileDocument&)>& edit) {
    if (!UpdateProfile(m_fileName, edit))
        throw EIniFileException(m_fileName);
}
