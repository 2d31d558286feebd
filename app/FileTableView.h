#pragma once
// The file list's one-column table: the rows stacked from the top, each as
// wide as the table and 120 points high, inside the list's scroll area. It
// keeps no selection of its own (the main window keeps the selected row and
// the rows draw their own look); a press on a row is only reported.
#include <QList>
#include <QWidget>

class CustomTableCellView;
class SimpleData;

class FileTableView : public QWidget {
    Q_OBJECT
public:
    explicit FileTableView(QWidget* parent = nullptr);

    int rowHeight() const;
    qint64 numberOfRows() const { return rows_.size(); }

    // Shows `rows` in this order. Rows shown before and not in `rows` are
    // hidden and deleted once control returns to the event loop (a row may
    // be the one whose button asked for its own removal).
    void setRows(const QList<CustomTableCellView*>& rows);
    const QList<CustomTableCellView*>& rows() const { return rows_; }
    // Shows `row` below the last one (the list growing by one file).
    void appendRow(CustomTableCellView* row);

    // Room below the last row, where something lies over the list's bottom
    // edge: scrolled to its end, the list shows its last row clear of it.
    int bottomInset() const { return bottomInset_; }
    void setBottomInset(int inset);

    // The row at `row`, or null.
    CustomTableCellView* rowViewAtRow(qint64 row) const;
    // The row showing `entry`, or null.
    CustomTableCellView* rowViewForEntry(const SimpleData* entry) const;
    // The row under `point` (table coordinates), or -1.
    qint64 rowAtPoint(const QPoint& point) const;
    // The row's rectangle in table coordinates.
    QRect rectOfRow(qint64 row) const;

signals:
    // The user pressed on `row` (outside its buttons), or on no row (-1):
    // below the last one.
    void rowPressed(qint64 row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutRows();
    // The scroll area sizes the table to its viewport, and never lower than this.
    void updateMinimumHeight();

    QList<CustomTableCellView*> rows_;
    int bottomInset_ = 0;
};
