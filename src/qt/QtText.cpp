/*
 * Converts text between the program's single-byte strings and QString one character at a time, and
 * host paths through QFile's file name encoding instead.
 */
#include "qt/QtText.h"

#include "components/StringList.h"
#include "system/Ansi.h"

#include <QFile>

QString ToQString(const std::string& ansi) {
    // Written in place: a tree of 100,000 file names converts each of them.
    QString r(static_cast<qsizetype>(ansi.size()), Qt::Uninitialized);
    // One byte gives one UTF-16 unit, so the loop fills the uninitialized string exactly.
    QChar* out = r.data();
    for (char c : ansi)
        *out++ = QChar(static_cast<char16_t>(AnsiToCodePoint(static_cast<unsigned char>(c))));
    return r;
}

std::string FromQString(const QString& text) {
    std::string r;
    r.reserve(static_cast<size_t>(text.size()));
    for (QChar ch : text) {
        unsigned char out;
        // Works per UTF-16 unit: a unit without an ANSI byte becomes '?', so the result has as
        // many bytes as the QString has units.
        r += CodePointToAnsi(ch.unicode(), out) ? static_cast<char>(out) : '?';
    }
    return r;
}

QString HostPathToQString(const std::string& hostPath) {
    return QFile::decodeName(QByteArray::fromStdString(hostPath));
}

std::string QStringToHostPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QStringList ToQStrings(const TStrings& items) {
    QStringList texts;
    texts.reserve(items.Count());
    for (int i = 0; i < items.Count(); ++i)
        texts << ToQString(items.Strings(i));
    return texts;
}
