#pragma once
// The edit window's tools as the bits of the tool type that opens it on one
// of them; the tool bar, the rows' edit buttons and the edit window share them.
#include <QtGlobal>

enum EditTool : qint64 {
    kToolTrim = 1,
    kToolRotate = 2,
    kToolCrop = 4,
    kToolEffect = 8,
    kToolWatermark = 16,
    kToolSubtitle = 32,
};
