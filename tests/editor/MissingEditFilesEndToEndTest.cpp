// A watermark picture or a subtitle file moved away after it was chosen,
// through the real windows, the real player and the real engine: the edit
// window opened on such a file keeps every other edit in its preview and
// shows the overlay without a picture; a batch names such files in one
// alert, their rows end "Fail" with the reason, nothing of them is written,
// and the other files convert.
#include "app/CustomTableCellView.h"
#include "editor/ThroughMainWindow.h"

#include <QFile>
#include <QLabel>

namespace {

void click(QWidget* widget)
{
    clickLikeUser(widget, widget->rect().center());
    QCoreApplication::processEvents();
}

}  // namespace

struct MissingEditFiles : throughmain::Fixture {
    QString mark;
    QString cue;

    void SetUp() override
    {
        Fixture::SetUp();
        QImage magenta(64, 48, QImage::Format_ARGB32);
        magenta.fill(QColor(255, 0, 255));
        mark = folder.filePath(QStringLiteral("mark.png"));
        ASSERT_TRUE(magenta.save(mark));
        cue = folder.filePath(QStringLiteral("cue.srt"));
        QFile file(cue);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1\n00:00:00,000 --> 00:00:02,000\nIIII\n\n");
    }

    // Turned right, then a picture mark: the edits a file keeps when its mark's picture goes.
    void turnAndMark(const SimpleDataPtr& entry)
    {
        EditVideoWindowController* edit = openEditFromRow(entry);
        ASSERT_TRUE(edit);
        click(edit->tabs->rotateItem());
        click(edit->panels.rotate->state().right_ratioBtn);
        click(edit->tabs->waterItem());
        click(edit->panels.watermark->state().imageCntentTypeBtn);
        dialogs.openAnswers.enqueue({mark});
        click(edit->panels.watermark->state().addWaterImageFilesBtn);
        ASSERT_EQ(edit->edits.waterParam.waterImagePath, mark);
        pressDone(edit);
        ASSERT_EQ(entry->convertRateAngle, 90);
        ASSERT_EQ(entry->waterParam.waterType, WaterParam::Image);
    }

    QString statusReason(const SimpleDataPtr& entry) const
    {
        CustomTableCellView* row = insides::shownRow(view, entry);
        return row ? row->exportStatuesLabel()->toolTip() : QString();
    }
};

TEST_F(MissingEditFiles, ThePreviewKeepsTheOtherEditsAndTheOverlayHasNoPicture)
{
    const QString source = throughmain::stillPatternMkv();
    const SimpleDataPtr entry = addLossless(source, {QStringLiteral("pattern.mkv")}).value(0);
    ASSERT_TRUE(entry);
    turnAndMark(entry);
    ASSERT_TRUE(QFile::remove(mark));

    EditVideoWindowController* edit = openEditFromRow(entry);
    ASSERT_TRUE(edit);
    // The preview on the trim tab: the pattern turned right, with no mark.
    const QImage turned = throughmain::ffmpegPicture(source, 0).transformed(QTransform().rotate(90));
    const double dB = previewMatches(edit, turned, 35);
    EXPECT_GE(dB, 35) << "the preview lost its rotation";
    // The watermark tab: the overlay without a picture, nothing said, the path kept.
    click(edit->tabs->waterItem());
    EXPECT_TRUE(edit->panels.watermark->state().watermarkView->waterMark().isNull());
    EXPECT_TRUE(edit->panels.watermark->state().imageCntentTypeBtn->selected());
    EXPECT_EQ(edit->edits.waterParam.waterImagePath, mark);
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    click(edit->tabs->effecttem());
    EXPECT_GE(previewMatches(edit, turned, 35), 35) << "the preview lost its rotation on another tab";
    pressDone(edit);
}

TEST_F(MissingEditFiles, ABatchNamesThemAndConvertsTheOthers)
{
    const QString source = throughmain::stillPatternMkv();
    const QList<SimpleDataPtr> entries = addLossless(
        source, {QStringLiteral("marked.mkv"), QStringLiteral("plain.mkv"), QStringLiteral("subtitled.mkv")});
    ASSERT_EQ(entries.size(), 3);
    turnAndMark(entries[0]);
    entries[2]->subtitleParam.subtitlePath = cue;
    ASSERT_TRUE(QFile::remove(mark));
    ASSERT_TRUE(QFile::remove(cue));

    for (const QString& file : QDir(out).entryList(QDir::Files))
        QFile::remove(QDir(out).filePath(file));
    dialogs.alerts.clear();
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return !view->batchRuns(); }, 120000));
    QCoreApplication::processEvents();

    ASSERT_EQ(dialogs.alerts.size(), 1);
    const AlertOptions& alert = dialogs.alerts.first();
    EXPECT_EQ(alert.messageText, mainText("Edit_Files_Gone"));
    EXPECT_TRUE(alert.informativeText.contains(QLatin1String("marked.mkv"))) << qPrintable(alert.informativeText);
    EXPECT_TRUE(alert.informativeText.contains(mark)) << qPrintable(alert.informativeText);
    EXPECT_TRUE(alert.informativeText.contains(QLatin1String("subtitled.mkv"))) << qPrintable(alert.informativeText);
    EXPECT_TRUE(alert.informativeText.contains(cue)) << qPrintable(alert.informativeText);
    EXPECT_FALSE(alert.informativeText.contains(QLatin1String("plain.mkv"))) << qPrintable(alert.informativeText);

    EXPECT_EQ(entries[0]->exportStatues(), mainText("Fail"));
    EXPECT_EQ(entries[1]->exportStatues(), mainText("Finished"));
    EXPECT_EQ(entries[2]->exportStatues(), mainText("Fail"));
    EXPECT_TRUE(waitFor([&] { return statusReason(entries[0]).contains(mark); }, 2000))
        << qPrintable(statusReason(entries[0]));
    EXPECT_TRUE(waitFor([&] { return statusReason(entries[2]).contains(cue); }, 2000))
        << qPrintable(statusReason(entries[2]));
    EXPECT_TRUE(statusReason(entries[1]).isEmpty());
    // Only the plain file's output is in the folder, whole.
    const QStringList written = QDir(out).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(written, QStringList({QStringLiteral("plain.mkv")}));
    const ProbedMedia probed = ffprobe(QDir(out).filePath(QStringLiteral("plain.mkv")));
    ASSERT_TRUE(probed.video());
    EXPECT_EQ(probed.video()->width, 320);
}
