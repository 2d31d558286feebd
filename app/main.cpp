/*
 * Starts the application after keeping the session bus from launching.
 */
#include "app/ApplicationMain.h"
#include "app/SessionBus.h"

#include <QApplication>

int main(int argc, char** argv)
{
    keepSessionBusFromLaunching();
    QApplication app(argc, argv);
    return runApplication(app);
}
