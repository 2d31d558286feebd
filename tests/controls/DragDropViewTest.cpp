// WQDragDropView: files are taken with the copy action and handed over as
// local paths, text is refused, and clicks pass through to the list beneath.
#include "ControlTestSupport.h"

#include "controls/WQDragDropView.h"

#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
struct Recorder : WQDragDropViewDelegate {
    QList<QStringList> drops;
    void dragDropView(WQDragDropView*, const QStringList& filenames) override { drops << filenames; }
};

std::unique_ptr<QMimeData> files(const QStringList& paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

std::unique_ptr<QMimeData> text(const QString& value)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(value);
    return data;
}

// Sends enter then drop to `target` at `pos`; returns (entered, dropped) acceptance.
std::pair<bool, bool> dragAndDrop(QWidget* target, const QPoint& pos, const QMimeData* data,
                                  Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
{
    QDragEnterEvent enter(pos, actions, data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(target, &enter);
    const bool entered = enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
    QDropEvent drop(QPointF(pos), actions, data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QApplication::sendEvent(target, &drop);
    return {entered, drop.isAccepted() && drop.dropAction() == Qt::CopyAction};
}

// Sends a move to `target` at `pos`: whether it is accepted with the copy action.
bool moveAccepted(QWidget* target, const QPoint& pos, const QMimeData* data)
{
    QDragMoveEvent move(pos, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    move.setAccepted(false);
    QApplication::sendEvent(target, &move);
    return move.isAccepted() && move.dropAction() == Qt::CopyAction;
}

// A main view with a list and the drop area laid over it.
struct Window {
    QWidget view;
    QListWidget* list = new QListWidget(&view);
    WQDragDropView* dropArea = nullptr;

    Window()
    {
        view.resize(400, 300);
        list->setGeometry(0, 50, 400, 200);
        list->addItems({QStringLiteral("first.mp4"), QStringLiteral("second.mov")});
        dropArea = new WQDragDropView(&view);
        dropArea->setGeometry(list->geometry());
    }
};
}  // namespace

TEST(WQDragDropView, FilesAreCopiedAndHandedOverAsLocalPaths)
{
    Window w;
    Recorder recorder;
    w.dropArea->setDelegate(&recorder);
    const auto data = files({QStringLiteral("/tmp/a clip.mp4"), QStringLiteral("/tmp/b.mov")});
    EXPECT_EQ(dragAndDrop(w.dropArea, QPoint(20, 20), data.get()), std::make_pair(true, true));
    ASSERT_EQ(recorder.drops.size(), 1);
    EXPECT_EQ(recorder.drops[0], QStringList({QStringLiteral("/tmp/a clip.mp4"), QStringLiteral("/tmp/b.mov")}));
}

TEST(WQDragDropView, TextAndRemoteAddressesAreRefused)
{
    Window w;
    Recorder recorder;
    w.dropArea->setDelegate(&recorder);
    const auto plain = text(QStringLiteral("/tmp/a.mp4"));
    EXPECT_EQ(dragAndDrop(w.dropArea, QPoint(20, 20), plain.get()), std::make_pair(false, false));
    auto remote = std::make_unique<QMimeData>();
    remote->setUrls({QUrl(QStringLiteral("https://example.com/a.mp4"))});
    EXPECT_EQ(dragAndDrop(w.dropArea, QPoint(20, 20), remote.get()), std::make_pair(false, false));
    // A drag that does not allow copying is refused too.
    const auto moved = files({QStringLiteral("/tmp/a.mp4")});
    EXPECT_EQ(dragAndDrop(w.dropArea, QPoint(20, 20), moved.get(), Qt::MoveAction), std::make_pair(false, false));
    EXPECT_TRUE(recorder.drops.isEmpty());
    // Mixed: only the local files are handed over.
    auto mixed = std::make_unique<QMimeData>();
    mixed->setUrls(
        {QUrl(QStringLiteral("https://example.com/a.mp4")), QUrl::fromLocalFile(QStringLiteral("/tmp/c.mkv"))});
    EXPECT_EQ(dragAndDrop(w.dropArea, QPoint(20, 20), mixed.get()), std::make_pair(true, true));
    ASSERT_EQ(recorder.drops.size(), 1);
    EXPECT_EQ(recorder.drops[0], QStringList{QStringLiteral("/tmp/c.mkv")});
}

TEST(WQDragDropView, DropWithoutListenerIsStillTaken)
{
    Window w;
    const auto data = files({QStringLiteral("/tmp/a.mp4")});
    EXPECT_EQ(dragAndDrop(w.dropArea, QPoint(20, 20), data.get()), std::make_pair(true, true));
}

TEST(WQDragDropView, DragsOfferedToTheParentAreTakenWithinTheAreaOnly)
{
    // Qt offers a drag to the nearest drop site above the widget under the
    // pointer; over the list that is the main view.
    Window w;
    Recorder recorder;
    w.dropArea->setDelegate(&recorder);
    QWidget* under = w.view.childAt(QPoint(100, 100));
    while (under && !under->acceptDrops())
        under = under->parentWidget();
    EXPECT_EQ(under, &w.view);

    const auto data = files({QStringLiteral("/tmp/a.mp4")});
    EXPECT_EQ(dragAndDrop(&w.view, QPoint(100, 100), data.get()), std::make_pair(true, true));
    EXPECT_EQ(recorder.drops.size(), 1);
    // Above the list (outside the area) the main view takes the drag's entry,
    // so that it stays the drag's target on the way to the list, but refuses
    // the drop there.
    EXPECT_EQ(dragAndDrop(&w.view, QPoint(100, 20), data.get()), std::make_pair(true, false));
    EXPECT_EQ(recorder.drops.size(), 1);
    // Entering above the list, refused while there, taken over the list.
    QDragEnterEvent enter(QPoint(100, 20), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w.view, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_FALSE(moveAccepted(&w.view, QPoint(100, 20), data.get()));
    EXPECT_TRUE(moveAccepted(&w.view, QPoint(100, 100), data.get()));
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w.view, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(recorder.drops.size(), 2);
    // Text is refused at its entry wherever it enters.
    const auto plain = text(QStringLiteral("/tmp/a.mp4"));
    EXPECT_EQ(dragAndDrop(&w.view, QPoint(100, 20), plain.get()), std::make_pair(false, false));
    EXPECT_EQ(dragAndDrop(&w.view, QPoint(100, 100), plain.get()), std::make_pair(false, false));
    EXPECT_EQ(recorder.drops.size(), 2);
}

TEST(WQDragDropView, ClicksReachTheListBeneath)
{
    Window w;
    w.view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.view));
    QSignalSpy clicked(w.list, &QListWidget::itemClicked);
    const QRect second = w.list->visualItemRect(w.list->item(1));
    const QPoint at = w.list->viewport()->mapTo(&w.view, second.center());
    EXPECT_EQ(w.view.childAt(at), w.list->viewport());
    QTest::mouseClick(w.view.windowHandle(), Qt::LeftButton, {}, at);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(w.list->currentRow(), 1);
}
