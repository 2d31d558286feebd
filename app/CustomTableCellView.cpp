/*
 * One row of the file list. The constructor builds every part once and then resets the row through
 * showBlank; layoutForWidth places the width-dependent parts again on every resize.
 * setCustomCellData fills in the source and target columns, and the export setters drive the
 * status, tooltip and progress bar. The play, delete and edit buttons report releases here:
 * eventFilter records which entry a press began on, and a release over another entry only restores
 * the button's look instead of reaching the delegate.
 */
#include "app/CustomTableCellView.h"

#include "app/AppLogging.h"
#include "controls/ControlSupport.h"
#include "controls/ImageView.h"
#include "controls/NSProgressView.h"
#include "foundation/Bundle.h"
#include "foundation/ClockText.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"
#include "model/EditTools.h"
#include "model/KeptLength.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace {
// Resource names are UTF-8 ("关闭3.png"), so they are read as such.
QImage resource(const char* name, const char* type = "")
{
    // The type is passed separately, so "video_resolution" with "png" and "Con_play.png" with no
    // type both resolve.
    return bundleImage(QStringLiteral("Brisvale.bundle/Resources/") + QString::fromUtf8(name), QString::fromUtf8(type));
}

ImageView* imageView(QWidget* parent, const QRectF& frame, ImageView::ImageScaling scaling, const QImage& image = {},
                     unsigned autoresize = ResizeNone)
{
    auto* view = new ImageView(parent);
    view->setImageScaling(scaling);
    view->setImage(image);
    setUpFrame(view, frame, autoresize);
    return view;
}

// A column icon: fitted, centred, following the parent's height.
ImageView* icon(QWidget* parent, const QRectF& frame, const QImage& image)
{
    return imageView(parent, frame, ImageView::ScaleProportionallyUpOrDown, image);
}

QLabel* label(QWidget* parent, const QRectF& frame, const QString& text, qreal points = 13,
              Qt::Alignment alignment = Qt::AlignLeft)
{
    QLabel* field = makeTitleLabel(parent, stSongFont(points), alignment);
    setLabelColor(field, Qt::black);
    field->setText(text);
    setUpFrame(field, frame);
    return field;
}

// Image-only buttons with no title. The play button passes false, so only the delete and edit
// buttons get a grey disabled-title colour.
WQCustomButton* rowButton(QWidget* parent, const QRectF& frame, const QImage& back, const QImage& pressed,
                          const QImage& disabled, bool colourDisabledTitle, WQCustomButtonDelegate* delegate)
{
    auto* button = new WQCustomButton(frame, parent);
    const QColor grey = QColor::fromRgbF(0.828, 0.828, 0.828, 1);
    button->setNormalImage({});
    button->setSelectedImage({});
    button->setSelectedBackImage({});
    button->setNormalTitleColor(grey);
    button->setSelectedTitleColor(grey);
    if (colourDisabledTitle)
        button->setDisableTitleColor(grey);
    button->setNormalBackImage(back);
    button->setHightideBackImage(pressed);
    button->setDisableBackImage(disabled);
    button->setCellTextPosition(WQCustomButton::ImageOnly);
    button->setTitle(QString());
    button->setDelegate(delegate);
    button->setSelected(false);
    return button;
}
}  // namespace

CustomTableCellView::CustomTableCellView(const QRectF& frame, QWidget* parent) : QWidget(parent)
{
    // The table places its rows; the frame gives the row's size.
    setGeometry(QRect(qRound(frame.x()), 0, qRound(frame.width()), qRound(frame.height())));
    // The parts must exist before showBlank writes into them.
    buildViews(frame.width());
    showBlank();
}

CustomTableCellView::~CustomTableCellView() { qCDebug(lcApp, "%s", Q_FUNC_INFO); }

