// The file-list row: texts for video, audio-only and trimmed files, the
// clock and size texts, its looks, its buttons, and status and progress
// shown as they are set.
#include "app/CustomTableCellView.h"
#include "common/UserInput.h"
#include "controls/ImageView.h"
#include "controls/NSProgressView.h"
#include "foundation/Bundle.h"
#include "foundation/Geometry.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
struct Recorder : CustomTableCellViewDelegate {
    QStringList calls;
    void actionPlayFile(CustomTableCellView* row) override { calls << QStringLiteral("play %1").arg(row->row()); }
    void actionDeletedFile(CustomTableCellView* row) override { calls << QStringLiteral("delete %1").arg(row->row()); }
    void actionEditFile(CustomTableCellView* row, qint64 tool) override
    {
        calls << QStringLiteral("edit %1 %2").arg(row->row()).arg(tool);
    }
};

struct Row {
    QWidget window;
    CustomTableCellView* row = nullptr;
    Row()
    {
        window.resize(1250, 120);
        row = new CustomTableCellView(QRectF(0, 0, 1250, 120), &window);
        window.show();
    }
};

// The pixels of `area` of `row` as the screen would show them.
QImage grabbed(CustomTableCellView* row, const QRect& area)
{
    return row->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// What `background` looks like with `picture` drawn over it the way a
// button's picture is drawn: stretched to the button's size.
QImage withPicture(const QImage& background, const QImage& picture)
{
    QImage expected = background;
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(expected.rect()), picture);
    return expected;
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Share of the pixels of `a` and `b` (one size) that differ by more than `tolerance` in some channel.
double differingShare(const QImage& a, const QImage& b, int tolerance)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += channelDistance(a.pixel(x, y), b.pixel(x, y)) > tolerance;
    return double(differing) / (a.width() * a.height());
}

void fillVideoEntry(SimpleData& e)
{
    e.name = QStringLiteral("holiday.mov");
    e.sourceData.exist = 1;
    e.sourceData.width = 1920;
    e.sourceData.height = 1080;
    e.sourceData.extension = QStringLiteral("mov");
    e.sourceData.fileSize = 1500;  // megabytes
    e.sourceData.duration = 3725.9f;
}

// What the entry above is to become.
TargetPlan videoTarget()
{
    TargetPlan t;
    t.written = {1280, 720};
    t.seconds = 3725.9f;
    t.extension = QStringLiteral("mp4");
    t.fileSize = 2048;  // kilobytes
    return t;
}
}  // namespace

TEST(CustomTableCellView, VideoRowTexts)
{
    Row r;
    SimpleData e;
    fillVideoEntry(e);
    r.row->setCustomCellData(e, videoTarget());
    EXPECT_EQ(r.row->titleLabel()->text(), "holiday.mov");
    const auto source = r.row->sourceLabels();
    const auto target = r.row->targetLabels();
    EXPECT_EQ(source.extension->text(), "MOV");
    EXPECT_EQ(source.resolution->text(), "1920*1080");
    EXPECT_EQ(source.timeLength->text(), "01:02:05");
    EXPECT_EQ(source.videoSize->text(), "1.5 GB");
    EXPECT_EQ(target.extension->text(), "MP4");
    EXPECT_EQ(target.resolution->text(), "1280*720");
    EXPECT_EQ(target.timeLength->text(), "01:02:05");
    EXPECT_EQ(target.videoSize->text(), "2.0 MB");
    EXPECT_EQ(r.row->exportStatuesLabel()->text(), "");
}

TEST(CustomTableCellView, AudioOnlyRowShowsNoResolution)
{
    Row r;
    SimpleData e;
    fillVideoEntry(e);
    e.sourceData.exist = 0;  // whatever the widths hold
    e.name.clear();
    e.sourceData.extension = QStringLiteral("mp4");
    r.row->setCustomCellData(e, targetPlan(e, TargetSettings()));
    EXPECT_EQ(r.row->sourceLabels().resolution->text(), "...");
    EXPECT_EQ(r.row->targetLabels().resolution->text(), "...");
    // No name keeps the title; no extension setting shows the source's.
    EXPECT_EQ(r.row->titleLabel()->text(), "test.mp4");
    EXPECT_EQ(r.row->targetLabels().extension->text(), "MP4");
}

