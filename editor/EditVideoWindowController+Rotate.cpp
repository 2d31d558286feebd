// The rotate and flip tool. Not built yet: the hooks that the opening and
// the button dispatcher call.
#include "editor/EditVideoWindowController.h"

// Will build the rotate panel's four buttons and Reset (files with video).
void EditVideoWindowController::initAdjustView() {}

// Will turn the picture 90 degrees counter-clockwise, resetting crop,
// watermark and subtitle.
void EditVideoWindowController::rotateLeft() {}

// Will turn the picture 90 degrees clockwise, resetting crop, watermark and subtitle.
void EditVideoWindowController::rotateRight() {}

// Will mirror the picture left to right.
void EditVideoWindowController::flipHorizontal() {}

// Will mirror the picture top to bottom.
void EditVideoWindowController::flipVertical() {}

// Will return rotation and flips to none.
void EditVideoWindowController::resetRotation() {}
