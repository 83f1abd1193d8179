#pragma once
// The one place where text crosses between the program's Windows-1252 bytes and Qt's Unicode.

#include <QString>
#include <string>

QString ToQString(const std::string& ansi);
std::string FromQString(const QString& text);
