// A file whose name is not UTF-8 text cannot be handed on (Qt keeps names
// as text): the open panel does not show it, and a drop brings a name with
// its odd bytes replaced, which would vanish without a word: the drop tells
// which file cannot be added and why. Through the real main window.
#include "app/MainWindowFixture.h"
#include "common/MediaFixtures.h"
#include "foundation/MainStrings.h"

#include <QDropEvent>
#include <QMimeData>
#include <filesystem>

namespace {
struct NamesNotText : MainWindowFixture {
    // "bad\xff.mkv" beside the test's files: a copy of a real video.
    std::string badName() const { return QFile::encodeName(folder.path()).toStdString() + "/bad\xff.mkv"; }
    void makeBadFile() const
    {
        std::filesystem::copy_file(QFile::encodeName(fixtures::hevcMkv()).toStdString(), badName());
    }
    // The name as the window shows it.
    static QString shownName() { return QStringLiteral("bad") + QChar(QChar::ReplacementCharacter) + ".mkv"; }
    QString lastAlert() const { return dialogs.alerts.isEmpty() ? QString() : dialogs.alerts.last().informativeText; }
};
}  // namespace

TEST_F(NamesNotText, ADroppedFileIsRefusedByName)
{
    makeBadFile();
    // What a file manager puts on the clipboard: the name's own bytes, escaped.
    QMimeData data;
    data.setUrls({QUrl::fromEncoded(QByteArray("file://") + QFile::encodeName(folder.path()) + "/bad%FF.mkv")});
    const QPoint at = insides::dropArea(view)->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drop);
    waitForAdding();

    EXPECT_TRUE(view->files->entries().isEmpty());
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(lastAlert().contains(mainText("File_Name_Not_Text"))) << lastAlert().toStdString();
    EXPECT_TRUE(lastAlert().contains(shownName())) << lastAlert().toStdString();
}

// The open panel lists what it can show; a file it cannot show is not
// named by adding another file of its folder: only the chosen one comes in,
// and no alert names a file the user never chose.
TEST_F(NamesNotText, TheOpenPanelAddsOnlyWhatWasChosen)
{
    makeBadFile();
    addThroughPanel({copy(fixtures::h264AacMp4(), "good.mp4")});

    EXPECT_EQ(listedNames(), QStringList({"good.mp4"}));
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << lastAlert().toStdString();
}
