// Adding files to the list: the open panel, drops, and probing each file
// through the media engine into a list entry.
#include "app/FileProbe.h"
#include "app/QEBookmark.h"
#include "app/ViewController.h"
#include "controls/ZQButton.h"
#include "foundation/Bundle.h"
#include "foundation/Dialogs.h"
#include "foundation/MainStrings.h"

#include <QFileInfo>
#include <cstring>

void ViewController::actionAddFile()
{
    if (conversion._convertstart) {
        qDebug("%s: refused while converting", Q_FUNC_INFO);
        return;
    }
    OpenPanelOptions options;
    options.allowsMultipleSelection = true;
    options.canChooseFiles = true;
    options.canChooseDirectories = false;
    options.canCreateDirectories = false;
    options.allowedFileTypes = bottomBar.FileFilter;
    options.allowsOtherFileTypes = true;
    const QStringList paths = Dialogs::shared().runOpenPanel(window(), options);
    if (paths.isEmpty())
        return;
    qDebug("urls:%s", qPrintable(paths.join(QStringLiteral(", "))));
    addFile(paths);

    if (!fileList._fileArray.isEmpty()) {
        selectRow(fileList._fileArray.size() - 1);
        reloadFileTable();
        scrollRowToVisible(fileList._selectTableViewCellRow);
    }
    // The window has no tool bar of its own besides ZQToolBarView, whose
    // items follow the selected row; what remains is the convert button.
    if (bottomBar._convertStartBtn)
        bottomBar._convertStartBtn->setEnabled(true);
}

void ViewController::dragDropView(WQDragDropView*, const QStringList& filenames)
{
    if (conversion._convertstart) {
        qDebug("%s: refused while converting", Q_FUNC_INFO);
        return;
    }
    if (!filenames.isEmpty())
        addFile(filenames);
    if (!fileList._fileArray.isEmpty()) {
        selectRow(fileList._fileArray.size() - 1);
        // All six first; the selected row then narrows them to what its file
        // can use when the rows are made.
        frame._toolBarView->setClickableArray({0, 1, 2, 3, 4, 5});
        reloadFileTable();
        scrollRowToVisible(fileList._selectTableViewCellRow);
    }
}

void ViewController::addFile(const QStringList& paths)
{
    if (conversion._convertstart) {
        qDebug("%s: refused while converting", Q_FUNC_INFO);
        return;
    }
    QStringList refused;
    for (const QString& path : paths)
        addOneFile(path, refused);

    if (!refused.isEmpty()) {
        QString text;
        for (const QString& extension : std::as_const(refused))
            text += extension + QLatin1Char(' ');
        showAlertMessage(QString(), text + mainText("File_Type_Error"));
    }
    updateEmptyListLook();
}

void ViewController::addOneFile(const QString& path, QStringList& refused)
{
    qDebug("fileName:%s", qPrintable(path));
    const QFileInfo info(path);
    const QString extension = info.suffix().toLower();
    if (!bottomBar.FileFilter.contains(extension)) {
        if (!refused.contains(extension))
            refused << extension;
        return;
    }

    MediaFilePtr file(MediaOpen(path.toUtf8().constData()));
    if (!file)
        return;
    QEBookmark::defaultShareBookmark().saveOpenFileToBookmarkWithFilePath(path);
    if (fileList._fileNameArray.contains(path))
        return;
    // Known from here on, even when a later step refuses the file.
    fileList._fileNameArray.insert(path);
    if (bottomBar._convertStartBtn)
        bottomBar._convertStartBtn->setButtonState(ZQButton::Normal);

    AUDIO_STREAM_INFO audio;
    VIDEO_STREAM_INFO video;
    std::memset(&audio, 0, sizeof audio);
    std::memset(&video, 0, sizeof video);
    if (MediaGetInfo(file.get(), &audio, &video) < 0 || !probe::streamsUsable(audio, video))
        return;

    auto entry = std::make_shared<SimpleData>();
    entry->sourceData.fileSize = double(info.size()) / 1000000;
    const int64_t duration = MediaGetDuration(file.get());
    entry->sourceData.duration = static_cast<float>(double(std::max<int64_t>(duration, 0)) / 1000000);
    entry->targetData.duration = entry->sourceData.duration;

    if (audio.exist > 0) {
        if (probe::fieldText(audio.codec_name).toLower() == QLatin1String("ac3")) {
            showAc3Alert();
            return;
        }
        probe::fillSourceFromAudio(entry->sourceData, audio);
    }

    entry->path = path;
    entry->name = info.fileName();
    entry->sourceData.extension = info.suffix();

    QImage thumbnail;
    if (video.exist != 0) {
        probe::fillSourceFromVideo(entry->sourceData, video);
        thumbnail = probe::makeThumbnail(file.get(), probe::thumbnailSize(video.width, video.height));
        if (thumbnail.isNull())
            return;
    } else {
        thumbnail = bundleImage(QStringLiteral("Brisvale.bundle/Resources/defaultMusicZoom"), QStringLiteral("png"));
    }
    file.reset();
    entry->thumbImage = thumbnail;

    targetSettings.refreshFromUserDefaults();
    probe::seedTarget(*entry, targetSettings);
    fileList._fileArray.append(entry);
}

void ViewController::showAc3Alert()
{
    AlertOptions alert;
    alert.style = AlertOptions::Style::Warning;
    alert.messageText = mainText("error");
    alert.informativeText = mainText("AAC3_Error_Message");
    alert.buttons = {mainText("inputOkTitle")};
    Dialogs::shared().beginAlertSheet(window(), alert, [](int button) { qDebug("returnCode:%d", button); });
}
