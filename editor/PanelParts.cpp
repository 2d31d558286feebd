/*
 * Builds the shared pieces of the edit window's panels. Each maker creates its widget as a child
 * of `parent`, gives text the stSongFont(13) font and places the widget at a y-up frame through
 * setUpFrame. The parent then owns it.
 */
#include "editor/PanelParts.h"

#include "controls/ImageView.h"
#include "controls/WQTextField.h"
#include "foundation/Bundle.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"

#include <QLabel>

namespace panelparts {

QImage resource(const char* name)
{
    return bundleImage(QStringLiteral("Brisvale.bundle/Resources/") + QString::fromUtf8(name));
}

QLabel* whiteLabel(QWidget* parent, const QString& text, const QRectF& frame, Qt::Alignment alignment,
                   const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    label->setFont(stSongFont(13));
    // AlignVCenter is always added, so callers choose only the horizontal alignment.
    label->setAlignment(alignment | Qt::AlignVCenter);
    // The colour enters the style sheet as its #rrggbb name, with a transparent background so the
    // panel picture shows behind the text.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    setUpFrame(label, frame);
    return label;
}

WQTextField* whiteField(QWidget* parent, const QString& text, const QRectF& frame)
{
    auto* field = new WQTextField(parent);
    field->setText(text);
    field->setFont(stSongFont(13));
    field->setAlignment(Qt::AlignCenter);
    field->setFrame(false);
    field->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    setUpFrame(field, frame);
    return field;
}

ImageView* holdingPicture(QWidget* parent, const char* image, const QRectF& frame)
{
    auto* view = new ImageView(parent);
    // Cleared so that the view takes clicks, which the controls laid inside it need.
    view->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    view->setImageScaling(ImageView::ScaleAxesIndependently);
    view->setImage(resource(image));
    // A null frame, the default, leaves the view unplaced for the caller to lay out.
    if (!frame.isNull())
        setUpFrame(view, frame);
    return view;
}

}  // namespace panelparts
