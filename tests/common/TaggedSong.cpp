/*
 * Builds the tagged-song fixtures through mediaFixture: songCoverJpeg makes the one-picture cover,
 * taggedSongMp3 joins a 3 s tone, that cover and every tag from songTags, and taggedSong turns
 * that MP3 into the other containers, each holding the cover its own way. The reading side works
 * on ffprobe's result: probedTag looks a key up in the format's tags, then the first audio
 * stream's, and coverDigest and imageDigest both give "MD5=<hex>" so an output's cover and the
 * JPEG compare as strings.
 */
#include "common/TaggedSong.h"

#include "common/FixtureBytes.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QtEndian>

namespace fixtures {

namespace {

// The FLAC picture block repeats this as width and height, so both stay in step with the JPEG made
// here.
constexpr int kCoverSide = 500;

}  // namespace

QString songCoverJpeg()
{
    // testsrc2 for 0.04 s with -frames:v 1 yields one picture, and -update 1 lets the image muxer
    // write it to a single file.
    return mediaFixture({"song-cover",
                         "jpg",
                         {"-f", "lavfi", "-i", QStringLiteral("testsrc2=size=%1x%1:duration=0.04").arg(kCoverSide),
                          "-frames:v", "1", "-c:v", "mjpeg", "-update", "1"}});
}

namespace {

QStringList tagArguments()
{
    QStringList arguments;
    // Each tag becomes "-metadata key=value" in songTags' order; with no stream specifier they set
    // the output file's global tags.
    for (const auto& [key, value] : songTags())
        arguments << "-metadata" << key + "=" + value;
    return arguments;
}

// Appends value as four bytes, most significant first, the form of every number in the FLAC
// picture block.
void putBig32(QByteArray& bytes, quint32 value)
{
    char word[4];
    qToBigEndian(value, word);
    bytes.append(word, 4);
}

// The cover as Ogg's METADATA_BLOCK_PICTURE comment holds it: a FLAC
// picture block (front cover, its MIME type, no description, its size,
// depth and colours, then the image) in base64.
QString oggPictureComment(const QByteArray& jpeg)
{
    QByteArray block;
    putBig32(block, 3);
    const QByteArray mime = "image/jpeg";
    putBig32(block, quint32(mime.size()));
    block += mime;
    // A description length of zero, so no description bytes follow and the next word is already
    // the width.
    putBig32(block, 0);
    putBig32(block, kCoverSide);
    putBig32(block, kCoverSide);
    putBig32(block, 24);
    putBig32(block, 0);
    // The whole block, numbers and JPEG together, is what gets base64-encoded.
    putBig32(block, quint32(jpeg.size()));
    block += jpeg;
    return QString::fromLatin1(block.toBase64());
}

}  // namespace

Tags songTags()
{
    return {{"title", QStringLiteral("月光 Moonlight")},
            {"artist", QStringLiteral("林 Lin")},
            {"album", "Night Songs"},
            {"album_artist", "The Band"},
            {"composer", "A. Composer"},
            {"track", "3/12"},
            {"disc", "1/2"},
            {"date", "2021"},
            {"genre", "Pop"},
            {"comment", "Recorded at home"}};
}

Tags usualSongTags()
{
    Tags usual;
    for (const auto& tag : songTags()) {
        if (tag.first != "album_artist" && tag.first != "composer" && tag.first != "disc")
            usual << tag;
    }
    return usual;
}

QString taggedSongMp3()
{
    // An empty path means the cover could not be made, and the MP3 is not built without it.
    const QString cover = songCoverJpeg();
    if (cover.isEmpty())
        return {};
    return mediaFixture({"tagged-song",
                         "mp3",
                         QStringList{"-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-i", cover, "-map", "0:a",
                                     "-map", "1:v", "-c:v", "copy", "-disposition:v:0", "attached_pic",
                                     "-metadata:s:v:0", "comment=Cover (front)", "-c:a", "libmp3lame", "-b:a", "128k"}
                             + tagArguments()});
}

QString taggedSong(const QString& extension)
{
    // Every container starts from the MP3, so its tags and cover are what ffmpeg read from that
    // file, not the lavfi inputs.
    const QString song = taggedSongMp3();
    const QString cover = songCoverJpeg();
    if (song.isEmpty() || cover.isEmpty())
        return {};
    QStringList arguments{"-i", song};
    // m4a and flac map every stream and copy the cover stream; mkv and wma keep only audio, mkv
    // adding the JPEG as an attachment; ogg puts the cover in a picture comment; any other
    // extension gives an empty path.
    if (extension == "m4a")
        arguments << "-map" << "0" << "-c:v" << "copy" << "-c:a" << "aac";
    else if (extension == "flac")
        arguments << "-map" << "0" << "-c:v" << "copy" << "-c:a" << "flac";
    else if (extension == "mkv")
        arguments << "-map" << "0:a" << "-c:a" << "copy" << "-attach" << cover << "-metadata:s:t"
                  << "mimetype=image/jpeg" << "-metadata:s:t" << "filename=cover.jpg";
    else if (extension == "wma")
        arguments << "-map" << "0:a" << "-c:a" << "wmav2";
    else if (extension == "ogg")
        arguments << "-map" << "0:a" << "-c:a" << "libvorbis" << "-metadata:s:a:0"
                  << "METADATA_BLOCK_PICTURE=" + oggPictureComment(fileBytes(cover));
    else
        return {};
    return mediaFixture({"tagged-song", extension, arguments});
}

QString taggedVideoMp4()
{
    const QString cover = songCoverJpeg();
    if (cover.isEmpty())
        return {};
    return mediaFixture({"tagged-video",
                         "mp4",
                         QStringList{"-f",   "lavfi",  "-i",    "testsrc2=size=320x240:rate=25:duration=2",
                                     "-f",   "lavfi",  "-i",    "sine=frequency=440:duration=2",
                                     "-i",   cover,    "-map",  "0:v",
                                     "-map", "1:a",    "-map",  "2:v",
                                     "-c:v:0", "libx264", "-preset", "ultrafast",
                                     "-pix_fmt", "yuv420p", "-c:v:1", "copy",
                                     "-disposition:v:1", "attached_pic", "-c:a", "aac"}
                             + tagArguments()});
}

QString probedTag(const ProbedMedia& probed, const QString& key)
{
    // Format tags come first, so a key present in both places returns the file's value.
    QList<QJsonObject> places{probed.raw.value("format").toObject().value("tags").toObject()};
    if (const ProbedStream* audio = probed.audio())
        places << audio->raw.value("tags").toObject();
    for (const QJsonObject& tags : places) {
        for (auto it = tags.begin(); it != tags.end(); ++it) {
            // The first key equal to `key` ignoring case wins, in QJsonObject's key-sorted order,
            // where "TITLE" precedes "title".
            if (it.key().compare(key, Qt::CaseInsensitive) == 0)
                return it.value().toString();
        }
    }
    return {};
}

QList<const ProbedStream*> probedCovers(const ProbedMedia& probed)
{
    QList<const ProbedStream*> covers;
    for (const ProbedStream& stream : probed.streams) {
        // The pointers point into probed.streams, so they hold only while `probed` lives
        // unchanged.
        if (stream.attachedPicture)
            covers << &stream;
    }
    return covers;
}

QString coverDigest(const QString& path)
{
    const ProbedMedia probed = ffprobe(path);
    const QList<const ProbedStream*> covers = probedCovers(probed);
    if (covers.isEmpty())
        return {};
    // The absolute stream index, since -map 0:N takes absolute indices, not the position among
    // covers; 0 if ffprobe gave none.
    const QString index = QString::number(covers.first()->raw.value("index").toInt());
    QByteArray out;
    if (!runFfmpeg({"-i", path, "-map", "0:" + index, "-c", "copy", "-f", "md5", "-"}, nullptr, &out))
        return {};
    // trimmed drops the md5 muxer's newline, leaving exactly "MD5=<hex>".
    return QString::fromLatin1(out.trimmed());
}

QString imageDigest(const QString& path)
{
    const QByteArray bytes = fileBytes(path);
    if (bytes.isEmpty())
        return {};
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
    // The md5 muxer's prefix and lowercase hex, so a cover copied unchanged equals its source
    // file's digest.
    return QStringLiteral("MD5=") + QString::fromLatin1(digest);
}

}  // namespace fixtures
