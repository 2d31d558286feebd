// A minute of ordinary use of the application as main() runs it, driven the
// way a user's pointer drives it: add the file given as the argument through
// the Add button's open panel, open the edit window on the crop tool from the
// tool bar, drag the crop frame's top-left corner inward, press Done, press
// Convert, and close the main window once the file is converted (which quits).
// With --no-editor it only adds and converts.
// It prints nothing of its own on standard error, so that what is there is the
// application's log; a step that fails is told on standard output and the
// exit status is 1.
#include "app/ApplicationMain.h"
#include "app/NSMainWindowController.h"
#include "app/ViewController.h"
#include "app/WindowInsides.h"
#include "common/AnsweringDialogs.h"
#include "common/UserInput.h"
#include "common/Wait.h"
#include "controls/WQButton.h"
#include "controls/ZQButton.h"
#include "controls/ZQToolBarView.h"
#include "editor/WQUICliper.h"
#include "foundation/MainStrings.h"
#include "model/ExportStatus.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int kCropTool = 3;  // the tool bar's item index

bool failed(const char* step)
{
    std::printf("minute of use: %s\n", step);
    std::fflush(stdout);
    QCoreApplication::exit(1);
    return false;
}

void click(QWidget* widget) { clickLikeUser(widget, widget->rect().center()); }

// The shown edit window: the top-level window that is not the main window.
QWidget* editWindow(QWidget* mainWindow)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != mainWindow && top->isVisible() && top->findChild<WQUICliper*>())
            return top;
    return nullptr;
}

WQButton* doneButton(QWidget* edit)
{
    for (WQButton* button : edit->findChildren<WQButton*>())
        if (button->title() == mainText("Done"))
            return button;
    return nullptr;
}

// Opens the edit window on the crop tool, drags the crop and presses Done.
bool cropInTheEditor(ViewController* view, QWidget* mainWindow)
{
    click(insides::toolBar(view)->items().at(kCropTool));
    QWidget* edit = nullptr;
    if (!waitFor([&] { return (edit = editWindow(mainWindow)) != nullptr; }, 10000))
        return failed("the edit window did not open");
    QPointer<QWidget> editAlive(edit);
    WQUICliper* crop = edit->findChild<WQUICliper*>();
    if (!waitFor([&] { return crop->isVisible() && crop->width() > 100; }, 10000))
        return failed("the crop frame is not shown");
    settle(300);

    // The frame's top-left corner handle, y-up in the overlay, to Qt's y-down.
    const QRectF frame = crop->getclipRectFrame();
    const QPoint corner(int(frame.left()) + 5, int(crop->height() - frame.bottom()) + 5);
    dragLikeUser(crop, corner, corner + QPoint(40, 30), 8);
    settle(200);

    WQButton* done = doneButton(edit);
    if (!done)
        return failed("no Done button");
    click(done);
    if (!waitFor([&] { return editAlive.isNull() && mainWindow->isVisible(); }, 10000))
        return failed("Done did not close the edit window");
    settle(200);
    return true;
}

bool useForAMinute(NSMainWindowController& controller, AnsweringDialogs& dialogs, const QString& file, bool editor)
{
    ViewController* view = controller.contentViewController();
    QWidget* mainWindow = controller.window();

    dialogs.openAnswers.enqueue({file});
    click(insides::toolBar(view)->items().first());
    if (!waitFor([&] { return view->files->entries().size() == 1 && !view->adding->isAddingFiles(); }, 30000))
        return failed("the file was not added");
    if (editor && !cropInTheEditor(view, mainWindow))
        return false;

    click(view->bottomBar->state()._convertStartBtn);
    const SimpleDataPtr entry = view->files->entries().first();
    if (!waitFor([&] { return !view->batchRuns() && entry->exportStatues() == exportStatusText(ExportStatus::Finished); },
                 120000))
        return failed("the conversion did not finish");
    settle(200);
    mainWindow->close();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    AnsweringDialogs dialogs;
    QStringList arguments = app.arguments().mid(1);
    const bool editor = !arguments.removeOne(QStringLiteral("--no-editor"));
    if (arguments.size() != 1) {
        std::printf("usage: %s [--no-editor] <media file>\n", argv[0]);
        return 2;
    }
    return runApplication(app, [&](NSMainWindowController& controller) {
        QTimer::singleShot(0, &app, [&] { useForAMinute(controller, dialogs, arguments.first(), editor); });
    });
}
