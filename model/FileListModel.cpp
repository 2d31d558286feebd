/*
 * Keeps two parallel lists, the shared entries and one RowLook per row, which append, remove and
 * clear change together inside the model's begin/end notifications so views stay in step. A row's
 * shown status is a copy taken from its entry by takeStatus, or is set directly by showJoining and
 * clearStatuses, so a row can show what its entry does not hold. Each per-entry update finds the
 * row through indexOf on the entry pointer, does nothing for an entry not listed, and tells views
 * only the roles it changed.
 */
#include "model/FileListModel.h"

#include <utility>

FileListModel::FileListModel(QObject* parent) : QAbstractListModel(parent) {}

// A list model has rows only under the invisible root; a valid parent has none.
int FileListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(entries_.size()); }

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    const qint64 row = index.row();
    if (!index.isValid() || row < 0 || row >= entries_.size())
        return {};
    // looks_ is read after the bounds check on entries_, which relies on both lists having the
    // same length.
    const RowLook& look = looks_.at(row);
    switch (role) {
    case Qt::DisplayRole:
        return entries_.at(row)->name;
    case EntryRole:
        return QVariant::fromValue(entries_.at(row));
    case TargetRole:
        // The plan is computed afresh on each call from the entry and the current settings, so it
        // is never stored per row.
        return QVariant::fromValue(target(row));
    case StatusRole:
        return int(look.status);
    case FailureRole:
        return look.failure;
    case ProgressRole:
        return look.progress;
    case ProgressShownRole:
        return look.progressShown;
    case SelectedRole:
        // The model decides which row draws as selected, not the view's own selection.
        return row == selectedRow_;
    default:
        return {};
    }
}

SimpleDataPtr FileListModel::entryAt(qint64 row) const
{
    return row >= 0 && row < entries_.size() ? entries_.at(row) : nullptr;
}

void FileListModel::append(const SimpleDataPtr& entry)
{
    const int row = int(entries_.size());
    beginInsertRows(QModelIndex(), row, row);
    entries_.append(entry);
    // A new row starts with its entry's own status and failure, no progress and its bar hidden.
    looks_.append({entry->exportStatus, entry->exportFailure});
    endInsertRows();
}

void FileListModel::remove(const SimpleDataPtr& entry)
{
    const qint64 row = entries_.indexOf(entry);
    if (row < 0)
        return;
    // Dropping the path lets the same file be added again later.
    knownPaths_.remove(entry->path);
    beginRemoveRows(QModelIndex(), int(row), int(row));
    entries_.removeAt(row);
    looks_.removeAt(row);
    endRemoveRows();
}

void FileListModel::clear()
{
    beginResetModel();
    entries_.clear();
    looks_.clear();
    knownPaths_.clear();
    endResetModel();
}

void FileListModel::setSelectedRow(qint64 row)
{
    // std::exchange stores the new row and returns the old one. Selecting 3 after 1 tells rows 1
    // and 3; a row outside the list, such as -1, is skipped.
    const qint64 before = std::exchange(selectedRow_, row);
    if (before == row)
        return;
    for (const qint64 changedRow : {before, row}) {
        if (changedRow >= 0 && changedRow < entries_.size())
            changed(changedRow, {SelectedRole});
    }
}

TargetPlan FileListModel::target(qint64 row) const
{
    // An empty TargetSettings is used when none were set, so targetPlan always gets a reference; a
    // row with no entry gets a default plan.
    static const TargetSettings kNone;
    const SimpleDataPtr entry = entryAt(row);
    return entry ? targetPlan(*entry, settings_ ? *settings_ : kNone) : TargetPlan();
}

ExportStatus FileListModel::shownStatus(qint64 row) const
{
    // Rows out of range give the RowLook defaults: None, no failure, 0 progress and a hidden bar.
    return row >= 0 && row < looks_.size() ? looks_.at(row).status : ExportStatus::None;
}

QString FileListModel::shownFailure(qint64 row) const
{
    return row >= 0 && row < looks_.size() ? looks_.at(row).failure : QString();
}

float FileListModel::progress(qint64 row) const
{
    return row >= 0 && row < looks_.size() ? looks_.at(row).progress : 0;
}

bool FileListModel::progressShown(qint64 row) const
{
    return row >= 0 && row < looks_.size() && looks_.at(row).progressShown;
}

void FileListModel::changed(qint64 row, const QList<int>& roles)
{
    const QModelIndex at = index(int(row));
    emit dataChanged(at, at, roles);
}

void FileListModel::takeStatus(const SimpleDataPtr& entry, const QList<int>& roles)
{
    const qint64 row = entries_.indexOf(entry);
    if (row < 0)
        return;
    // Only the status and failure are copied; the progress and the bar are left as they are.
    looks_[row].status = entry->exportStatus;
    looks_[row].failure = entry->exportFailure;
    changed(row, roles);
}

void FileListModel::showStatus(const SimpleDataPtr& entry) { takeStatus(entry, {StatusRole, FailureRole}); }

void FileListModel::showJoining(const SimpleDataPtr& entry)
{
    const qint64 row = entries_.indexOf(entry);
    if (row < 0)
        return;
    // Amalgamating is written only to the row's look, never to the entry, which is how a row shows
    // a status its entry does not hold.
    looks_[row].progressShown = true;
    looks_[row].status = ExportStatus::Amalgamating;
    changed(row, {ProgressShownRole, StatusRole});
}

void FileListModel::setProgress(const SimpleDataPtr& entry, int32_t percent)
{
    const qint64 row = entries_.indexOf(entry);
    if (row < 0)
        return;
    // Percent is scaled to the role's 0..1 range: 45 gives 0.45.
    looks_[row].progress = percent / 100.0f;
    changed(row, {ProgressRole});
}

void FileListModel::setProgressShown(const SimpleDataPtr& entry, bool shown)
{
    const qint64 row = entries_.indexOf(entry);
    if (row < 0)
        return;
    looks_[row].progressShown = shown;
    changed(row, {ProgressShownRole});
}

void FileListModel::clearStatuses()
{
    // Each row sends its own dataChanged, so a list of n rows sends n signals.
    for (qint64 row = 0; row < entries_.size(); ++row) {
        RowLook& look = looks_[row];
        look.progressShown = false;
        // Cleared goes only into the looks; the entries keep their statuses, and a later
        // showStatus brings them back.
        look.status = ExportStatus::Cleared;
        look.failure.clear();
        changed(row, {ProgressShownRole, StatusRole, FailureRole});
    }
}

void FileListModel::entryChanged(const SimpleDataPtr& entry)
{
    // EntryRole and TargetRole are told along with the status, so views re-read the target that
    // target() recomputes from the current settings.
    takeStatus(entry, {EntryRole, TargetRole, StatusRole, FailureRole});
}

void FileListModel::refreshAll()
{
    // std::as_const keeps the range loop from detaching the shared list.
    for (const SimpleDataPtr& entry : std::as_const(entries_))
        entryChanged(entry);
}
