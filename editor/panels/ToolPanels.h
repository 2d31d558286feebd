#pragma once
// The edit window's six tool panels, children of the window, each the
// delegate of its own controls. The window builds them; the tabs show one.
#include "editor/panels/CropPanel.h"
#include "editor/panels/EffectPanel.h"
#include "editor/panels/RotatePanel.h"
#include "editor/panels/SubtitlePanel.h"
#include "editor/panels/TrimPanel.h"
#include "editor/panels/WatermarkPanel.h"

#include <QList>

struct ToolPanels {
    TrimPanel* trim = nullptr;
    EffectPanel* effect = nullptr;
    SubtitlePanel* subtitle = nullptr;
    RotatePanel* rotate = nullptr;
    CropPanel* crop = nullptr;
    WatermarkPanel* watermark = nullptr;

    // The six tools' areas under the tabs, in the order they are added.
    QList<QWidget*> views() const
    {
        return {rotate->view(), crop->view(), subtitle->view(), trim->view(), effect->view(), watermark->view()};
    }
};
