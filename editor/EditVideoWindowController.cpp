// The edit window's frame: its size and place, the fixed areas (preview,
// seek strip, bottom bar, right panel with its tab strip and six tool
// panels), the relayout on every resize, and the one-button alert sheet.
#include "editor/EditVideoWindowController.h"
#include "editor/EditorLogging.h"

#include "controls/ImageView.h"
#include "editor/EditImageButton.h"
#include "editor/PanelParts.h"
#include "editor/PictureGeometry.h"
#include "foundation/Bundle.h"
#include "foundation/Dialogs.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"
#include "foundation/Screen.h"
#include "model/PictureShape.h"

#include <QEvent>
#include <QResizeEvent>
#include <algorithm>

using namespace panelparts;

namespace {

constexpr int kMaxWidth = 1252;
constexpr int kMaxHeight = 644;
constexpr qreal kRightWidth = 396;     // the right panel
constexpr qreal kBottomHeight = 70;    // the bottom bar
constexpr qreal kStripHeight = 48;     // the seek strip above it
constexpr qreal kPreviewBottom = 117;  // where the preview starts
constexpr qreal kTabStripHeight = 66;

// Qt's client area holds no title bar, so none is allowed for above the
// preview and the right panel (the window is sized as a client area too).
constexpr qreal kTitleBarAllowance = 0;

}  // namespace

EditVideoWindowController::EditVideoWindowController(MoviePlayerFactory factory, QWidget* parent)
    : QWidget(parent, Qt::Window), playback(std::move(factory))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(206, 208, 212));
    setPalette(palette);
    setUpTransport();
    strip = new SeekStrip(playback, this);
    tabs = new ToolTabs(*this, panels, *strip, this);
    panels.trim = new TrimPanel(*this, this);
    panels.effect = new EffectPanel(*this, this);
    panels.subtitle = new SubtitlePanel(*this, this);
    panels.rotate = new RotatePanel(*this, this);
    panels.crop = new CropPanel(*this, this);
    panels.watermark = new WatermarkPanel(*this, this);
}

EditVideoWindowController::~EditVideoWindowController()
{
    // Deleted without closing (its opener went away): the player is still
    // stopped and released, and the close callback still runs once.
    windowShouldClose();
    // The content goes first, while this object is whole: fields losing the
    // focus as they go must not reach a half-destroyed window.
    delete frame.customView;
    frame = Frame();
    qCDebug(lcEditor, "%s", Q_FUNC_INFO);
}

void EditVideoWindowController::showWindow()
{
    if (closing.closed)
        return;
    loadWindow();
    show();
    raise();
    activateWindow();
}

void EditVideoWindowController::loadWindow()
{
    if (frame.loaded)
        return;
    frame.loaded = true;
    const QRect fitted =
        fittedWindowGeometry(QSize(kMaxWidth, kMaxHeight), windowFrameMargins(), mainScreenAvailableGeometry());
    frame.windowsWidth = fitted.width();
    frame.windowsHeight = fitted.height();
    frame.customView = new QWidget(this);
    resize(frame.windowsWidth, frame.windowsHeight);
    setUpFrame(frame.customView, QRectF(0, 0, frame.windowsWidth, frame.windowsHeight));
    windowDidLoad();
}

void EditVideoWindowController::windowDidLoad()
{
    setWindowTitle(mainText("Title"));
    fitIntoScreen();
    setUpFrame(frame.customView, QRectF(0, 0, frame.windowsWidth, frame.windowsHeight));
    displayViewChildes();
    frame.rightContentHeight = frame.rightContentView->height();
    changesize();
    if (mainView && mainView->window() != this)
        mainView->window()->hide();
}

void EditVideoWindowController::windowDidBecomeMain()
{
    // Alerts, open panels and the font and colour dialogs activate the
    // window again when they close: only the first activation sizes it.
    if (frame.sizedOnce || !frame.loaded || isFullScreen())
        return;
    frame.sizedOnce = true;
    fitIntoScreen();
}

