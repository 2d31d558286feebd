#pragma once
// Reader and writer of the catalogue's sectioned text files: "[Section]"
// headers, "key=value" lines ending in CR LF, "#" and "//" comments.
#include <QString>
#include <QStringList>
#include <cstdio>

// The value of `key` once the header "[section]" has been met in the file
// at `path`, or the empty text. The header is never left again: a key of
// that name in a later section is found too. Blanks and tabs in the key text
// carry no meaning; the value is taken unchanged up to the end of its line
// (a carriage return there is dropped; a last line without a line feed is
// read). A file that cannot be opened prints "have   no   such   file ".
QString ReadPfValue(const QString& section, const QString& key, const QString& path);

// The next line of `stream` without its line feed (a carriage return is
// kept), of any length; a null string at the end of the stream.
QString ReadWholeLine(FILE* stream);

// Removes blanks (" " only) from both ends.
QString new_startAndendnospaceString(const QString& text);

// The default of a profile value: "1280x720, {640x480,1280x720}" gives
// "1280x720", "a,b" gives "b"; quotes carry no meaning. A value that is empty
// once its quotes are gone has no default (a null string).
QString resultSelectItemTitleForContentStr(const QString& value);

// The default of the "Parameter" key `key` of the profile at `path`.
QString profileDefault(const QString& key, const QString& path);
// The output extension ("ExtName" of "Main") of the profile at `path`:
// trimmed of blanks, with every tab removed (not parsed for a default).
QString profileExtension(const QString& path);

// Whether every line of the profile at `path` keeps within the format's
// limits: at most 4096 bytes with its line end, at most 511 bytes before its
// first "=" and 1023 after it. A longer value would be read cut short, as
// something else (the last piece of a long codec list cut to "h").
bool profileLinesFit(const QString& path);

// The option list of a profile value: the text between the first "{" and the
// next "}" split at ","; without braces, the last comma-separated piece.
QStringList profileOptionList(const QString& value);
// The option list of the "Parameter" key `key` of the profile at `path`.
QStringList profileOptions(const QString& key, const QString& path);
