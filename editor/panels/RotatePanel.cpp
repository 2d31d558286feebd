// The rotate and flip tool: four buttons that turn the picture by a quarter
// and mirror it, Reset, and the notice of what a rotation resets. A rotation
// changes the picture's shape, so the crop returns to the whole picture and
// the watermark and subtitle are removed; effects and picture adjustment stay.
#include "editor/panels/RotatePanel.h"

#include "controls/ImageView.h"
#include "editor/EditPreview.h"
#include "editor/PanelParts.h"
#include "foundation/Bundle.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"
#include "jobs/EngineRecords.h"
#include "model/PictureShape.h"

#include <QLabel>
#include <cstring>

using namespace panelparts;

namespace {

// The angle after a quarter turn; values outside the table stay.
int32_t turnedLeft(int32_t angle)
{
    // Steps the angle a quarter turn counterclockwise through the table, treating 360 like 0: 0 or
    // 360 gives 270, 90 gives 0, 180 gives 90, 270 gives 180.
    switch (angle) {
    case 0:
    case 360:
        return 270;
    case 90:
        return 0;
    case 180:
        return 90;
    case 270:
        return 180;
    default:
        return angle;
    }
}

// The reverse of turnedLeft: 0 or 360 gives 90, 90 gives 180, 180 gives 270 and 270 wraps to 0;
// any other angle comes back unchanged.
int32_t turnedRight(int32_t angle)
{
    switch (angle) {
    case 0:
    case 360:
        return 90;
    case 90:
        return 180;
    case 180:
        return 270;
    case 270:
        return 0;
    default:
        return angle;
    }
}

}  // namespace

RotatePanel::RotatePanel(PanelHost& host, QObject* parent) : ToolPanel(host, parent) {}

void RotatePanel::initAdjustView()
{
    // When the host's shown video stream is not positive, nothing is built and every pointer in
    // rotate stays null, so no release ever matches a button.
    if (host.shownVideostream() <= 0)
        return;
    QWidget* panel = adjustView();
    const qreal P = panel->width();
    const qreal Q = panel->height();

    rotate.adjusttopView = new QWidget(panel);
    setUpFrame(rotate.adjusttopView, QRectF(0, Q - 80, P, 80));
    // Buttons are 56 wide and 66 apart, spanning c - 160 to c + 160: on a 400-wide panel the first
    // starts at 40 and Reset ends at 360.
    const qreal c = P / 2;
    struct Look {
        WQCustomButton** button;
        qreal x;
        const char* normal;
        const char* down;
        const char* titleKey;
    };
    // Each entry carries the address of the rotate member its button is stored into, so one loop
    // creates all five; only Reset has a title key.
    const Look looks[] = {
        {&rotate.left_ratioBtn, c - 160, "edit_leftRotate_normal.png", "edit_leftRotate_down.png", nullptr},
        {&rotate.right_ratioBtn, c - 94, "edit_rightRotate_normal.png", "edit_rightRotate_down.png", nullptr},
        {&rotate.horizontal_mirrorBtn, c - 28, "edit_flip_normal.png", "edit_flip_down.png", nullptr},
        {&rotate.vertical_mirrorBtn, c + 38, "edit_vertical_normal.png", "edit_vertical_down.png", nullptr},
        {&rotate.reset_ratioBtn, c + 104, "edit_btnCancel_normal.png", "edit_btnCancel_down.png", "Reset"},
    };
    const qreal bandHeight = 80;
    for (const Look& look : looks) {
        // With bandHeight 80 the top is 0: every button sits at the top of the 80-high band along
        // the panel's bottom.
        auto* button = new WQCustomButton(QRectF(look.x, bandHeight - 80, 56, 42), rotate.adjusttopView);
        button->setNormalBackImage(resource(look.normal));
        button->setHightideBackImage(resource(look.down));
        button->setTitle(look.titleKey ? mainText(look.titleKey) : QString());
        const QColor ink(207, 207, 207);
        button->setNormalTitleColor(ink);
        button->setSelectedTitleColor(ink);
        button->setTitleLab(look.titleKey != nullptr);
        button->setCellTextPosition(WQCustomButton::ImageOnly);
        // As delegate, this panel receives each release in actionMouseUpForCustomButtonBlock.
        button->setDelegate(this);
        button->setSelected(false);
        *look.button = button;
    }

    rotate.rotateBackImageV = new ImageView(panel);
    rotate.rotateBackImageV->setImageScaling(ImageView::ScaleAxesIndependently);
    rotate.rotateBackImageV->setImage(resource("edit_cropViewbackground.png"));
    // The notice's strip is inset 40 at each side and starts 160 above the panel's bottom, 80
    // above the button band.
    setUpFrame(rotate.rotateBackImageV, QRectF(40, Q - 160, P - 80, 45));
    rotate.rotateBackImageV->show();
    const QRectF back = upFrame(rotate.rotateBackImageV);
    rotate.notice = new QLabel(mainText("Rotate will reset all other settings:  Crop, Effect, Wartermark and Subtitle"),
                               rotate.rotateBackImageV);
    rotate.notice->setFont(stSongFont(13));
    rotate.notice->setWordWrap(true);
    rotate.notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rotate.notice->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    setUpFrame(rotate.notice, QRectF(0, back.height() - 50, back.width(), 45));
}

