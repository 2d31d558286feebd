// The subtitle tool. Not built yet: the hooks that the opening calls.
#include "editor/EditVideoWindowController.h"

// Will build the subtitle panel: subtitle file menu, font menu, colour, position.
void EditVideoWindowController::initSubtitleView() {}

// Will enable the font menu and the position slider, and select the
// position indicator, exactly for an "srt" subtitle.
void EditVideoWindowController::showSubtitleControls(bool) {}
