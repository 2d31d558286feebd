#include "app/FileTableView.h"

#include "app/ContentSize.h"
#include "app/CustomTableCellView.h"
#include "controls/ImageView.h"
#include "controls/WQCustomButton.h"
#include "foundation/Geometry.h"
#include "model/FileListModel.h"
#include "model/TargetPlan.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <algorithm>

namespace {
// The scroll area the table is the content of, or null.
QScrollArea* enclosingScrollArea(const QWidget* table)
{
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

void FileTableView::setModel(FileListModel* model, const TargetSettings& settings, CustomTableCellViewDelegate* delegate)
{
    model_ = model;
    settings_ = &settings;
    delegate_ = delegate;
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // The list grows at its end, file by file.
        for (int row = first; row <= last; ++row)
            appendRow(viewForRow(row));
        updateEmptyListLook();
    });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
        reload();
        updateEmptyListLook();
    });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        reload();
        updateEmptyListLook();
    });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                for (int row = from.row(); row <= to.row(); ++row) {
                    if (CustomTableCellView* view = rowViewForEntry(model_->entryAt(row)))
                        showRow(view, row, roles);
                }
            });
}

CustomTableCellView* FileTableView::viewForRow(qint64 row)
{
    const SimpleDataPtr entry = model_ ? model_->entryAt(row) : nullptr;
    if (!entry)
        return nullptr;
    CustomTableCellView* view = rowViewForEntry(entry);
    if (!view) {
        const qreal width = std::max<qreal>(window()->width(), contentSize().W);
        view = new CustomTableCellView(QRectF(0, 0, width, rowHeight()), this);
        view->setObjectName(QStringLiteral("CustomTableCellView"));
        view->setEntry(entry);
    }
    view->thumbImageView->setImage(entry->thumbImage);
    view->setRow(row);
    view->setDelegate(delegate_);
    showRow(view, row, {FileListModel::EntryRole, FileListModel::StatusRole, FileListModel::FailureRole});
    const qint64 selected = model_->selectedRow();
    if (row == selected)
        view->selectedCell(true);
    else if (selected >= 0 && selected < model_->size())
        view->selectedCell(false);
    return view;
}

void FileTableView::reload()
{
    QList<CustomTableCellView*> rows;
    for (qint64 row = 0; model_ && row < model_->size(); ++row)
        rows << viewForRow(row);
    setRows(rows);
}

void FileTableView::showRow(CustomTableCellView* view, qint64 row, const QList<int>& roles)
{
    const auto has = [&roles](int role) { return roles.isEmpty() || roles.contains(role); };
    if (has(FileListModel::EntryRole)) {
        // The conversion's own plan, from the settings it will read; this
        // shows the entry's own status too.
        const SimpleDataPtr entry = model_->entryAt(row);
        view->setCustomCellData(*entry, targetPlan(*entry, *settings_));
    }
    if (has(FileListModel::StatusRole))
        view->setExportStatues(model_->shownStatus(row));
    if (has(FileListModel::FailureRole))
        view->setExportFailure(model_->shownFailure(row));
    if (has(FileListModel::ProgressRole))
        view->setexportProgress(model_->progress(row));
    if (has(FileListModel::ProgressShownRole))
        view->setexportProgressHidden(!model_->progressShown(row));
}

int FileTableView::rowHeight() const { return CustomTableCellView::kRowHeight; }

void FileTableView::setRows(const QList<CustomTableCellView*>& rows)
{
    for (CustomTableCellView* old : std::as_const(rows_)) {
        if (!rows.contains(old)) {
            old->hide();
            old->deleteLater();
        }
    }
    rows_ = rows;
    for (CustomTableCellView* row : std::as_const(rows_)) {
        if (row->parentWidget() != this)
            row->setParent(this);
    }
    updateMinimumHeight();
    layoutRows();
}

void FileTableView::appendRow(CustomTableCellView* row)
{
    if (!row || rows_.contains(row))
        return;
    rows_.append(row);
    if (row->parentWidget() != this)
        row->setParent(this);
    updateMinimumHeight();
    row->setGeometry(rectOfRow(rows_.size() - 1));
    ++rowsPlaced_;
    row->show();
}

void FileTableView::setBottomInset(int inset)
{
    bottomInset_ = std::max(0, inset);
    updateMinimumHeight();
}

void FileTableView::keepRowsClearOf(const QWidget* cover)
{
    QScrollArea* scroll = enclosingScrollArea(this);
    if (!scroll || !cover)
        return;
    const int listBottom = scroll->mapToGlobal(QPoint(0, scroll->height())).y();
    const int coverTop = cover->mapToGlobal(QPoint(0, 0)).y();
    setBottomInset(listBottom - coverTop);
}

void FileTableView::scrollRowToVisible(qint64 row)
{
    QScrollArea* scroll = enclosingScrollArea(this);
    if (!scroll || row < 0 || row >= numberOfRows())
        return;
    // The row and the room below it that lies under the cover.
    const QRect rect = rectOfRow(row).adjusted(0, 0, 0, bottomInset());
    scroll->ensureVisible(0, rect.y() + rect.height() / 2, 0, rect.height() / 2);
}

void FileTableView::setRowsEnabled(bool enable)
{
    for (CustomTableCellView* row : std::as_const(rows_)) {
        row->setEnabled(enable);
        row->playBtn->setEnabled(enable);
        row->deletedFilesBtn->setHidden(!enable);
    }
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

void FileTableView::updateMinimumHeight() { setMinimumHeight(int(rows_.size()) * rowHeight() + bottomInset_); }

CustomTableCellView* FileTableView::rowViewAtRow(qint64 row) const
{
    return row >= 0 && row < rows_.size() ? rows_.at(row) : nullptr;
}

CustomTableCellView* FileTableView::rowViewForEntry(const SimpleData* entry) const
{
    if (!entry)
        return nullptr;
    for (CustomTableCellView* row : rows_) {
        if (row->entry().get() == entry)
            return row;
    }
    return nullptr;
}

qint64 FileTableView::rowAtPoint(const QPoint& point) const
{
    if (point.y() < 0 || point.x() < 0 || point.x() >= width())
        return -1;
    const qint64 row = point.y() / rowHeight();
    return row < rows_.size() ? row : -1;
}

QRect FileTableView::rectOfRow(qint64 row) const { return QRect(0, int(row) * rowHeight(), width(), rowHeight()); }

void FileTableView::layoutRows()
{
    // Row 0 at the top; each row's own frames are y-up inside it.
    for (qint64 i = 0; i < rows_.size(); ++i) {
        CustomTableCellView* row = rows_.at(i);
        row->setGeometry(rectOfRow(i));
        row->show();
    }
    rowsPlaced_ += rows_.size();
}

void FileTableView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Rows are as wide as the table and stacked from its top: a table that
    // only grew taller (for a row appended) leaves every row where it was.
    if (event->size().width() != event->oldSize().width())
        layoutRows();
}

void FileTableView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A press below the last row is reported too, as a press on no row.
    emit rowPressed(rowAtPoint(event->position().toPoint()));
}
