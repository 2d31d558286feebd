// The bottom bar: add button, output folder, merge switch and convert button.
#include "app/ViewController.h"

#include "foundation/Dialogs.h"
#include "foundation/MainStrings.h"

void ViewController::initBottomView() {}
void ViewController::initFileFilter() {}
void ViewController::setBottomBarEnabled(bool) {}

// A null message falls back to the default alert text; the sheet has a single OK button and no
// reply handler.
void ViewController::showAlertMessage(const QString& message, const QString& informative)
{
    AlertOptions alert;
    alert.messageText = message.isNull() ? mainText("AlertMessageText") : message;
    alert.informativeText = informative;
    alert.buttons = {mainText("inputOkTitle")};
    Dialogs::shared().beginAlertSheet(window(), alert, nullptr);
}

void ViewController::showFileNotExistAlert(const QString& path)
{
    // The null message selects the default title; the path follows the informative text directly,
    // with nothing between them.
    showAlertMessage(QString(), mainText("File_Informative") + path);
}
