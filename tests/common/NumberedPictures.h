#pragma once
// A fixture whose every picture tells its own number, in the containers
// users bring (MPEG-TS and MPEG-PS among them), and a reader of the numbers
// a file made from it shows, decoded by the ffmpeg command.
#include <QList>
#include <QString>

namespace fixtures {

// 160x120 25 fps with a tone, 5 s, a key picture every 25 pictures (not on
// the edits' boundaries unless asked), 2 B pictures: H.264 and AAC in "ts",
// "mp4" and "mkv", MPEG-2 and MP2 in "mpg" (a program stream). Picture n
// shows n mod 7 in its left half and n / 7 mod 7 in its right half as flat
// greys 32 levels apart, which survive any lossy coding.
QString numberedPictures(const QString& extension);
inline constexpr int kNumberedCycle = 49;  // the numbers repeat after this many pictures

// The number (mod kNumberedCycle) of every picture of `path`, in the order
// shown.
QList<int> numbersShown(const QString& path);

}  // namespace fixtures