void CustomTableCellView::showBlank()
{
    // Clearing the entry matters to the press check in actionMouseUpForCustomButtonBlock.
    entry_.reset();
    thumbImageView->setImage({});
    // The texts an entry without a name or an extension leaves standing.
    titleText_ = QStringLiteral("test.mp4");
    showTitle();
    const ColumnLabels source = sourceLabels();
    const ColumnLabels target = targetLabels();
    source.extension->setText(QStringLiteral("mov"));
    target.extension->setText(QString());
    // The resolutions and the source size are emptied, while the target size gets a single space.
    for (QLabel* text : {source.resolution, source.videoSize, target.resolution})
        text->setText(QString());
    source.timeLength->setText(QStringLiteral("00:00:00"));
    target.timeLength->setText(QStringLiteral("00:00:00"));
    target.videoSize->setText(QStringLiteral(" "));
    setExportStatues(QString());
    setExportFailure(QString());
    setexportProgress(0);
    // Hiding the progress also hides the wait image and shows the edit button.
    setexportProgressHidden(true);
    selectedCell(false);
    // Enabled, and no button left in its pressed look.
    playBtn->setEnabled(true);
    playBtn->setSelected(false);
    deletedFilesBtn->setHidden(false);
    setEditAndDeleteEnabled(true);
    editFilesBtn->setSelected(false);
    deletedFilesBtn->setSelected(false);
}

