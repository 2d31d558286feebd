#include "MoviePlayerControl.h"

#include "WQMoviePlayer.h"

namespace {

// WQMoviePlayer behind the window's interface; every call is passed on.
class LibraryMoviePlayer final : public MoviePlayerControl {
public:
    LibraryMoviePlayer(const QString& path, const QRectF& frame) : player_(path, frame) {}

    QWidget* view() const override { return player_.view(); }
    bool isStreamVideo() const override { return player_.isStreamVideo(); }
    void setPlayerDidEndBlock(std::function<void()> block) override { player_.setPlayerDidEndBlock(std::move(block)); }
    void play() override { player_.play(); }
    void pause() override { player_.pause(); }
    void stop() override { player_.stop(); }
    void seekTime(const MediaTime& time) override { player_.seekTime(time); }
    MediaTime currentTime() const override { return player_.currentTime(); }
    MediaTime duration() const override { return player_.duration(); }
    void SetVolume(double volume) override { player_.SetVolume(volume); }
    void SetSubtitle(SUBTITLE_PARAM param) override { player_.SetSubtitle(param); }
    int32_t Snapshot(int32_t* width, int32_t* height, std::vector<uint8_t>* pixels) override
    {
        return player_.Snapshot(width, height, pixels);
    }
    void closePlayer() override { player_.closePlayer(); }

private:
    mutable WQMoviePlayer player_;
};

}  // namespace

std::unique_ptr<MoviePlayerControl> makeMoviePlayer(const QString& path, const QRectF& frame)
{
    return std::make_unique<LibraryMoviePlayer>(path, frame);
}
