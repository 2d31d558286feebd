#pragma once
// The strip along the bottom of the main window: the add button, the
// output-folder pop-up with its recent folders, the button that opens the
// output folder, the merge switch and the convert button. It owns its
// controls and their state, and asks the window through BottomBarHost.
#include <QObject>
#include <QString>
#include <QStringList>

class MergeButton;
class QAbstractButton;
class QComboBox;
class QLabel;
class QWidget;
class ZQButton;

// What the bottom bar asks of the main window: the two buttons that act on
// the list and the batch.
class BottomBarHost {
public:
    // The add button: the open panel.
    virtual void actionAddFile() = 0;
    // The convert button: starts or cancels a batch.
    virtual void convertPressed() = 0;

protected:
    ~BottomBarHost() = default;
};

class BottomBarPanel : public QObject {
    Q_OBJECT
public:
    // The strip is built on `view` (the main view) by initBottomView.
    BottomBarPanel(QWidget* view, BottomBarHost& host, QObject* parent);

    struct BottomBarState {
        QWidget* _bottomView = nullptr;
        QLabel* bottomBackView = nullptr;  // the strip's picture, parent of its controls
        QAbstractButton* _addFileBtn = nullptr;
        QWidget* _outputLabel = nullptr;
        QComboBox* _outputPathPopUpBtn = nullptr;
        QAbstractButton* _openOutputPathBtn = nullptr;
        QWidget* _mergeLabel = nullptr;
        MergeButton* _mergeAllVideosBtn = nullptr;
        ZQButton* _convertStartBtn = nullptr;
        QString _outputPath;
    };
    const BottomBarState& state() const { return bar; }

    // Builds the strip and restores the output folder.
    void initBottomView();
    // Lays the strip out again for a view `viewWidth` wide.
    void layout(qreal viewWidth);

    // The folder every job writes to.
    const QString& outputPath() const { return bar._outputPath; }
    void setOutputPath(const QString& folder) { bar._outputPath = folder; }
    // The merge switch is on.
    bool mergeChosen() const;

    // YES: "Convert ALL" in look 0; NO: "Convert Cancle" in look 3.
    void convertStartBtnEnable(bool enable);
    // The convert button's look 0 (a file is listed), and its own enabled flag.
    void showConvertReady();
    void setConvertEnabled(bool enable);
    // Every control but the convert button usable or not (while a batch runs).
    void setEnabled(bool enable);

    // Acts on the pop-up entry with index `entry` (0 default folder, 1 the
    // folder chooser, k >= 2 recent folder k - 2); -1 (no entry) means 0.
    void outputPopUpBtnAction(qint64 entry);
    void actionopenOutputPathBtn();
    void actionmergeAllVideosBtn();

    // ".../parent/name" of a folder; the last component alone for a path of
    // fewer than two components.
    static QString getTitleFromPath(const QString& path);
    // The user's Movies folder and the localised "OuputDir" in it.
    static QString defaultOutputFolder();
    // At start: removes from the output folders (the chosen, the recent and
    // the default one) the part files that a converter killed mid-job left.
    void removeLeftoversOfKilledRuns();

private:
    // The output pop-up: the default folder, "Other..." and the recent
    // folders, each entry carrying its index; shows the entry of `_outputPath`.
    void rebuildOutputMenu();
    void showOutputPathEntry();

    QWidget* view_;
    BottomBarHost& host;
    BottomBarState bar;
};
