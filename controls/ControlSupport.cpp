/*
 * Builds and colours the controls' title labels. It converts points and frames between Qt's
 * top-left coordinates and the controls' y-up ones, keeping each part's autoresizing mask.
 */
#include "controls/ControlSupport.h"

#include "foundation/Geometry.h"

#include <QApplication>
#include <QLabel>

QColor orangeColor() { return QColor(255, 81, 0); }

QLabel* makeTitleLabel(QWidget* parent, const QFont& font, Qt::Alignment horizontal)
{
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setAlignment(horizontal | Qt::AlignTop);
    // The platform's text field insets its text by two points at the sides.
    label->setContentsMargins(2, 1, 2, 0);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void setLabelColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    // An invalid colour falls back to the application palette's text colour for this label, not
    // the label's current colour.
    palette.setColor(QPalette::WindowText,
                     color.isValid() ? color : QApplication::palette(label).color(QPalette::WindowText));
    label->setPalette(palette);
}

QColor labelColor(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

QPointF upPoint(const QWidget* widget, const QPointF& qtPoint)
{
    // Flips y against the widget's height: in a widget 100 high, Qt y 30 becomes 70.
    return QPointF(qtPoint.x(), widget->height() - qtPoint.y());
}

void setPartFrame(QWidget* part, const QRectF& frame) { setUpFrame(part, frame, autoresizeMask(part)); }
