#pragma once
// Small pieces every panel of the edit window is built from: its pictures,
// its white captions and the picture views that hold controls.
#include <QColor>
#include <QImage>
#include <QRectF>

class ImageView;
class QLabel;
class QString;
class QWidget;
class WQTextField;

namespace panelparts {

// A picture of "Brisvale.bundle/Resources/".
QImage resource(const char* name);

// A caption in the panels' font, `colour` on no background, at `frame` (y-up).
QLabel* whiteLabel(QWidget* parent, const QString& text, const QRectF& frame, Qt::Alignment alignment,
                   const QColor& colour = Qt::white);

// A number field in the panels' font, white and centred on no background,
// at `frame` (y-up).
WQTextField* whiteField(QWidget* parent, const QString& text, const QRectF& frame);

// A resource picture stretched over its view; unlike a plain picture it
// takes clicks, since controls are laid inside it. Placed at `frame` (y-up)
// when one is given.
ImageView* holdingPicture(QWidget* parent, const char* image, const QRectF& frame = QRectF());

}  // namespace panelparts
