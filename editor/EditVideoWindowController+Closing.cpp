// The window's contract with its opener at the end: Cancel and the close
// button close it; the closing steps run exactly once however it closes
// (Qt's close() also runs closeEvent, so both paths meet here).
#include "editor/EditVideoWindowController.h"

#include <QCloseEvent>
#include <QTimer>
#include <utility>

void EditVideoWindowController::actionCancelBtn(WQButton*) { close(); }

bool EditVideoWindowController::windowShouldClose()
{
    if (closing.closed)
        return true;
    closing.closed = true;
    runClosingSteps();
    return true;
}

void EditVideoWindowController::closeEvent(QCloseEvent* event)
{
    windowShouldClose();
    event->accept();
}

void EditVideoWindowController::runClosingSteps()
{
    removeObserVer();
    if (MoviePlayerControl* player = wqPlayer()) {
        if (playback.isPlaying())
            player->stop();
        player->closePlayer();
    }
    playback.transport()->stopped();
    // Taken out first: a callback that reaches this window again finds none.
    if (std::function<void()> callback = std::exchange(closebackBlock, nullptr))
        callback();
    if (mainView && mainView->window() != this) {
        QWidget* main = mainView->window();
        main->show();
        main->raise();
        main->activateWindow();
    }
}

void EditVideoWindowController::openerWentAway()
{
    closebackBlock = nullptr;
    mediaConvertDoneCallbackBlock = nullptr;
    storeEditsBlock = nullptr;
    mainView = nullptr;
    fileList.clear();
    close();
}
