// The file list's model supplies each row's target, what the conversion
// writes by the settings the model follows, and tells every row when the
// list is shown afresh after the settings changed, and one row when its
// entry changed.
#include "model/FileListModel.h"

#include "common/QtPrinters.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
SimpleDataPtr videoEntry(int width, int height)
{
    auto entry = std::make_shared<SimpleData>();
    FileData& source = entry->sourceData;
    source.exist = 1;
    source.width = width;
    source.height = height;
    source.extension = QStringLiteral("mov");
    source.duration = 10;
    return entry;
}

QSize sizeOf(PlannedFrame frame) { return QSize(frame.width, frame.height); }

// The rows told by `spy` (dataChanged) whose roles include `role`, in the order told.
QList<int> rowsToldOf(const QSignalSpy& spy, int role)
{
    QList<int> rows;
    for (const QList<QVariant>& told : spy) {
        const QList<int> roles = told.at(2).value<QList<int>>();
        if (!roles.isEmpty() && !roles.contains(role))
            continue;
        for (int row = told.at(0).toModelIndex().row(); row <= told.at(1).toModelIndex().row(); ++row)
            rows << row;
    }
    return rows;
}
}  // namespace

TEST(FileListModel, RowsShowTheTargetBySettingsTheModelFollows)
{
    TargetSettings settings;
    FileListModel model;
    model.setTargetSettings(&settings);
    const SimpleDataPtr wide = videoEntry(1920, 1080);
    const SimpleDataPtr small = videoEntry(640, 480);
    model.append(wide);
    model.append(small);
    // No setting given: each keeps its own frame and container.
    EXPECT_EQ(sizeOf(model.target(0).written), QSize(1920, 1080));
    EXPECT_EQ(model.target(1).extension, "mov");

    // A custom size as typed and another container: each row's target is
    // what the conversion's plan writes, through the data too.
    settings._resolutionSelectTitle = kCustomResolution;
    settings.custom = {641, 361};
    settings._extNameSelectTitle = QStringLiteral("mkv");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.refreshAll();
    EXPECT_EQ(rowsToldOf(changed, FileListModel::TargetRole), QList<int>({0, 1}));
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const SimpleDataPtr entry = model.entryAt(row);
        EXPECT_EQ(sizeOf(model.target(row).written), sizeOf(targetPlan(*entry, settings).written));
        EXPECT_EQ(sizeOf(model.target(row).written), QSize(640, 360));
        const TargetPlan told = model.data(model.index(row), FileListModel::TargetRole).value<TargetPlan>();
        EXPECT_EQ(told.extension, "mkv");
        EXPECT_EQ(sizeOf(told.written), QSize(640, 360));
    }

    // A trimmed entry: its own row is told, its kept length shown.
    changed.clear();
    small->cutTimeRange_start = 1000000;
    small->cutTimeRange_stop = 4000000;
    model.entryChanged(small);
    EXPECT_EQ(rowsToldOf(changed, FileListModel::TargetRole), QList<int>({1}));
    EXPECT_DOUBLE_EQ(model.target(1).seconds, 3);
    EXPECT_DOUBLE_EQ(model.target(0).seconds, 10);
}

TEST(FileListModel, NoRowAndNoSettingsGiveTheSourcesValues)
{
    FileListModel model;
    EXPECT_EQ(sizeOf(model.target(0).written), QSize(0, 0));
    model.append(videoEntry(320, 240));
    EXPECT_EQ(sizeOf(model.target(0).written), QSize(320, 240));
    EXPECT_EQ(model.target(0).extension, "mov");
    EXPECT_EQ(sizeOf(model.target(1).written), QSize(0, 0));
}