// The row's parts in their places, with the pictures and captions that
// never change; what a row shows of a file starts in showBlank.
void CustomTableCellView::buildViews(qreal W)
{
    using S = ImageView::ImageScaling;
    // The background follows the row's height through HeightSizable.
    _backImageView = imageView(this, QRectF(0, 0, W, kRowHeight), S::ScaleAxesIndependently, {}, HeightSizable);
    _thumbImagebackView = imageView(this, QRectF(18, 15, 138, 90), S::ScaleAxesIndependently, resource("WSBoxA1.png"));
    thumbImageView = imageView(_thumbImagebackView, QRectF(0, 0, 138, 90), S::ScaleProportionallyUpOrDown);
    // Picture views let pointer events through, and with them their
    // children's; the play button sits inside these two, so they take them.
    _thumbImagebackView->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    thumbImageView->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    const QImage play = resource("Con_play.png");
    // The 30x30 button at (54, 30) has its centre at (69, 45), the middle of the 138x90 thumbnail.
    playBtn = rowButton(thumbImageView, QRectF(54, 30, 30, 30), play, play, {}, false, this);

    // The text panel starts at x 174 and leaves 81 pixels on the right: a 1250-wide row gives a
    // 995-wide panel.
    const qreal pw = W - 255;
    _contentBackImageView = imageView(this, QRectF(174, 18, pw, 60), S::ScaleProportionallyDown);
    // Three-part background: 5-pixel caps on both ends, with the middle stretched across the width
    // that remains.
    _contentBackImage_Middle = imageView(_contentBackImageView, QRectF(5, 0, pw - 10, 59), S::ScaleAxesIndependently,
                                         resource("MiddleSelectedImage.png"));
    _contentBackImage_left = imageView(_contentBackImageView, QRectF(0, 0, 5, 59), S::ScaleAxesIndependently,
                                       resource("LeftSelectedImage.png"));
    _contentBackImage_right = imageView(_contentBackImageView, QRectF(pw - 5, 0, 5, 59), S::ScaleAxesIndependently,
                                        resource("RightSelectedImage.png"));

    _titleLabel = label(this, QRectF(174, 82, pw, 20), QString());

    QWidget* panel = _contentBackImageView;
    const QImage format = resource("video_format.png");
    const QImage resolution = resource("video_resolution", "png");
    const QImage length = resource("time_length", "png");
    const QImage size = resource("video_size", "png");
    _sourceLabel = label(panel, QRectF(5, 30, 100, 20), mainText("Source"));
    _sourceExtensionImage = icon(panel, QRectF(5, 10, 12, 12), format);
    _sourceExtensionLabel = label(panel, QRectF(25, 7, 70, 19), QString());
    _sourceresolutionImage = icon(panel, QRectF(75, 10, 12, 12), resolution);
    _sourceresolutionLabel = label(panel, QRectF(100, 7, 100, 19), QString());
    _sourcetimelengthImage = icon(panel, QRectF(180, 10, 12, 12), length);
    _sourcetimelengthLabel = label(panel, QRectF(195, 7, 120, 19), QString());
    _sourcevideosizeImage = icon(panel, QRectF(270, 10, 12, 12), size);
    _sourcevideosizeLabel = label(panel, QRectF(285, 7, 120, 19), QString());

    // The target parts start with empty frames; layoutForWidth places them from the panel's right
    // edge.
    _sourceTotargetImage = imageView(panel, QRectF(), S::ScaleAxesIndependently);
    _targetLabel = label(panel, QRectF(), mainText("Target"));
    _tergetExtensionImage = icon(panel, QRectF(), format);
    _tergetExtensionLabel = label(panel, QRectF(), QString());
    _targetresolutionImage = icon(panel, QRectF(), resolution);
    _targetresolutionLabel = label(panel, QRectF(), QString());
    _targettimelengthImage = icon(panel, QRectF(), length);
    _targettimelengthLabel = label(panel, QRectF(), QString());
    _targetvideosizeImage = icon(panel, QRectF(), size);
    _targetvideosizeLabel = label(panel, QRectF(), QString());

    // The line under the row.
    separator_ = new QWidget(this);
    separator_->setAttribute(Qt::WA_TransparentForMouseEvents);
    separator_->setAutoFillBackground(true);
    QPalette line = separator_->palette();
    line.setColor(QPalette::Window, QColor(222, 224, 228));
    separator_->setPalette(line);
    setUpFrame(separator_, QRectF(0, 0, W, 1), WidthSizable);

    const QImage close = resource("关闭3.png");
    // The delete button uses one image for its normal, pressed and disabled states.
    deletedFilesBtn = rowButton(this, QRectF(), close, close, close, true, this);
    const QImage edit = resource("Con_Edit.png");
    editFilesBtn = rowButton(this, QRectF(), edit, resource("Con_EditDown.png"), edit, true, this);
    // The wait image shares the edit button's frame; setexportProgressHidden shows one or the
    // other.
    _waitImageView = imageView(this, QRectF(), S::ScaleAxesIndependently, resource("Con_Waiting.png"));
    _progressView = new NSProgressView(QRectF(174, 5, pw, 8), this);
    _exportStatuesLabel = label(this, QRectF(), QString(), 12, Qt::AlignHCenter);

    // Presses on the buttons (and on their title parts) are watched to tell
    // which file they began on.
    for (WQCustomButton* button : {playBtn, deletedFilesBtn, editFilesBtn}) {
        // Filters go on the button and on each of its children, so a press on a title part is seen
        // as well.
        button->installEventFilter(this);
        for (QWidget* part : button->findChildren<QWidget*>())
            part->installEventFilter(this);
    }

    layoutForWidth(W);
}

