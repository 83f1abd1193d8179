#pragma once
// The INI-file object: profile files read and written with the rules of the Windows
// private-profile functions (system/Profile.h does the work).

#include <functional>
#include <string>

#include "components/Classes.h"
#include "components/StringList.h"

class ProfileDocument;

class TIniFile : public TObject {
  public:
    // Making the object does not open the file.
    explicit TIniFile(std::string fileName);
    ~TIniFile() override;

    const std::string& FileName() const { return m_fileName; }

    // A missing file, section or key gives the default; names are matched without regard to case;
    // a value is read up to 2047 characters.
    std::string ReadString(const std::string& section, const std::string& ident, const std::string& def);
    // A value that is no integer (decimal, "$1A", "x1A", "0x1A") gives the default.
    int ReadInteger(const std::string& section, const std::string& ident, int def);
    // An integer other than 0 is true.
    bool ReadBool(const std::string& section, const std::string& ident, bool def);

    // Create the file, the section and the key as needed; a new section goes to the end of the
    // file, a new key to the end of its section, an existing key keeps its place. Every write
    // reaches the disk at once. A failed write raises EIniFileException "Unable to write to %s"
    // and leaves the file as it was.
    void WriteString(const std::string& section, const std::string& ident, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& ident, int value);
    void WriteBool(const std::string& section, const std::string& ident, bool value);

    // The section names, as the profile function lists them into a 16,384-byte buffer.
    void ReadSections(TStrings& strings);
    // The key names of one section.
    void ReadSection(const std::string& section, TStrings& strings);
    // Whether the file has a section of that name (one without keys counts).
    bool SectionExists(const std::string& section);
    bool ValueExists(const std::string& section, const std::string& ident);

    // Raises EIniFileException when it cannot write, also when there is nothing to erase in a
    // file whose folder does not exist.
    void EraseSection(const std::string& section);
    // Reports nothing when it fails.
    void DeleteKey(const std::string& section, const std::string& ident);
    // Writes pending changes (all writes are immediate, so nothing is pending).
    void UpdateFile();

    // Several changes in one write of the file, in its own encoding: edit changes the parsed file
    // and returns whether it changed anything (system/Profile.h). Raises EIniFileException as
    // WriteString does, and the file then stays as it was.
    void ApplyEdits(const std::function<bool(ProfileDocument&)>& edit);

  private:
    std::string m_fileName;
};
