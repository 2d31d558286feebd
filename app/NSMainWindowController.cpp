/*
 * Builds the main window around a ViewController. It calls loadView, then viewDidLoad once the
 * view sits in the window, then windowDidLoad to colour, size and centre the window on the main
 * screen. Because WA_DeleteOnClose is off, closing only hides the window; the destructor deletes
 * it.
 */
#include "app/NSMainWindowController.h"

#include "app/ViewController.h"
#include "foundation/Screen.h"

#include <algorithm>

NSMainWindowController::NSMainWindowController()
{
    window_ = new QMainWindow;
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    viewController_ = new ViewController;
    viewController_->loadView();
    window_->setCentralWidget(viewController_);
    window_->resize(viewController_->size());
    viewController_->viewDidLoad();
    windowDidLoad();
}

NSMainWindowController::~NSMainWindowController() { delete window_; }

QSizeF NSMainWindowController::mainWindowSize(const QSizeF& screen)
{
    // On a 1024 x 768 screen: width 1250 × 0.8 = 1000. The height ratio 768/720 is capped at 1, so
    // the height stays 633.
    const float w = 1250.0f * std::min(float(screen.width()) / 1280.0f, 1.0f);
    const float h = 633.0f * std::min(float(screen.height()) / 720.0f, 1.0f);
    return QSizeF(w, h);
}

void NSMainWindowController::windowDidLoad()
{
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window_->setPalette(palette);
    const QSizeF screen = mainScreenSize();
    const QSizeF size = mainWindowSize(screen);
    const QSize whole(qRound(size.width()), qRound(size.height()));
    window_->setGeometry(int((screen.width() - size.width()) / 2), int((screen.height() - size.height()) / 2),
                         whole.width(), whole.height());
    // The computed size is also the minimum, so the user cannot shrink the window below it.
    window_->setMinimumSize(whole);
}

void NSMainWindowController::showWindow()
{
    viewController_->viewWillAppear();
    window_->show();
    window_->raise();
    window_->activateWindow();
    viewController_->viewDidAppear();
}
