#pragma once
// The main screen's size in points. Tests set it to check the window sizing
// rules on screens this machine does not have.
#include <QSizeF>
#include <optional>

QSizeF mainScreenSize();
void setMainScreenSizeForTesting(std::optional<QSizeF> size);
