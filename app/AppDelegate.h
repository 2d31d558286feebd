#pragma once
// The application delegate: the menus and their About, Hide, Quit and Help items.
#include <QObject>
#include <QPointer>

class QAction;
class QMainWindow;
class QMenu;

class AppDelegate : public QObject {
    Q_OBJECT
public:
    // Builds the menu bar of `mainWindow` (the application menu and Help).
    explicit AppDelegate(QMainWindow* mainWindow);

    void applicationDidFinishLaunching();
    void applicationWillTerminate() {}
    // Opens the localised "HelpUrl" in the user's browser.
    void helpAction();
    // Quit: closes the main window, whose closing ends the application.
    void terminate();

    // Top-level menus; only the application and Help menus exist here.
    QPointer<QMenu> editVideoItem, fileItem, editItem, formatItem, viewItem, windowItem, helpItem;
    QPointer<QAction> aboutMenuItem, hiddenMenuItem, quitMenuItem, helpMenuItem;

private:
    QPointer<QMainWindow> mainWindow_;
};
