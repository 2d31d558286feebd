// Adding files to the list: the open panel, drops, and each file probed
// through the media engine (off the interface thread, app/FileAdding) into a
// list entry, in the order the files were given.
#include "app/FileAdder.h"

#include "app/AppLogging.h"
#include "app/FileAdding.h"
#include "app/FileProbe.h"
#include "app/QEBookmark.h"
#include "foundation/Bundle.h"
#include "foundation/Dialogs.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"

#include <QFileInfo>
#include <QTimer>
#include <malloc.h>
#include <utility>

namespace {
// A busy pointer for adding that lasts longer than this.
constexpr int kBusyCursorDelayMs = 250;
// An alert names at most this many files, then the count of the others.
constexpr qsizetype kNamedFilesShown = 20;

// `lead`, then the files' names one a line.
QString namingFiles(const QString& lead, const QStringList& names)
{
    QStringList lines{lead};
    lines << names.mid(0, kNamedFilesShown);
    if (names.size() > kNamedFilesShown)
        lines << mainText("File_More_Count").arg(names.size() - kNamedFilesShown);
    return lines.join(QLatin1Char('\n'));
}
}  // namespace

FileAdder::FileAdder(QWidget* view, FileAdderHost& host, QObject* parent)
    : QObject(parent), view_(view), host(host)
{
}

FileAdder::~FileAdder() { QEBookmark::defaultShareBookmark().writePending(); }

void FileAdder::initFileFilter()
{
    FileFilter = {
        QStringLiteral("mov"), QStringLiteral("qt"),   QStringLiteral("mp4"),  QStringLiteral("m4v"),
        QStringLiteral("flv"), QStringLiteral("ts"),   QStringLiteral("m2ts"), QStringLiteral("mts"),
        QStringLiteral("mkv"), QStringLiteral("mka"),  QStringLiteral("mpg"),  QStringLiteral("mpeg"),
        QStringLiteral("mpa"), QStringLiteral("m2v"),  QStringLiteral("mpv"),  QStringLiteral("dat"),
        QStringLiteral("avi"), QStringLiteral("divx"), QStringLiteral("3gp"),  QStringLiteral("3g2"),
        QStringLiteral("vob"), QStringLiteral("mxf"),  QStringLiteral("tp"),   QStringLiteral("trp"),
        QStringLiteral("nut"), QStringLiteral("h261"), QStringLiteral("h264"), QStringLiteral("mod"),
        QStringLiteral("tod"), QStringLiteral("wmv"),  QStringLiteral("mp3"),  QStringLiteral("mp2"),
        QStringLiteral("m4a"), QStringLiteral("m4r"),  QStringLiteral("flac"), QStringLiteral("wav"),
        QStringLiteral("wma"), QStringLiteral("ogg"),  QStringLiteral("aac"),  QStringLiteral("ac3"),
    };
}

WQDragDropView* FileAdder::makeDropArea(const QRectF& frame)
{
    auto* area = new WQDragDropView(view_);
    setUpFrame(area, frame);
    area->setDelegate(this);
    area->raise();
    return area;
}

void FileAdder::actionAddFile()
{
    if (host.batchRuns())
        return;
    OpenPanelOptions options = OpenPanelOptions::files(FileFilter);
    options.allowsOtherFileTypes = true;
    const QStringList paths = Dialogs::shared().runOpenPanel(view_->window(), options);
    if (paths.isEmpty())
        return;
    qCDebug(lcApp, "urls:%s", qPrintable(paths.join(QStringLiteral(", "))));
    // The last row is chosen and the convert button enabled once the files are in.
    adding.panelRoad = true;
    addFile(paths);
}

void FileAdder::dragDropView(WQDragDropView*, const QStringList& filenames)
{
    if (host.batchRuns())
        return;
    // The last row is chosen and every tool offered once the files are in.
    adding.dropRoad = true;
    addFile(filenames);
}

bool FileAdder::isAddingFiles() const { return adding.queue && adding.queue->busy(); }

