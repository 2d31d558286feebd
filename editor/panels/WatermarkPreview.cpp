// The watermark in the preview picture: the player is given the mark while
// the preview plays or another tool is shown, and has none while the mark
// is edited on the overlay. Its records come from the conversion's own
// builders, so the preview and the output place, size and time it alike.
#include "editor/panels/WatermarkPanel.h"
#include "editor/EditorLogging.h"

#include "controls/WQTextField.h"
#include "editor/EditPreview.h"
#include "jobs/EngineRecords.h"

std::optional<IMAGE_WATERMARK_PARAM> WatermarkPanel::previewImageWatermark() const
{
    // The preview shows the mark from the start of the file to its end.
    return records::imageWatermark(edits().waterParam, host.videoSize(), {0, host.preview().durationMicroseconds()});
}

TEXT_WATERMARK_PARAM WatermarkPanel::previewTextWatermark() const
{
    return records::textWatermark(edits().waterParam, host.videoSize(), {0, host.preview().durationMicroseconds()});
}

void WatermarkPanel::sendWaterToPlayer(bool update)
{
    MoviePlayerControl* player = this->player();
    if (edits().waterParam.waterType == WaterParam::Image) {
        watermark.addWaterType = PlayerMarkImage;
        if (edits().waterParam.waterImagePath.isEmpty())
            return;
        if (const std::optional<IMAGE_WATERMARK_PARAM> record = previewImageWatermark())
            qCDebug(lcEditor, "suc:%d", update ? player->UpdateImageWatermask(*record) : player->AddImageWatermask(*record));
    } else if (edits().waterParam.waterType == WaterParam::Text) {
        watermark.addWaterType = PlayerMarkText;
        if (watermark.waterContentLabel)
            edits().waterParam.waterText = watermark.waterContentLabel->text();
        if (!edits().waterParam.waterFontColor.isValid())
            edits().waterParam.waterFontColor = Qt::white;
        if (edits().waterParam.waterText.isNull())
            return;
        const TEXT_WATERMARK_PARAM record = previewTextWatermark();
        qCDebug(lcEditor, "suc:%d", update ? player->UpdateTextWatermask(record) : player->AddTextWatermask(record));
    }
}

void WatermarkPanel::playerAddWater()
{
    MoviePlayerControl* player = this->player();
    if (!player)
        return;
    if (watermark.addWaterType == edits().waterParam.waterType) {
        playerUpdateWater();
        return;
    }
    player->ClearWatermask();
    if (edits().waterParam.waterType == WaterParam::Image || edits().waterParam.waterType == WaterParam::Text)
        sendWaterToPlayer(false);
    else
        watermark.addWaterType = PlayerMarkNone;
}

void WatermarkPanel::playerUpdateWater()
{
    qCDebug(lcEditor, "%s", Q_FUNC_INFO);
    MoviePlayerControl* player = this->player();
    if (!player)
        return;
    const qint64 type = edits().waterParam.waterType;
    if (type != WaterParam::Image && type != WaterParam::Text) {
        // No mark any more (a rotation chose none): one the player still
        // shows, in the old orientation, is taken away.
        if (watermark.addWaterType == PlayerMarkImage || watermark.addWaterType == PlayerMarkText) {
            player->ClearWatermask();
            watermark.addWaterType = PlayerMarkNone;
        }
        return;
    }
    // Only a mark of the same kind is updated: while the mark is edited on
    // the overlay the player holds none, and an update must not add one.
    if (watermark.addWaterType != type)
        return;
    sendWaterToPlayer(true);
}

void WatermarkPanel::playerRemoveWater()
{
    MoviePlayerControl* player = this->player();
    if (!player)
        return;
    player->ClearWatermask();
    player->Refresh();
}
