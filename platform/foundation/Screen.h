#pragma once
// The main screen's size in points, and the part of it windows may take
// (less the desktop's panels). Tests set them to check the window sizing
// rules on screens this machine does not have; a size set alone is all
// available.
#include <QMargins>
#include <QRect>
#include <QSizeF>
#include <optional>

QSizeF mainScreenSize();
QRect mainScreenAvailableGeometry();
void setMainScreenSizeForTesting(std::optional<QSizeF> size);
void setMainScreenAvailableGeometryForTesting(std::optional<QRect> available);

// The client geometry of a window at most `wanted` in size whose frame
// (`frame`: title bar and borders around the client) lies inside
// `available`, centred there.
QRect fittedWindowGeometry(const QSize& wanted, const QMargins& frame, const QRect& available);
