#pragma once
// The transparent drop target laid over the main window's file list. It
// accepts dragged files (file URLs; plain text is refused) with the copy
// action and hands the local paths of a drop to its listener.
//
// It takes no pointer events, so clicks reach the list beneath it. Qt offers
// a drag to the widget under the pointer that takes pointer events, which is
// never this view; so the view also watches its parent, which it makes a
// drop site: a drag of files is taken wherever it enters the parent (a drag
// from another program often enters over a bar before it reaches the list),
// and answered, and dropped, only within this view's own frame.
#include <QStringList>
#include <QWidget>

class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class WQDragDropView;

class WQDragDropViewDelegate {
public:
    virtual ~WQDragDropViewDelegate() = default;
    // A drop: the local paths of the dropped files, in the drag's order.
    virtual void dragDropView(WQDragDropView* view, const QStringList& filenames) {}
};

class WQDragDropView : public QWidget {
    Q_OBJECT
public:
    explicit WQDragDropView(QWidget* parent = nullptr);

    WQDragDropViewDelegate* delegate() const { return delegate_; }
    void setDelegate(WQDragDropViewDelegate* delegate) { delegate_ = delegate; }

    // Whether a drag carrying `data` is accepted: it holds at least one local file.
    static bool acceptsDrag(const QMimeData* data);
    // The local paths among the URLs of `data`.
    static QStringList localPaths(const QMimeData* data);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void watchParent();
    // Entering and moving: copy when the drag holds files, else refused.
    void answerDrag(QDragMoveEvent* event);
    // The drop: the listener gets the paths; the drop is taken whatever it does.
    void takeDrop(QDropEvent* event);

    QWidget* watchedParent_ = nullptr;
    bool parentTakesDrops_ = false;  // the parent's own drop handling, before ours
    WQDragDropViewDelegate* delegate_ = nullptr;
};
