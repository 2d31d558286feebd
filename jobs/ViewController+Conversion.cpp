// The batch conversion of the listed files, driven by the convert button.
#include "app/ViewController.h"

void ViewController::convertStartButtonAction()
{
    // The batch itself is not built yet: the button only says it was pressed.
    qDebug("%s", Q_FUNC_INFO);
}
