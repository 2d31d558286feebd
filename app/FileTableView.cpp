/*
 * Keeps row views only for the rows near the scroll area's viewport and refills them from the list
 * model. tile() is the hub: model row changes, resizes, moves, showing and viewport resizes all
 * call it. It matches each view to its entry's current row and hides rows that left, keeping them
 * as spares. It deletes views of entries no longer listed and gives rows that came a spare or new
 * view through takeView, bind and place. dataChanged rewrites only the named roles, and only on
 * views already shown.
 */
#include "app/FileTableView.h"

#include "app/ContentSize.h"
#include "app/CustomTableCellView.h"
#include "controls/ImageView.h"
#include "controls/WQCustomButton.h"
#include "foundation/Geometry.h"
#include "model/FileListModel.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <algorithm>

namespace {
// The scroll area the table is the content of, or null.
QScrollArea* enclosingScrollArea(const QWidget* table)
{
    // Only the nearest scroll area among the ancestors counts: if the table is not its content
    // widget, the result is null, and no scroll area further up is tried.
    for (QWidget* up = table->parentWidget(); up; up = up->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(up))
            return scroll->widget() == table ? scroll : nullptr;
    }
    return nullptr;
}
}  // namespace

FileTableView::FileTableView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void FileTableView::setModel(FileListModel* model, CustomTableCellViewDelegate* delegate)
{
    model_ = model;
    delegate_ = delegate;
    // Rows come, go or all change: the views follow their entries to their
    // new places, and the rows now in view get theirs.
    const auto rowsMoved = [this] {
        updateMinimumHeight();
        tile();
        updateEmptyListLook();
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, rowsMoved);
    connect(model, &QAbstractItemModel::rowsRemoved, this, rowsMoved);
    connect(model, &QAbstractItemModel::modelReset, this, rowsMoved);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                // Rows without a view are skipped; when they scroll on, bind fills them in full.
                if (views_.isEmpty())
                    return;
                for (int row = from.row(); row <= to.row(); ++row) {
                    if (CustomTableCellView* view = rowViewForEntry(model_->entryAt(row)))
                        showRow(view, row, roles);
                }
            });
    // Run at once, so that the table matches a model that already holds rows.
    rowsMoved();
}

void FileTableView::tile()
{
    QScrollArea* scroll = enclosingScrollArea(this);
    // The filter is installed once per viewport, and a new viewport takes it over from the old
    // one.
    if (scroll && watchedViewport_ != scroll->viewport()) {
        if (watchedViewport_)
            watchedViewport_->removeEventFilter(this);
        watchedViewport_ = scroll->viewport();
        watchedViewport_->installEventFilter(this);
    }
    const auto [first, last] = rowsToView();
    const qint64 selected = model_ ? model_->selectedRow() : -1;
    // One flag for each row in [first, last]; the empty list's {0, -1} gives none.
    QList<bool> viewed(std::max<qint64>(last - first + 1, 0), false);
    QList<CustomTableCellView*> kept;
    for (CustomTableCellView* view : std::as_const(views_)) {
        qint64 row = view->row();
        // A view's stored row is trusted only while the model still has that view's entry there;
        // after inserts or removals the entry is looked up, and -1 means it left the list.
        if (!model_ || model_->entryAt(row) != view->entry())
            row = model_ ? model_->indexOf(view->entry()) : -1;
        if (row < 0 || row < first || row > last) {
            view->hide();
            view->showBlank();
            // A view whose entry is off the list goes with it, later: it may
            // be the row whose delete button is still handling its click.
            if (row < 0)
                view->deleteLater();
            else
                spares_ << view;
        } else {
            // A view is placed again only when its row moved or its rectangle changed, as after a
            // resize.
            if (row != view->row() || view->geometry() != rectOfRow(row))
                place(view, row);
            if (view->selected() != (row == selected))
                view->selectedCell(row == selected);
            viewed[row - first] = true;
            kept << view;
        }
    }
    for (qint64 row = first; row <= last; ++row) {
        if (!viewed.at(row - first))
            kept << takeView(row);
    }
    views_ = kept;
}

