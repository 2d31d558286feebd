#include "app/ApplicationMain.h"

#include "app/AppDelegate.h"
#include "app/Application.h"
#include "app/NSMainWindowController.h"
#include "app/TerminationSignals.h"

#include <QApplication>
#include <QPointer>
#include <memory>

int runApplication(QApplication& app, const std::function<void(NSMainWindowController&)>& started)
{
    setUpApplication(app);
    // The main window outlives the event loop; closing it quits the application.
    QApplication::setQuitOnLastWindowClosed(false);

    // Handled from the first moment: a signal that comes while the window is
    // being built is acted on once it stands.
    auto quitter = std::make_shared<QPointer<AppDelegate>>();
    auto quitAsked = std::make_shared<bool>(false);
    quitOnTerminationSignals([quitter, quitAsked] {
        if (*quitter)
            (*quitter)->terminate();
        else
            *quitAsked = true;
    });

    NSMainWindowController controller;
    AppDelegate delegate(controller.window());
    controller.showWindow();
    delegate.applicationDidFinishLaunching();
    *quitter = &delegate;
    if (started)
        started(controller);
    if (*quitAsked)
        QMetaObject::invokeMethod(&delegate, &AppDelegate::terminate, Qt::QueuedConnection);

    const int status = app.exec();
    delegate.applicationWillTerminate();
    return status;
}
