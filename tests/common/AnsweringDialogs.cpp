/*
 * Answers the application's dialogs from the test's queues: constructing one makes it the shared
 * Dialogs, and destroying it clears that, so one should live at a time. Each call records what it
 * was asked and takes the next queued answer, or the empty or cancelled value when its queue is
 * empty.
 */
#include "common/AnsweringDialogs.h"

AnsweringDialogs::AnsweringDialogs() { Dialogs::setShared(this); }
AnsweringDialogs::~AnsweringDialogs() { Dialogs::setShared(nullptr); }

QStringList AnsweringDialogs::runOpenPanel(QWidget*, const OpenPanelOptions& options)
{
    openPanels << options;
    return openAnswers.isEmpty() ? QStringList() : openAnswers.dequeue();
}

QString AnsweringDialogs::runSavePanel(QWidget*, const SavePanelOptions& options)
{
    savePanels << options;
    return saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
}

void AnsweringDialogs::beginAlertSheet(QWidget*, const AlertOptions& options, std::function<void(int)> completion)
{
    alerts << options;
    // With nothing queued, the completion runs at once with 0.
    const int answer = alertAnswers.isEmpty() ? 0 : alertAnswers.dequeue();
    if (completion)
        completion(answer);
}

// Unlike chooseFont, this records nothing of the initial colour.
std::optional<QColor> AnsweringDialogs::chooseColor(QWidget*, const QColor&)
{
    return colorAnswers.isEmpty() ? std::nullopt : colorAnswers.dequeue();
}

std::optional<QFont> AnsweringDialogs::chooseFont(QWidget*, const QFont& initial)
{
    fontInitials << initial;
    return fontAnswers.isEmpty() ? std::nullopt : fontAnswers.dequeue();
}
