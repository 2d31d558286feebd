// The crop tool's overlay and its stored crop: the overlay placed on the
// picture, the crop kept in pixels of the turned picture with its margins,
// the overlay's moves, the tabs' synchronisation, the relayout, a rotation
// and Reset. The panel and its four fields are in CropPanel.cpp.
//
// The stored rectangle is the one authority. The overlay shows it as
// fractions of the picture, as it is, however small a drag made it: showing
// a crop again (a tab, a relayout) never changes it; only the user's own
// drag, typing, switch, Reset or rotation does.
#include "editor/panels/CropPanel.h"
#include "editor/EditorLogging.h"

#include "editor/EditPreview.h"

#include "foundation/Geometry.h"
#include "model/PictureShape.h"

#include <cmath>

namespace {

// The overlay's points differ from what was asked beyond float noise: the
// overlay changed the rectangle itself.
bool differs(const QRectF& a, const QRectF& b)
{
    constexpr qreal kNoise = 0.01;
    return std::abs(a.x() - b.x()) > kNoise || std::abs(a.y() - b.y()) > kNoise
           || std::abs(a.width() - b.width()) > kNoise || std::abs(a.height() - b.height()) > kNoise;
}

void logVideoRect(const QRectF& r) { qCDebug(lcEditor, "videoRect: %lf %lf %lf %lf", r.x(), r.y(), r.width(), r.height()); }

}  // namespace

CropPanel::CropPanel(PanelHost& host, QObject* parent) : ToolPanel(host, parent) {}

QWidget* CropPanel::overlayHost() const
{
    MoviePlayerControl* player = host.preview().player();
    return player ? player->view() : nullptr;
}

bool CropPanel::cropUsable() const
{
    const QSizeF W = host.getVideoSizeForTrack();
    return host.shownVideostream() > 0 && W.width() > 0 && W.height() > 0;
}

// ---- Conversions between the stored crop (pixels) and the overlay (points) ----

namespace {

QRectF toOverlay(const QRectF& px, const QSizeF& video, const QSizeF& overlay)
{
    return QRectF(float(px.x() / video.width()) * overlay.width(), float(px.y() / video.height()) * overlay.height(),
                  float(px.width() / video.width()) * overlay.width(),
                  float(px.height() / video.height()) * overlay.height());
}

QRectF toPixels(const QRectF& pts, const QSizeF& overlay, const QSizeF& video)
{
    const float fx = float(pts.x() / overlay.width());
    const float fy = float(pts.y() / overlay.height());
    const float fw = float(pts.width() / overlay.width());
    const float fh = float(pts.height() / overlay.height());
    return QRectF(float(fx * video.width()), float(fy * video.height()), float(fw * video.width()),
                  float(fh * video.height()));
}

}  // namespace

void CropPanel::showStoredCropOnOverlay()
{
    WQUICliper* cliper = crop.cliper;
    const QSizeF video = host.videoSize();
    if (!cliper || video.isEmpty())
        return;
    const QSizeF O = cliper->frameSize();
    if (O.isEmpty())
        return;
    cliper->showClipRect(toOverlay(edits().clipRect, video, O));
}

void CropPanel::showTypedCropOnOverlay()
{
    WQUICliper* cliper = crop.cliper;
    const QSizeF video = host.videoSize();
    if (!cliper || video.isEmpty() || cliper->frameSize().isEmpty())
        return;
    const QSizeF O = cliper->frameSize();
    const QRectF wanted = toOverlay(edits().clipRect, video, O);
    cliper->setClipRect(wanted);
    // A typed size is held to the overlay's smallest crop: the crop stored
    // is the one the overlay shows.
    const QRectF shown = cliper->getclipRectFrame();
    if (differs(shown, wanted))
        edits().setCrop(toPixels(shown, O, video), video);
}

void CropPanel::normaliseStoredCrop()
{
    const QSizeF video = host.videoSize();
    // The zero rectangle, no crop yet, is the whole picture.
    FileEdits& e = edits();
    if (isZeroRect(e.clipRect))
        e.clipRect = QRectF(0, 0, video.width(), video.height());
    // A crop that came with the file and reaches off the picture is brought
    // back onto it: a negative margin would fail the conversion.
    if (pictureshape::keptOnPicture(e.clipRect, video) != e.clipRect)
        e.setCrop(e.clipRect, video);
}

