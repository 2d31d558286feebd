// The main window's two sheet alerts, used by every concern of the window.
#include "app/ViewController.h"

#include "foundation/Dialogs.h"
#include "foundation/MainStrings.h"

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
    showAlertMessage(QString(), mainText("File_Informative") + path);
}
