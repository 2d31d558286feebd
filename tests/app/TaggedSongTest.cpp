// A song from a music library converted with the MP3 preset through the
// main window, as a user does it: the output keeps its title and artist
// (in Chinese), its other tags and its cover, as ffprobe reads them; it once
// held the sound alone.
#include "app/MainWindowFixture.h"
#include "common/MediaFixtures.h"
#include "common/TaggedSong.h"
#include "common/UserInput.h"
#include "common/Wait.h"
#include "controls/ZQButton.h"
#include "foundation/MainStrings.h"

#include <QDir>
#include <gtest/gtest.h>

struct TaggedSong : MainWindowFixture {};

TEST_F(TaggedSong, TheMp3PresetKeepsItsTagsAndCover)
{
    const QString out = useOutputFolder();
    const QString source = fixtures::taggedSongMp3();
    ASSERT_FALSE(source.isEmpty());
    addThroughPanel({copy(source, QStringLiteral("月光.mp3"))});
    ASSERT_EQ(view->files->entries().size(), 1);
    choosePreset(QStringLiteral("Audio"), QStringLiteral("mp3"));

    clickLikeUser(view->bottomBar->state()._convertStartBtn, QPoint(20, 10));
    ASSERT_TRUE(waitFor([&] { return !view->batchRuns(); }, 60000));
    const SimpleDataPtr entry = view->files->entries().first();
    EXPECT_EQ(entry->exportStatues(), mainText("Finished"));
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 1);
    const ProbedMedia probed = ffprobe(entry->exportPath);
    ASSERT_TRUE(probed.ok);
    ASSERT_NE(probed.audio(), nullptr);
    EXPECT_EQ(probed.audio()->codecName, "mp3");
    EXPECT_EQ(probed.video(), nullptr) << "the cover became a picture stream";
    for (const auto& [key, value] : fixtures::songTags())
        EXPECT_EQ(fixtures::probedTag(probed, key), value) << key.toStdString();
    const QList<const ProbedStream*> covers = fixtures::probedCovers(probed);
    ASSERT_EQ(covers.size(), 1);
    EXPECT_EQ(covers.first()->width, 500);
    EXPECT_EQ(covers.first()->height, 500);
    EXPECT_EQ(fixtures::coverDigest(entry->exportPath), fixtures::imageDigest(fixtures::songCoverJpeg()));
}
