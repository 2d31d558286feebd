// Where a finished job's output lands and what a killed one leaves: a name
// another writer took meanwhile never costs the finished file (it takes the
// next free name of the same numbering), and part files are removed later
// only when the process that wrote them is gone.
#include "EngineTestSupport.h"
#include "OutputNameRule.h"
#include "common/Processes.h"
#include "common/QtPrinters.h"
#include "common/TakenOutputNames.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(text);
}

TEST(OutputFile, NameTakenMeanwhileGetsTheNextFreeNumber)
{
    struct Case {
        const char* label;
        const char* chosen;      // the name the job was given
        QStringList takenLater;  // names another writer makes after it was given
        const char* written;     // where the output must land
    };
    const Case cases[] = {
        {"chosen name taken", "q1.mp4", {"q1.mp4"}, "q1(2).mp4"},
        {"the next one taken too", "q1.mp4", {"q1.mp4", "q1(2).mp4"}, "q1(3).mp4"},
        {"a numbered name taken", "q1(2).mp4", {"q1(2).mp4"}, "q1(2)(2).mp4"},
        {"a name ending in (1)", "take(1).mp4", {"take(1).mp4"}, "take(1)(2).mp4"},
        {"nothing taken", "q1.mp4", {}, "q1.mp4"},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QString chosen = folder.filePath(c.chosen);
        MediaConvertHandle job = prepareConversion(fixtures::h264AacMp4(), chosen, {});
        for (const QString& name : c.takenLater)
            writeText(folder.filePath(name), "another writer's " + name.toUtf8());
        ASSERT_EQ(apiMediaConvertStart(job), 1) << c.label;
        const QString written = QString::fromUtf8(apiMediaConvertGetOutputFile(job));
        EXPECT_EQ(apiMediaConvertGetFailure(job, nullptr), MEDIACORE_REASON_NONE) << c.label;
        apiMediaConvertClose(job);
        EXPECT_EQ(written, folder.filePath(c.written)) << c.label;
        // Nothing overwritten, nothing left over.
        for (const QString& name : c.takenLater)
            EXPECT_EQ(readAll(folder.filePath(name)), "another writer's " + name) << c.label;
        const ProbedMedia probed = ffprobe(written);
        EXPECT_TRUE(probed.ok && probed.video() && probed.audio()) << c.label;
        EXPECT_EQ(folderEntries(folder.path()).size(), c.takenLater.size() + 1) << c.label;
    }
}

// The engine's side of the one numbering (the queue's is in
// tests/jobs/OutputNamesTest.cpp, over the same table): the name it was
// handed, taken meanwhile, is numbered from that name as the queue would
// have numbered it, and fits the file system.
TEST(OutputFile, ANameTakenAtTheLastMomentIsNumberedAsTheQueueNumbersIt)
{
    for (const TakenOutputName& c : takenOutputNames()) {
        QTemporaryDir folder;
        MediaConvertHandle job = prepareConversion(fixtures::h264AacMp4(), folder.filePath(c.taken.first()), {});
        ASSERT_TRUE(job) << c.label;
        for (const QString& name : c.taken)
            writeText(folder.filePath(name), "another writer's");
        ASSERT_EQ(apiMediaConvertStart(job), 1) << c.label;
        const QString written = QString::fromUtf8(apiMediaConvertGetOutputFile(job));
        apiMediaConvertClose(job);
        EXPECT_EQ(QFileInfo(written).path(), folder.path()) << c.label;
        EXPECT_EQ(QFileInfo(written).fileName().toStdString(), c.written.toStdString()) << c.label;
        EXPECT_LE(size_t(QFileInfo(written).fileName().toUtf8().size()), outputname::kMaxNameBytes) << c.label;
        for (const QString& name : c.taken)
            EXPECT_EQ(readAll(folder.filePath(name)), "another writer's") << c.label;
        const ProbedMedia probed = ffprobe(written);
        EXPECT_TRUE(probed.ok && probed.video() && probed.audio()) << c.label;
    }
}

