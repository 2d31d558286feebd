#pragma once
// The rotate and flip tool: four buttons that turn the picture by a quarter
// and mirror it, Reset, and the notice of what a rotation resets. A rotation
// changes the picture's shape, so the crop returns to the whole picture and
// the watermark and subtitle are removed; effects and picture adjustment stay.
#include "controls/WQCustomButton.h"
#include "editor/panels/ToolPanel.h"

class ImageView;
class QLabel;

class RotatePanel : public ToolPanel, public WQCustomButtonDelegate {
    Q_OBJECT
public:
    RotatePanel(PanelHost& host, QObject* parent);

    struct RotateState {
        QWidget* adjusttopView = nullptr;
        WQCustomButton* left_ratioBtn = nullptr;
        WQCustomButton* right_ratioBtn = nullptr;
        WQCustomButton* horizontal_mirrorBtn = nullptr;
        WQCustomButton* vertical_mirrorBtn = nullptr;
        WQCustomButton* reset_ratioBtn = nullptr;
        ImageView* rotateBackImageV = nullptr;
        QLabel* notice = nullptr;
    };
    const RotateState& state() const { return rotate; }
    QWidget* adjustView() const { return view(); }

    void initAdjustView();
    // The panel's buttons report on release: the normal look is restored,
    // then the button acts.
    void actionMouseUpForCustomButtonBlock(WQCustomButton* button) override;
    void rotateLeft();
    void rotateRight();
    // Mirrors the picture as it is shown, left to right or top to bottom.
    enum class Mirror { LeftRight, TopBottom };
    void flip(Mirror mirror);
    void resetRotation();

private:
    // After the angle changed: the player, the picture's new shape, and the
    // subtitle removed.
    void rotationFollowUp();

    RotateState rotate;
};
