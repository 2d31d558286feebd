/*
 * Keeps entries in a map keyed by pts, with bytes_ as the running sum of entryBytes over all
 * entries. Every change subtracts an entry's size before touching it and adds it back after, which
 * keeps that sum exact. add links each picture to the one added before it through nextKnown, and
 * find relies on that link to answer times that fall in gaps. add and setPreview trim to the
 * bounds afterwards; setLook drops previews and removes the entries left holding nothing.
 */
#include "playback/PictureCache.h"

#include <cstdlib>

namespace playback {

PictureCache::PictureCache(size_t maxBytes, size_t maxPictures) : maxBytes_(maxBytes), maxPictures_(maxPictures) {}

size_t PictureCache::frameBytes(const AVFrame* frame)
{
    size_t bytes = 0;
    if (frame) {
        // Each referenced buffer counts at its full size, even when other pictures share it.
        for (const AVBufferRef* buffer : frame->buf) {
            if (buffer)
                bytes += buffer->size;
        }
    }
    return bytes;
}

size_t PictureCache::entryBytes(const Entry& entry)
{
    // The clamp at zero keeps the conversion of sizeInBytes to size_t from wrapping.
    return frameBytes(entry.picture.frame.get()) + size_t(std::max<qsizetype>(0, entry.preview.sizeInBytes()));
}

void PictureCache::setLook(uint64_t version, QSize box)
{
    if (version == version_ && box == box_)
        return;
    version_ = version;
    box_ = box;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        bytes_ -= entryBytes(entry);
        entry.preview = QImage();
        bytes_ += entryBytes(entry);
        // Once its preview is gone, an entry without a frame holds nothing and is erased.
        if (entry.picture.frame) {
            ++it;
        } else {
            auto gone = it++;
            erase(gone);
        }
    }
}

void PictureCache::setCentre(int64_t us) { centreUs_ = us; }

void PictureCache::add(const Picture& picture, bool followsLast)
{
    if (!picture.frame)
        return;
    auto [it, added] = entries_.try_emplace(picture.ptsUs);
    Entry& entry = it->second;
    // An existing entry takes the frame again only when it had lost it; one still holding a frame
    // keeps that frame.
    if (added || !entry.picture.frame) {
        bytes_ -= entryBytes(entry);
        entry.picture = sharedPicture(picture);
        bytes_ += entryBytes(entry);
        // When the reference fails on an entry with no preview, it is erased and the chain is
        // broken, so the next picture does not link across it.
        if (!entry.picture.frame && entry.preview.isNull()) {
            erase(it);
            last_.reset();
            return;
        }
    }
    if (followsLast && last_) {
        const auto previous = entries_.find(*last_);
        // With the last entry at 40000 and the new one at 80000, the link is set only if no entry
        // lies between them.
        if (previous != entries_.end() && std::next(previous) == it)
            previous->second.nextKnown = true;
    }
    last_ = picture.ptsUs;
    keepWithinBounds();
}

void PictureCache::setPreview(int64_t ptsUs, QImage preview)
{
    const auto it = entries_.find(ptsUs);
    if (it == entries_.end())
        return;
    bytes_ -= entryBytes(it->second);
    it->second.preview = std::move(preview);
    bytes_ += entryBytes(it->second);
    keepWithinBounds();
}

std::optional<Picture> PictureCache::nextWithoutPreview() const
{
    const Entry* nearest = nullptr;
    for (const auto& [pts, entry] : entries_) {
        if (entry.preview.isNull() && entry.picture.frame
            && (!nearest || std::llabs(pts - centreUs_) < std::llabs(nearest->picture.ptsUs - centreUs_)))
            nearest = &entry;
    }
    if (!nearest)
        return std::nullopt;
    return sharedPicture(nearest->picture);
}

std::optional<PictureCache::Hit> PictureCache::find(int64_t us) const
{
    auto it = entries_.upper_bound(us);
    if (it == entries_.begin())
        return std::nullopt;
    --it;
    const Entry& entry = it->second;
    // With entries at 0 (endUs 40000, nextKnown) and 80000, find(50000) lands on 0. The span
    // misses, but the next entry starts at 80000, which is after 50000, so the answer is 0.
    bool certain = us < entry.picture.endUs;
    if (!certain && entry.nextKnown) {
        const auto next = std::next(it);
        certain = next != entries_.end() && next->first > us;
    }
    if (!certain)
        return std::nullopt;
    return Hit{sharedPicture(entry.picture), entry.preview};
}

void PictureCache::clear()
{
    entries_.clear();
    bytes_ = 0;
    last_.reset();
}

void PictureCache::erase(Entries::iterator it)
{
    // The predecessor loses the link because its successor is going.
    if (it != entries_.begin())
        std::prev(it)->second.nextKnown = false;
    if (last_ == it->first)
        last_.reset();
    bytes_ -= entryBytes(it->second);
    entries_.erase(it);
}

PictureCache::Entries::iterator PictureCache::farthest()
{
    auto far = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (std::llabs(it->first - centreUs_) > std::llabs(far->first - centreUs_))
            far = it;
    }
    return far;
}

void PictureCache::keepWithinBounds()
{
    while (!entries_.empty() && (bytes_ > maxBytes_ || entries_.size() > maxPictures_)) {
        // Only when the count is within bounds and just the bytes are over are frames dropped
        // first; too many entries erases whole ones.
        if (entries_.size() <= maxPictures_) {
            // Over the bytes: a decoded picture kept beside its preview goes
            // first, the farthest one.
            Entry* far = nullptr;
            for (auto& [pts, entry] : entries_) {
                if (entry.picture.frame && !entry.preview.isNull()
                    && (!far || std::llabs(pts - centreUs_) > std::llabs(far->picture.ptsUs - centreUs_)))
                    far = &entry;
            }
            if (far) {
                bytes_ -= frameBytes(far->picture.frame.get());
                far->picture.frame.reset();
                continue;
            }
        }
        // On equal distances, farthest keeps the earliest entry because it compares with a strict
        // greater-than.
        erase(farthest());
    }
}

}  // namespace playback