void FileAdder::addFile(const QStringList& paths)
{
    if (host.batchRuns())
        return;
    if (!adding.queue) {
        adding.queue = new FileAdding(
            adding.probe ? adding.probe : probe::probeFile,
            [this](const QString& path, const probe::ProbedFile& probed) { fileArrived(path, probed); },
            [this] { addingDrained(); }, this);
    }
    QStringList probing;
    for (const QString& path : paths) {
        qCDebug(lcApp, "fileName:%s", qPrintable(path));
        const QFileInfo info(path);
        // A name that is not UTF-8 reaches us with its odd bytes replaced
        // (a drop's address is decoded so), which names no file: the file
        // is there, but no path we can hand on reaches it.
        if (path.contains(QChar::ReplacementCharacter) && !info.exists() && !info.isSymLink()) {
            if (!adding.notText.contains(info.fileName()))
                adding.notText << info.fileName();
            continue;
        }
        const QString extension = info.suffix().toLower();
        if (!FileFilter.contains(extension)) {
            // A file without an extension is named by its name.
            const QString named = extension.isEmpty() ? info.fileName() : extension;
            if (!adding.refusedTypes.contains(named))
                adding.refusedTypes << named;
            continue;
        }
        // Listed, or on its way in (also earlier in this same batch).
        if (host.isListed(path) || adding.coming.contains(path))
            continue;
        adding.coming.insert(path);
        probing << path;
    }
    adding.queue->add(probing);
    if (!isAddingFiles()) {
        addingDrained();
        return;
    }
    // Work that lasts shows: the pointer turns busy (the window still answers).
    if (!adding.busyCursorDelay) {
        adding.busyCursorDelay = new QTimer(this);
        adding.busyCursorDelay->setSingleShot(true);
        connect(adding.busyCursorDelay, &QTimer::timeout, this, [this] {
            if (isAddingFiles())
                view_->setCursor(Qt::BusyCursor);
        });
    }
    if (!adding.busyCursorDelay->isActive() && view_->cursor().shape() != Qt::BusyCursor)
        adding.busyCursorDelay->start(kBusyCursorDelayMs);
}

void FileAdder::fileArrived(const QString& path, const probe::ProbedFile& probed)
{
    adding.coming.remove(path);
    const QFileInfo info(path);
    if (probed.outcome == probe::ProbedFile::Outcome::Unopened) {
        adding.unreadable << info.fileName();
        return;
    }
    // Written once the last file is in.
    QEBookmark::defaultShareBookmark().saveOpenFileToBookmarkWithFilePath(path, false);
    // Known from here on, even when it is refused below.
    host.fileOpened(path);
    if (!adding.startWhenAdded)
        host.showConvertReady();
    if (probed.outcome == probe::ProbedFile::Outcome::Ac3) {
        adding.ac3 << info.fileName();
        return;
    }
    if (probed.outcome != probe::ProbedFile::Outcome::Usable) {
        adding.unreadable << info.fileName();
        return;
    }

    auto entry = std::make_shared<SimpleData>();
    entry->path = path;
    entry->name = info.fileName();
    entry->sourceData = probed.source;
    entry->thumbImage = probed.source.exist != 0
                            ? probed.thumbnail
                            : bundleImage(QStringLiteral("Brisvale.bundle/Resources/defaultMusicZoom"),
                                          QStringLiteral("png"));
    host.appendEntry(entry);
}

void FileAdder::addingDrained()
{
    if (isAddingFiles())
        return;
    if (adding.busyCursorDelay)
        adding.busyCursorDelay->stop();
    view_->unsetCursor();
    // The bookmarks of the add, in one write.
    QEBookmark::defaultShareBookmark().writePending();
    // The probes' threads freed far more than the list keeps; give it back.
    malloc_trim(0);
    showAc3Alert();
    showRefusedFilesAlert();
    host.addingEnded(std::exchange(adding.panelRoad, false), std::exchange(adding.dropRoad, false));

    if (std::exchange(adding.startWhenAdded, false)) {
        host.convertStartBtnEnable(true);
        host.convertStartButtonAction();
    }
}

void FileAdder::convertPressed()
{
    if (!isAddingFiles()) {
        host.convertStartButtonAction();
        return;
    }
    // The batch must not begin while the list still grows: it starts once
    // the last file is in, and a second press takes that back.
    adding.startWhenAdded = !adding.startWhenAdded;
    host.convertStartBtnEnable(!adding.startWhenAdded);
}

void FileAdder::showRefusedFilesAlert()
{
    QStringList parts;
    const QStringList types = std::exchange(adding.refusedTypes, {});
    if (!types.isEmpty()) {
        QString text;
        for (const QString& type : types)
            text += type + QLatin1Char(' ');
        parts << text + mainText("File_Type_Error");
    }
    const QStringList unreadable = std::exchange(adding.unreadable, {});
    if (!unreadable.isEmpty())
        parts << namingFiles(mainText("File_Unreadable_Error"), unreadable);
    const QStringList notText = std::exchange(adding.notText, {});
    if (!notText.isEmpty())
        parts << namingFiles(mainText("File_Name_Not_Text"), notText);
    if (!parts.isEmpty())
        host.showAlertMessage(QString(), parts.join(QStringLiteral("\n\n")));
}

void FileAdder::showAc3Alert()
{
    // One alert for every such file of the add, naming them.
    const QStringList names = std::exchange(adding.ac3, {});
    if (names.isEmpty())
        return;
    AlertOptions alert;
    alert.style = AlertOptions::Style::Warning;
    alert.messageText = mainText("error");
    alert.informativeText = namingFiles(mainText("AAC3_Error_Message"), names);
    alert.buttons = {mainText("inputOkTitle")};
    Dialogs::shared().beginAlertSheet(view_->window(), alert, [](int button) { qCDebug(lcApp, "returnCode:%d", button); });
}
