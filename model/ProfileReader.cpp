/*
 * Reads the INI-like profile format: ReadPfValue scans a file line by line for a key after a
 * [section] header, and the parsers turn such a raw value into a default or an option list.
 * profileDefault and profileOptions read the Parameter section, and profileExtension reads Main.
 * In a value, a brace group holds the options and the comma item just before it holds the default.
 * Other helpers check line limits, read whole lines from a C stream and trim spaces.
 */
#include "model/ProfileReader.h"

#include "model/ModelLogging.h"

#include <QFile>
#include <QtDebug>
#include <cstdio>

namespace {
// The format's limits. A value longer than kValueLimit is cut (the readers
// hold values in 1024-byte buffers).
constexpr int kLineLimit = 4096;  // with its line end
// Keys of up to 511 bytes before "=" and values of up to 1023 bytes after it fit, as
// profileLinesFit checks.
constexpr int kKeyLimit = 511;
constexpr int kValueLimit = 1023;

QString removeBlanksAndTabs(QString text)
{
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('\t'));
    return text;
}

// Cuts UTF-8 `bytes` to at most `limit` bytes without splitting a character.
QByteArray cutAtCharacter(const QByteArray& bytes, int limit)
{
    if (bytes.size() <= limit)
        return bytes;
    int end = limit;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut lands on a lead byte;
    // bytes[limit] exists because the size exceeds the limit.
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
        --end;
    return bytes.left(end);
}

bool matchesKey(const QByteArray& line, const QByteArray& header, const QString& key, bool& inSection, QString& value)
{
    const int equals = int(line.indexOf('='));
    // inSection is set once a line starts with the header and is never cleared here.
    if (equals < 0 || !inSection) {
        if (line.startsWith(header))
            inSection = true;
        return false;
    }
    const QString text = QString::fromUtf8(line);
    // The key anywhere in the line serves as a quick filter. Commented lines are then skipped, and
    // the text before "=" must equal the key with blanks and tabs ignored, so " Count\t=3" matches
    // Count.
    if (!text.contains(key))
        return false;
    if (line.startsWith('#') || line.startsWith("//"))
        return false;
    if (removeBlanksAndTabs(QString::fromUtf8(line.left(equals))) != removeBlanksAndTabs(key))
        return false;
    // The value is everything after the first "=", untrimmed, cut to 1023 bytes at a character
    // boundary.
    value = QString::fromUtf8(cutAtCharacter(line.mid(equals + 1), kValueLimit));
    return true;
}
}  // namespace

QString ReadPfValue(const QString& section, const QString& key, const QString& path)
{
    QFile file(path);
    // A missing or unopenable file prints a line to stdout and gives an empty, non-null string,
    // the same result as a key that is not found.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        std::fputs("have   no   such   file \n", stdout);
        std::fflush(stdout);
        return QString(QLatin1String(""));
    }
    // The header is matched as a prefix of the line, so text may follow the "]".
    const QByteArray header = "[" + section.toUtf8() + "]";
    bool inSection = false;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // Both LF and CRLF endings are removed before matching.
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        QString value;
        if (matchesKey(line, header, key, inSection, value))
            return value;
    }
    return QString(QLatin1String(""));
}

bool profileLinesFit(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    while (!file.atEnd()) {
        QByteArray line = file.readLine(kLineLimit + 1);
        if (line.size() > kLineLimit)
            return false;
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype equals = line.indexOf('=');
        // Without "=" equals is -1, which passes. Otherwise the key is the bytes before "=" and
        // the value the bytes after it, so a 600-byte key fails.
        if (equals > kKeyLimit || (equals >= 0 && line.size() - equals - 1 > kValueLimit))
            return false;
    }
    return true;
}

