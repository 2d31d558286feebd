// The player window's two file dialogs: saving a snapshot of the picture on
// screen, and the (hidden) subtitle loader.
#include "app/PlayerWindController.h"

#include "app/AppLogging.h"
#include "app/PlayerImageButton.h"
#include "app/QEBookmark.h"
#include "controls/HelpClass.h"
#include "foundation/Dialogs.h"
#include "foundation/MainStrings.h"
#include "jobs/EngineRecords.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstring>
#include <optional>

// Uses the played file's folder when the shared bookmark grants access to it. Otherwise it uses a
// folder named by the OuputDir string under the user's Movies location, creating it if needed.
QString PlayerWindController::snapshotFolder() const
{
    const QString own = QFileInfo(filePath).absolutePath();
    if (QEBookmark::defaultShareBookmark().BookmarkStartAccessingSecurityScopedResourceWithFilePath(own))
        return own;
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + QLatin1Char('/') + mainText("OuputDir");
    QDir().mkpath(folder);
    return folder;
}

void PlayerWindController::actionCarameraBtn()
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
    // One call sizes and fills the buffer, so the picture cannot change size
    // between asking and copying.
    if (!wqPlayer_ || wqPlayer_->Snapshot(&width, &height, &pixels) < 0 || width < 1 || height < 1
        || pixels.size() != size_t(width) * size_t(height) * 4) {
        qCDebug(lcApp, "Snapshot failed");
        return;
    }
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    // Each packed row of width × 4 bytes is copied into the image's own row storage.
    for (int y = 0; y < height; ++y)
        std::memcpy(picture.scanLine(y), pixels.data() + size_t(y) * size_t(width) * 4, size_t(width) * 4);
    // The raw buffer is freed before the save panel runs, so only the image is held while the
    // panel is open.
    pixels = {};

    SavePanelOptions options;
    options.title = QString::fromUtf8("保存图片");
    options.message = QString::fromUtf8("选择图片保存地址");
    options.directory = snapshotFolder();
    options.nameFieldStringValue = HelpClass::createFilename();
    options.allowedFileTypes = {QStringLiteral("png"), QStringLiteral("jpg")};
    const QString path = Dialogs::shared().runSavePanel(this, options);
    // Nothing is saved when the panel returns an empty path.
    if (!path.isEmpty())
        saveSnapshot(picture, path);
}

// Written in the format the name's suffix names (PNG when it names none),
// through a temporary file renamed into place; a failure is told.
void PlayerWindController::saveSnapshot(const QImage& picture, const QString& path)
{
    QString target = path;
    QString suffix = QFileInfo(target).suffix().toLower();
    // "shot" becomes "shot.png" and is written as PNG. "shot.JPG" keeps its name and uses the
    // format "jpg".
    if (suffix.isEmpty()) {
        target += QStringLiteral(".png");
        suffix = QStringLiteral("png");
    }
    const QByteArray format = suffix.toLatin1();
    QString error;
    bool saved = false;
    // An unsupported suffix such as "txt" fails here, before any file is created.
    if (!QImageWriter::supportedImageFormats().contains(format)) {
        error = QStringLiteral("No picture format is named \"%1\".").arg(suffix);
    } else {
        // QSaveFile writes to a temporary file, and only commit() replaces the target, so a failed
        // write leaves any existing file as it was.
        QSaveFile file(target);
        if (file.open(QIODevice::WriteOnly)) {
            QImageWriter writer(&file, format);
            // Formats without transparency get the opaque picture.
            const QImage written = picture.hasAlphaChannel() && (format == "jpg" || format == "jpeg" || format == "bmp")
                                       ? picture.convertToFormat(QImage::Format_RGB32)
                                       : picture;
            saved = writer.write(written);
            if (!saved)
                error = writer.errorString();
            // commit is tried only after a good write. A QSaveFile that is destroyed without a
            // commit discards its temporary file.
            if (saved && !file.commit()) {
                saved = false;
                error = file.errorString();
            }
        } else {
            error = file.errorString();
        }
    }
    if (saved)
        return;
    qCWarning(lcApp, "snapshot not saved to %s: %s", qPrintable(target), qPrintable(error));
    AlertOptions alert;
    alert.messageText = mainText("Snapshot failed");
    alert.informativeText = target + QStringLiteral("\n") + error;
    Dialogs::shared().beginAlertSheet(this, alert, {});
}

void PlayerWindController::actionAddSubtitle()
{
    const OpenPanelOptions options =
        OpenPanelOptions::files({QStringLiteral("ass"), QStringLiteral("ssa"), QStringLiteral("srt")},
                                QString::fromUtf8("选择需要添加的文件"), QStringLiteral("OK"));
    const QStringList paths = Dialogs::shared().runOpenPanel(this, options);
    if (paths.isEmpty())
        return;
    qCDebug(lcApp, "urls:%s", qPrintable(paths.join(QStringLiteral(", "))));
    // QList::value gives a null pointer for an index out of range, and that stops the load here.
    const SimpleDataPtr entry = fileList.value(fileIndex);
    if (!entry || !wqPlayer_)
        return;
    EditResult chosen{entry, entry->edits, 0};
    SubtitleParam& subtitle = chosen.edits.subtitleParam;
    // Of several chosen files, only the last is used.
    subtitle.subtitlePath = paths.last();
    subtitle.subtitleAlph = 1.0;
    subtitle.positon = -1;
    // A path longer than its field is refused, never cut into another path.
    const std::optional<SUBTITLE_PARAM> param = records::subtitle(subtitle);
    if (!param) {
        qCWarning(lcApp, "subtitle path too long for the player: %s", qPrintable(subtitle.subtitlePath));
        return;
    }
    // The edits are stored before the player gets the subtitle. They are not stored at all when
    // the path was refused above.
    if (storeEditsBlock)
        storeEditsBlock(chosen);
    wqPlayer_->SetSubtitle(*param);
}
