#pragma once
// A shown main window on a 1440 x 900 screen with fresh settings, dialogs
// that answer from a script, and a folder for the files a test adds.
#include "app/FileTableView.h"
#include "app/NSMainWindowController.h"
#include "app/CustomTableCellView.h"
#include "app/WindowInsides.h"
#include "app/PresetItemButton.h"
#include "app/SettingWindowController.h"
#include "app/ViewController.h"
#include "common/AnsweringDialogs.h"
#include "common/Wait.h"
#include "editor/EditVideoWindowController.h"
#include "foundation/Screen.h"

#include <MfSensorsAnalytics.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

struct MainWindowFixture : ::testing::Test {
    AnsweringDialogs dialogs;
    QTemporaryDir folder;
    std::unique_ptr<NSMainWindowController> controller;
    ViewController* view = nullptr;

    void SetUp() override
    {
        QSettings().clear();
        setMainScreenSizeForTesting(QSizeF(1440, 900));
        start();
    }
    void TearDown() override
    {
        controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMainScreenSizeForTesting(std::nullopt);
        // Leave no trace for tests that run after these in the same process.
        QSettings().clear();
        QFile::remove(MFSensorsTracker::logFilePath());
    }

    // A new main window, as at the application's next start.
    void start()
    {
        controller.reset();
        controller = std::make_unique<NSMainWindowController>();
        view = controller->contentViewController();
        controller->showWindow();
        QCoreApplication::processEvents();
    }

    // A copy of `source` named `name` in the test's folder.
    QString copy(const QString& source, const QString& name) const
    {
        const QString path = folder.filePath(name);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(source, path)) << qPrintable(source);
        return path;
    }
    // `count` copies of `source` named clip0.<ext>, clip1.<ext>, ...
    QStringList copies(const QString& source, int count) const
    {
        const QString extension = QFileInfo(source).suffix();
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << copy(source, QStringLiteral("clip%1.%2").arg(i).arg(extension));
        return paths;
    }
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // An empty "out" folder in the test's folder, made the output folder.
    QString useOutputFolder()
    {
        const QString out = folder.filePath("out");
        QDir().mkpath(out);
        view->bottomBar->setOutputPath(out);
        return out;
    }

    // Adds `paths` through the open panel, and waits until they are in.
    void addThroughPanel(const QStringList& paths)
    {
        dialogs.openAnswers.enqueue(paths);
        view->actionAddFile();
        waitForAdding();
    }
    // Adds the one file `path` to an empty list through the open panel; its entry.
    SimpleDataPtr addOne(const QString& path)
    {
        addThroughPanel({path});
        EXPECT_EQ(view->files->entries().size(), 1);
        return view->files->entries().value(0);
    }
    // Whether the batch is over and the tool bar follows the chosen row again.
    bool batchOver() const { return !view->batchRuns() && insides::toolBar(view)->clickableArray().size() > 1; }
    // Drops `paths` on the list as a file manager would, and waits until they
    // are in; whether the drop was taken.
    bool addThroughDrop(const QStringList& paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        const QPoint at = insides::dropArea(view)->geometry().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &drop);
        waitForAdding();
        return drop.isAccepted();
    }
    // Waits until no file is on its way into the list (probes run off the
    // interface thread).
    void waitForAdding()
    {
        EXPECT_TRUE(waitFor([this] { return !view->adding->isAddingFiles(); }, 30000));
        QCoreApplication::processEvents();
    }

    // The view of `entry`'s row, scrolled into view first as a user does to
    // see it (only rows on screen have a view); null when it is not listed.
    CustomTableCellView* rowShowing(const SimpleDataPtr& entry) const
    {
        insides::fileTable(view)->scrollRowToVisible(view->files->indexOf(entry));
        return insides::shownRow(view, entry);
    }

    // Opens the edit window by the entry's row edit button, as a user does;
    // the window opened, or null (with a failure) when there is none.
    EditVideoWindowController* openEditFromRow(const SimpleDataPtr& entry)
    {
        CustomTableCellView* row = rowShowing(entry);
        EXPECT_TRUE(row);
        if (!row)
            return nullptr;
        row->actionMouseUpForCustomButtonBlock(row->editFilesBtn);
        QCoreApplication::processEvents();
        auto* edit = qobject_cast<EditVideoWindowController*>(view->windows->_editWindow.data());
        EXPECT_TRUE(edit);
        return edit;
    }

    // Clicks the preset named `preset` in the picker's category `category`.
    void choosePreset(const QString& category, const QString& preset)
    {
        for (WQCustomButton* item : view->picker->state()._function_Items) {
            view->picker->actionFunctionItem(item);
            if (view->picker->state()._functionItemTitle == category)
                break;
        }
        ASSERT_EQ(view->picker->state()._functionItemTitle, category);
        const qint64 tag = view->picker->state()._functionItemChilds.indexOf(preset) + 1;
        PresetItemButton* chosen = nullptr;
        for (PresetItemButton* item : view->picker->state()._functionItemDocument->findChildren<PresetItemButton*>())
            if (item->tag() == tag)
                chosen = item;
        ASSERT_TRUE(chosen) << qPrintable(preset);
        view->picker->actionFunctionItemScrollChild(chosen);
        QCoreApplication::processEvents();
    }

    // Opens the chosen preset's advanced settings by its gear, as a user
    // does, and runs `use` on the dialog before it closes; whether it opened.
    bool useAdvancedSettings(const std::function<void(SettingWindowController*)>& use)
    {
        PresetItemButton* chosen = nullptr;
        for (PresetItemButton* item : view->picker->state()._functionItemDocument->findChildren<PresetItemButton*>())
            if (item->tag() == view->picker->state()._selectItemIndex)
                chosen = item;
        if (!chosen || !chosen->gear()->isVisible())
            return false;
        bool opened = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<SettingWindowController*>(window); dialog && dialog->isVisible()) {
                    opened = true;
                    use(dialog);
                    dialog->close();
                }
        });
        chosen->gear()->click();  // returns when the dialog closes
        QCoreApplication::processEvents();
        return opened;
    }
    // Chooses `item` from the opened list of `popUp`, as a user does; whether it was listed.
    static bool chooseFromList(QComboBox* popUp, const QString& item)
    {
        const int index = popUp->findText(item);
        if (index < 0)
            return false;
        popUp->showPopup();
        popUp->view()->setCurrentIndex(popUp->model()->index(index, 0));
        QTest::keyClick(popUp->view(), Qt::Key_Return);
        return true;
    }

    QList<bool> clickableItems() const
    {
        QList<bool> flags;
        for (ZQToolBarItem* item : insides::toolBar(view)->items())
            flags << item->clickable();
        return flags;
    }
    QStringList listedNames() const
    {
        QStringList names;
        for (const SimpleDataPtr& entry : view->files->entries())
            names << entry->name;
        return names;
    }
};

inline const QList<bool> kAddOnly{true, false, false, false, false, false};
inline const QList<bool> kAddAndTrim{true, true, false, false, false, false};
inline const QList<bool> kAllTools{true, true, true, true, true, true};