TEST(CustomTableCellView, TrimmedRowLengths)
{
    struct Case {
        qint64 start, stop;
        bool cutOut;
        const char* length;
    };
    const Case cases[] = {
        {10000000, 70000000, false, "00:01:00"},
        {10000000, 70000000, true, "00:00:40"},
        {10000000, 0, false, "00:01:40"},
        {10000000, 0, true, "00:01:40"},
    };
    Row r;
    for (const Case& c : cases) {
        SimpleData e;
        fillVideoEntry(e);
        e.sourceData.duration = 100;
        e.cutTimeRange_start = c.start;
        e.cutTimeRange_stop = c.stop;
        e.isTrimFanxuan = c.cutOut;
        r.row->setCustomCellData(e, targetPlan(e, TargetSettings()));
        EXPECT_EQ(r.row->targetLabels().timeLength->text(), c.length) << c.stop << " " << c.cutOut;
    }
}

TEST(CustomTableCellView, SizeAndClockTexts)
{
    EXPECT_EQ(CustomTableCellView::sourceSizeText(1024.0), "1024.0 MB");
    EXPECT_EQ(CustomTableCellView::sourceSizeText(1500), "1.5 GB");
    EXPECT_EQ(CustomTableCellView::sourceSizeText(1.0), "1024.0 KB");
    EXPECT_EQ(CustomTableCellView::sourceSizeText(0.25), "256.0 KB");
    EXPECT_EQ(CustomTableCellView::targetSizeText(1048576), "1024.0 MB");
    EXPECT_EQ(CustomTableCellView::targetSizeText(2048), "2.0 MB");
    EXPECT_EQ(CustomTableCellView::targetSizeText(1024), "1024.0 KB");
    EXPECT_EQ(CustomTableCellView::targetSizeText(0), "0.0 KB");
    EXPECT_EQ(CustomTableCellView::timeToString(3725.9f), "01:02:05");
    EXPECT_EQ(CustomTableCellView::timeToString(0), "00:00:00");
    EXPECT_EQ(CustomTableCellView::timeToString(360000), "100:00:00");
    // Lengths no file has stay printable.
    EXPECT_FALSE(CustomTableCellView::timeToString(std::numeric_limits<float>::infinity()).isEmpty());
    EXPECT_FALSE(CustomTableCellView::timeToString(1e30f).isEmpty());
}

TEST(CustomTableCellView, LooksProgressAndEnabling)
{
    Row r;
    CustomTableCellView* row = r.row;
    // A new row: bar and waiting picture hidden, edit button shown, normal look.
    EXPECT_TRUE(row->progressView()->isHidden());
    EXPECT_TRUE(row->waitImageView()->isHidden());
    EXPECT_FALSE(row->editFilesBtn->isHidden());
    EXPECT_FALSE(row->selected());
    EXPECT_EQ(row->backImageView()->image(), bundleImage("Brisvale.bundle/Resources/download_tableviewBg.png"));
    row->selectedCell(true);
    EXPECT_EQ(row->backImageView()->image(), bundleImage("Brisvale.bundle/Resources/tableViewBgSelected.png"));

    row->setexportProgressHidden(false);
    EXPECT_FALSE(row->progressView()->isHidden());
    EXPECT_FALSE(row->waitImageView()->isHidden());
    EXPECT_TRUE(row->editFilesBtn->isHidden());
    row->setexportProgressHidden(true);
    EXPECT_TRUE(row->progressView()->isHidden());
    EXPECT_FALSE(row->editFilesBtn->isHidden());

    row->setEditAndDeleteEnabled(false);
    EXPECT_FALSE(row->editFilesBtn->enabled());
    EXPECT_FALSE(row->deletedFilesBtn->enabled());
    EXPECT_FALSE(row->editFilesBtn->selected());
    EXPECT_TRUE(row->playBtn->enabled());

    // The frames that follow the width.
    r.window.resize(1400, 120);
    row->resize(1400, 120);
    EXPECT_EQ(upFrame(row->deletedFilesBtn), QRectF(1370, 93, 30, 27));
    EXPECT_EQ(upFrame(row->editFilesBtn), QRectF(1335, 32, 30, 30));
    EXPECT_EQ(row->targetLabels().videoSize->geometry().x(), (1400 - 255) - 65);  // in the panel
}

