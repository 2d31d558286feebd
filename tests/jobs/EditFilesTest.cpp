// The edit files an entry's conversion would read that are gone.
#include "jobs/EditFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace conversion;

TEST(EditFiles, OnlyFilesTheConversionWouldReadAreNamed)
{
    QTemporaryDir folder;
    // here.png exists, empty; gone.png and gone.srt are never created.
    const QString here = folder.filePath(QStringLiteral("here.png"));
    QFile file(here);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString gone = folder.filePath(QStringLiteral("gone.png"));
    const QString goneCue = folder.filePath(QStringLiteral("gone.srt"));

    struct Case {
        const char* label;
        WaterParam::Type type;
        QRectF box;
        QString picture;
        QString subtitle;
        QList<EditFile::Kind> named;
    };
    const QRectF placed(10, 10, 40, 30);
    // A picture is named only for an image mark with a placed box whose file is missing. A
    // subtitle is named when its path is not a file, and a folder counts as missing. When both are
    // named, the picture comes before the subtitle.
    const Case cases[] = {
        {"a placed picture that is gone", WaterParam::Image, placed, gone, {}, {EditFile::WatermarkPicture}},
        {"a placed picture that is there", WaterParam::Image, placed, here, {}, {}},
        {"a picture never placed is not read", WaterParam::Image, QRectF(), gone, {}, {}},
        {"a text mark reads no picture", WaterParam::Text, placed, gone, {}, {}},
        {"a subtitle that is gone", WaterParam::None, QRectF(), {}, goneCue, {EditFile::SubtitleFile}},
        {"a folder is no subtitle file", WaterParam::None, QRectF(), {}, folder.path(), {EditFile::SubtitleFile}},
        {"both gone", WaterParam::Image, placed, gone, goneCue, {EditFile::WatermarkPicture, EditFile::SubtitleFile}},
    };
    for (const Case& c : cases) {
        // Each case starts from a default entry, so only the fields set below differ.
        SimpleData entry;
        entry.waterParam.waterType = c.type;
        entry.waterParam.waterRect = c.box;
        entry.waterParam.waterImagePath = c.picture;
        entry.subtitleParam.subtitlePath = c.subtitle;
        QList<EditFile::Kind> named;
        for (const EditFile& missing : missingEditFiles(entry))
            named << missing.kind;
        EXPECT_EQ(named, c.named) << c.label;
    }
}
