// The watermark tool, its overlay and the watermark in the preview
// picture. Not built yet: the hooks that the opening, the tabs, playback,
// the relayout and Done call.
#include "editor/EditVideoWindowController.h"

// Will build the watermark panel: content type, image, text, font, colour, transparency.
void EditVideoWindowController::initWaterView() {}

// Will build the watermark overlay on the player's view from the stored settings.
void EditVideoWindowController::initWatermarkView() {}

// Will enable the panel's controls and the overlay only while paused.
void EditVideoWindowController::waterEnAbeld(bool) {}

// Will choose the text content type and put the stored text on the overlay.
void EditVideoWindowController::actionTextCntentTypeBtn() {}

// Will choose the image content type and put the stored image on the overlay.
void EditVideoWindowController::actionImageCntentTypeBtn() {}

// Will give the player the stored watermark (added, or updated).
void EditVideoWindowController::playerAddWater() {}

// Will take the watermark out of the player's picture.
void EditVideoWindowController::playerRemoveWater() {}

// Will update the player's watermark from the current settings.
void EditVideoWindowController::playerUpdateWater() {}

// Will lay the watermark overlay on the picture rectangle.
void EditVideoWindowController::placeWatermarkOverlay(const QRectF&) {}

// Will fill an empty percentage box from the overlay's box at Done.
void EditVideoWindowController::completeWaterPercentClipRect() {}
