#include "common/LostPictures.h"

#include "common/FixtureBytes.h"
#include "common/MediaFixtures.h"

#include <QtEndian>
#include <functional>

namespace fixtures {

namespace {

QStringList pictureAndTone(const QStringList& video)
{
    return QStringList{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25", "-f", "lavfi", "-i", "sine", "-t", "4",
                       "-threads", "1"}
           + video + QStringList{"-c:a", "aac", "-fflags", "+bitexact"};
}

QString hevcMp4()
{
    return mediaFixture({"lost-pictures-hevc", "mp4",
                         pictureAndTone({"-c:v", "libx265", "-x265-params",
                                         "pools=none:frame-threads=1:log-level=error", "-tag:v", "hvc1"})});
}

QString h264(const QString& extension)
{
    return mediaFixture({"lost-pictures-h264", extension, pictureAndTone({"-c:v", "libx264", "-pix_fmt", "yuv420p"})});
}

quint32 big32(const QByteArray& bytes, qsizetype at) { return qFromBigEndian<quint32>(bytes.constData() + at); }

// hvcC's body: configuration version, profile (1 + 4 + 6 bytes), level,
// segmentation, parallelism, chroma, bit depths, frame rate and lengths,
// then at its byte 22 how many arrays of parameter sets follow.
QByteArray withoutParameterSets(QByteArray bytes)
{
    const qsizetype type = bytes.indexOf("hvcC");
    const qsizetype count = type + 4 + 22;
    if (type < 4 || count >= bytes.size() || bytes.at(count) == 0)
        return {};
    bytes[count] = 0;
    return bytes;
}

// MP4 boxes are a 4-byte size and a 4-byte type. Calls `visit(type, body,
// end)` for every box in [from, to), going into the boxes that hold boxes;
// a visit that returns false goes no deeper there.
void walkBoxes(const QByteArray& bytes, qsizetype from, qsizetype to,
               const std::function<bool(const QByteArray&, qsizetype, qsizetype)>& visit)
{
    for (qsizetype box = from; box + 8 <= to;) {
        const quint32 size = big32(bytes, box);
        if (size < 8 || box + size > to)
            return;
        const QByteArray type = bytes.mid(box + 4, 4);
        const qsizetype body = box + 8;
        if (visit(type, body, box + size) && (type == "moov" || type == "trak" || type == "edts" || type == "mdia"))
            walkBoxes(bytes, body, box + size, visit);
        box += size;
    }
}

// Where the first entry of the video track's edit list lies (after its
// version, flags and count); -1 when there is none.
qsizetype videoEditAt(const QByteArray& bytes)
{
    qsizetype found = -1;
    walkBoxes(bytes, 0, bytes.size(), [&](const QByteArray& type, qsizetype body, qsizetype end) {
        if (type != "trak")
            return true;
        bool video = false;
        qsizetype edit = -1;
        walkBoxes(bytes, body, end, [&](const QByteArray& inner, qsizetype at, qsizetype) {
            // hdlr: version and flags, pre-defined, then the handler type.
            if (inner == "hdlr")
                video = bytes.mid(at + 8, 4) == "vide";
            // elst, version 0: an entry count of 1 or more, 12-byte entries.
            if (inner == "elst" && bytes.at(at) == 0 && big32(bytes, at + 4) > 0)
                edit = at + 8;
            return inner != "trak";
        });
        if (video && edit > 0 && found < 0)
            found = edit;
        return false;
    });
    return found;
}

// The first entry of a video edit list: how long it lasts in the movie's
// time scale, and where in the track's media it starts (its time scale).
struct Edit {
    quint32 duration = 0;
    qint32 mediaTime = 0;
};

quint32 videoMediaLength(const QByteArray& bytes);

// The video edit changed by `change`, which is told the track's own length
// and returns false when it cannot make its change.
QByteArray withVideoEdit(QByteArray bytes, const std::function<bool(Edit&, quint32 mediaLength)>& change)
{
    const qsizetype at = videoEditAt(bytes);
    if (at < 0)
        return {};
    Edit edit{big32(bytes, at), qint32(big32(bytes, at + 4))};
    if (!change(edit, videoMediaLength(bytes)))
        return {};
    qToBigEndian(edit.duration, bytes.data() + at);
    qToBigEndian(edit.mediaTime, bytes.data() + at + 4);
    return bytes;
}

// The video track's own length, in its time scale (mdhd, version 0).
quint32 videoMediaLength(const QByteArray& bytes)
{
    quint32 length = 0;
    walkBoxes(bytes, 0, bytes.size(), [&](const QByteArray& type, qsizetype body, qsizetype end) {
        if (type != "trak")
            return true;
        bool video = false;
        quint32 duration = 0;
        walkBoxes(bytes, body, end, [&](const QByteArray& inner, qsizetype at, qsizetype) {
            if (inner == "hdlr")
                video = bytes.mid(at + 8, 4) == "vide";
            if (inner == "mdhd" && bytes.at(at) == 0)
                duration = big32(bytes, at + 16);
            return inner != "trak";
        });
        if (video && length == 0)
            length = duration;
        return false;
    });
    return length;
}

// EBML: an element is an ID (its length marker kept), a size (marker
// dropped; all ones for "unknown") and its body.
quint64 ebmlNumber(const QByteArray& bytes, qsizetype at, bool keepMarker, int& length)
{
    const quint8 first = quint8(bytes.at(at));
    length = 1;
    quint8 mask = 0x80;
    while (length <= 8 && !(first & mask)) {
        mask >>= 1;
        ++length;
    }
    quint64 value = keepMarker ? first : (first & (mask - 1));
    for (int i = 1; i < length; ++i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// Sets the lacing bits of every block of track 1 (the picture, as the
// ffmpeg command maps it first) to `lacing`; how many were set.
int setVideoLacing(QByteArray& bytes, qsizetype from, qsizetype to, quint8 lacing)
{
    constexpr quint64 kSegment = 0x18538067;
    constexpr quint64 kCluster = 0x1F43B675;
    constexpr quint64 kBlockGroup = 0xA0;
    constexpr quint64 kBlock = 0xA1;
    constexpr quint64 kSimpleBlock = 0xA3;
    int set = 0;
    for (qsizetype at = from; at < to;) {
        int idLength = 0;
        int sizeLength = 0;
        const quint64 id = ebmlNumber(bytes, at, true, idLength);
        quint64 size = ebmlNumber(bytes, at + idLength, false, sizeLength);
        const qsizetype body = at + idLength + sizeLength;
        if (idLength > 4 || sizeLength > 8 || body > to)
            return set;
        if (size == (quint64(1) << (7 * sizeLength)) - 1 || body + qsizetype(size) > to)
            size = quint64(to - body);
        if (id == kSegment || id == kCluster || id == kBlockGroup) {
            set += setVideoLacing(bytes, body, body + qsizetype(size), lacing);
        } else if (id == kSimpleBlock || id == kBlock) {
            int trackLength = 0;
            const quint64 track = ebmlNumber(bytes, body, false, trackLength);
            const qsizetype flags = body + trackLength + 2;  // after the 16-bit time
            if (track == 1 && flags < to) {
                bytes[flags] = char((quint8(bytes.at(flags)) & ~0x06) | lacing);
                ++set;
            }
        }
        at = body + qsizetype(size);
    }
    return set;
}

QByteArray withDamagedLacing(QByteArray bytes)
{
    constexpr quint8 kXiphLacing = 0x02;
    return setVideoLacing(bytes, 0, bytes.size(), kXiphLacing) > 0 ? bytes : QByteArray();
}

}  // namespace

DamagedPictures damagedPictures(PictureDamage damage)
{
    DamagedPictures file;
    const auto edit = [&](const char* label, const char* variant, std::function<bool(Edit&, quint32)> change) {
        file.label = label;
        file.clean = h264("mp4");
        file.damaged =
            changedFixture(file.clean, variant, [&](QByteArray bytes) { return withVideoEdit(bytes, change); });
    };
    switch (damage) {
    case PictureDamage::HevcParameterSetsGone:
        file.label = "hevc_parameter_sets_gone";
        file.clean = hevcMp4();
        file.damaged = changedFixture(file.clean, "no-parameter-sets", withoutParameterSets);
        break;
    case PictureDamage::EditListPastTheEnd:
        edit("edit_list_past_the_end", "edit-past-end", [](Edit& e, quint32 length) {
            e.mediaTime = qint32(2 * length);
            return length > 0;
        });
        break;
    case PictureDamage::EditListFarPastTheEnd:
        edit("edit_list_far_past_the_end", "edit-far-past-end", [](Edit& e, quint32) {
            e.mediaTime = 0x7ffffff0;
            return true;
        });
        break;
    case PictureDamage::EditListOnlyEmpty:
        edit("edit_list_only_empty", "edit-only-empty", [](Edit& e, quint32) {
            e.mediaTime = -1;
            return true;
        });
        break;
    case PictureDamage::EditListOfNoLength:
        edit("edit_list_of_no_length", "edit-no-length", [](Edit& e, quint32) {
            e.duration = 0;
            return true;
        });
        break;
    case PictureDamage::EditListVeryNegative:
        edit("edit_list_very_negative", "edit-very-negative", [](Edit& e, quint32) {
            e.mediaTime = -0x7ffffff0;
            return true;
        });
        break;
    case PictureDamage::MatroskaLacing:
        file.label = "matroska_lacing";
        file.clean = h264("mkv");
        file.damaged = changedFixture(file.clean, "damaged-lacing", withDamagedLacing);
        break;
    }
    return file;
}

}  // namespace fixtures