void CropPanel::prepareStoredCrop()
{
    if (host.shownVideostream() <= 0)
        return;
    // A stored angle from elsewhere (-90, 450) steps through the rotate table.
    edits().convertRateAngle = pictureshape::normalisedAngle(edits().convertRateAngle);
    host.takeVideoSize();
    if (cropUsable())
        normaliseStoredCrop();
}

void CropPanel::initPlayerCliper()
{
    prepareStoredCrop();
    if (!cropUsable())
        return;  // no picture size: no crop (the tab is disabled)
    const QRectF F = host.pictureRect();
    logVideoRect(F);
    const QSizeF video = host.videoSize();

    delete crop.cliper.data();
    QWidget* onView = overlayHost();
    auto* cliper = new WQUICliper(onView ? F : QRectF(host.playerView()->rect()), onView);
    cliper->setVideoSize(video);
    cliper->setDelegate(this);
    crop.cliper = cliper;
    showStoredCropOnOverlay();
    if (!onView)
        cliper->hide();  // no player: the crop follows the fields, no frame is shown
}

void CropPanel::pictureMoved(const QRectF& picture)
{
    if (!crop.cliper || !cropUsable())
        return;
    QWidget* onView = overlayHost();
    crop.cliper->setVideoSize(host.videoSize());
    crop.cliper->fitOnPicture(onView, picture);
    normaliseStoredCrop();
    showStoredCropOnOverlay();
    writeCropFields(CropFieldStyle::Moved);
    const QRectF& c = edits().clipRect;
    const QRectF r = crop.cliper->getclipRectFrame();
    qCDebug(lcEditorGeometry, "clipRect: %f %f %f %f overlay: %f %f %f %f", c.x(), c.y(), c.width(), c.height(), r.x(), r.y(), r.width(),
           r.height());
}

void CropPanel::cropSynchronise()
{
    if (!crop.cliper || !cropUsable())
        return;
    host.takeVideoSize();
    normaliseStoredCrop();
    showStoredCropOnOverlay();
    writeCropFields(CropFieldStyle::Moved);
    const QRectF& v = edits().clipRect;
    qCDebug(lcEditor, "v_x: %f v_y: %f v_w: %f v_h: %f", v.x(), v.y(), v.width(), v.height());
}

void CropPanel::actionMoveBeginForWQUICliperBlock(WQUICliper*, const QRectF&) {}

void CropPanel::actionMovedForWQUICliperBlock(WQUICliper* cliper, const QRectF& clipRect)
{
    if (!cliper || cliper != crop.cliper || !cropUsable())
        return;
    const QSizeF O = cliper->frameSize();
    if (O.isEmpty())
        return;
    edits().setCrop(toPixels(clipRect, O, host.videoSize()), host.videoSize());
    const QRectF& v = edits().clipRect;
    qCDebug(lcEditor, "v_x: %f v_y: %f v_w: %f v_h: %f", v.x(), v.y(), v.width(), v.height());
    writeCropFields(CropFieldStyle::Moved);
}

void CropPanel::actionMoveEndForWQUICliperBlock(WQUICliper* cliper, const QRectF& clipRect)
{
    actionMovedForWQUICliperBlock(cliper, clipRect);
}

void CropPanel::resetCropToWholePicture(const QRectF& picture)
{
    const QSizeF video = host.videoSize();
    edits().setCrop(QRectF(QPointF(), video), video);
    if (!crop.cliper)
        return;
    crop.cliper->setVideoSize(video);
    QWidget* onView = overlayHost();
    crop.cliper->fitOnPicture(onView, picture);
    const QSizeF O = crop.cliper->frameSize();
    crop.cliper->setClipRect(QRectF(0, 0, O.width(), O.height()));
}

void CropPanel::pictureShapeChanged(const QRectF& picture)
{
    resetCropToWholePicture(picture);
    if (crop.cliper)
        crop.cliper->setCropType(WQUICliper::FreeCrop);
    if (crop.keepAspectBtn)
        crop.keepAspectBtn->setSelected(false);
    writeCropFields(CropFieldStyle::Moved);
}

void CropPanel::cropReset()
{
    if (!cropUsable())
        return;
    // Rotation and flips are left as they are: the crop returns to the whole
    // picture as it is shown now.
    host.takeVideoSize();
    const QRectF F = host.pictureRect();
    logVideoRect(F);
    resetCropToWholePicture(F);
    writeCropFields(CropFieldStyle::Moved);
    host.preview().refreshIfNeeded();
}
