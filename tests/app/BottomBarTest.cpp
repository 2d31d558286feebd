// The bottom bar: the output-folder pop-up with its recent folders across
// choices, re-choices and cancels, restoring at the next start, folder
// titles, the convert button's two states, and enabling.
#include "MainWindowFixture.h"

#include "app/AttributedTextField.h"
#include "app/QEBookmark.h"
#include "controls/MergeButton.h"
#include "controls/ZQButton.h"
#include "common/PopUpGestures.h"
#include "common/UserInput.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"
#include "foundation/UserDefaults.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace {
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void openUrl(const QUrl& url) { urls << url; }
};
}  // namespace

struct BottomBar : MainWindowFixture {
    // The pop-up's positions run: 0 is the default folder, 1 is the chooser entry, and then the
    // recent folders from position 2 on, oldest first. The tests below depend on that layout.
    QComboBox* popUp() const { return view->bottomBar->state()._outputPathPopUpBtn; }
    QStringList entryTitles() const
    {
        QStringList titles;
        for (int i = 0; i < popUp()->count(); ++i)
            titles << popUp()->itemText(i);
        return titles;
    }
    QString makeFolder(const QString& relative) const
    {
        // The new folder sits under the fixture's temporary folder. mkpath also creates any
        // missing parent folders, such as "a/shared" for "a/shared/Out".
        const QString path = folder.filePath(relative);
        QDir().mkpath(path);
        return path;
    }
    // Chooses `path` through the folder chooser ("Other..."), or cancels it when empty.
    void choose(const QString& path)
    {
        // The answer is queued before the entry is activated, because the chooser takes its answer
        // from the queue while it opens. An empty list stands for the user cancelling.
        dialogs.openAnswers.enqueue(path.isEmpty() ? QStringList() : QStringList{path});
        // The chooser entry is looked up by its item data, not by its title or position, since its
        // position moves as recent folders are added.
        const int position = popUp()->findData(QVariant::fromValue<qlonglong>(1));
        ASSERT_GE(position, 0);
        popUp()->setCurrentIndex(position);
        // setCurrentIndex alone never emits activated, which Qt reserves for user choices. It is
        // emitted by hand so the bar's own handler runs.
        emit popUp()->activated(position);
    }
    // Chooses the pop-up entry titled `title` as the user would.
    void pick(const QString& title)
    {
        // findText returns the first match only. For two folders with the same title this picks
        // the older one, which is why the same-title test activates by position instead.
        const int position = popUp()->findText(title);
        ASSERT_GE(position, 0) << qPrintable(title);
        popUp()->setCurrentIndex(position);
        emit popUp()->activated(position);
    }
    QStringList recent() const { return UserDefaults::stringList("OutputDirArray"); }
    qint64 storedIndex() const { return UserDefaults::integer("OutputDirIndex"); }
};

TEST_F(BottomBar, TitlesOfFolders)
{
    // The title keeps the last two parts of the path behind "...". The root and a bare relative
    // name come back unchanged.
    EXPECT_EQ(BottomBarPanel::getTitleFromPath("/Users/x/Movies/Out"), ".../Movies/Out");
    EXPECT_EQ(BottomBarPanel::getTitleFromPath("/Volumes"), "...///Volumes");
    EXPECT_EQ(BottomBarPanel::getTitleFromPath("/"), "/");
    EXPECT_EQ(BottomBarPanel::getTitleFromPath("Out"), "Out");
}

TEST_F(BottomBar, StartsWithTheDefaultFolderAndAGreyConvertButton)
{
    // The default is a folder named from the strings table inside the Movies location. The check
    // below shows the bar creates it at start.
    const QString defaultFolder =
        QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + "/" + mainText("OuputDir");
    EXPECT_EQ(view->bottomBar->state()._outputPath, defaultFolder);
    EXPECT_TRUE(QDir(defaultFolder).exists());
    EXPECT_EQ(entryTitles(), QStringList({mainText("OuputName"), mainText("Other...")}));
    EXPECT_EQ(popUp()->currentIndex(), 0);
    EXPECT_EQ(storedIndex(), 0);

    ZQButton* convert = view->bottomBar->state()._convertStartBtn;
    EXPECT_EQ(convert->text(), mainText("Convert ALL"));
    EXPECT_EQ(convert->buttonState(), ZQButton::Selected);
    // The button sits 120 points in from the right edge, so its frame follows the window's width.
    EXPECT_EQ(upFrame(convert), QRectF(view->width() - 120, 6.5, 106, 37));
    // Switching to the cancel title leaves the state Selected. Only enabling again sets the state
    // to Normal.
    view->convertStartBtnEnable(false);
    EXPECT_EQ(convert->text(), mainText("Convert Cancle"));
    EXPECT_EQ(convert->buttonState(), ZQButton::Selected);
    view->convertStartBtnEnable(true);
    EXPECT_EQ(convert->text(), mainText("Convert ALL"));
    EXPECT_EQ(convert->buttonState(), ZQButton::Normal);

    EXPECT_FALSE(view->bottomBar->state()._mergeAllVideosBtn->selected());
    auto* caption = static_cast<AttributedTextField*>(view->bottomBar->state()._outputLabel);
    EXPECT_EQ(caption->attributedStringValue().string, mainText("Output:"));
}

