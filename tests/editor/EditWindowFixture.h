#pragma once
// An edit window on a recording player, opened the way the main window
// opens it, on a 1440 x 900 screen, with dialogs that answer from a script
// and a stand-in main window that the edit window hides and shows again.
#include "app/WindowInsides.h"
#include "common/AnsweringDialogs.h"
#include "editor/EditVideoWindowController.h"
#include "editor/RecordingPlayer.h"
#include "editor/TrimBoxInput.h"
#include "foundation/Screen.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

struct EditWindowFixture : ::testing::Test {
    AnsweringDialogs dialogs;
    PlayerRecord record;
    QList<RecordingPlayer*> players;  // every player made, the last one current
    FileList files;
    QWidget mainWindow;
    QWidget* mainView = nullptr;
    int closebacks = 0;
    QList<EditResult> dones;
    QList<EditResult> steps;  // what each step to another file handed back
    double seconds = 10;  // the recording players' length
    // Files whose preview is the real player rather than a recording one.
    QStringList realPlayerPaths;
    QPointer<EditVideoWindowController> window;

    void SetUp() override
    {
        setMainScreenSizeForTesting(QSizeF(1440, 900));
        mainWindow.resize(400, 300);
        mainView = new QWidget(&mainWindow);
        mainWindow.show();
    }
    void TearDown() override
    {
        if (window)
            window->close();
        settle();
        setMainScreenSizeForTesting(std::nullopt);
        setMainScreenAvailableGeometryForTesting(std::nullopt);
    }

    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // A listed file with a 320 x 240 picture at 25 frames a second, or sound
    // only when `video` is false (its path then ends in ".m4a").
    SimpleDataPtr addFile(const QString& name, bool video = true)
    {
        auto entry = std::make_shared<SimpleData>();
        entry->name = name;
        entry->path = QStringLiteral("/media/") + name;
        if (video) {
            entry->sourceData.exist = 1;
            entry->sourceData.width = 320;
            entry->sourceData.height = 240;
            entry->sourceData.fps = 25;
        }
        entry->sourceData.a_exist = 1;
        files << entry;
        return entry;
    }

    // A window on entry `index` with every input taken from the entry, as
    // the main window sets them; not yet loaded.
    EditVideoWindowController* makeWindow(int index, qint64 toolType = EditVideoWindowController::Trim)
    {
        const SimpleDataPtr& entry = files.at(index);
        MoviePlayerFactory recording = recordingFactory(record, players, seconds);
        auto* edit = new EditVideoWindowController([this, recording](const QString& path, const QRectF& frame) {
            return realPlayerPaths.contains(path) ? makeMoviePlayer(path, frame) : recording(path, frame);
        });
        edit->loadFromEntry(*entry);
        edit->toolItemType = toolType;
        edit->fileList = files;
        edit->fileIndex = index;
        edit->closebackBlock = [this] { ++closebacks; };
        edit->mediaConvertDoneCallbackBlock = [this](const EditResult& result) { dones << result; };
        // The list's owner stores what a step hands back into the entry named.
        edit->storeEditsBlock = [this](const EditResult& result) {
            steps << result;
            if (files.contains(result.entry))
                result.entry->edits = result.edits;
        };
        edit->mainView = mainView;
        window = edit;
        return edit;
    }

    EditVideoWindowController* open(int index, qint64 toolType = EditVideoWindowController::Trim)
    {
        EditVideoWindowController* edit = makeWindow(index, toolType);
        edit->showWindow();
        QCoreApplication::processEvents();
        return edit;
    }

    RecordingPlayer& player() { return *players.last(); }

    // Types `text` into a field as the user would: each change reported as typing does.
    static void type(EditVideoWindowController* edit, WQTextField* field, const QString& text)
    {
        field->setText(text);
        edit->panels.trim->controlTextDidChange(field);
    }
};
