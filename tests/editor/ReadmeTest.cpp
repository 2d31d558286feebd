// The README promises what the windows offer: with the subtitle tool kept
// hidden (no tool-bar item, no visible tab opens it) subtitles are named
// under what the converter does not do, and so is the Volume slider, which
// sets the preview's loudness only, and every media type Add refuses.
#include "app/MainWindowFixture.h"
#include "common/InterlacedRecordings.h"
#include "common/MediaFixtures.h"
#include "editor/EditVideoWindowController.h"
#include "foundation/MainStrings.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace {

// The text of the README's section `heading`, up to the next heading.
QString readmeSection(const QString& heading)
{
    QFile file(QStringLiteral(CONVERTER_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("\n## ") + heading + QLatin1Char('\n'));
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(QStringLiteral("\n## "), start + 1);
    return text.mid(start, end < 0 ? -1 : end - start);
}

}  // namespace

struct Readme : MainWindowFixture {};

TEST_F(Readme, PromisesOnlyWhatTheWindowsOffer)
{
    addThroughPanel({copy(fixtures::h264AacMp4(), QStringLiteral("film.mp4"))});
    ASSERT_EQ(view->files->entries().size(), 1);
    // No tool-bar item offers subtitles, and the edit window's subtitle tab stays hidden.
    for (ZQToolBarItem* item : insides::toolBar(view)->items())
        EXPECT_NE(item->titleField()->text(), mainText("tool_subtitleItemTitle"));
    EditVideoWindowController* edit = openEditFromRow(view->files->entries().first());
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->tabs->subtitleItem()->isHidden());
    for (WQCustomButton* tab : {edit->tabs->trimItem(), edit->tabs->rotateItem(), edit->tabs->cropItem(),
                                edit->tabs->effecttem(), edit->tabs->waterItem()}) {
        edit->tabs->actionMouseUpForCustomButtonBlock(tab);
        EXPECT_TRUE(edit->tabs->subtitleItem()->isHidden());
        EXPECT_TRUE(edit->panels.subtitle->captionView()->isHidden());
    }
    edit->close();

    const QString does = readmeSection(QStringLiteral("What it does"));
    const QString doesNot = readmeSection(QStringLiteral("What it does not do"));
    ASSERT_FALSE(does.isEmpty());
    ASSERT_FALSE(doesNot.isEmpty());
    EXPECT_FALSE(does.contains(QLatin1String("subtitle"), Qt::CaseInsensitive)) << qPrintable(does);
    EXPECT_TRUE(doesNot.contains(QLatin1String("subtitle"), Qt::CaseInsensitive)) << qPrintable(doesNot);
    EXPECT_TRUE(doesNot.contains(QLatin1String("Volume slider"))) << qPrintable(doesNot);
    EXPECT_TRUE(doesNot.contains(QLatin1String("preview"))) << qPrintable(doesNot);
}

TEST_F(Readme, NamesEveryMediaTypeThatAddRefuses)
{
    // Types a user brings that Add and drops refuse by their name: each is
    // named where the README lists what the converter does not do, and the
    // raw DV file's refusal is quoted there as the window says it.
    const QString doesNot = readmeSection(QStringLiteral("What it does not do"));
    ASSERT_FALSE(doesNot.isEmpty());
    const QString dv = copy(fixtures::ntscDv(QStringLiteral("dv")), QStringLiteral("camera.dv"));
    const QStringList refused{write("clip.webm", "media"), write("clip.aiff", "media"), write("clip.aif", "media"),
                              write("clip.opus", "media"), write("clip.ogv", "media"),  dv};
    for (const QString& path : refused) {
        const QString type = QFileInfo(path).suffix();
        SCOPED_TRACE(type.toStdString());
        const qsizetype alerts = dialogs.alerts.size();
        addThroughDrop({path});
        ASSERT_EQ(dialogs.alerts.size(), alerts + 1);
        const QString said = dialogs.alerts.last().informativeText;
        EXPECT_EQ(said, type + QLatin1Char(' ') + mainText("File_Type_Error"));
        EXPECT_TRUE(doesNot.contains(QStringLiteral("`.%1`").arg(type))) << qPrintable(doesNot);
        if (type == QLatin1String("dv")) {
            EXPECT_TRUE(doesNot.contains(QLatin1Char('"') + said + QLatin1Char('"'))) << qPrintable(said);
        }
    }
    EXPECT_TRUE(view->files->entries().isEmpty());
    // The same DV stream in an AVI is taken.
    addThroughPanel({copy(fixtures::ntscDv(QStringLiteral("avi")), QStringLiteral("camera.avi"))});
    EXPECT_EQ(view->files->entries().size(), 1);
}
