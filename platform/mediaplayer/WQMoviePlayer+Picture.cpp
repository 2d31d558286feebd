// The picture edits of WQMoviePlayer: every call writes the one store of
// edits (Private::picture), which is published whole to the decode thread,
// whose renderer builds the video chain from it through the shared pipeline.
#include "WQMoviePlayer.h"

#include "WQMoviePlayerPrivate.h"
#include "playback/PlayerLogging.h"

#include "media/RecordFields.h"

#include <QDebug>
#include <cstring>

namespace {

// A watermark image must name a file; an empty path is refused.
bool imageRecordFits(const IMAGE_WATERMARK_PARAM& param) { return media::fieldsFit(param) && param.path[0] != '\0'; }

}  // namespace

// The version is raised before the whole store is copied into the commands. A picture the decode
// thread later reports with this version was therefore made from exactly these edits.
void WQMoviePlayer::Private::publishPicture()
{
    const uint64_t version = ++pictureVersion;
    shared.command([this, version](playback::PlayerCommands& c, playback::PlaybackClock&) {
        c.picture = picture;
        c.pictureVersion = version;
    });
}

void WQMoviePlayer::SetBCS(int32_t brightness, int32_t contrast, int32_t saturation)
{
    d->picture.brightness = brightness;
    d->picture.contrast = contrast;
    d->picture.saturation = saturation;
    d->publishPicture();
}

void WQMoviePlayer::SetRotateAngle(int32_t angle)
{
    // Anything else is refused and nothing is stored or published.
    if (angle % 90 != 0) {
        qCWarning(lcPlayer, "preview rotation %d is not a multiple of 90 degrees", angle);
        return;
    }
    // The pipeline takes the user's turn plus the stream's own, as the
    // engine is given it.
    d->takeFile();
    d->picture.rotateAngle = media::normalisedDegrees(angle) + d->streamRotation;
    d->publishPicture();
}

void WQMoviePlayer::SetHFlip(int32_t on)
{
    d->picture.hFlip = on != 0;
    d->publishPicture();
}

void WQMoviePlayer::SetVFlip(int32_t on)
{
    d->picture.vFlip = on != 0;
    d->publishPicture();
}

void WQMoviePlayer::ClearImageEffect()
{
    d->picture.effects.clear();
    d->publishPicture();
}

void WQMoviePlayer::AddImageEffect(int32_t effectId)
{
    d->picture.effects.push_back(effectId);
    d->publishPicture();
}

// Asks for a redraw with the same edits. No new version is made.
void WQMoviePlayer::Refresh()
{
    d->shared.command([](playback::PlayerCommands& c, playback::PlaybackClock&) { ++c.redraws; });
}

uint64_t WQMoviePlayer::pictureVersion() const { return d->pictureVersion; }

uint64_t WQMoviePlayer::shownPictureVersion() const
{
    // A picture made for an older size of the view is replaced once the
    // decode thread has drawn the new size: it does not count as shown yet.
    return d->shownBox == d->viewBox ? d->shownPictureVersion : 0;
}

// Refused when a path does not fit its field; the previous subtitle then stays.
void WQMoviePlayer::SetSubtitle(SUBTITLE_PARAM param)
{
    if (!media::fieldsFit(param)) {
        qCWarning(lcPlayer, "preview subtitle refused: a path does not fit its field");
        return;
    }
    // The settings are kept even without a subtitle path, so later position, font and colour
    // updates are not lost. An empty path removes the burned subtitle.
    d->subtitle = param;
    d->picture.subtitle.reset();
    if (param.subtitle_path[0] != '\0')
        d->picture.subtitle = param;
    d->publishPicture();
}

void WQMoviePlayer::UpdateSubtitlePos(int32_t position)
{
    // The stored settings always change, but the decode thread is told only while a subtitle is
    // shown.
    d->subtitle.position = position;
    if (d->picture.subtitle) {
        d->picture.subtitle->position = position;
        d->publishPicture();
    }
}

void WQMoviePlayer::UpdateSubtitleFontFile(const char* fontPath)
{
    // A null path is refused, and so is one that leaves no room for its terminating NUL.
    if (!fontPath || std::strlen(fontPath) >= sizeof d->subtitle.font_path) {
        qCWarning(lcPlayer, "preview subtitle font refused: the path does not fit its field");
        return;
    }
    media::copyText(d->subtitle.font_path, sizeof d->subtitle.font_path, fontPath);
    if (d->picture.subtitle) {
        // The whole field is copied, its NUL included.
        std::memcpy(d->picture.subtitle->font_path, d->subtitle.font_path, sizeof d->subtitle.font_path);
        d->publishPicture();
    }
}

void WQMoviePlayer::UpdateSubtitleFontClr(uint32_t color, int32_t shadow, uint32_t shadowColor)
{
    d->subtitle.color = color;
    d->subtitle.shadow = shadow;
    d->subtitle.shadow_color = shadowColor;
    if (d->picture.subtitle) {
        d->picture.subtitle->color = color;
        d->picture.subtitle->shadow = shadow;
        d->picture.subtitle->shadow_color = shadowColor;
        d->publishPicture();
    }
}

void WQMoviePlayer::SetDrawTextCallback(DrawTextCallback callback)
{
    // Text watermarks can be added only once a callback is set.
    d->picture.drawText = callback;
    d->publishPicture();
}

void WQMoviePlayer::ClearWatermask()
{
    d->picture.imageWatermarks.clear();
    d->picture.textWatermarks.clear();
    d->publishPicture();
}

int32_t WQMoviePlayer::AddImageWatermask(IMAGE_WATERMARK_PARAM param)
{
    if (!imageRecordFits(param))
        return -1;
    d->picture.imageWatermarks.push_back(param);
    d->publishPicture();
    return 1;
}

// Replaces the watermark added last, or adds one when there is none.
int32_t WQMoviePlayer::UpdateImageWatermask(IMAGE_WATERMARK_PARAM param)
{
    if (!imageRecordFits(param))
        return -1;
    if (d->picture.imageWatermarks.empty())
        d->picture.imageWatermarks.push_back(param);
    else
        d->picture.imageWatermarks.back() = param;
    d->publishPicture();
    return 1;
}

int32_t WQMoviePlayer::AddTextWatermask(TEXT_WATERMARK_PARAM param)
{
    // Refused until SetDrawTextCallback has been given a callback, so the call order matters.
    if (!media::fieldsFit(param) || !d->picture.drawText)
        return -1;
    d->picture.textWatermarks.push_back(param);
    d->publishPicture();
    return 1;
}

int32_t WQMoviePlayer::UpdateTextWatermask(TEXT_WATERMARK_PARAM param)
{
    if (!media::fieldsFit(param) || !d->picture.drawText)
        return -1;
    if (d->picture.textWatermarks.empty())
        d->picture.textWatermarks.push_back(param);
    else
        d->picture.textWatermarks.back() = param;
    d->publishPicture();
    return 1;
}
