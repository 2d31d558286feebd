// The effect tool: volume, picture adjustment and image effects. Not built
// yet: the hooks that the opening and Done call.
#include "editor/EditVideoWindowController.h"

#include <QLabel>

// Will build the effect panel: volume, brightness, contrast and saturation
// sliders with their value labels, the effect list, apply to all, Reset.
void EditVideoWindowController::initEffectView() {}

EditVideoWindowController::PictureAdjustment EditVideoWindowController::shownPictureAdjustment() const
{
    // The sliders write their values into the labels; without the panel the
    // values the window was opened with stand.
    if (!effect.brightnessValueLabel || !effect.contrastValueLabel || !effect.saturationValueLabe)
        return {brightness, contrast, saturation};
    return {effect.brightnessValueLabel->text().toInt(), effect.contrastValueLabel->text().toInt(),
            effect.saturationValueLabe->text().toInt()};
}
