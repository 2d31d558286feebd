#pragma once
// A song as a music library holds it: 3 s of a tone with its tags (a title
// and an artist in Chinese and English, album, album artist, composer,
// track, disc, date, genre, comment) and a 500x500 JPEG front cover, made
// by the ffmpeg command in the containers that keep both. What ffprobe reads
// back of them judges an output.
#include "common/MediaFixtures.h"

#include <QList>
#include <QString>
#include <utility>

namespace fixtures {

using Tags = QList<std::pair<QString, QString>>;

// Every tag the song carries, as the ffmpeg command names them.
Tags songTags();
// The tags every container with a place for tags keeps: title, artist,
// album, track, date, genre, comment.
Tags usualSongTags();

// The song's cover, a 500x500 JPEG.
QString songCoverJpeg();
// The song as MP3 (ID3v2 with an APIC front cover).
QString taggedSongMp3();
// The same tags and cover written by the ffmpeg command as M4A (AAC, covr),
// FLAC (PICTURE), Matroska (MP3 with the cover as attachment cover.jpg),
// WMA (tags only) and Ogg Vorbis (tags and the cover as the comments of its
// stream); `extension` is one of m4a, flac, mkv, wma, ogg.
QString taggedSong(const QString& extension);
// 2 s of 320x240 H.264 and AAC with the song's tags and cover (covr), MP4.
QString taggedVideoMp4();

// The value of `key` in what ffprobe read: the file's tags, else its first
// audio stream's (Ogg keeps a file's tags there); keys without case. Empty
// when absent.
QString probedTag(const ProbedMedia& probed, const QString& key);

// The file's cover pictures: its streams that ffprobe marks attached_pic.
QList<const ProbedStream*> probedCovers(const ProbedMedia& probed);

// The image bytes of the first attached picture of `path` as the ffmpeg
// command copies them out, as its md5 muxer tells them ("MD5=<hex>"); empty
// when there is none.
QString coverDigest(const QString& path);
// The same for the bytes of an image file.
QString imageDigest(const QString& path);

}  // namespace fixtures