QString ReadWholeLine(FILE* stream)
{
    if (!stream)
        return {};
    QByteArray line;
    char chunk[4096];
    // fgets reads at most 4095 bytes per call, so a long line is joined from several chunks until
    // its line feed.
    while (std::fgets(chunk, sizeof chunk, stream)) {
        line.append(chunk);
        if (line.endsWith('\n')) {
            line.chop(1);
            return QString::fromUtf8(line);
        }
    }
    // End of stream: a last line without a line feed still counts.
    return line.isEmpty() ? QString() : QString::fromUtf8(line);
}

QString new_startAndendnospaceString(const QString& text)
{
    int start = 0, end = int(text.size());
    // Only spaces are trimmed, not tabs: " a\t " gives "a\t".
    while (start < end && text[start] == QLatin1Char(' '))
        ++start;
    while (end > start && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

QString resultSelectItemTitleForContentStr(const QString& rawValue)
{
    QString value = rawValue;
    // Quotes are removed first; if nothing is left, the function logs and returns a null string
    // rather than an empty one.
    value.remove(QLatin1Char('"'));
    if (value.isEmpty()) {
        qCDebug(lcModel, "no have content");
        return {};
    }
    const bool hasClose = value.contains(QLatin1Char('}'));
    QString head;
    // With a brace group, the default is the last comma item before ", {" or ",{": "720p, 1080p,
    // {720p,1080p}" gives "1080p".
    if (value.contains(QLatin1String(", {")) && hasClose)
        head = value.left(int(value.indexOf(QLatin1String(", {"))));
    else if (value.contains(QLatin1String(",{")) && hasClose)
        head = value.left(int(value.indexOf(QLatin1String(",{"))));
    if (!head.isNull()) {
        const QStringList pieces = head.split(QLatin1Char(','), Qt::SkipEmptyParts);
        return pieces.isEmpty() ? QString(QLatin1String("")) : new_startAndendnospaceString(pieces.last());
    }
    // Without a brace group, the default is the last non-blank item, trimmed: "a, b, " gives "b".
    QStringList kept;
    for (const QString& piece : value.split(QLatin1Char(','))) {
        if (!new_startAndendnospaceString(piece).isEmpty())
            kept << piece;
    }
    return kept.isEmpty() ? QString(QLatin1String("")) : new_startAndendnospaceString(kept.last());
}

QStringList profileOptionList(const QString& rawValue)
{
    QString value = rawValue;
    value.remove(QLatin1Char('"'));
    if (value.isEmpty()) {
        qCDebug(lcModel, "no have content");
        return {};
    }
    QStringList options;
    const int open = int(value.indexOf(QLatin1Char('{')));
    // Only the first brace group counts. Inside it spaces are removed and empty items dropped, so
    // "{a, b,,c}" gives a, b and c.
    const int close = open < 0 ? -1 : int(value.indexOf(QLatin1Char('}'), open));
    if (open >= 0 && close >= 0) {
        QString inside = value.mid(open + 1, close - open - 1);
        inside.remove(QLatin1Char(' '));
        options = inside.split(QLatin1Char(','), Qt::SkipEmptyParts);
    } else {
        // Without braces, the only option is the last comma item with its spaces removed.
        QString last = value.split(QLatin1Char(',')).last();
        last.remove(QLatin1Char(' '));
        if (!last.isEmpty())
            options << last;
    }
    qCDebug(lcModel, "%s,%s", qPrintable(rawValue), qPrintable(options.join(QLatin1Char(','))));
    return options;
}

QString profileDefault(const QString& key, const QString& path)
{
    return resultSelectItemTitleForContentStr(ReadPfValue(QStringLiteral("Parameter"), key, path));
}

QStringList profileOptions(const QString& key, const QString& path)
{
    return profileOptionList(ReadPfValue(QStringLiteral("Parameter"), key, path));
}

QString profileExtension(const QString& path)
{
    // Tabs are removed anywhere in the extension, but spaces only at its ends.
    QString value = new_startAndendnospaceString(ReadPfValue(QStringLiteral("Main"), QStringLiteral("ExtName"), path));
    value.remove(QLatin1Char('\t'));
    return value;
}
