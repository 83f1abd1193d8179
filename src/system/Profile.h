#pragma once
// Profile (INI) files, read and written with the rules of the Windows private-profile functions.
//
// Reading: section and key names are matched without regard to case (Windows-1252 rules) and
// with the blanks around them dropped; a key line is name "=" value, the value with its outer
// blanks dropped and, when it stands between matching quotes (single or double), without them.
// Comment lines (";"), lines without "=" and keys above the first section are no keys. Of
// repeated sections and keys the first one counts.
//
// Writing: a key is replaced where it stands, a new key goes after the last key line of its
// section and a new section to the end of the file; every other line keeps its bytes. The lines
// we write end with CR LF.
//
// Encodings: a file is Windows-1252 text, or UTF-16LE when it begins with the UTF-16LE byte-order
// mark (as "Unicode" files of editors and games are). A UTF-16 file is read through the
// Windows-1252 view of its lines (a character without a Windows-1252 byte reads as "?", as
// Windows' ANSI functions give it) and stays UTF-16LE with its mark when written; its other
// lines keep their characters. A section or key name holding such a character is listed with
// its "?" but matches no name asked for, since no Windows-1252 text spells it. A UTF-8 mark is
// skipped and kept; the text after it is read as Windows-1252.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One profile file's lines, with an index of its sections and keys.
class ProfileDocument {
  public:
    ProfileDocument() = default;
    explicit ProfileDocument(std::string_view bytes);

    // The file's bytes: its mark, the lines read, as they were, and the lines written.
    std::string Bytes() const;
    // Whether the file is UTF-16LE text (the lines written are UTF-16LE too).
    bool IsUtf16() const { return m_utf16; }

    // The value of a key in the first section of that name; nullopt when either is missing.
    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;
    // The same value as its line spells it, with its quotes: written back with SetValue, it
    // reads as it did.
    std::optional<std::string_view> RawValue(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;
    // Each section name once, in file order, spelled as first met; empty names are left out.
    std::vector<std::string> SectionNames() const;
    // The key names of a section, each once, in file order, spelled as first met.
    std::vector<std::string> KeyNames(std::string_view section) const;
    // The same keys with their values as Value and RawValue give them, read in one pass; the
    // views last until the document changes.
    struct Entry {
        std::string_view name, value, raw;
    };
    std::vector<Entry> Entries(std::string_view section) const;

    // Sets a key, making the section and the key as needed. Names and values are written as they
    // are; one holding a line break makes lines of its own, as on Windows, and the document then
    // reads as its bytes will when the file is read again.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    // Each returns whether the document changed. DeleteKey removes the key line that reads;
    // EraseSection removes every section of that name with all its lines, in one pass over the
    // lines however many blocks the section stands in.
    bool DeleteKey(std::string_view section, std::string_view key);
    bool EraseSection(std::string_view section);
    // Many keys of one section changed in one pass over the lines, however many they are: a key
    // given a value is set as SetValue sets it (new keys after the section's last key, in the
    // order given), a key given none loses every line of it in the section's first block. Of
    // edits of one name the last counts. Returns whether the document changed.
    struct KeyEdit {
        std::string key;
        std::optional<std::string> value;
    };
    bool EditKeys(std::string_view section, const std::vector<KeyEdit>& edits);

  private:
    struct Key {
        std::string name;
        std::string raw;  // the value as its line spells it
        bool quoted;      // it reads without its first and last character
        std::size_t line;
        std::string_view Value() const {
            return quoted ? std::string_view(raw).substr(1, raw.size() - 2) : std::string_view(raw);
        }
    };
    struct Section {
        std::string name;
        // Lines of each section of this name: [header, end), the first one counts.
        std::vector<std::pair<std::size_t, std::size_t>> blocks;
        std::size_t lastKeyLine;  // the last key line of the first block, or its header
        std::vector<Key> keys;
        std::unordered_map<std::string, std::size_t> keyIndex;  // upper-cased name -> keys
    };

    void Split(std::string_view text);
    void Index();
    void Reparse();
    const Section* FindSection(std::string_view section) const;
    const Key* FindKey(const Section& s, std::string_view key) const;
    // A line as written into this file: Windows-1252 text in the file's encoding, with CR LF.
    std::string MakeLine(std::string_view text) const;
    // Ends a line that has no line end (the file's last one) with CR LF.
    void EndLine(std::string& line) const;
    // The index name of a line that is a key line, else "".
    std::string KeyIndexName(std::size_t line) const;

    std::string m_mark;  // the byte-order mark the file begins with, or ""
    bool m_utf16 = false;
    // In the file's encoding, each with its own line end; the last one may have none.
    std::vector<std::string> m_lines;
    std::vector<Section> m_sections;
    std::unordered_map<std::string, std::size_t> m_sectionIndex;  // upper-cased name -> sections
};

// The names as a caller sees them after the profile function has listed them into a buffer of
// bufferSize bytes: each name followed by one NUL and the list by another; names that do not fit
// are lost and the last one may be cut short.
std::vector<std::string> FitNamesInBuffer(const std::vector<std::string>& names, std::size_t bufferSize);

// Profile files by path text. Each file is parsed once and kept in step with the disk: a file is
// read again only when it has changed, and our own writes update the parsed form. A file whose
// folder does not exist (or whose drive does not) cannot be written, even when a change finds
// nothing to change.

// The parsed file; an empty document when the file is missing or cannot be read.
std::shared_ptr<const ProfileDocument> LoadProfile(const std::string& fileName);

// GetPrivateProfileString: the value, or the default without its trailing blanks, cut to fit a
// buffer of bufferSize bytes (at most bufferSize - 1 characters).
std::string ReadProfileString(const std::string& fileName, std::string_view section, std::string_view key,
                              std::string_view def, std::size_t bufferSize);
// The section names, or the key names of one section, as listed into a buffer of bufferSize bytes.
std::vector<std::string> ReadProfileSectionNames(const std::string& fileName, std::size_t bufferSize);
std::vector<std::string> ReadProfileKeyNames(const std::string& fileName, std::string_view section,
                                             std::size_t bufferSize);

// WritePrivateProfileString. Each returns false when the file cannot be written; the file then
// stays as it was. Setting a key always writes the file (making it when missing); deleting writes
// only when there is something to delete.
bool WriteProfileString(const std::string& fileName, std::string_view section, std::string_view key,
                        std::string_view value);
bool DeleteProfileKey(const std::string& fileName, std::string_view section, std::string_view key);
bool EraseProfileSection(const std::string& fileName, std::string_view section);
// Several changes in one update of the file: edit gets the current document (an empty one when
// the file is missing) and returns whether it changed it; the file is then written once, in its
// own encoding. False when the file cannot be written, as for WriteProfileString.
bool UpdateProfile(const std::string& fileName, const std::function<bool(ProfileDocument&)>& edit);
