#pragma once
// The file list's one-column table: the rows stacked from the top, each as
// wide as the table and 120 points high, inside the list's scroll area. Its
// rows draw from the list's model (model/FileListModel): one row per entry,
// showing the entry, its target and the status and progress the model
// holds. It keeps no selection of its own (the model keeps the selected row
// and the rows draw their own look); a press on a row is only reported.
#include "model/SimpleData.h"

#include <QList>
#include <QWidget>

class CustomTableCellView;
class CustomTableCellViewDelegate;
class FileListModel;
struct TargetSettings;

class FileTableView : public QWidget {
    Q_OBJECT
public:
    explicit FileTableView(QWidget* parent = nullptr);

    // Rows follow `model` from now on and show their targets by `settings`
    // (the window's working copy, which outlives the table); each row
    // reports to `delegate`.
    void setModel(FileListModel* model, const TargetSettings& settings, CustomTableCellViewDelegate* delegate);
    FileListModel* model() const { return model_; }
    // The row view for the model's `row`: the one showing its entry, or a
    // new one, filled from the model; null when there is no such row.
    CustomTableCellView* viewForRow(qint64 row);
    // Shows the model's rows again, each filled from its entry.
    void reload();

    int rowHeight() const;
    qint64 numberOfRows() const { return rows_.size(); }

    // Shows `rows` in this order. Rows shown before and not in `rows` are
    // hidden and deleted once control returns to the event loop (a row may
    // be the one whose button asked for its own removal).
    void setRows(const QList<CustomTableCellView*>& rows);
    const QList<CustomTableCellView*>& rows() const { return rows_; }
    // Shows `row` below the last one (the list growing by one file).
    void appendRow(CustomTableCellView* row);
    // How many times a row has been given its place: a file added places its
    // own row alone, however long the list is.
    qint64 rowsPlaced() const { return rowsPlaced_; }

    // Room below the last row, where something lies over the list's bottom
    // edge: scrolled to its end, the list shows its last row clear of it.
    int bottomInset() const { return bottomInset_; }
    void setBottomInset(int inset);
    // Keeps as much room below the last row as `cover` lies over the bottom
    // of the table's scroll area.
    void keepRowsClearOf(const QWidget* cover);
    // Scrolls the table's scroll area until `row` (with the room below it) shows.
    void scrollRowToVisible(qint64 row);

    // Enables or disables the rows (while a batch runs): a disabled row
    // plays nothing and offers no deleting.
    void setRowsEnabled(bool enable);
    // `empty` shows instead of the table's scroll area while the model has
    // no rows; the two follow the model from now on.
    void setEmptyListView(QWidget* empty);

    // The row at `row`, or null.
    CustomTableCellView* rowViewAtRow(qint64 row) const;
    // The row showing `entry`, or null.
    CustomTableCellView* rowViewForEntry(const SimpleData* entry) const;
    CustomTableCellView* rowViewForEntry(const SimpleDataPtr& entry) const { return rowViewForEntry(entry.get()); }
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
    // The model's `roles` of `row` on `view` (every role when none is given).
    void showRow(CustomTableCellView* view, qint64 row, const QList<int>& roles = {});
    void layoutRows();
    // The scroll area sizes the table to its viewport, and never lower than this.
    void updateMinimumHeight();
    void updateEmptyListLook();

    FileListModel* model_ = nullptr;
    CustomTableCellViewDelegate* delegate_ = nullptr;
    QList<CustomTableCellView*> rows_;
    QWidget* emptyListView_ = nullptr;
    const TargetSettings* settings_ = nullptr;
    int bottomInset_ = 0;
    qint64 rowsPlaced_ = 0;
};