// Five folders are chosen, so out1 drops out: folders.mid(1) is out2 to out5. The newest, out5, is
// the fourth recent entry, at position 2 + 3 = 5, which is the stored index.
TEST_F(BottomBar, FiveChosenFoldersKeepTheNewestFour)
{
    QStringList folders;
    for (int i = 1; i <= 5; ++i)
        folders << makeFolder(QStringLiteral("out%1").arg(i));
    for (const QString& f : folders)
        choose(f);

    const OpenPanelOptions& chooser = dialogs.openPanels.last();
    EXPECT_EQ(chooser.message, mainText("Main_Sel_Dir_Hit"));
    EXPECT_EQ(chooser.prompt, "OK");
    EXPECT_FALSE(chooser.canChooseFiles);
    EXPECT_TRUE(chooser.canChooseDirectories);
    EXPECT_TRUE(chooser.canCreateDirectories);
    EXPECT_FALSE(chooser.allowsMultipleSelection);
    // The chooser still opens at the default folder after five choices, not at the last one
    // chosen.
    EXPECT_EQ(chooser.directory, BottomBarPanel::defaultOutputFolder());

    EXPECT_EQ(recent(), folders.mid(1));
    EXPECT_EQ(storedIndex(), 5);
    // Bookmarks are kept for every chosen folder, including out1, which has left the recent list.
    for (const QString& f : folders)
        EXPECT_TRUE(UserDefaults::has(QEBookmark::keyForPath(f)));
    EXPECT_EQ(view->bottomBar->state()._outputPath, folders[4]);
    // There are six entries: the default, the chooser and four recent folders.
    EXPECT_EQ(entryTitles().size(), 6);
    EXPECT_FALSE(entryTitles().contains(BottomBarPanel::getTitleFromPath(folders[0])));
    EXPECT_EQ(popUp()->currentText(), BottomBarPanel::getTitleFromPath(folders[4]));

    // An older folder chosen again becomes the newest; the newest again changes nothing.
    choose(folders[2]);
    // Re-choosing out3 moves it to the end. Choosing it again keeps both the order and the index
    // 5.
    EXPECT_EQ(recent(), QStringList({folders[1], folders[3], folders[4], folders[2]}));
    choose(folders[2]);
    EXPECT_EQ(recent(), QStringList({folders[1], folders[3], folders[4], folders[2]}));
    EXPECT_EQ(storedIndex(), 5);

    // Picking a listed folder from the pop-up.
    pick(BottomBarPanel::getTitleFromPath(folders[3]));
    EXPECT_EQ(view->bottomBar->state()._outputPath, folders[3]);
    // out4 is second in the recent list, so its position is 2 + 1 = 3.
    EXPECT_EQ(storedIndex(), 3);

    // Cancelling the chooser keeps the folder and shows its entry again.
    choose(QString());
    EXPECT_EQ(view->bottomBar->state()._outputPath, folders[3]);
    EXPECT_EQ(popUp()->currentText(), BottomBarPanel::getTitleFromPath(folders[3]));
    EXPECT_EQ(storedIndex(), 3);

    // The next start finds the same folder.
    start();
    EXPECT_EQ(view->bottomBar->state()._outputPath, folders[3]);
    EXPECT_EQ(popUp()->currentText(), BottomBarPanel::getTitleFromPath(folders[3]));
}

TEST_F(BottomBar, FoldersWithTheSameTitleKeepTheirOwnEntries)
{
    const QString first = makeFolder("a/shared/Out");
    const QString second = makeFolder("b/shared/Out");
    choose(first);
    choose(second);
    EXPECT_EQ(recent(), QStringList({first, second}));
    EXPECT_EQ(entryTitles().count(".../shared/Out"), 2);
    // The second folder is the second recent entry, at position 3.
    EXPECT_EQ(popUp()->currentIndex(), 3);

    // Activation goes by position because findText would find only the first of the two identical
    // titles.
    popUp()->setCurrentIndex(2);
    emit popUp()->activated(2);
    EXPECT_EQ(view->bottomBar->state()._outputPath, first);
    EXPECT_EQ(storedIndex(), 2);
    popUp()->setCurrentIndex(3);
    emit popUp()->activated(3);
    EXPECT_EQ(view->bottomBar->state()._outputPath, second);
    EXPECT_EQ(storedIndex(), 3);
}