TEST(CustomTableCellView, EachButtonSendsOneMessageAndLooksNormalAgain)
{
    Row r;
    Recorder recorder;
    r.row->setDelegate(&recorder);
    r.row->setRow(4);
    for (WQCustomButton* button : {r.row->playBtn, r.row->editFilesBtn, r.row->deletedFilesBtn})
        clickLikeUser(button, button->rect().center());
    EXPECT_EQ(recorder.calls, QStringList({"play 4", "edit 4 1", "delete 4"}));
    EXPECT_FALSE(r.row->playBtn->selected());
    EXPECT_EQ(r.row->editFilesBtn->backView()->image(), bundleImage("Brisvale.bundle/Resources/Con_Edit.png"));

    // Without a delegate a click only restores the look.
    r.row->setDelegate(nullptr);
    clickLikeUser(r.row->editFilesBtn, r.row->editFilesBtn->rect().center());
    EXPECT_EQ(recorder.calls.size(), 3);
    EXPECT_EQ(r.row->editFilesBtn->backView()->image(), bundleImage("Brisvale.bundle/Resources/Con_Edit.png"));
}

// Each button placed after it was made draws its picture where it sits,
// enabled and disabled: a grabbed row must show the picture over what lies
// behind the button, and differ from the row without the button.
TEST(CustomTableCellView, ButtonsAreDrawnWhereTheySitEnabledAndDisabled)
{
    struct Case {
        const char* button;
        bool enabled;
        const char* picture;  // what the look shows, in the bundle's Resources
    };
    const Case cases[] = {
        {"play", true, "Con_play.png"}, {"play", false, "Con_play.png"},  // its look is the caller's
        {"edit", true, "Con_Edit.png"}, {"edit", false, "Con_Edit.png"},
        {"delete", true, "关闭3.png"},  {"delete", false, "关闭3.png"},
    };
    for (const Case& c : cases) {
        Row r;
        SimpleData e;
        fillVideoEntry(e);
        r.row->setCustomCellData(e, videoTarget());
        r.row->setEditAndDeleteEnabled(c.enabled);
        r.row->playBtn->setEnabled(c.enabled);
        QCoreApplication::processEvents();
        const QString name = QString::fromUtf8(c.button);
        WQCustomButton* button = name == "play"   ? r.row->playBtn
                                 : name == "edit" ? r.row->editFilesBtn
                                                  : r.row->deletedFilesBtn;
        const QRect area(button->mapTo(r.row, QPoint(0, 0)), button->size());
        ASSERT_FALSE(area.isEmpty()) << c.button;
        const QImage shown = grabbed(r.row, area);
        button->hide();
        const QImage behind = grabbed(r.row, area);
        button->show();

        const QImage picture = bundleImage(QStringLiteral("Brisvale.bundle/Resources/") + QString::fromUtf8(c.picture));
        ASSERT_FALSE(picture.isNull()) << c.picture;
        const QImage expected = withPicture(behind, picture);
        // The picture is no blank: a good part of it stands out from what lies behind.
        ASSERT_GT(differingShare(expected, behind, 24), 0.05) << c.button;
        EXPECT_LT(differingShare(shown, expected, 24), 0.03)
            << c.button << (c.enabled ? " enabled" : " disabled") << ": the picture is not drawn where the button sits";
    }
}

TEST(CustomTableCellView, StatusAndProgressShowAsTheyAreSet)
{
    Row r;
    CustomTableCellView* row = r.row;
    row->setexportProgressHidden(false);
    for (int i = 0; i <= 100; ++i)
        row->setexportProgress(i / 100.0f);
    // Set at once, the latest showing, with no event handled in between.
    row->setExportStatues(QStringLiteral("Waiting"));
    EXPECT_EQ(row->exportStatuesLabel()->text(), "Waiting");
    row->setExportStatues(ExportStatus::Fail);
    EXPECT_EQ(row->exportStatuesLabel()->text(), exportStatusText(ExportStatus::Fail));
    row->setExportFailure(QStringLiteral("why"));
    EXPECT_EQ(row->exportStatuesLabel()->toolTip(), "why");
    const auto* track = row->progressView()->progressBackView();
    const auto* fill = row->progressView()->progressTintView();
    EXPECT_EQ(fill->width(), track->width());

    // Nothing is left waiting for a row that goes.
    QPointer<CustomTableCellView> gone = new CustomTableCellView(QRectF(0, 0, 1250, 120), &r.window);
    gone->setExportStatues(QStringLiteral("Waiting"));
    gone->setexportProgress(0.5f);
    delete gone.data();
    QCoreApplication::processEvents();
    EXPECT_TRUE(gone.isNull());
}
