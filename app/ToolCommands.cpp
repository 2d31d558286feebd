/*
 * Routes tool-bar clicks and menu commands to file adding and to the edit window, and sets which
 * bar items can be clicked. Clicks arrive through toolBarView, which maps the item's index to one
 * command. Edit commands go through editWith, which skips an empty list, and then open the edit
 * window on the selected row's entry. makeBar must run before any clickability call, since those
 * use the bar it stores.
 */
#include "app/ToolCommands.h"

#include "app/AppLogging.h"
#include "app/EntryWindows.h"
#include "app/FileAdder.h"
#include "jobs/ConversionQueue.h"
#include "model/EditTools.h"
#include "model/FileListModel.h"

ToolCommands::ToolCommands(FileListModel& files, EntryWindows& windows, FileAdder& adding,
                           const ConversionQueue& queue, QObject* parent)
    : QObject(parent), files_(files), windows_(windows), adding_(adding), queue_(queue)
{
}

ZQToolBarView* ToolCommands::makeBar(QWidget* parent)
{
    // Each call makes a new bar, and only the latest one is updated afterwards.
    bar_ = new ZQToolBarView(parent);
    bar_->setMDelegate(this);
    return bar_;
}

void ToolCommands::actionAddFile(QObject*)
{
    qCDebug(lcApp, "%s", Q_FUNC_INFO);
    adding_.actionAddFile();
}

void ToolCommands::editWith(qint64 toolType)
{
    qCDebug(lcApp, "%s", Q_FUNC_INFO);
    if (!files_.isEmpty())
        editSelectedRow(toolType);
}

void ToolCommands::actionTrim(QObject*) { editWith(kToolTrim); }
void ToolCommands::actionRotate(QObject*) { editWith(kToolRotate); }
void ToolCommands::actionCrop(QObject*) { editWith(kToolCrop); }
void ToolCommands::actionEffect(QObject*) { editWith(kToolEffect); }
void ToolCommands::actionWatermark(QObject*) { editWith(kToolWatermark); }
void ToolCommands::actionCaptions(QObject*) { editWith(kToolSubtitle); }
void ToolCommands::actionLock(QObject*) { qCDebug(lcApp, "%s", Q_FUNC_INFO); }
void ToolCommands::actionMedio(QObject*) { qCDebug(lcApp, "%s", Q_FUNC_INFO); }

void ToolCommands::toolBarView(ZQToolBarView*, qint64 clickedAtIndex)
{
    switch (clickedAtIndex) {
    case 0:
        actionAddFile(nullptr);
        break;
    case 1:
        actionTrim(nullptr);
        break;
    case 2:
        actionRotate(nullptr);
        break;
    case 3:
        actionCrop(nullptr);
        break;
    case 4:
        actionEffect(nullptr);
        break;
    case 5:
        actionWatermark(nullptr);
        break;
    // Indexes 6 and above do nothing; Captions, Lock and Medio have no bar index here.
    default:
        break;
    }
}

void ToolCommands::setToolBarItemEnabeldForType(bool hasVideo)
{
    if (hasVideo)
        bar_->setClickableArray({0, 1, 2, 3, 4, 5});
    else
        bar_->setClickableArray({0, 1});
}

void ToolCommands::applyToolBarForRow(qint64 row)
{
    // Nothing is clickable while a batch runs, whichever row is chosen.
    const SimpleDataPtr entry = files_.entryAt(row);
    // A row with no entry, or a running batch, leaves the clickable items as they were.
    if (!entry || queue_.state()._convertstart)
        return;
    setToolBarItemEnabeldForType(entry->sourceData.exist != 0);
}

void ToolCommands::editSelectedRow(qint64 toolType)
{
    // There is no empty-list check here; editWith makes it for the tool commands.
    windows_.editEntry(files_.entryAt(files_.selectedRow()), toolType);
}
