#pragma once
// The file list's one-column table: one row per entry of the list's model
// (model/FileListModel), each as wide as the table and 120 points high,
// stacked from the top inside the list's scroll area. Its row views draw
// from the model alone: the entry, its target, the status and progress the
// model holds and whether it is the selected row.
//
// Row views exist only for the rows in the scroll area's viewport and a few
// beside them: a row view that scrolls off waits hidden and is handed to
// the next row that scrolls on, filled afresh from the model, so a long list
// costs a screenful of views. A row is reached through its entry; an entry
// off screen has no view, and scrollRowToVisible makes its view.
// It keeps no selection of its own (the model keeps the selected row and the
// rows draw their own look); a press on a row is only reported.
#include "model/SimpleData.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <utility>

class CustomTableCellView;
class CustomTableCellViewDelegate;
class FileListModel;

class FileTableView : public QWidget {
    Q_OBJECT
public:
    // Row views kept beyond each edge of the viewport, so that a short
    // scroll shows rows already filled.
    static constexpr int kRowsBeyondView = 2;

    explicit FileTableView(QWidget* parent = nullptr);

    // Rows follow `model` from now on; each row reports to `delegate`.
    void setModel(FileListModel* model, CustomTableCellViewDelegate* delegate);

    // Keeps as much room below the last row as `cover` lies over the bottom
    // of the table's scroll area: scrolled to its end, the list shows its
    // last row clear of it.
    void keepRowsClearOf(const QWidget* cover);
    // Scrolls the table's scroll area until `row` (with the room below it)
    // shows; its row view then exists, filled from the model.
    void scrollRowToVisible(qint64 row);

    // Enables or disables the rows (while a batch runs): a disabled row
    // plays nothing and offers no deleting. Rows that scroll on later follow.
    void setRowsEnabled(bool enable);
    // `empty` shows instead of the table's scroll area while the model has
    // no rows; the two follow the model from now on.
    void setEmptyListView(QWidget* empty);

signals:
    // The user pressed on `row` (outside its buttons), or on no row (-1):
    // below the last one.
    void rowPressed(qint64 row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Gives the rows now on screen (and beside them) a view each: views of
    // rows that left go back to the spares, views of entries no longer
    // listed are deleted, rows that came get a spare or a new view.
    void tile();
    // The rows that should have a view now, as tile() gives them.
    std::pair<qint64, qint64> rowsToView() const;
    // A view for `row`, filled from the model: a spare one, or a new one.
    CustomTableCellView* takeView(qint64 row);
    // Fills `view` wholly from the model's `row`.
    void bind(CustomTableCellView* view, qint64 row);
    // The model's `roles` of `row` on `view` (every role when none is given),
    // each written by one setter of the row.
    void showRow(CustomTableCellView* view, qint64 row, const QList<int>& roles = {});
    void showEnabled(CustomTableCellView* view) const;
    void place(CustomTableCellView* view, qint64 row);
    // The view showing `entry`, or null when it is off screen or not listed.
    CustomTableCellView* rowViewForEntry(const SimpleDataPtr& entry) const;
    // The model's rows, shown or not.
    qint64 numberOfRows() const;
    // The row under `point` (table coordinates), or -1.
    qint64 rowAtPoint(const QPoint& point) const;
    // The row's rectangle in table coordinates.
    QRect rectOfRow(qint64 row) const;
    // The scroll area sizes the table to its viewport, and never lower than this.
    void updateMinimumHeight();
    void updateEmptyListLook();

    FileListModel* model_ = nullptr;
    CustomTableCellViewDelegate* delegate_ = nullptr;
    QList<CustomTableCellView*> views_;   // in use, each showing its row()
    QList<CustomTableCellView*> spares_;  // hidden, holding no entry
    QPointer<QWidget> watchedViewport_;   // its size tells how many rows show
    QWidget* emptyListView_ = nullptr;
    int bottomInset_ = 0;  // room kept below the last row
    bool rowsEnabled_ = true;
};
