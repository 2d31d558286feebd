#pragma once
// Creates the main window with its content and sizes it to the screen.
#include <QMainWindow>
#include <QSizeF>

class ViewController;

class NSMainWindowController : public QObject {
    Q_OBJECT
public:
    NSMainWindowController();
    ~NSMainWindowController() override;

    QMainWindow* window() const { return window_; }
    ViewController* contentViewController() const { return viewController_; }

    // Sizes, centres and bounds the window; called once after it is built.
    void windowDidLoad();
    // Shows the window, telling the content it will appear and did appear.
    void showWindow();

    // 1250 by 633, each scaled down by the screen (width over 1280, height
    // over 720) where the screen is smaller; computed in single precision.
    static QSizeF mainWindowSize(const QSizeF& screen);

private:
    QMainWindow* window_ = nullptr;
    ViewController* viewController_ = nullptr;
};