void RotatePanel::actionMouseUpForCustomButtonBlock(WQCustomButton* button)
{
    if (!button)
        return;
    // Deselects first and then runs the action, so the button is back to its normal look whatever
    // the action changes.
    const auto restoreThen = [button](auto&& operation) {
        button->setSelected(false);
        operation();
    };
    // Matched by pointer against the stored buttons; any other button does nothing.
    if (button == rotate.left_ratioBtn)
        restoreThen([this] { rotateLeft(); });
    else if (button == rotate.right_ratioBtn)
        restoreThen([this] { rotateRight(); });
    else if (button == rotate.horizontal_mirrorBtn)
        restoreThen([this] { flip(Mirror::LeftRight); });
    else if (button == rotate.vertical_mirrorBtn)
        restoreThen([this] { flip(Mirror::TopBottom); });
    else if (button == rotate.reset_ratioBtn)
        restoreThen([this] { resetRotation(); });
}

void RotatePanel::rotateLeft()
{
    // A reference, so the turned angle lands in the file's edits before rotationFollowUp reads it.
    int32_t& angle = edits().convertRateAngle;
    angle = turnedLeft(angle);
    rotationFollowUp();
}

void RotatePanel::rotateRight()
{
    int32_t& angle = edits().convertRateAngle;
    angle = turnedRight(angle);
    rotationFollowUp();
}

void RotatePanel::rotationFollowUp()
{
    FileEdits& e = edits();
    MoviePlayerControl* player = host.preview().player();
    // Without a player only the edits and the host are updated.
    if (player)
        player->SetRotateAngle(e.convertRateAngle);
    host.pictureShapeChanged();

    // The subtitle is removed from the entry and from the preview.
    e.subtitleParam.subtitlePath.clear();
    if (player) {
        // Starts zero-filled; when records::subtitle yields nothing, this zeroed record is what
        // SetSubtitle receives.
        SUBTITLE_PARAM none;
        std::memset(&none, 0, sizeof none);
        // A font path that does not fit its field is left out, never cut.
        if (const std::optional<SUBTITLE_PARAM> record = records::subtitle(e.subtitleParam))
            none = *record;
        player->SetSubtitle(none);
    }

    // One refresh once the angle, shape and subtitle have all changed.
    host.preview().refreshIfNeeded();
}

void RotatePanel::flip(Mirror mirror)
{
    FileEdits& e = edits();
    // Turned sideways, the picture's left and right are the source's top and
    // bottom: the button mirrors the picture as it is shown.
    const bool sourceLeftRight = (mirror == Mirror::LeftRight) != pictureshape::isOnItsSide(e.convertRateAngle);
    int32_t& mirrored = sourceLeftRight ? e.hFlip : e.vFlip;
    mirrored = mirrored == 0 ? 1 : 0;
    if (MoviePlayerControl* player = host.preview().player())
        sourceLeftRight ? player->SetHFlip(e.hFlip) : player->SetVFlip(e.vFlip);
    host.preview().refreshIfNeeded();
}

void RotatePanel::resetRotation()
{
    FileEdits& e = edits();
    e.convertRateAngle = 0;
    e.hFlip = 0;
    e.vFlip = 0;
    if (MoviePlayerControl* player = host.preview().player()) {
        player->SetRotateAngle(e.convertRateAngle);
        player->SetHFlip(e.hFlip);
        player->SetVFlip(e.vFlip);
    }
    // Unlike rotationFollowUp, a reset refreshes the preview's watermark and leaves subtitleParam
    // as it is.
    host.updatePreviewWatermark();
    // The subtitle is kept.
    host.pictureShapeChanged();
    host.preview().refreshIfNeeded();
}