void CustomTableCellView::layoutForWidth(qreal W)
{
    const qreal pw = W - 255;
    // Target positions use the truncated integer width, with integer division: a panel 995 wide
    // puts the arrow at (995 - 71) / 2 = 462.
    const int pi = static_cast<int>(pw);
    setUpFrame(_backImageView, QRectF(0, 0, W, kRowHeight), HeightSizable);
    setUpFrame(_contentBackImageView, QRectF(174, 18, pw, 60));
    setUpFrame(_titleLabel, QRectF(174, 82, pw, 20));
    // The title is elided again for the new label width.
    showTitle();
    setUpFrame(_contentBackImage_Middle, QRectF(5, 0, pw - 10, 59));
    // Only the right cap moves with the width; the left cap stays at x 0.
    setUpFrame(_contentBackImage_right, QRectF(pw - 5, 0, 5, 59));
    setUpFrame(_sourceTotargetImage, QRectF((pi - 71) / 2, 10, 48, 28));
    setUpFrame(_targetLabel, QRectF(pi - 330, 30, 100, 20));
    setUpFrame(_tergetExtensionImage, QRectF(pi - 328, 10, 12, 12));
    setUpFrame(_tergetExtensionLabel, QRectF(pi - 310, 7, 70, 19));
    setUpFrame(_targetresolutionImage, QRectF(pi - 260, 10, 12, 12));
    setUpFrame(_targetresolutionLabel, QRectF(pi - 240, 7, 100, 19));
    setUpFrame(_targettimelengthImage, QRectF(pi - 165, 10, 12, 12));
    setUpFrame(_targettimelengthLabel, QRectF(pi - 150, 7, 120, 19));
    setUpFrame(_targetvideosizeImage, QRectF(pi - 80, 10, 12, 12));
    setUpFrame(_targetvideosizeLabel, QRectF(pi - 65, 7, 80, 19));
    setUpFrame(deletedFilesBtn, QRectF(W - 30, 93, 30, 27));
    setUpFrame(editFilesBtn, QRectF(W - 65, 32, 30, 30));
    setUpFrame(_waitImageView, QRectF(W - 65, 32, 30, 30));
    // The progress view takes its frame through its own setFrame.
    _progressView->setFrame(QRectF(174, 5, pw, 8));
    setUpFrame(_exportStatuesLabel, QRectF(W - 147, 5, 200, 20));
}

void CustomTableCellView::showTitle()
{
    // Cut in the middle, where a name's beginning and its end (a number, the
    // extension) both stay; the whole name is under the pointer.
    const QString shown = _titleLabel->fontMetrics().elidedText(titleText_, Qt::ElideMiddle, _titleLabel->width());
    _titleLabel->setText(shown);
    // The tooltip is set only when the title was cut.
    _titleLabel->setToolTip(shown == titleText_ ? QString() : titleText_);
}

void CustomTableCellView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Resize events can arrive before buildViews has run; the layout waits until the parts exist.
    if (_backImageView)
        layoutForWidth(width());
}

void CustomTableCellView::selectedCell(bool selected)
{
    selected_ = selected;
    // Selection swaps both the row background and the arrow picture.
    _backImageView->setImage(resource(selected ? "tableViewBgSelected.png" : "download_tableviewBg.png"));
    _sourceTotargetImage->setImage(selected ? resource("ArrowSelected", "png") : resource("Arrow", "png"));
}

QString CustomTableCellView::timeToString(float seconds) { return clockTextOfSeconds(seconds); }

QString CustomTableCellView::sourceSizeText(double megabytes)
{
    if (megabytes > 1024)
        return QString::asprintf("%.1lf GB", megabytes / 1024);
    if (megabytes > 1)
        return QString::asprintf("%.1lf MB", megabytes);
    return QString::asprintf("%.1lf KB", megabytes * 1024);
}

// The input is in kilobytes: 2048 gives "2.0 MB", and exactly 1024 stays "1024.0 KB".
QString CustomTableCellView::targetSizeText(double kilobytes)
{
    if (kilobytes > 1048576)
        return QString::asprintf("%.1lf GB", kilobytes / 1024 / 1024);
    if (kilobytes > 1024)
        return QString::asprintf("%.1lf MB", kilobytes / 1024);
    return QString::asprintf("%.1lf KB", kilobytes);
}

double CustomTableCellView::targetLength(const SimpleData& entry) { return keptSeconds(entry); }

