/*
 * Implements the recording player: each MoviePlayerControl call appends one text line to the
 * shared PlayerRecord's calls, and some also bump a counter or keep the parameter struct they were
 * given. The player itself holds only a playing flag, a position, a length, the draw-text callback
 * and the end block, so nothing is decoded or drawn. All players of one test write into the same
 * PlayerRecord by reference, and recordingFactory builds them with a chosen length and lists each
 * one as it is made.
 */
#include "editor/RecordingPlayer.h"

#include "foundation/Geometry.h"

// Keeps the recorded order; an empty prefix returns every call.
QStringList PlayerRecord::callsStartingWith(const QString& prefix) const
{
    QStringList found;
    for (const QString& call : calls)
        if (call.startsWith(prefix))
            found << call;
    return found;
}

// Assigning a fresh record zeroes every counter and list in one step; only the opened paths are
// put back, so a test can forget earlier calls and still see which files were opened.
void PlayerRecord::clear()
{
    const QStringList keep = opened;
    *this = PlayerRecord();
    opened = keep;
}

// The view has no parent here and belongs to this player; its dark grey window fill is all it ever
// paints.
RecordingPlayer::RecordingPlayer(PlayerRecord& record, const QString& path, const QRectF& frame)
    : record_(record), view_(new QWidget)
{
    record_.opened << path;
    view_->setGeometry(frame.toRect());
    view_->setAutoFillBackground(true);
    QPalette palette = view_->palette();
    palette.setColor(QPalette::Window, QColor(40, 40, 40));
    view_->setPalette(palette);
    // Only an exact lower-case ".m4a" ending counts as sound only, so "clip.M4A" is still reported
    // as video.
    video = !path.endsWith(QStringLiteral(".m4a"));
}

// If a parent the test gave the view has already destroyed it, the QPointer reads null and
// deleting null does nothing.
RecordingPlayer::~RecordingPlayer() { delete view_.data(); }

void RecordingPlayer::log(const QString& call) { record_.calls << call; }

void RecordingPlayer::play()
{
    ++record_.plays;
    playing = true;
    log(QStringLiteral("play"));
}

void RecordingPlayer::pause()
{
    ++record_.pauses;
    playing = false;
    log(QStringLiteral("pause"));
}

void RecordingPlayer::stop()
{
    ++record_.stops;
    playing = false;
    // Stop rewinds the kept position to 0 and leaves endBlock uncalled.
    current = 0;
    log(QStringLiteral("stop"));
}

void RecordingPlayer::seekTime(const MediaTime& time)
{
    current = time.seconds();
    record_.seeks << current;
    // The time is logged with six decimals, so 2.5 seconds is written "seek 2.500000" and matches
    // the form kept in PlayerRecord.
    log(QStringLiteral("seek %1").arg(current, 0, 'f', 6));
}

void RecordingPlayer::SetVolume(double volume) { log(QStringLiteral("SetVolume %1").arg(volume)); }

void RecordingPlayer::SetSubtitle(SUBTITLE_PARAM param)
{
    record_.subtitles << param;
    log(QStringLiteral("SetSubtitle %1").arg(QString::fromUtf8(param.subtitle_path)));
}

// Always fails with a zero size and leaves the pixel buffer untouched, so callers get no picture
// from this player.
int32_t RecordingPlayer::Snapshot(int32_t* width, int32_t* height, std::vector<uint8_t>*)
{
    *width = 0;
    *height = 0;
    return -1;
}

void RecordingPlayer::closePlayer()
{
    ++record_.closes;
    playing = false;
    log(QStringLiteral("closePlayer"));
}

void RecordingPlayer::setFrame(const QRectF& frame)
{
    setUpFrame(view_.data(), frame);
    // Doubles go through QString::arg's default format, so a frame at 0, 1 of 320 by 239 logs as
    // "setFrame 0 1 320 239".
    log(QStringLiteral("setFrame %1 %2 %3 %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()));
}

void RecordingPlayer::SetDrawTextCallback(DrawTextCallback callback)
{
    drawText = callback;
    log(QStringLiteral("SetDrawTextCallback"));
}

void RecordingPlayer::SetRotateAngle(int32_t angle) { log(QStringLiteral("SetRotateAngle %1").arg(angle)); }
void RecordingPlayer::SetHFlip(int32_t on) { log(QStringLiteral("SetHFlip %1").arg(on)); }
void RecordingPlayer::SetVFlip(int32_t on) { log(QStringLiteral("SetVFlip %1").arg(on)); }

void RecordingPlayer::SetBCS(int32_t brightness, int32_t contrast, int32_t saturation)
{
    log(QStringLiteral("SetBCS %1 %2 %3").arg(brightness).arg(contrast).arg(saturation));
}

void RecordingPlayer::ClearImageEffect() { log(QStringLiteral("ClearImageEffect")); }
void RecordingPlayer::AddImageEffect(int32_t effectId) { log(QStringLiteral("AddImageEffect %1").arg(effectId)); }
void RecordingPlayer::UpdateSubtitlePos(int32_t position) { log(QStringLiteral("UpdateSubtitlePos %1").arg(position)); }

void RecordingPlayer::UpdateSubtitleFontFile(const char* fontPath)
{
    log(QStringLiteral("UpdateSubtitleFontFile %1").arg(QString::fromUtf8(fontPath)));
}

void RecordingPlayer::UpdateSubtitleFontClr(uint32_t color, int32_t shadow, uint32_t shadowColor)
{
    log(QStringLiteral("UpdateSubtitleFontClr %1 %2 %3").arg(color).arg(shadow).arg(shadowColor));
}

void RecordingPlayer::ClearWatermask() { log(QStringLiteral("ClearWatermask")); }

int32_t RecordingPlayer::AddImageWatermask(IMAGE_WATERMARK_PARAM param)
{
    // Adds and updates land in the same list, in call order; every watermark call reports 1.
    record_.imageMarks << param;
    log(QStringLiteral("AddImageWatermask %1").arg(QString::fromUtf8(param.path)));
    return 1;
}

int32_t RecordingPlayer::UpdateImageWatermask(IMAGE_WATERMARK_PARAM param)
{
    record_.imageMarks << param;
    log(QStringLiteral("UpdateImageWatermask %1").arg(QString::fromUtf8(param.path)));
    return 1;
}

int32_t RecordingPlayer::AddTextWatermask(TEXT_WATERMARK_PARAM param)
{
    record_.textMarks << param;
    log(QStringLiteral("AddTextWatermask %1").arg(QString::fromUtf8(param.text)));
    return 1;
}

int32_t RecordingPlayer::UpdateTextWatermask(TEXT_WATERMARK_PARAM param)
{
    record_.textMarks << param;
    log(QStringLiteral("UpdateTextWatermask %1").arg(QString::fromUtf8(param.text)));
    return 1;
}

void RecordingPlayer::Refresh()
{
    ++record_.refreshes;
    log(QStringLiteral("Refresh"));
}

MoviePlayerFactory recordingFactory(PlayerRecord& record, QList<RecordingPlayer*>& made, double seconds)
{
    // The record and the made list are captured by reference and must outlive every call of the
    // factory; made holds plain pointers while ownership goes to the caller through the returned
    // unique_ptr, and the length is set after construction, replacing the 10-second default.
    return [&record, &made, seconds](const QString& path, const QRectF& frame) {
        auto player = std::make_unique<RecordingPlayer>(record, path, frame);
        player->length = seconds;
        made << player.get();
        return player;
    };
}