TEST_F(BottomBar, FolderNamedLikeTheDefaultCountsAsTheDefaultEntry)
{
    const QString mine = makeFolder("elsewhere/" + mainText("OuputDir"));
    choose(makeFolder("kept"));
    choose(mine);
    EXPECT_EQ(view->bottomBar->state()._outputPath, mine);
    // A folder whose last part matches the default folder's name takes entry 0 and is never added
    // to the recent list.
    EXPECT_EQ(storedIndex(), 0);
    EXPECT_EQ(recent(), QStringList({folder.filePath("kept")}));
    EXPECT_EQ(popUp()->currentIndex(), 0);
}

TEST_F(BottomBar, TitleWithAQuoteAndEntriesBeyondTheList)
{
    const QString quoted = makeFolder("say \"hi\"");
    choose(quoted);
    // Double quotes are dropped from the shown title.
    EXPECT_EQ(popUp()->currentText(), BottomBarPanel::getTitleFromPath(quoted).remove('"'));
    EXPECT_FALSE(popUp()->currentText().contains('"'));

    // An entry number beyond the list gives the Desktop, shown as an entry of its own.
    view->outputPopUpBtnAction(7);
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    EXPECT_EQ(view->bottomBar->state()._outputPath, desktop);
    EXPECT_EQ(popUp()->currentText(), BottomBarPanel::getTitleFromPath(desktop));
    EXPECT_EQ(storedIndex(), 7);

    // A stored index that matches no folder starts with the default folder.
    start();
    EXPECT_EQ(view->bottomBar->state()._outputPath, BottomBarPanel::defaultOutputFolder());
    EXPECT_EQ(storedIndex(), 0);
}

TEST_F(BottomBar, StripControlsWhileABatchRuns)
{
    // Disabling the bar leaves the convert button enabled. Both Qt's flag and the button's own
    // enabled() are checked.
    view->bottomBar->setEnabled(false);
    EXPECT_FALSE(popUp()->isEnabled());
    EXPECT_FALSE(view->bottomBar->state()._mergeAllVideosBtn->isEnabled());
    EXPECT_FALSE(view->bottomBar->state()._addFileBtn->isEnabled());
    EXPECT_FALSE(view->bottomBar->state()._openOutputPathBtn->isEnabled());
    EXPECT_TRUE(view->bottomBar->state()._convertStartBtn->isEnabled());
    EXPECT_TRUE(view->bottomBar->state()._convertStartBtn->enabled());
    view->bottomBar->setEnabled(true);
    EXPECT_TRUE(popUp()->isEnabled());
    EXPECT_TRUE(view->bottomBar->state()._addFileBtn->isEnabled());

    // The merge switch toggles; the open-folder button shows the output folder.
    MergeButton* merge = view->bottomBar->state()._mergeAllVideosBtn;
    clickLikeUser(merge, merge->rect().center());
    EXPECT_TRUE(merge->selected());
    clickLikeUser(merge, merge->rect().center());
    EXPECT_FALSE(merge->selected());

    UrlCatcher catcher;
    // The handler sends file URLs to the catcher instead of opening them. It is unset before the
    // catcher, a stack object, goes out of scope.
    QDesktopServices::setUrlHandler("file", &catcher, "openUrl");
    clickLikeUser(view->bottomBar->state()._openOutputPathBtn, QPoint(12, 12));
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(catcher.urls, QList<QUrl>({QUrl::fromLocalFile(view->bottomBar->state()._outputPath)}));

    // The add button opens the open panel.
    clickLikeUser(view->bottomBar->state()._addFileBtn, QPoint(12, 12));
    // Only one panel is expected, which shows that no earlier action in this test opened a
    // chooser.
    ASSERT_EQ(dialogs.openPanels.size(), 1);
    EXPECT_TRUE(dialogs.openPanels[0].canChooseFiles);
}

#include "BottomBarTest.moc"

TEST_F(BottomBar, StrayWheelOrKeyOverTheOutputPopUpChoosesNothing)
{
    const QString shown = popUp()->currentText();
    // This local hides the fixture's member of the same name.
    const QString folder = view->bottomBar->state()._outputPath;
    // Each stray gesture in turn must leave the shown title and the output path unchanged, and
    // must open no chooser.
    for (const popupgesture::Gesture& gesture : popupgesture::strayGestures()) {
        gesture.apply(popUp());
        EXPECT_EQ(popUp()->currentText(), shown) << gesture.name;
        EXPECT_EQ(view->bottomBar->state()._outputPath, folder) << gesture.name;
        EXPECT_TRUE(dialogs.openPanels.isEmpty()) << gesture.name << ": the folder chooser opened";
    }
}