QMargins EditVideoWindowController::windowFrameMargins() const
{
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

void EditVideoWindowController::fitIntoScreen()
{
    frame.fittedFrameMargins = windowFrameMargins();
    const QRect fitted =
        fittedWindowGeometry(QSize(kMaxWidth, kMaxHeight), frame.fittedFrameMargins, mainScreenAvailableGeometry());
    frame.windowsWidth = fitted.width();
    frame.windowsHeight = fitted.height();
    setMinimumSize(fitted.size());
    setGeometry(fitted);
}

void EditVideoWindowController::fitOnceFramed()
{
    // The window manager frames the window only once it is shown: the title
    // bar it adds is known from then on, and the window is fitted again.
    if (!frame.loaded || closing.closed || isFullScreen() || isMaximized())
        return;
    if (windowFrameMargins() != frame.fittedFrameMargins)
        fitIntoScreen();
}

void EditVideoWindowController::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    fitOnceFramed();
}

void EditVideoWindowController::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        windowDidBecomeMain();
}

void EditVideoWindowController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    changesize();
    fitOnceFramed();
}

void EditVideoWindowController::changesize()
{
    if (!frame.loaded || !frame.rightContentView || !frame.bottomView || !strip->playerBottomView())
        return;
    const qreal W = width();
    const qreal H = height();
    const qreal T = kTitleBarAllowance;
    qCDebug(lcEditorGeometry, "changesize width:%f height:%f", W, H);

    setUpFrame(frame.customView, QRectF(0, 0, W, H));
    setUpFrame(frame.playerView, QRectF(0, kPreviewBottom, W - kRightWidth, H - kPreviewBottom - T));
    const qreal P = frame.playerView->width();
    if (MoviePlayerControl* player = wqPlayer())
        player->setFrame(QRectF(0, 1, P, frame.playerView->height() - 1));

    setUpFrame(frame.rightContentView, QRectF(W - kRightWidth, kBottomHeight, kRightWidth, H - kBottomHeight - T));
    const qreal RW = frame.rightContentView->width();
    const qreal RH = frame.rightContentView->height();
    setUpFrame(frame.rightTopView, QRectF(0, RH - kTabStripHeight, RW, kTabStripHeight));
    // The tool panels keep the height they were built with, right under the
    // tabs; a window framed shorter than it was built (a title bar known only
    // once shown on a short screen) shortens them rather than cutting off
    // their lowest controls.
    const qreal panelsTop = std::min(frame.rightContentHeight, RH);
    for (QWidget* panel : panels.views())
        setUpFrame(panel, QRectF(0, RH - panelsTop, RW, panelsTop - kTabStripHeight));

    strip->layOut(QRectF(0, kBottomHeight, P, kStripHeight));

    setUpFrame(frame.bottomView, QRectF(0, 0, W, kBottomHeight));
    setUpFrame(frame.cancelBtn, QRectF(W - 240, (kBottomHeight - 30) / 2, 100, 30));
    setUpFrame(frame.completedBtn, QRectF(W - 120, (kBottomHeight - 30) / 2, 100, 30));

    // The picture-dependent parts: the overlays onto the picture as drawn.
    frame.videoSize = getVideoSizeForTrack();
    const QRectF picture = pictureRect();
    qCDebug(lcEditorGeometry, "videoSize:%f x %f picture:(%f, %f, %f, %f)", frame.videoSize.width(), frame.videoSize.height(), picture.x(),
           picture.y(), picture.width(), picture.height());
    panels.crop->pictureMoved(picture);
    panels.watermark->pictureMoved(picture);
}

const SimpleData* EditVideoWindowController::shownEntry() const
{
    if (fileIndex < 0 || fileIndex >= fileList.size())
        return nullptr;
    return fileList.at(fileIndex).get();
}

QSizeF EditVideoWindowController::getVideoSizeForTrack() const
{
    const SimpleData* entry = shownEntry();
    return entry ? pictureshape::turnedSize(entry->sourceData, edits.convertRateAngle) : QSizeF();
}

