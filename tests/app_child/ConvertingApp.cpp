// The application as main() runs it, as a process of its own, for tests that
// end it from outside the way a user's system does (signals). With input
// files as arguments it adds them through the open panel and converts them
// into the output folder of its settings; without, it starts and waits.
#include "app/ApplicationMain.h"
#include "app/NSMainWindowController.h"
#include "app/ViewController.h"
#include "common/AnsweringDialogs.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    AnsweringDialogs dialogs;
    const QStringList inputs = app.arguments().mid(1);
    return runApplication(app, [&](NSMainWindowController& controller) {
        if (inputs.isEmpty())
            return;
        ViewController* view = controller.contentViewController();
        dialogs.openAnswers.enqueue(inputs);
        view->actionAddFile();
        view->convertPressed();  // as the button does: waits for the files still coming in
    });
}
