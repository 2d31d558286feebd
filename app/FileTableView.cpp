#include "app/FileTableView.h"

#include "app/CustomTableCellView.h"
#include "foundation/Geometry.h"

#include <QMouseEvent>
#include <algorithm>

FileTableView::FileTableView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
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
    row->show();
}

void FileTableView::setBottomInset(int inset)
{
    bottomInset_ = std::max(0, inset);
    updateMinimumHeight();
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
}

void FileTableView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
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
