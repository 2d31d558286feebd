#pragma once
// One table of taken output names for both that number them: the queue,
// which finds a name taken before its job starts (tests/jobs), and the
// engine, which finds it taken at the last moment by another writer
// (tests/mediacore). Both must land on the same free name.
#include <QString>
#include <QStringList>
#include <vector>

struct TakenOutputName {
    const char* label;
    QString source;     // the listed file's name
    QStringList taken;  // held by others in the output folder; the first is
                        // the name the queue gives when nothing is taken
    QString written;    // where the mp4 output must land
};

inline std::vector<TakenOutputName> takenOutputNames()
{
    const QChar e(0x00E9);      // é: two bytes in UTF-8
    const QChar water(0x6C34);  // 水: three bytes
    const QString clapper = QString::fromUtf8("\xF0\x9F\x8E\xAC");  // 🎬: four bytes, a surrogate pair
    // File names hold at most 255 bytes: the base is cut, never the number.
    return {
        {"plain", "clip.mov", {"clip.mp4"}, "clip(2).mp4"},
        {"plain, its second name taken too", "clip.mov", {"clip.mp4", "clip(2).mp4"}, "clip(3).mp4"},
        {"already numbered", "a(7).mov", {"a(7).mp4"}, "a(7)(2).mp4"},
        {"already numbered, the next number another's", "a(7).mov", {"a(7).mp4", "a(8).mp4"}, "a(7)(2).mp4"},
        {"ending in (1)", "take(1).mov", {"take(1).mp4"}, "take(1)(2).mp4"},
        {"a source without an extension", "clip", {"clip.mp4"}, "clip(2).mp4"},
        {"dots inside the name", "archive.tar.gz", {"archive.tar.mp4"}, "archive.tar(2).mp4"},
        {"long, one-byte characters", QString(300, 'a') + ".mov", {QString(251, 'a') + ".mp4"},
         QString(248, 'a') + "(2).mp4"},
        {"long, two-byte characters", QString(200, e) + ".mov", {QString(125, e) + ".mp4"},
         QString(124, e) + "(2).mp4"},
        {"long, three-byte characters", QString(120, water) + ".mov", {QString(83, water) + ".mp4"},
         QString(82, water) + "(2).mp4"},
        {"long, four-byte characters", clapper.repeated(80) + ".mov", {clapper.repeated(62) + ".mp4"},
         clapper.repeated(62) + "(2).mp4"},
    };
}
