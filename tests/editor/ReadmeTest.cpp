// The README promises what the windows offer: with the subtitle tool kept
// hidden (no tool-bar item, no visible tab opens it) subtitles are named
// under what the converter does not do, and so is the Volume slider, which
// sets the preview's loudness only.
#include "app/MainWindowFixture.h"
#include "common/MediaFixtures.h"
#include "editor/EditVideoWindowController.h"
#include "foundation/MainStrings.h"

#include <QFile>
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
