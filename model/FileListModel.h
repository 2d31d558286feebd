#pragma once
// The main window's file list as a model: the listed entries in conversion
// order, the paths known to the list, the selected row, and everything each
// row shows: its entry, what the conversion writes (its target, by the
// target settings), and its conversion's status, failure and progress.
// Adding files and the conversion queue write it; the list's rows draw from
// it and from nothing else.
#include "model/SimpleData.h"
#include "model/TargetPlan.h"

#include <QAbstractListModel>
#include <QSet>

class FileListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        EntryRole = Qt::UserRole + 1,  // the SimpleDataPtr: its name, thumbnail and source
        TargetRole,                    // the TargetPlan: what its conversion writes
        StatusRole,                    // the ExportStatus the row shows (it may be one the entry never holds)
        FailureRole,                   // why it failed, the status's tooltip
        ProgressRole,                  // 0 to 1
        ProgressShownRole,             // whether the row shows its bar
        SelectedRole,                  // whether the row is the selected one
    };

    explicit FileListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const FileList& entries() const { return entries_; }
    qint64 size() const { return entries_.size(); }
    bool isEmpty() const { return entries_.isEmpty(); }
    // The entry at `row`, or null.
    SimpleDataPtr entryAt(qint64 row) const;
    qint64 indexOf(const SimpleDataPtr& entry) const { return entries_.indexOf(entry); }
    bool contains(const SimpleDataPtr& entry) const { return entries_.contains(entry); }

    void append(const SimpleDataPtr& entry);
    // Takes `entry` off the list, and its path off the known ones.
    void remove(const SimpleDataPtr& entry);
    // No entry and no known path.
    void clear();

    // Paths known to the list: a known path is never added again.
    bool isKnown(const QString& path) const { return knownPaths_.contains(path); }
    void addKnownPath(const QString& path) { knownPaths_.insert(path); }
    const QSet<QString>& knownPaths() const { return knownPaths_; }

    // The row the program keeps as selected (the rows draw their own look);
    // it may lie outside the list. A change is told for the row that was
    // selected and the one that is.
    qint64 selectedRow() const { return selectedRow_; }
    void setSelectedRow(qint64 row);

    // The settings every row's target follows: the main window's working
    // copy, which outlives the model. Without them the targets keep the
    // sources' values.
    void setTargetSettings(const TargetSettings* settings) { settings_ = settings; }
    // What the conversion of `row`'s entry writes by the settings as they are
    // now: the plan the conversion itself reads, so that the row's Target
    // column shows what is written. Sources' values for no row.
    TargetPlan target(qint64 row) const;

    // What a row shows of its conversion.
    ExportStatus shownStatus(qint64 row) const;
    QString shownFailure(qint64 row) const;
    float progress(qint64 row) const;
    bool progressShown(qint64 row) const;

    // The entry's own status and failure on its row.
    void showStatus(const SimpleDataPtr& entry);
    // "Amalgamating" on the row, its bar shown.
    void showJoining(const SimpleDataPtr& entry);
    void setProgress(const SimpleDataPtr& entry, int32_t percent);
    void setProgressShown(const SimpleDataPtr& entry, bool shown);
    // Every row without bar and with a blank status, as after a cancel (the
    // entries keep theirs).
    void clearStatuses();
    // The entry changed (its edits or target): its row shows it again, its
    // target as the settings now give it, with the entry's own status.
    void entryChanged(const SimpleDataPtr& entry);
    // Every row shows its entry again, as when the list is shown afresh:
    // after the target settings changed, the targets by the new settings.
    void refreshAll();

private:
    struct RowLook {
        ExportStatus status = ExportStatus::None;
        QString failure;
        float progress = 0;
        bool progressShown = false;
    };
    void changed(qint64 row, const QList<int>& roles);
    // The entry's row shows its export status and failure again; `roles` are told.
    void takeStatus(const SimpleDataPtr& entry, const QList<int>& roles);

    FileList entries_;
    QList<RowLook> looks_;  // one per entry, in the same order
    QSet<QString> knownPaths_;
    qint64 selectedRow_ = 0;
    const TargetSettings* settings_ = nullptr;
};
