#include "controls/WQDragDropView.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

WQDragDropView::WQDragDropView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAcceptDrops(true);
    watchParent();
}

bool WQDragDropView::acceptsDrag(const QMimeData* data) { return data && !localPaths(data).isEmpty(); }

QStringList WQDragDropView::localPaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

void WQDragDropView::answerDrag(QDragMoveEvent* event)
{
    if (acceptsDrag(event->mimeData()) && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void WQDragDropView::takeDrop(QDropEvent* event)
{
    if (!acceptsDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    if (delegate_)
        delegate_->dragDropView(this, localPaths(event->mimeData()));
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void WQDragDropView::dragEnterEvent(QDragEnterEvent* event) { answerDrag(event); }
void WQDragDropView::dragMoveEvent(QDragMoveEvent* event) { answerDrag(event); }
void WQDragDropView::dropEvent(QDropEvent* event) { takeDrop(event); }

bool WQDragDropView::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        watchParent();
    return QWidget::event(event);
}

void WQDragDropView::watchParent()
{
    QWidget* parent = parentWidget();
    if (parent == watchedParent_)
        return;
    if (watchedParent_) {
        watchedParent_->removeEventFilter(this);
        watchedParent_->setAcceptDrops(parentTakesDrops_);
    }
    watchedParent_ = parent;
    if (!parent)
        return;
    parentTakesDrops_ = parent->acceptDrops();
    parent->setAcceptDrops(true);
    parent->installEventFilter(this);
}

bool WQDragDropView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != watchedParent_)
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const bool inside = isVisibleTo(watchedParent_) && geometry().contains(drop->position().toPoint());
    if (!inside && parentTakesDrops_)
        return false;  // the parent answers outside our frame, as it did before we came
    if (type == QEvent::DragEnter) {
        // Taken wherever it enters: Qt sends the moves of a drag only to the
        // widget that took its entry, and the parent stays the target while
        // the pointer crosses to our frame. The move that follows at once
        // gives the answer the source shows.
        answerDrag(static_cast<QDragMoveEvent*>(drop));
    } else if (!inside) {
        drop->ignore();
    } else if (type == QEvent::Drop) {
        takeDrop(drop);
    } else {
        answerDrag(static_cast<QDragMoveEvent*>(drop));
    }
    return true;
}
