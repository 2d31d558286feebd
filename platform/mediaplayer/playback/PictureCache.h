#pragma once
// The pictures decoded around a paused position, kept as the view shows them
// (drawn with the current edits at the view's size), so that moving back and
// forth among them shows each at once, without decoding again.
//
// Entries come from the decoder in the order it shows them. An entry knows
// its successor only when the decoder gave the two one right after the other
// with nothing skipped between; a time is answered only when the entry on
// screen then is certain: the one whose span holds it, or, in a gap, the one
// before the gap whose successor is known.
//
// Bound: kMaxBytes for everything held, previews and the decoded pictures
// still waiting for theirs (or kept beside them while room is left), and
// kMaxPictures entries. Over it, decoded pictures go first, then whole
// entries, the farthest from the centre (the position on screen) first.
// Owned by the decode thread.
#include "playback/Picture.h"

#include <QImage>
#include <QSize>
#include <cstdint>
#include <map>
#include <optional>

namespace playback {

class PictureCache {
public:
    static constexpr size_t kMaxBytes = size_t(96) << 20;
    static constexpr size_t kMaxPictures = 48;

    explicit PictureCache(size_t maxBytes = kMaxBytes, size_t maxPictures = kMaxPictures);

    // Previews are drawn with the edits of `version` at `box`: another look
    // drops them (decoded pictures stay, waiting for new previews).
    void setLook(uint64_t version, QSize box);
    void setCentre(int64_t us);

    // The decoder's next picture. `followsLast`: it came right after the
    // picture added last, nothing skipped between.
    void add(const Picture& picture, bool followsLast);
    // The preview of the entry at `ptsUs`, drawn with the current look.
    void setPreview(int64_t ptsUs, QImage preview);
    // Forgets which picture came last: the next one added follows nothing.
    void breakChain() { last_.reset(); }

    // The entry waiting for a preview nearest the centre; none when all have one.
    std::optional<Picture> nextWithoutPreview() const;

    struct Hit {
        Picture picture;  // its frame when still held, else null
        QImage preview;   // null while it waits for one
    };
    // The picture on screen at `us`, when known.
    std::optional<Hit> find(int64_t us) const;

    void clear();
    size_t bytes() const { return bytes_; }
    size_t size() const { return entries_.size(); }

    // The memory a decoded picture holds.
    static size_t frameBytes(const AVFrame* frame);

private:
    struct Entry {
        Picture picture;
        QImage preview;
        bool nextKnown = false;  // the next entry is the decoder's next picture
    };
    using Entries = std::map<int64_t, Entry>;

    static size_t entryBytes(const Entry& entry);
    void erase(Entries::iterator it);
    void keepWithinBounds();
    Entries::iterator farthest();

    size_t maxBytes_;
    size_t maxPictures_;
    Entries entries_;
    size_t bytes_ = 0;
    std::optional<int64_t> last_;  // pts of the entry added last
    int64_t centreUs_ = 0;
    uint64_t version_ = 0;
    QSize box_;
};

}  // namespace playback
