// The application as main() runs it, as a process of its own, for tests that
// end it from outside the way a user's system does (signals). With input
// files as arguments it adds them through the open panel and converts them
// into the output folder of its settings; without, it starts and waits.
//
// Usage: converting_app [--merge] [--cut-out=START-STOP] [input ...]
//   --merge       the merge switch on: the outputs are merged after the batch
//   --cut-out=A-B every input has A to B (microseconds) cut out, as the edit
//                 window's trim leaves it
#include "app/ApplicationMain.h"
#include "app/NSMainWindowController.h"
#include "app/ViewController.h"
#include "common/AnsweringDialogs.h"
#include "controls/MergeButton.h"

#include <QApplication>
#include <QTimer>
#include <optional>

namespace {
struct Options {
    bool merge = false;
    std::optional<std::pair<qint64, qint64>> cutOut;
    QStringList inputs;
};

Options readOptions(const QStringList& arguments)
{
    Options options;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--merge")) {
            options.merge = true;
        } else if (argument.startsWith(QLatin1String("--cut-out="))) {
            const QStringList range = argument.section(QLatin1Char('='), 1).split(QLatin1Char('-'));
            options.cutOut = std::make_pair(range.value(0).toLongLong(), range.value(1).toLongLong());
        } else {
            options.inputs << argument;
        }
    }
    return options;
}

// Once every input is in the list: the edits, then Convert.
void convertWhenAdded(ViewController* view, const Options& options)
{
    if (view->adding->isAddingFiles()) {
        QTimer::singleShot(20, view, [view, options] { convertWhenAdded(view, options); });
        return;
    }
    for (const SimpleDataPtr& entry : std::as_const(view->files->entries())) {
        if (options.cutOut) {
            entry->isTrimFanxuan = true;
            entry->cutTimeRange_start = options.cutOut->first;
            entry->cutTimeRange_stop = options.cutOut->second;
        }
    }
    view->convertStartButtonAction();
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    AnsweringDialogs dialogs;
    const Options options = readOptions(app.arguments().mid(1));
    return runApplication(app, [&](NSMainWindowController& controller) {
        if (options.inputs.isEmpty())
            return;
        ViewController* view = controller.contentViewController();
        if (options.merge)
            view->bottomBar->state()._mergeAllVideosBtn->setselected(true);
        dialogs.openAnswers.enqueue(options.inputs);
        view->actionAddFile();
        if (options.cutOut || options.merge)
            convertWhenAdded(view, options);
        else
            view->convertPressed();  // as the button does: waits for the files still coming in
    });
}
