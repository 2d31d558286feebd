#include "editor/WQCropTmpView.h"
#include "editor/EditorLogging.h"

#include <QPaintEvent>
#include <QPainter>

WQCropTmpView::WQCropTmpView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The strip is see-through where its colour is: the picture beneath
    // must show through the dimming, so Qt paints nothing of its own first.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

WQCropTmpView::~WQCropTmpView() { qCDebug(lcEditor, "%s", "-[WQCropTmpView dealloc]"); }

void WQCropTmpView::setBackgroundColor(const QColor& color)
{
    backgroundColor_ = color;
    update();
}

void WQCropTmpView::paintEvent(QPaintEvent* event)
{
    if (!backgroundColor_.isValid() || backgroundColor_.alpha() == 0)
        return;
    // Normal blending over the picture drawn beneath: a fill that replaced
    // the pixels would punch a see-through hole into the preview instead.
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(event->rect(), backgroundColor_);
}