QRectF EditVideoWindowController::pictureRect() const
{
    const SimpleData* entry = shownEntry();
    // The overlays lie on the player's own view, which draws the picture
    // fitted into its bounds.
    QWidget* host = wqPlayer() && wqPlayer()->view() ? wqPlayer()->view() : frame.playerView;
    if (!entry || !host)
        return {};
    return editgeometry::pictureRect(entry->sourceData, edits.convertRateAngle,
                                     QRectF(0, 0, host->width(), host->height()));
}

void EditVideoWindowController::initBottomView()
{
    frame.bottomView = new QWidget(frame.customView);
    setUpFrame(frame.bottomView, QRectF(0, 0, kMaxWidth, kBottomHeight));

    // Placed once from the preview's width at building; the relayout leaves them.
    const qreal P0 = frame.windowsWidth - kRightWidth;
    const auto imageButton = [this](const QRectF& rect, const char* image) {
        auto* button = new EditImageButton(frame.bottomView);
        button->setImage(resource(image));
        setUpFrame(button, rect);
        return button;
    };
    frame.upFileBtn =
        imageButton(QRectF((P0 - 40) / 2 - 20 - 31, (kBottomHeight - 32) / 2, 31, 32), "edit_frontMedia_normal.png");
    frame.playPauseBtn =
        imageButton(QRectF((P0 - 40) / 2, (kBottomHeight - 40) / 2, 40, 40), "edit_btnplay_normal.png");
    frame.downFileBtn =
        imageButton(QRectF((P0 - 40) / 2 + 40 + 20, (kBottomHeight - 32) / 2, 31, 32), "edit_nextMedia_normal.png");
    connect(frame.upFileBtn, &QAbstractButton::clicked, this, [this] { actionUpFile(); });
    connect(frame.playPauseBtn, &QAbstractButton::clicked, this, [this] { action_playPauseBtn(); });
    connect(frame.downFileBtn, &QAbstractButton::clicked, this, [this] { actionDownFilesBtn(); });

    const auto plainButton = [this](const QString& title) {
        // The control's own backs (edit_cancel_normal, edit_cancel_alternate).
        auto* button = new WQButton(QRectF(0, 0, 100, 30), frame.bottomView);
        button->setFont(stSongFont(14));
        button->setNormalColor(QColor::fromRgbF(0.1, 0.1, 0.1, 0.7));
        button->setHeightedColor(Qt::black);
        button->setSelectedColor(Qt::black);
        button->setTitle(title);
        button->setTitleLabelFrame(QRectF(0, -4, 100, 30));
        button->setDelegate(this);
        return button;
    };
    frame.cancelBtn = plainButton(mainText("Cancel"));
    frame.completedBtn = plainButton(mainText("Done"));
}

void EditVideoWindowController::actionMouseUpForWQButtonBlock(WQButton* button)
{
    if (!button)
        return;
    if (button == frame.cancelBtn) {
        actionCancelBtn(button);
    } else if (button == frame.completedBtn) {
        actionDoneBtn(button);
    }
}

void EditVideoWindowController::initRightView()
{
    frame.rightContentView->setImage(resource("metal_background.tif"));
    const qreal RW = frame.rightContentView->width();
    const qreal RH = frame.rightContentView->height();
    frame.rightTopView = holdingPicture(frame.rightContentView, "");
    frame.rightTopView->setImage({});
    setUpFrame(frame.rightTopView, QRectF(0, RH - kTabStripHeight, RW, kTabStripHeight));
    const auto panel = [&] {
        auto* view = new QWidget(frame.rightContentView);
        setUpFrame(view, QRectF(0, 0, RW, RH - kTabStripHeight));
        return view;
    };
    panels.rotate->setView(panel());
    panels.crop->setView(panel());
    panels.subtitle->setView(panel());
    panels.trim->setView(panel());
    panels.effect->setView(panel());
    panels.watermark->setView(panel());
}

void EditVideoWindowController::showAlertMessage(const QString& message, const QString& informative)
{
    AlertOptions alert;
    alert.messageText = message.isNull() ? mainText("AlertMessageText") : message;
    alert.informativeText = informative;
    alert.buttons = {mainText("inputOkTitle")};
    Dialogs::shared().beginAlertSheet(this, alert, nullptr);
}