void CustomTableCellView::setCustomCellData(const SimpleData& entry, const TargetPlan& target)
{
    const FileData& source = entry.sourceData;
    // A null name keeps the previous title, but an empty non-null name replaces it.
    if (!entry.name.isNull()) {
        titleText_ = entry.name;
        showTitle();
    }
    // A file not yet read shows "..." for both resolutions; the sizes and lengths are still filled
    // in.
    if (source.exist <= 0) {
        _sourceresolutionLabel->setText(QStringLiteral("..."));
        _targetresolutionLabel->setText(QStringLiteral("..."));
    } else {
        _sourceresolutionLabel->setText(QStringLiteral("%1*%2").arg(source.width).arg(source.height));
        _targetresolutionLabel->setText(QStringLiteral("%1*%2").arg(target.written.width).arg(target.written.height));
    }
    _sourcevideosizeLabel->setText(sourceSizeText(source.fileSize));
    _targetvideosizeLabel->setText(targetSizeText(target.fileSize));
    _sourcetimelengthLabel->setText(timeToString(source.duration));
    _targettimelengthLabel->setText(timeToString(static_cast<float>(target.seconds)));
    // An empty extension leaves whatever text the label already holds, such as showBlank's "mov".
    if (!source.extension.isEmpty())
        _sourceExtensionLabel->setText(source.extension.toUpper());
    if (!target.extension.isEmpty())
        _tergetExtensionLabel->setText(target.extension.toUpper());
}

void CustomTableCellView::setExportStatues(const QString& status) { _exportStatuesLabel->setText(status); }

void CustomTableCellView::setExportStatues(ExportStatus status) { setExportStatues(exportStatusText(status)); }

// The failure text lives in the status label's tooltip, not in its visible text.
void CustomTableCellView::setExportFailure(const QString& failure) { _exportStatuesLabel->setToolTip(failure); }

void CustomTableCellView::setexportProgress(float progress) { _progressView->setProgress(progress); }

// Hidden shows the edit button; visible progress shows the bar and the wait image in its place.
void CustomTableCellView::setexportProgressHidden(bool hidden)
{
    _progressView->setHidden(hidden);
    _waitImageView->setHidden(hidden);
    editFilesBtn->setHidden(!hidden);
}

void CustomTableCellView::setEditAndDeleteEnabled(bool enabled)
{
    deletedFilesBtn->setEnabled(enabled);
    editFilesBtn->setEnabled(enabled);
    editFilesBtn->setSelected(editFilesBtn->selected());
    deletedFilesBtn->setSelected(deletedFilesBtn->selected());
}

CustomTableCellView::ColumnLabels CustomTableCellView::sourceLabels() const
{
    return {_sourceExtensionLabel, _sourceresolutionLabel, _sourcetimelengthLabel, _sourcevideosizeLabel};
}

CustomTableCellView::ColumnLabels CustomTableCellView::targetLabels() const
{
    return {_tergetExtensionLabel, _targetresolutionLabel, _targettimelengthLabel, _targetvideosizeLabel};
}

// Each press on a watched button or its parts records the row's current entry. The event is passed
// on, never consumed.
bool CustomTableCellView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        pressedOn_ = entry_;
        pressSeen_ = true;
    }
    return QWidget::eventFilter(watched, event);
}

void CustomTableCellView::actionMouseUpForCustomButtonBlock(WQCustomButton* button)
{
    // A button held while the list scrolled this row on to another file is
    // released over that file, which the user never pressed: the click only
    // gives the button its look back.
    const bool handedOn = pressSeen_ && pressedOn_ != entry_;
    pressSeen_ = false;
    // Cleared each time, so the next release is judged by its own press.
    pressedOn_.reset();
    if (handedOn) {
        // The button released only loses its pressed look; no action runs.
        for (WQCustomButton* own : {playBtn, deletedFilesBtn, editFilesBtn})
            if (button == own)
                own->setSelected(false);
        return;
    }
    if (button == playBtn) {
        playBtn->setSelected(false);
        actionPlayFile();
    } else if (button == deletedFilesBtn) {
        deletedFilesBtn->setSelected(false);
        actionDeletedFile();
    } else if (button == editFilesBtn) {
        editFilesBtn->setSelected(false);
        actionEditFile();
    }
}

void CustomTableCellView::actionPlayFile()
{
    if (delegate_)
        delegate_->actionPlayFile(this);
}

void CustomTableCellView::actionDeletedFile()
{
    if (delegate_)
        delegate_->actionDeletedFile(this);
}

void CustomTableCellView::actionEditFile()
{
    // Edit always opens on the trim tool.
    if (delegate_)
        delegate_->actionEditFile(this, kToolTrim);
}
