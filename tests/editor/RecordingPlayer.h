#pragma once
// A movie player that records every call the edit window makes, in order,
// for the editor's tests (and the tool panels' tests that come later). It
// keeps a position the test moves and a duration the test sets; play and
// pause only flip a flag, stop rewinds to 0 without calling the end block,
// as the real player does.
#include "MoviePlayerControl.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

// What every recording player of one test was told, in order.
struct PlayerRecord {
    QStringList opened;   // paths, one per player made
    QStringList calls;    // "play", "seek 2.500000", "SetRotateAngle 90", ...
    QList<double> seeks;  // seconds
    QList<SUBTITLE_PARAM> subtitles;
    QList<IMAGE_WATERMARK_PARAM> imageMarks;  // added and updated, in order
    QList<TEXT_WATERMARK_PARAM> textMarks;
    int plays = 0;
    int pauses = 0;
    int stops = 0;
    int closes = 0;
    int refreshes = 0;

    // The calls whose text starts with `prefix`.
    QStringList callsStartingWith(const QString& prefix) const;
    void clear();
};

class RecordingPlayer : public MoviePlayerControl {
public:
    RecordingPlayer(PlayerRecord& record, const QString& path, const QRectF& frame);
    ~RecordingPlayer() override;

    QWidget* view() const override { return view_.data(); }
    bool isStreamVideo() const override { return video; }
    void setPlayerDidEndBlock(std::function<void()> block) override { endBlock = std::move(block); }
    void play() override;
    void pause() override;
    void stop() override;
    void seekTime(const MediaTime& time) override;
    MediaTime currentTime() const override { return MediaTime::fromSeconds(current); }
    MediaTime duration() const override { return MediaTime::fromSeconds(length); }
    void SetVolume(double volume) override;
    void SetSubtitle(SUBTITLE_PARAM param) override;
    int32_t Snapshot(int32_t* width, int32_t* height, std::vector<uint8_t>* pixels) override;
    void closePlayer() override;

    void setFrame(const QRectF& frame) override;
    void SetDrawTextCallback(DrawTextCallback callback) override;
    void SetRotateAngle(int32_t angle) override;
    void SetHFlip(int32_t on) override;
    void SetVFlip(int32_t on) override;
    void SetBCS(int32_t brightness, int32_t contrast, int32_t saturation) override;
    void ClearImageEffect() override;
    void AddImageEffect(int32_t effectId) override;
    void UpdateSubtitlePos(int32_t position) override;
    void UpdateSubtitleFontFile(const char* fontPath) override;
    void UpdateSubtitleFontClr(uint32_t color, int32_t shadow, uint32_t shadowColor) override;
    void ClearWatermask() override;
    int32_t AddImageWatermask(IMAGE_WATERMARK_PARAM param) override;
    int32_t UpdateImageWatermask(IMAGE_WATERMARK_PARAM param) override;
    int32_t AddTextWatermask(TEXT_WATERMARK_PARAM param) override;
    int32_t UpdateTextWatermask(TEXT_WATERMARK_PARAM param) override;
    void Refresh() override;

    bool video = true;
    double length = 10;  // seconds
    double current = 0;  // seconds; the test moves it
    bool playing = false;
    DrawTextCallback drawText = nullptr;
    std::function<void()> endBlock;

private:
    void log(const QString& call);

    PlayerRecord& record_;
    QPointer<QWidget> view_;
};

// A factory for EditVideoWindowController that makes recording players of
// `seconds` length (sound only for paths ending in ".m4a") and lists them in
// `made`, the last one current.
MoviePlayerFactory recordingFactory(PlayerRecord& record, QList<RecordingPlayer*>& made, double seconds);