std::pair<qint64, qint64> FileTableView::rowsToView() const
{
    const qint64 count = numberOfRows();
    if (count == 0)
        return {0, -1};
    // What the viewport shows of the table, in table coordinates.
    QRect seen = rect();
    // When scrolled, the table sits at a negative offset inside the viewport, so negating its
    // position gives the top that shows.
    if (const QScrollArea* scroll = enclosingScrollArea(this))
        seen = QRect(QPoint(-x(), -y()), scroll->viewport()->size());
    const int height = CustomTableCellView::kRowHeight;
    // With rows 120 high, y() = -600 and a viewport 500 high, seen runs from 600 to 1099, so first
    // = 5 - 2 = 3 and last = 9 + 2 = 11; both are clamped to the rows there are.
    const qint64 first = std::clamp<qint64>(seen.top() / height - kRowsBeyondView, 0, count - 1);
    const qint64 last = std::clamp<qint64>(seen.bottom() / height + kRowsBeyondView, first, count - 1);
    return {first, last};
}

CustomTableCellView* FileTableView::takeView(qint64 row)
{
    CustomTableCellView* view = nullptr;
    if (!spares_.isEmpty()) {
        view = spares_.takeLast();
    } else {
        // A new view starts as wide as the window or contentSize(), whichever is wider; place()
        // then gives it the table's width.
        const qreal width = std::max<qreal>(window()->width(), contentSize().W);
        view = new CustomTableCellView(QRectF(0, 0, width, CustomTableCellView::kRowHeight), this);
        view->setObjectName(QStringLiteral("CustomTableCellView"));
    }
    bind(view, row);
    place(view, row);
    view->show();
    return view;
}

void FileTableView::bind(CustomTableCellView* view, qint64 row)
{
    const SimpleDataPtr entry = model_->entryAt(row);
    view->setEntry(entry);
    view->thumbImageView->setImage(entry->thumbImage);
    view->setRow(row);
    view->setDelegate(delegate_);
    // Every role is shown, because a spare view holds nothing of this row; then comes the enabled
    // look in force now.
    showRow(view, row);
    showEnabled(view);
}

void FileTableView::showRow(CustomTableCellView* view, qint64 row, const QList<int>& roles)
{
    // An empty role list, as from bind or from a dataChanged that names no roles, means every
    // role.
    const auto has = [&roles](int role) { return roles.isEmpty() || roles.contains(role); };
    if (has(FileListModel::EntryRole) || has(FileListModel::TargetRole))
        view->setCustomCellData(*model_->entryAt(row), model_->target(row));
    if (has(FileListModel::StatusRole))
        view->setExportStatues(model_->shownStatus(row));
    if (has(FileListModel::FailureRole))
        view->setExportFailure(model_->shownFailure(row));
    if (has(FileListModel::ProgressRole))
        view->setexportProgress(model_->progress(row));
    if (has(FileListModel::ProgressShownRole))
        view->setexportProgressHidden(!model_->progressShown(row));
    if (has(FileListModel::SelectedRole))
        view->selectedCell(row == model_->selectedRow());
}

void FileTableView::showEnabled(CustomTableCellView* view) const
{
    view->setEditAndDeleteEnabled(rowsEnabled_);
    view->playBtn->setEnabled(rowsEnabled_);
    view->deletedFilesBtn->setHidden(!rowsEnabled_);
}

void FileTableView::place(CustomTableCellView* view, qint64 row)
{
    // Row 0 at the top; each row's own frames are y-up inside it.
    view->setRow(row);
    view->setGeometry(rectOfRow(row));
}

qint64 FileTableView::numberOfRows() const { return model_ ? model_->size() : 0; }

