/*
 * Places child widgets by frames measured from the parent's bottom-left corner, flipping them into
 * Qt's top-left geometry. setUpFrame stores the frame, the autoresize mask and the parent size on
 * the child as dynamic properties, and installs one shared event filter on the parent, at most
 * once. On every resize of that parent the filter stretches each stored frame by its mask, stores
 * the result, and sets the geometry again. upFrame reads a frame back, and fittedRect separately
 * fits an aspect ratio inside bounds.
 */
#include "foundation/Geometry.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWidget>

namespace {
constexpr const char* kUpFrame = "_upFrame";
constexpr const char* kAutoresize = "_upAutoresize";
constexpr const char* kWatched = "_upFrameWatched";
// The parent's size when the child's up-frame was last set or stretched:
// resizes of a hidden parent reach us as one event without an old size, so
// each child measures its own stretch from here.
constexpr const char* kReferenceSize = "_upReferenceSize";

QRect toQtGeometry(const QRectF& up, qreal parentHeight)
{
    // With a parent 100 high, an up rect at y 10 and height 20 lands at Qt y 70.
    const QRectF down = flipRect(up, parentHeight);
    return QRect(qRound(down.x()), qRound(down.y()), qRound(down.width()), qRound(down.height()));
}

// One filter for every parent: on a resize it lays out again the children
// that were placed with setUpFrame.
class UpFrameFilter : public QObject {
public:
    static UpFrameFilter* instance()
    {
        // Created once and never deleted; it serves every watched parent for the whole process.
        static UpFrameFilter* filter = new UpFrameFilter;
        return filter;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter always returns false, so the parent still receives its own resize and every
        // other event.
        if (event->type() != QEvent::Resize)
            return false;
        auto* parent = static_cast<QWidget*>(watched);
        const QSizeF newSize = static_cast<QResizeEvent*>(event)->size();
        for (QObject* object : parent->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            // Top-level windows and children placed without setUpFrame keep their own geometry.
            if (!child || child->isWindow())
                continue;
            const QVariant stored = child->property(kUpFrame);
            if (!stored.isValid())
                continue;
            QRectF frame = stored.toRectF();
            const unsigned mask = child->property(kAutoresize).toUInt();
            const QSizeF reference = child->property(kReferenceSize).toSizeF();
            // The stretch is measured from this child's own reference size, and the stretched
            // frame is stored so the next resize starts from it.
            if (mask != ResizeNone && reference != newSize) {
                frame = autoresizedFrame(frame, mask, reference, newSize);
                child->setProperty(kUpFrame, frame);
            }
            child->setProperty(kReferenceSize, newSize);
            child->setGeometry(toQtGeometry(frame, newSize.height()));
        }
        return false;
    }
};

void watchParent(QWidget* parent)
{
    // The watched flag keeps the filter from being installed twice on the same parent.
    if (!parent || parent->property(kWatched).toBool())
        return;
    parent->setProperty(kWatched, true);
    parent->installEventFilter(UpFrameFilter::instance());
}

// Splits `delta` among the flexible parts of one axis.
void stretchAxis(qreal delta, bool minFlexible, bool sizeFlexible, bool maxFlexible, qreal& origin, qreal& size)
{
    // A delta of 30 with the min margin, the size and the max margin all flexible gives 10 to
    // each. Origin and size each grow by 10, and the max margin's share is the space left over.
    const int parts = int(minFlexible) + int(sizeFlexible) + int(maxFlexible);
    // With no flexible part the frame stays exactly as it was.
    if (parts == 0)
        return;
    const qreal share = delta / parts;
    if (minFlexible)
        origin += share;
    if (sizeFlexible)
        size += share;
}
}  // namespace

QRectF flipRect(const QRectF& rect, qreal parentHeight)
{
    return QRectF(rect.x(), parentHeight - rect.y() - rect.height(), rect.width(), rect.height());
}

QRectF autoresizedFrame(const QRectF& frame, unsigned mask, const QSizeF& oldSize, const QSizeF& newSize)
{
    qreal x = frame.x(), y = frame.y(), w = frame.width(), h = frame.height();
    stretchAxis(newSize.width() - oldSize.width(), mask & MinXMargin, mask & WidthSizable, mask & MaxXMargin, x, w);
    stretchAxis(newSize.height() - oldSize.height(), mask & MinYMargin, mask & HeightSizable, mask & MaxYMargin, y, h);
    return QRectF(x, y, w, h);
}

void setUpFrame(QWidget* child, const QRectF& frame, unsigned autoresize)
{
    if (!child)
        return;
    child->setProperty(kUpFrame, frame);
    // The mask is written when it is non-zero or one is already stored, so passing ResizeNone
    // clears an earlier mask, while a child that never had one gets no property.
    if (autoresize != ResizeNone || child->property(kAutoresize).isValid())
        child->setProperty(kAutoresize, autoresize);
    QWidget* parent = child->parentWidget();
    if (!parent) {
        // A child without a parent has nothing to flip against, so the frame is used as Qt
        // geometry unchanged.
        child->setGeometry(QRect(qRound(frame.x()), qRound(frame.y()), qRound(frame.width()), qRound(frame.height())));
        return;
    }
    watchParent(parent);
    // Recording the parent size here makes the next resize stretch from this size.
    child->setProperty(kReferenceSize, QSizeF(parent->size()));
    child->setGeometry(toQtGeometry(frame, parent->height()));
}

QRectF upFrame(const QWidget* child)
{
    if (!child)
        return {};
    const QVariant stored = child->property(kUpFrame);
    if (stored.isValid())
        return stored.toRectF();
    const QWidget* parent = child->parentWidget();
    const QRectF geometry(child->geometry());
    // A child never placed with setUpFrame reports its Qt geometry flipped into up coordinates.
    return parent ? flipRect(geometry, parent->height()) : geometry;
}

void setAutoresize(QWidget* child, unsigned autoresize)
{
    if (child)
        child->setProperty(kAutoresize, autoresize);
}

unsigned autoresizeMask(const QWidget* child) { return child ? child->property(kAutoresize).toUInt() : ResizeNone; }

QRectF fittedRect(const QSizeF& aspect, const QRectF& bounds)
{
    // Any size that is zero or negative gives an empty rect.
    if (aspect.width() <= 0 || aspect.height() <= 0 || bounds.width() <= 0 || bounds.height() <= 0)
        return {};
    // Aspect 16×9 in bounds (0, 0, 320, 240) gives scale min(20, 26.7) = 20, so the result is
    // 320×180, centred at y 30.
    const qreal scale = std::min(bounds.width() / aspect.width(), bounds.height() / aspect.height());
    const QSizeF size(aspect.width() * scale, aspect.height() * scale);
    return QRectF(bounds.x() + (bounds.width() - size.width()) / 2, bounds.y() + (bounds.height() - size.height()) / 2,
                  size.width(), size.height());
}
