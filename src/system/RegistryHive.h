#pragma once
// Wine's registry hive files ("WINE REGISTRY Version 2"), read only.
//
// A hive is text: a header line "[Key\\Path] time" for each key, the backslashes between its
// names escaped, followed by the key's values, one a line: "name"=data, or @=data for the
// default value. Data is a quoted string, str(N):"..." for a string of type N, dword:hex,
// hex:bytes or hex(N):bytes (a line ending in "\" continues the bytes). Quoted texts escape
// "\\", the quote, C letters ("\n", "\t", ...), octal codes ("\0") and "\x" with up to four hex
// digits of a UTF-16 code unit. Lines beginning with "#" are options and ";" comments.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum : std::uint32_t {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_MULTI_SZ = 7,
};

struct RegistryValue {
    std::uint32_t Type = REG_NONE;
    std::string Data;  // the bytes as Windows keeps them: text in UTF-16LE with its closing NUL
};

// The text of a value's data, read as UTF-16LE up to its first NUL, in Windows-1252 ('?' for a
// character that Windows-1252 cannot hold).
std::string RegistryValueText(const RegistryValue& value);

class RegistryHive {
  public:
    // An empty hive: only its root key.
    RegistryHive();
    // A hive's text. Damaged lines are skipped (a damaged header, with the values below it); a
    // text that does not begin with the format's first line is an empty hive.
    explicit RegistryHive(std::string text);
    ~RegistryHive();
    RegistryHive(const RegistryHive&) = delete;
    RegistryHive& operator=(const RegistryHive&) = delete;

    // The hive file at a host path, parsed once and again only when the file has changed; an
    // empty hive when it is missing or cannot be read.
    static std::shared_ptr<const RegistryHive> Load(const std::string& hostPath);

    // Key paths are Windows-1252 texts, names separated by "\" and matched without regard to
    // case; "" is the root. A key exists when a header names it or a key below it.
    bool KeyExists(std::string_view path) const;
    // The names of a key's direct subkeys in Wine's order: sorted without regard to case.
    std::vector<std::string> SubkeyNames(std::string_view path) const;
    // A value of a key ("" names the default value); of values repeated in the file the last
    // counts. nullopt when the key or the value is missing.
    std::optional<RegistryValue> Value(std::string_view path, std::string_view name) const;

    // The text the hive was parsed from.
    const std::string& Text() const { return m_text; }

  private:
    struct Node;
    const Node* Find(std::string_view path) const;

    std::string m_text;
    std::vector<std::unique_ptr<Node>> m_nodes;  // the root first
};
