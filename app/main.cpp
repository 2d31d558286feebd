#include "app/AppDelegate.h"
#include "app/Application.h"
#include "app/NSMainWindowController.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    setUpApplication(app);
    // The main window outlives the event loop; closing it quits the application.
    QApplication::setQuitOnLastWindowClosed(false);

    NSMainWindowController controller;
    AppDelegate delegate(controller.window());
    controller.showWindow();
    delegate.applicationDidFinishLaunching();

    const int status = app.exec();
    delegate.applicationWillTerminate();
    return status;
}
