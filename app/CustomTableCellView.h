#pragma once
// One row of the main window's file list: the thumbnail with a play button
// over it, the file name, a "Source" and a "Target" column (container,
// resolution, length and size), the status text, a progress bar with a
// waiting picture, and the edit and delete buttons.
//
// The list makes rows only for the entries on screen and hands a row that
// scrolled off to the entry that scrolls on (`entry()` says which it shows
// now); whatever a row shows comes from the list's model, each part through
// one setter here, so a status or progress meant for one file reaches the
// row showing that file, if any. A row shows its entry and never writes into
// it. Like every widget it is used on the interface thread only. Frames are
// y-up in the row, as the list lays them out (120 points high).
#include "controls/WQCustomButton.h"
#include "model/SimpleData.h"
#include "model/TargetPlan.h"

#include <QSize>
#include <QWidget>

class CustomTableCellView;
class ImageView;
class NSProgressView;
class QLabel;

// What a row reports to the main window, the row first. The row's edit
// button always asks for tool type 1 (trim).
class CustomTableCellViewDelegate {
public:
    virtual ~CustomTableCellViewDelegate() = default;
    virtual void actionPlayFile(CustomTableCellView* row) {}
    virtual void actionDeletedFile(CustomTableCellView* row) {}
    virtual void actionEditFile(CustomTableCellView* row, qint64 toolType) {}
};

class CustomTableCellView : public QWidget, public WQCustomButtonDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 120;

    // `frame` gives the row's size (its width is W of the layout); the list places it.
    explicit CustomTableCellView(const QRectF& frame, QWidget* parent = nullptr);
    ~CustomTableCellView() override;

    // The entry this row shows now; set by the list, null while the row waits
    // to be used again.
    const SimpleDataPtr& entry() const { return entry_; }
    void setEntry(const SimpleDataPtr& entry) { entry_ = entry; }
    // The look of a row just made, holding no entry and no picture: a new row
    // starts with it, and a row handed on takes it again, so nothing of the
    // file it showed before stays for the next one.
    void showBlank();

    // Index of the entry in the list where the list last placed the row (for
    // logging and the list's own layout; callers find entries through entry()).
    qint64 row() const { return row_; }
    void setRow(qint64 row) { row_ = row; }

    // Held strongly by the platform's row; here the main window, which owns
    // the rows, outlives them.
    CustomTableCellViewDelegate* delegate() const { return delegate_; }
    void setDelegate(CustomTableCellViewDelegate* delegate) { delegate_ = delegate; }

    bool selected() const { return selected_; }
    // Stores the flag and shows the selected or normal look.
    void selectedCell(bool selected);

    // Fills the title and the Source column from `entry` and the Target
    // column from `target`, what the conversion writes: its container,
    // picture size, kept length and estimated size. The status is not
    // touched: setExportStatues alone writes it.
    void setCustomCellData(const SimpleData& entry, const TargetPlan& target);

    // The status text, shown at once; the entry's own status is the caller's.
    void setExportStatues(const QString& status);
    // The same for a status, in the words of the "Main" table.
    void setExportStatues(ExportStatus status);
    // Why the file failed, shown as the status's tooltip; empty for none.
    void setExportFailure(const QString& failure);
    // 0 to 1 on the progress bar.
    void setexportProgress(float progress);

    // While a file converts, bar and waiting picture stand where the edit
    // button stood.
    void setexportProgressHidden(bool hidden);
    // Edit and delete buttons enabled or not (their own flags, which give
    // them the disabled picture; the row itself stays a working widget); the
    // play button is the caller's.
    void setEditAndDeleteEnabled(bool enabled);

    // "hh:mm:ss" of whole seconds; hours keep all their digits.
    static QString timeToString(float seconds);
    // The size texts of the two columns: megabytes in, kilobytes out.
    static QString sourceSizeText(double megabytes);
    static QString targetSizeText(double kilobytes);
    // Target length in seconds: the trimmed range, or what is left around it.
    static double targetLength(const SimpleData& entry);

    void actionMouseUpForCustomButtonBlock(WQCustomButton* button) override;
    void actionMouseDownForCustomButtonBlock(WQCustomButton* button) override {}

    void actionPlayFile();
    void actionDeletedFile();
    void actionEditFile();

    ImageView* thumbImageView = nullptr;
    WQCustomButton* playBtn = nullptr;
    WQCustomButton* editFilesBtn = nullptr;
    WQCustomButton* deletedFilesBtn = nullptr;

    // For inspection by the list's tests.
    QLabel* titleLabel() const { return _titleLabel; }
    // The box holding the source and target values.
    ImageView* contentBackImageView() const { return _contentBackImageView; }
    QLabel* exportStatuesLabel() const { return _exportStatuesLabel; }
    NSProgressView* progressView() const { return _progressView; }
    ImageView* waitImageView() const { return _waitImageView; }
    ImageView* backImageView() const { return _backImageView; }
    struct ColumnLabels {
        QLabel* extension;
        QLabel* resolution;
        QLabel* timeLength;
        QLabel* videoSize;
    };
    ColumnLabels sourceLabels() const;
    ColumnLabels targetLabels() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildViews(qreal width);
    // The frames that follow the row's width.
    void layoutForWidth(qreal width);
    // The file's name in the title label, elided to its width.
    void showTitle();

    SimpleDataPtr entry_;
    // The entry shown when a button was last pressed, until its release.
    SimpleDataPtr pressedOn_;
    bool pressSeen_ = false;
    qint64 row_ = 0;
    CustomTableCellViewDelegate* delegate_ = nullptr;
    bool selected_ = false;

    ImageView* _backImageView = nullptr;
    ImageView* _thumbImagebackView = nullptr;
    ImageView* _contentBackImageView = nullptr;
    ImageView* _contentBackImage_Middle = nullptr;
    ImageView* _contentBackImage_left = nullptr;
    ImageView* _contentBackImage_right = nullptr;
    QLabel* _titleLabel = nullptr;
    QString titleText_;  // the whole name the title shows
    QLabel* _sourceLabel = nullptr;
    ImageView* _sourceExtensionImage = nullptr;
    QLabel* _sourceExtensionLabel = nullptr;
    ImageView* _sourceresolutionImage = nullptr;
    QLabel* _sourceresolutionLabel = nullptr;
    ImageView* _sourcetimelengthImage = nullptr;
    QLabel* _sourcetimelengthLabel = nullptr;
    ImageView* _sourcevideosizeImage = nullptr;
    QLabel* _sourcevideosizeLabel = nullptr;
    ImageView* _sourceTotargetImage = nullptr;
    QLabel* _targetLabel = nullptr;
    ImageView* _tergetExtensionImage = nullptr;
    QLabel* _tergetExtensionLabel = nullptr;
    ImageView* _targetresolutionImage = nullptr;
    QLabel* _targetresolutionLabel = nullptr;
    ImageView* _targettimelengthImage = nullptr;
    QLabel* _targettimelengthLabel = nullptr;
    ImageView* _targetvideosizeImage = nullptr;
    QLabel* _targetvideosizeLabel = nullptr;
    QWidget* separator_ = nullptr;
    ImageView* _waitImageView = nullptr;
    NSProgressView* _progressView = nullptr;
    QLabel* _exportStatuesLabel = nullptr;
};