void FileTableView::keepRowsClearOf(const QWidget* cover)
{
    QScrollArea* scroll = enclosingScrollArea(this);
    if (!scroll || !cover)
        return;
    // In global coordinates: a list bottom at 800 and a cover top at 740 leave 60 of inset; a
    // cover wholly below the list gives a negative difference, which is kept at 0.
    const int listBottom = scroll->mapToGlobal(QPoint(0, scroll->height())).y();
    const int coverTop = cover->mapToGlobal(QPoint(0, 0)).y();
    bottomInset_ = std::max(0, listBottom - coverTop);
    updateMinimumHeight();
}

void FileTableView::scrollRowToVisible(qint64 row)
{
    QScrollArea* scroll = enclosingScrollArea(this);
    if (!scroll || row < 0 || row >= numberOfRows())
        return;
    // The scroll area gives the table its new height on its next layout; a
    // row that came meanwhile must already lie inside the table.
    if (height() < minimumHeight())
        resize(width(), minimumHeight());
    // The row and the room below it that lies under the cover.
    const QRect rect = rectOfRow(row).adjusted(0, 0, 0, bottomInset_);
    // The call centres on the middle of the row plus its inset, with half its height as margin, so
    // all of it shows: row 3 with 60 of inset spans 360 to 540 and is asked as y 450 with margin
    // 90.
    scroll->ensureVisible(0, rect.y() + rect.height() / 2, 0, rect.height() / 2);
    // A hidden table is moved without telling it.
    tile();
}

void FileTableView::setRowsEnabled(bool enable)
{
    rowsEnabled_ = enable;
    // Only views in use are updated here; a spare takes the setting when bind() calls showEnabled.
    for (CustomTableCellView* view : std::as_const(views_))
        showEnabled(view);
}

void FileTableView::setEmptyListView(QWidget* empty)
{
    emptyListView_ = empty;
    updateEmptyListLook();
}

void FileTableView::updateEmptyListLook()
{
    const bool empty = !model_ || model_->isEmpty();
    if (emptyListView_)
        emptyListView_->setVisible(empty);
    if (QScrollArea* scroll = enclosingScrollArea(this))
        scroll->setVisible(!empty);
}

void FileTableView::updateMinimumHeight()
{
    // Ten rows with 60 of inset need 1260.
    setMinimumHeight(int(numberOfRows()) * CustomTableCellView::kRowHeight + bottomInset_);
}

CustomTableCellView* FileTableView::rowViewForEntry(const SimpleDataPtr& entry) const
{
    if (!entry)
        return nullptr;
    // Only views in use are searched, so an entry that scrolled off has none.
    for (CustomTableCellView* view : views_) {
        if (view->entry() == entry)
            return view;
    }
    return nullptr;
}

qint64 FileTableView::rowAtPoint(const QPoint& point) const
{
    // Points left of, right of or above the table give -1; y = 250 gives row 2, and a row past the
    // last gives -1.
    if (point.y() < 0 || point.x() < 0 || point.x() >= width())
        return -1;
    const qint64 row = point.y() / CustomTableCellView::kRowHeight;
    return row < numberOfRows() ? row : -1;
}

QRect FileTableView::rectOfRow(qint64 row) const
{
    const int height = CustomTableCellView::kRowHeight;
    return QRect(0, int(row) * height, width(), height);
}

void FileTableView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Wider, every view is laid out again; taller, rows may come into view.
    tile();
}

void FileTableView::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // The scroll area scrolls by moving the table.
    tile();
}

void FileTableView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    tile();
}

bool FileTableView::eventFilter(QObject* watched, QEvent* event)
{
    // The event is never consumed here, so the viewport still handles its own resize.
    if (watched == watchedViewport_ && event->type() == QEvent::Resize)
        tile();
    return QWidget::eventFilter(watched, event);
}

void FileTableView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        // The press is ignored, so it goes on to the parent widget.
        event->ignore();
        return;
    }
    // A press below the last row is reported too, as a press on no row.
    emit rowPressed(rowAtPoint(event->position().toPoint()));
}
