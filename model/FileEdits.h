#pragma once
// A file's edits: what the edit window changes, the list entry keeps and the
// conversion reads, in one value. A copy holds copies of the watermark and
// subtitle settings, so the edit window works on a copy of its own and hands
// a copy back; nothing is ever shared between two holders by accident.
#include "model/SubtitleParam.h"
#include "model/WaterParam.h"

#include "MediaRecords.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <memory>

// A settings object held by one owner, never null: copying the holder copies
// the object (its own shallow copy). Otherwise a shared pointer, so that the
// settings are reached and replaced as before.
template <class T>
class OwnedCopy : public std::shared_ptr<T> {
public:
    OwnedCopy() : std::shared_ptr<T>(std::make_shared<T>()) {}
    OwnedCopy(std::shared_ptr<T> settings) : std::shared_ptr<T>(std::move(settings)) {}
    OwnedCopy(const OwnedCopy& other) : std::shared_ptr<T>(copyOf(other)) {}
    OwnedCopy& operator=(const OwnedCopy& other)
    {
        std::shared_ptr<T>::operator=(copyOf(other));
        return *this;
    }
    // Takes `settings` itself, as a shared pointer's assignment does.
    OwnedCopy& operator=(std::shared_ptr<T> settings)
    {
        std::shared_ptr<T>::operator=(std::move(settings));
        return *this;
    }

private:
    static std::shared_ptr<T> copyOf(const std::shared_ptr<T>& other)
    {
        return other ? other->copy() : std::make_shared<T>();
    }
};

struct FileEdits {
    // Trim
    qint64 cutTimeRange_start = 0;  // microseconds
    qint64 cutTimeRange_stop = 0;   // microseconds; 0 = no trim, the whole file
    bool isTrimFanxuan = false;     // false keeps the range, true cuts it out
    // The picture's shape. The crop is in pixels of the turned picture (all
    // turns and flips), y-up; zero = no crop. Its margins, even, are cut
    // from that picture when the crop is set; they are made from the crop
    // by setCrop, and a file keeps the two as they came.
    QRectF clipRect;
    RECT convertCropSize{0, 0, 0, 0};
    int32_t convertRateAngle = 0;  // the user's rotation, degrees
    int32_t hFlip = 0;
    int32_t vFlip = 0;
    bool keepAspectratio = false;
    // The picture's values, the effects and the previews' volume
    int32_t brightness = 0;
    int32_t contrast = 0;
    int32_t saturation = 0;
    double volume = 1.0;  // previews only
    QList<int32_t> effectTypes;
    OwnedCopy<WaterParam> waterParam;
    OwnedCopy<SubtitleParam> subtitleParam;

    // The crop `crop`, kept on a picture of `picture` pixels (as turned),
    // with the margins made from it.
    void setCrop(const QRectF& crop, const QSizeF& picture);
    // "Apply To All Videos": the effect ids, the volume and the picture's
    // values of `from`.
    void takeEffectSettings(const FileEdits& from);
};
