#pragma once
// Text as the program speaks it: std::string holding Windows-1252 bytes, with the classic
// SysUtils helpers the forms and formats use.

#include <string>
#include <string_view>
#include <vector>

// Removes every character of code 32 or less from both ends.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// Upper case by the Windows-1252 rules: ASCII letters, the Latin-1 letters, and š œ ž ÿ.
std::string AnsiUpperCase(std::string_view s);
char AnsiUpperChar(char c);
// Case-blind equality: both texts upper-cased by the Windows-1252 rules, then compared exactly.
bool AnsiSameText(std::string_view a, std::string_view b);
// Upper case of the ASCII letters a..z only.
std::string UpperCase(std::string_view s);

std::string IntToStr(long long value);
// Decimal with an optional sign, or hexadecimal as "$1A", "x1A" or "0x1A" (either case of the
// x); anything else gives def.
int StrToIntDef(std::string_view s, int def);
bool TryStrToInt(std::string_view s, int& value);

// The path with its extension replaced: the part before the last dot that follows the last
// backslash or colon (the whole path when there is none), then ext.
std::string ChangeFileExt(std::string_view path, std::string_view ext);
// The part after the last backslash or colon.
std::string ExtractFileName(std::string_view path);
// The part up to and including the last backslash or colon.
std::string ExtractFilePath(std::string_view path);
// The extension with its dot, or "".
std::string ExtractFileExt(std::string_view path);

// Windows-1252 <-> UTF-8. Characters that Windows-1252 cannot hold become '?'. Only well-formed
// UTF-8 is decoded (shortest forms, no surrogates, nothing beyond U+10FFFF); every byte of
// anything else becomes one '?', so that no byte can pass for a character it does not spell
// (an overlong "/" or "." in a host file name stays "?").
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);
// Windows-1252 <-> UTF-16LE bytes, as Windows' ANSI functions convert: a character without a
// Windows-1252 byte becomes one '?' (a surrogate pair is one character); a last odd byte is
// dropped. unmapped, when given, receives the positions of those '?' in the result.
std::string Utf16LeToAnsi(std::string_view bytes, std::vector<size_t>* unmapped = nullptr);
std::string AnsiToUtf16Le(std::string_view ansi);
// Windows-1252 byte <-> Unicode code point (0x81, 0x8D, 0x8F, 0x90, 0x9D map to themselves).
char32_t AnsiToCodePoint(unsigned char c);
// Returns false when the code point has no Windows-1252 byte.
bool CodePointToAnsi(char32_t cp, unsigned char& out);
