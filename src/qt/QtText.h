#pragma once
// The one place where text crosses between the program's Windows-1252 bytes and Qt's Unicode.

#include <QString>
#include <QStringList>
#include <string>

class TStrings;

QString ToQString(const std::string& ansi);
// Every item of a list of the program's texts.
QStringList ToQStrings(const TStrings& items);
std::string FromQString(const QString& text);

// Host paths (what system/Paths.h maps path texts to) are the file system's own bytes, UTF-8 on
// Linux; they cross into Qt here, never as Windows-1252.
QString HostPathToQString(const std::string& hostPath);
std::string QStringToHostPath(const QString& path);
