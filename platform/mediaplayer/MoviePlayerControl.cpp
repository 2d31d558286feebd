/*
 * Puts WQMoviePlayer behind the abstract MoviePlayerControl interface, so the window works with
 * the player only through that interface. Each override forwards straight to the one WQMoviePlayer
 * it owns and adds no state or checks of its own. makeMoviePlayer is the only way to get one:
 * building it creates the view and starts the decode thread, with a seek to 0 already asked. The
 * caller owns the result, and destroying it closes the player and deletes its view.
 */
#include "MoviePlayerControl.h"

#include "WQMoviePlayer.h"

namespace {

// WQMoviePlayer behind the window's interface; every call is passed on.
class LibraryMoviePlayer final : public MoviePlayerControl {
public:
    LibraryMoviePlayer(const QString& path, const QRectF& frame) : player_(path, frame) {}

    QWidget* view() const override { return player_.view(); }
    bool isStreamVideo() const override { return player_.isStreamVideo(); }
    // The block runs on the GUI thread, at most once for each play, pause, stop or seek; an end
    // reported after a later one of those is dropped.
    void setPlayerDidEndBlock(std::function<void()> block) override { player_.setPlayerDidEndBlock(std::move(block)); }
    void play() override { player_.play(); }
    void pause() override { player_.pause(); }
    void stop() override { player_.stop(); }
    // The target is clamped to 0 and, once the duration is known, to the duration.
    void seekTime(const MediaTime& time) override { player_.seekTime(time); }
    MediaTime currentTime() const override { return player_.currentTime(); }
    MediaTime duration() const override { return player_.duration(); }
    // The volume is also stored, so a sound output made later starts at it.
    void SetVolume(double volume) override { player_.SetVolume(volume); }
    void SetSubtitle(SUBTITLE_PARAM param) override { player_.SetSubtitle(param); }
    // Returns 0 with the picture as edited, in rows of width × 4 bytes with no padding. Returns -1
    // on failure, with width and height set to 0.
    int32_t Snapshot(int32_t* width, int32_t* height, std::vector<uint8_t>* pixels) override
    {
        return player_.Snapshot(width, height, pixels);
    }
    // Stops the decode thread and the sound. A second call does nothing, and the destructor calls
    // it too.
    void closePlayer() override { player_.closePlayer(); }

    void setFrame(const QRectF& frame) override { player_.setFrame(frame); }
    void SetDrawTextCallback(DrawTextCallback callback) override { player_.SetDrawTextCallback(callback); }
    void SetRotateAngle(int32_t angle) override { player_.SetRotateAngle(angle); }
    void SetHFlip(int32_t on) override { player_.SetHFlip(on); }
    void SetVFlip(int32_t on) override { player_.SetVFlip(on); }
    void SetBCS(int32_t brightness, int32_t contrast, int32_t saturation) override
    {
        player_.SetBCS(brightness, contrast, saturation);
    }
    void ClearImageEffect() override { player_.ClearImageEffect(); }
    void AddImageEffect(int32_t effectId) override { player_.AddImageEffect(effectId); }
    void UpdateSubtitlePos(int32_t position) override { player_.UpdateSubtitlePos(position); }
    void UpdateSubtitleFontFile(const char* fontPath) override { player_.UpdateSubtitleFontFile(fontPath); }
    void UpdateSubtitleFontClr(uint32_t color, int32_t shadow, uint32_t shadowColor) override
    {
        player_.UpdateSubtitleFontClr(color, shadow, shadowColor);
    }
    void ClearWatermask() override { player_.ClearWatermask(); }
    int32_t AddImageWatermask(IMAGE_WATERMARK_PARAM param) override { return player_.AddImageWatermask(param); }
    int32_t UpdateImageWatermask(IMAGE_WATERMARK_PARAM param) override { return player_.UpdateImageWatermask(param); }
    int32_t AddTextWatermask(TEXT_WATERMARK_PARAM param) override { return player_.AddTextWatermask(param); }
    int32_t UpdateTextWatermask(TEXT_WATERMARK_PARAM param) override { return player_.UpdateTextWatermask(param); }
    void Refresh() override { player_.Refresh(); }
    // Comparing this with shownPictureVersion tells whether the latest edit has reached the screen
    // yet.
    uint64_t pictureVersion() const override { return player_.pictureVersion(); }
    uint64_t shownPictureVersion() const override { return player_.shownPictureVersion(); }

private:
    // Held by value, so the player, with its decode thread and view, lives exactly as long as this
    // object.
    mutable WQMoviePlayer player_;
};

}  // namespace

std::unique_ptr<MoviePlayerControl> makeMoviePlayer(const QString& path, const QRectF& frame)
{
    return std::make_unique<LibraryMoviePlayer>(path, frame);
}