// The rule itself where neither caller reaches it: a name without an
// extension, numbers of many digits, cuts that would split a character.
TEST(OutputNameRule, TheNumberGoesAfterTheWholeBaseAndTheCutBetweenCharacters)
{
    using outputname::numbered;
    using outputname::splitName;
    EXPECT_EQ(splitName("a").base, "a");
    EXPECT_EQ(splitName("a").dotExtension, "");
    EXPECT_EQ(splitName(".mp4").base, ".mp4");
    EXPECT_EQ(splitName("a.tar.gz").base, "a.tar");
    EXPECT_EQ(splitName("a.tar.gz").dotExtension, ".gz");
    EXPECT_EQ(numbered("a", "", 1), "a");
    EXPECT_EQ(numbered("a", "", 2), "a(2)");
    EXPECT_EQ(numbered("a(7)", ".mp4", 3), "a(7)(3).mp4");

    const std::string e = "\xC3\xA9", water = "\xE6\xB0\xB4", clapper = "\xF0\x9F\x8E\xAC";
    const auto repeated = [](const std::string& text, int times) {
        std::string all;
        for (int i = 0; i < times; ++i)
            all += text;
        return all;
    };
    struct Case {
        const char* label;
        std::string base;
        std::string dotExtension;
        long long n;
        std::string name;
    };
    const Case cases[] = {
        {"one-byte, a long number", std::string(300, 'a'), ".mp4", 10000, std::string(244, 'a') + "(10000).mp4"},
        {"two-byte, no extension", repeated(e, 200), "", 2, repeated(e, 126) + "(2)"},
        {"two-byte, cut inside a character", repeated(e, 200), ".mp4", 1, repeated(e, 125) + ".mp4"},
        {"three-byte, no extension", repeated(water, 120), "", 2, repeated(water, 84) + "(2)"},
        {"three-byte, cut inside a character", repeated(water, 120), ".mp4", 2, repeated(water, 82) + "(2).mp4"},
        {"four-byte, no extension", repeated(clapper, 80), "", 2, repeated(clapper, 63) + "(2)"},
        {"four-byte, cut inside a character", repeated(clapper, 80), ".mp4", 1, repeated(clapper, 62) + ".mp4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numbered(c.base, c.dotExtension, c.n), c.name) << c.label;
        EXPECT_LE(c.name.size(), outputname::kMaxNameBytes) << c.label;
    }
}

TEST(OutputFile, TwoWritersOfOneNameBothKeepTheirWork)
{
    // Two jobs (as two instances of the app) given the same free name, run at once.
    QTemporaryDir folder;
    const QString chosen = folder.filePath("q1.mp4");
    MediaConvertHandle first = prepareConversion(fixtures::h264AacMp4(), chosen, {});
    MediaConvertHandle second = prepareConversion(fixtures::hevcMkv(), chosen, {});
    int32_t firstResult = 0;
    QThread* other = QThread::create([&] { firstResult = apiMediaConvertStart(first); });
    other->start();
    EXPECT_EQ(apiMediaConvertStart(second), 1);
    other->wait();
    delete other;
    EXPECT_EQ(firstResult, 1);
    const QStringList written{QString::fromUtf8(apiMediaConvertGetOutputFile(first)),
                              QString::fromUtf8(apiMediaConvertGetOutputFile(second))};
    apiMediaConvertClose(first);
    apiMediaConvertClose(second);
    EXPECT_EQ(QSet<QString>(written.begin(), written.end()),
              QSet<QString>({folder.filePath("q1.mp4"), folder.filePath("q1(2).mp4")}));
    EXPECT_EQ(folderEntries(folder.path()), QStringList({"q1(2).mp4", "q1.mp4"}));
    // Each file is whole and is what its own job converted.
    EXPECT_NEAR(ffprobe(written[0]).duration, 3.0, 0.1);
    EXPECT_NEAR(ffprobe(written[1]).duration, 2.0, 0.1);
    EXPECT_TRUE(fixtures::decodesCleanly(written[0]));
    EXPECT_TRUE(fixtures::decodesCleanly(written[1]));
}

TEST(OutputFile, AJoinWhoseNameWasTakenMeanwhileKeepsItsWorkToo)
{
    QTemporaryDir folder;
    const QString clip = folder.filePath("clip.mp4");
    ASSERT_EQ(convertFile(fixtures::h264AacMp4(), clip), 1);
    const QString merged = folder.filePath("merged.mp4");
    MediaJoinHandle job = apiMediaJoinCreate();
    apiMediaJoinSetOutputPath(job, utf8(merged).constData());
    apiMediaJoinAddMediaClip(job, utf8(clip).constData(), 0, 0);
    apiMediaJoinAddMediaClip(job, utf8(clip).constData(), 0, 0);
    apiMediaJoinSetAudioCodec(job, "copy");
    apiMediaJoinSetVideoCodec(job, "copy");
    writeText(merged, "someone else's");
    ASSERT_EQ(apiMediaJoinStart(job), 0);
    EXPECT_EQ(QString::fromUtf8(apiMediaJoinGetOutputFile(job)), folder.filePath("merged(2).mp4"));
    apiMediaJoinClose(job);
    EXPECT_EQ(readAll(merged), "someone else's");
    EXPECT_NEAR(ffprobe(folder.filePath("merged(2).mp4")).duration, 6.0, 0.1);
}

TEST(OutputFile, AnOutputKeptAsAPartFileStaysHeldUntilItIsRemoved)
{
    // A cut-out's part: whole, but only a step towards the output.
    QTemporaryDir folder;
    MediaConvertHandle job = prepareConversion(fixtures::h264AacMp4(), folder.filePath("befor_a.mp4"), {});
    ASSERT_EQ(apiMediaConvertKeepOutputAsPartFile(job, 1), 1);
    ASSERT_EQ(apiMediaConvertStart(job), 1);
    const QString written = QString::fromUtf8(apiMediaConvertGetOutputFile(job));
    apiMediaConvertClose(job);
    const QString name = QFileInfo(written).fileName();
    EXPECT_TRUE(name.startsWith(".befor_a.mp4.part-" + QString::number(QCoreApplication::applicationPid()) + "-"))
        << name.toStdString();
    EXPECT_EQ(folderEntries(folder.path()), QStringList{name});
    EXPECT_NEAR(ffprobe(written).duration, 3.0, 0.05);
    // Held: no other process takes it for stale, whatever its pid tells there.
    const int other = ::open(QFile::encodeName(written).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);

    // Only a file this process keeps is removed so.
    writeText(folder.filePath("a.mp4"), "the user's");
    EXPECT_LT(MediaRemovePartFile(utf8(folder.filePath("a.mp4")).constData()), 0);
    EXPECT_LT(MediaRemovePartFile(nullptr), 0);
    EXPECT_EQ(MediaRemovePartFile(utf8(written).constData()), 1);
    EXPECT_EQ(MediaRemovePartFile(utf8(written).constData()), MEDIACORE_FAILED);
    EXPECT_EQ(folderEntries(folder.path()), QStringList{"a.mp4"});
    EXPECT_EQ(readAll(folder.filePath("a.mp4")), "the user's");
}

TEST(OutputFile, OnlyPartFilesOfProcessesNoLongerRunningAreRemoved)
{
    QTemporaryDir folder;
    const QString dead = QString::number(endedPid());
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QString start = processStartTime(QCoreApplication::applicationPid());
    ASSERT_FALSE(start.isEmpty());
    const QString deadPart = ".a.mp4.part-" + dead + "-12345-0123abcd";
    const QString reusedPid = ".b.mp4.part-" + self + "-" + QString::number(start.toLongLong() + 1) + "-89abcdef";
    const QStringList kept{
        ".c.mp4.part-" + self + "-" + start + "-0123abcd",  // this process, running
        ".d.mp4.part-" + dead + "-12345-00000000",          // locked by a writer we cannot see
        ".e.mp4.part-1234abcd",                             // not a name that tells its process
        "f.mp4.part-" + dead + "-12345-0123abcd",           // not hidden
        ".g.mp4.part-" + dead + "-12345-0123ABCD",          // not our digits
        ".h.mp4.part-" + dead + "-12345-0123abcd.mp4",      // something more after it
        "a.mp4",
    };
    for (const QString& name : QStringList{deadPart, reusedPid} + kept)
        writeText(folder.filePath(name), "x");
    // A folder and a link of the stale form are not files to remove.
    const QString folderLike = ".i.mp4.part-" + dead + "-12345-0123abcd";
    ASSERT_TRUE(QDir(folder.path()).mkdir(folderLike));
    const QString linkLike = ".j.mp4.part-" + dead + "-12345-0123abcd";
    ASSERT_TRUE(QFile::link(folder.filePath("a.mp4"), folder.filePath(linkLike)));
    const int held = ::open(QFile::encodeName(folder.filePath(kept[1])).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    EXPECT_EQ(MediaRemoveStalePartFiles(utf8(folder.path()).constData()), 2);
    ::close(held);
    QStringList expected = kept + QStringList{folderLike, linkLike};
    expected.sort();
    EXPECT_EQ(folderEntries(folder.path()), expected);
    EXPECT_EQ(readAll(folder.filePath("a.mp4")), "x");

    EXPECT_LT(MediaRemoveStalePartFiles(utf8(folder.filePath("missing")).constData()), 0);
    EXPECT_LT(MediaRemoveStalePartFiles(nullptr), 0);
}

}  // namespace
