/*
 * Builds the application and Help menus on the main window's menu bar. The constructor creates the
 * actions with empty titles and wires About, Hide and Quit. applicationDidFinishLaunching must run
 * afterwards: it gives every item its "… Title" text and connects Help. Quit closes the main
 * window, or quits the event loop directly once the window is gone.
 */
#include "app/AppDelegate.h"

#include "foundation/MainStrings.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QUrl>

AppDelegate::AppDelegate(QMainWindow* mainWindow) : mainWindow_(mainWindow)
{
    QMenuBar* bar = mainWindow->menuBar();
    // The same localised "Title" names the menu and, later, each item's text.
    editVideoItem = bar->addMenu(mainText("Title"));
    aboutMenuItem = editVideoItem->addAction(QString());
    editVideoItem->addSeparator();
    hiddenMenuItem = editVideoItem->addAction(QString());
    hiddenMenuItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    editVideoItem->addSeparator();
    quitMenuItem = editVideoItem->addAction(QString());
    quitMenuItem->setShortcut(QKeySequence::Quit);
    // QuitRole lets Qt move this item into the platform's own application menu where there is one.
    quitMenuItem->setMenuRole(QAction::QuitRole);
    helpItem = bar->addMenu(mainText("Help"));
    helpMenuItem = helpItem->addAction(QString());

    connect(aboutMenuItem, &QAction::triggered, this, [this] {
        QMessageBox::about(mainWindow_, aboutMenuItem->text(),
                           QStringLiteral("%1 %2").arg(mainText("Title"), QCoreApplication::applicationVersion()));
    });
    connect(hiddenMenuItem, &QAction::triggered, this, [this] {
        // mainWindow_ is a QPointer, so it reads null once the window has been destroyed.
        if (mainWindow_)
            mainWindow_->showMinimized();
    });
    connect(quitMenuItem, &QAction::triggered, this, &AppDelegate::terminate);
}

void AppDelegate::terminate()
{
    // With the window gone there is nothing left to close, so the event loop is ended directly.
    if (mainWindow_)
        mainWindow_->close();
    else
        QCoreApplication::quit();
}

void AppDelegate::applicationDidFinishLaunching()
{
    const QString title = mainText("Title");
    aboutMenuItem->setText(QStringLiteral("About %1").arg(title));
    hiddenMenuItem->setText(QStringLiteral("Hidden %1").arg(title));
    quitMenuItem->setText(QStringLiteral("Quit %1").arg(title));
    helpMenuItem->setText(QStringLiteral("Help %1").arg(title));
    // UniqueConnection keeps a second call from opening the help page twice per click.
    connect(helpMenuItem, &QAction::triggered, this, &AppDelegate::helpAction, Qt::UniqueConnection);
}

void AppDelegate::helpAction() { QDesktopServices::openUrl(QUrl(mainText("HelpUrl"))); }
