// The crop tool and its overlay on the preview. Not built yet: the hooks
// that the opening, the tabs and the relayout call.
#include "editor/EditVideoWindowController.h"

// Will create the crop overlay on the player's view (files with video).
void EditVideoWindowController::initPlayerCliper() {}

// Will build the crop panel: size and margin fields, keep-aspect switch, Reset.
void EditVideoWindowController::initCropView() {}

// Will set the overlay's crop frame again and recompute the stored crop,
// the fields and the margins from it.
void EditVideoWindowController::cropSynchronise() {}

// Will return the crop to the whole picture.
void EditVideoWindowController::cropReset() {}

// Will lay the crop overlay on the picture rectangle with the stored crop.
void EditVideoWindowController::placeCropOverlay(const QRectF&) {}
