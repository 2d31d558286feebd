/*
 * A window-modal sheet that shows merge progress. present opens it and starts a 200 ms timer. Each
 * tick asks the delegate for a percentage and updates the bar and its text, skipping values
 * outside 0 to 100. Cancel stops polling before asking the delegate to stop the merge. closeWindow
 * stops polling and dismisses the sheet.
 */
#include "app/ConvertJoinProgressVC.h"

#include "app/AppLogging.h"
#include "controls/NSProgressView.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"

#include <QLabel>
#include <QTimer>
#include <cmath>

namespace {
QLabel* sheetLabel(QWidget* parent, qreal points)
{
    auto* label = new QLabel(parent);
    label->setFont(stSongFont(points));
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgbF(1.0 / 3, 1.0 / 3, 1.0 / 3));
    label->setPalette(palette);
    return label;
}
}  // namespace

ConvertJoinProgressVC::ConvertJoinProgressVC(QWidget* parent) : QDialog(parent, Qt::Sheet)
{
    setWindowModality(Qt::WindowModal);
    setFixedSize(kWidth, kHeight);
    const qreal W = kWidth, H = kHeight;

    // The bar sits 40 pixels below the vertical centre of a 68-pixel band: for a height of 120, y
    // is 66. The status text sits 5 pixels above it.
    const qreal barY = (H - 68) / 2 + 40;
    progressView = new NSProgressView(QRectF(10, barY, W - 100, 6), this);
    progressView->setProgress(0);

    titleLabel = sheetLabel(this, 16);
    titleLabel->setText(mainText("Amalgamate Video"));
    setUpFrame(titleLabel, QRectF(0, H - 35, W, 22));

    statuesLabel = sheetLabel(this, 12);
    setUpFrame(statuesLabel, QRectF(W - 85, barY - 5, 80, 20));

    stopPolling();
    _exportJoinTimer = new QTimer(this);
    _exportJoinTimer->setInterval(200);
    connect(_exportJoinTimer, &QTimer::timeout, this, &ConvertJoinProgressVC::convertJoinGetProgress);

    cancelBtn = new WQButton(QRectF(W - 120, 5, 80, 24), this);
    cancelBtn->setTitle(mainText("inputCancelTitle"));
    cancelBtn->setNormalColor(Qt::black);
    cancelBtn->setHeightedColor(Qt::black);
    cancelBtn->setFont(stSongFont(14));
    cancelBtn->setDelegate(this);
}

ConvertJoinProgressVC::~ConvertJoinProgressVC() { qCDebug(lcApp, "%s", Q_FUNC_INFO); }

void ConvertJoinProgressVC::present()
{
    // open() returns at once for a window-modal sheet, so polling starts while the sheet is up.
    open();
    if (_exportJoinTimer)
        _exportJoinTimer->start();
}

void ConvertJoinProgressVC::setProgress(float progress)
{
    progress_ = progress;
    progressView->setProgress(progress);
}

void ConvertJoinProgressVC::setProgressStatues(const QString& text)
{
    progressStatues_ = text;
    statuesLabel->setText(text);
}

void ConvertJoinProgressVC::convertJoinGetProgress()
{
    if (!joinDelegate_)
        return;
    const float percent = joinDelegate_->changeProgress();
    if (!(percent >= 0 && percent <= 100))  // also refuses NaN
        return;
    // A reading of 42.4 sets the bar to 0.424 and the text to "42%", since %.f prints no decimals.
    setProgress(percent / 100);
    setProgressStatues(QString::asprintf("%.f%%", double(percent)));
}

bool ConvertJoinProgressVC::isPolling() const { return _exportJoinTimer && _exportJoinTimer->isActive(); }

void ConvertJoinProgressVC::actionMouseUpForWQButtonBlock(WQButton* button)
{
    // Presses on anything but Cancel, or presses made with no delegate, are ignored.
    if (button != cancelBtn || !joinDelegate_)
        return;
    // Polling stops first, so no further tick asks the delegate for progress while it is stopping.
    stopPolling();
    joinDelegate_->cancelConvertJoin();
}

void ConvertJoinProgressVC::stopPolling()
{
    // Once the timer is deleted the QPointer reads null, so later calls do nothing.
    if (_exportJoinTimer) {
        _exportJoinTimer->stop();
        delete _exportJoinTimer;
    }
}

void ConvertJoinProgressVC::closeWindow()
{
    stopPolling();
    // done() closes the sheet directly and bypasses the empty reject override.
    done(QDialog::Accepted);
}
