// The bottom bar: add button, output folder, merge switch and convert
// button.
//
// The output pop-up lists the default folder, "Other..." (the folder
// chooser) and up to four recent folders ("OutputDirArray", oldest first).
// Each entry carries its index: 0 default, 1 chooser, k >= 2 the folder
// k - 2 of the list. Entries are found by that index, never by their title,
// since two folders can share a title.
#include "app/BottomBarPanel.h"

#include "app/AttributedTextField.h"
#include "app/QEBookmark.h"
#include "app/StripImageButton.h"
#include "controls/HelpClass.h"
#include "controls/MergeButton.h"
#include "controls/PopUpButton.h"
#include "controls/ZQButton.h"
#include "foundation/Bundle.h"
#include "foundation/Dialogs.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"
#include "foundation/UserDefaults.h"
#include "jobs/PartFileSweep.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

namespace {
// Settings keys: the stored list of recent folders, and the pop-up entry index that initBottomView
// reads back.
const QString kOutputDirArray = QStringLiteral("OutputDirArray");
const QString kOutputDirIndex = QStringLiteral("OutputDirIndex");

// The remembered output folders as stored, each an absolute, clean path
// (read back from disk, a folder entry may not be one); the others are left out.
QStringList storedOutputFolders()
{
    QStringList folders;
    for (const QString& folder : UserDefaults::stringList(kOutputDirArray)) {
        // An entry is dropped if it has control characters, is relative, or would be changed by
        // QDir::cleanPath (for example "/a/../b" or a trailing slash).
        const bool plain = std::none_of(folder.begin(), folder.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
        if (plain && QDir::isAbsolutePath(folder) && QDir::cleanPath(folder) == folder)
            folders << folder;
    }
    // Keeps only the newest four: with six stored folders, mid(2) returns entries 2 to 5; with
    // three, mid(0) returns all of them.
    return folders.mid(std::max<qsizetype>(folders.size() - 4, 0));
}
// The cap the chooser applies when it appends a folder; it matches the four that
// storedOutputFolders keeps.
constexpr int kRecentFolders = 4;
constexpr qint64 kChooserEntry = 1;
// The entry of an output folder that is none of the others (the Desktop).
constexpr qint64 kOtherFolderEntry = -2;
// Controls are centred vertically as (H - h) / 2; for example, a 25-pixel button sits at y 12.5.
constexpr int kStripHeight = 50;

QImage resource(const char* name)
{
    return bundleImage(QStringLiteral("Brisvale.bundle/Resources/") + QLatin1String(name));
}

// The last component of a path as the platform names it: "/" for the root.
QString lastPathComponent(const QString& path)
{
    // cleanPath drops a trailing slash first, so "/a/b/" names "b"; QFileInfo gives the root an
    // empty file name, hence the special case.
    const QString clean = QDir::cleanPath(path);
    if (clean == QLatin1String("/"))
        return clean;
    return QFileInfo(clean).fileName();
}

// A folder counts as the default one by its last name alone, so any folder with the localised
// "OuputDir" name, wherever it lies, maps to entry 0.
bool isDefaultNamed(const QString& folder) { return lastPathComponent(folder) == mainText("OuputDir"); }

AttributedTextField* caption(QWidget* parent, const QString& key, const QRectF& frame)
{
    auto* field = new AttributedTextField(parent);
    field->setAttributedStringValue(HelpClass::retButtonTitle(mainText(key), QColor::fromRgbF(0.1, 0.1, 0.1, 0.7),
                                                              QStringLiteral("STSong"), 12, false, 2));
    setUpFrame(field, frame);
    return field;
}

// Looks the entry up by its stored index, not its position; an index with no entry leaves the
// selection as it is.
void selectEntry(QComboBox* popUp, qint64 entry)
{
    const int position = popUp->findData(QVariant::fromValue<qlonglong>(entry));
    if (position >= 0)
        popUp->setCurrentIndex(position);
}
}  // namespace

BottomBarPanel::BottomBarPanel(QWidget* view, BottomBarHost& host, QObject* parent)
    : QObject(parent), view_(view), host(host)
{
}

// Only builds the path; the folder itself is created when entry 0 is acted on.
QString BottomBarPanel::defaultOutputFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + QLatin1Char('/') + mainText("OuputDir");
}

QString BottomBarPanel::getTitleFromPath(const QString& path)
{
    // "/Users/a/Movies/Out" splits into "/", "Users", "a", "Movies", "Out" and gives
    // ".../Movies/Out"; "/" alone has one component and gives "/", and "clip" gives "clip".
    QStringList components;
    if (path.startsWith(QLatin1Char('/')))
        components << QStringLiteral("/");
    components << path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (components.size() >= 2)
        return QStringLiteral(".../%1/%2").arg(components.at(components.size() - 2), components.last());
    return lastPathComponent(path);
}

void BottomBarPanel::initBottomView()
{
    BottomBarState& b = bar;
    const qreal viewWidth = view_->width();
    const qreal H = kStripHeight;

    b._bottomView = new QWidget(view_);
    setUpFrame(b._bottomView, QRectF(0, 0, viewWidth, H), WidthSizable);
    b.bottomBackView = new QLabel(b._bottomView);
    b.bottomBackView->setScaledContents(true);
    b.bottomBackView->setPixmap(QPixmap::fromImage(resource("footer_bg.png")));
    setUpFrame(b.bottomBackView, QRectF(0, 0, viewWidth, H), WidthSizable);
    // The picture is the parent of every control, which lets setEnabled find the buttons among its
    // direct children.
    QWidget* strip = b.bottomBackView;

    b._addFileBtn = new StripImageButton(resource("AddFiles.png"), true, strip);
    setUpFrame(b._addFileBtn, QRectF(20, (H - 25) / 2, 25, 25));
    connect(b._addFileBtn, &QAbstractButton::clicked, this, [this] { host.actionAddFile(); });

    b._outputLabel = caption(strip, QStringLiteral("Output:"), QRectF(158, (H - 18) / 2 - 2, 100, 20));

    b._outputPathPopUpBtn = new PopUpButton(strip);
    b._outputPathPopUpBtn->setFont(stSongFont(13));
    b._outputPathPopUpBtn->setFocusPolicy(Qt::NoFocus);
    const QRectF popUpFrame(230, (H - 20) / 2, 237, 20);
    setUpFrame(b._outputPathPopUpBtn, popUpFrame);
    // activated fires only on a user's choice, so the setCurrentIndex calls in selectEntry do not
    // loop back here; the entry's stored index, not its position, is passed on.
    connect(b._outputPathPopUpBtn, &QComboBox::activated, this, [this](int position) {
        outputPopUpBtnAction(bar._outputPathPopUpBtn->itemData(position).toLongLong());
    });

    b._openOutputPathBtn = new StripImageButton(resource("OpenOutPath.png"), false, strip);
    setUpFrame(b._openOutputPathBtn, QRectF(popUpFrame.right() + 6, (H - 25) / 2, 25, 25));
    connect(b._openOutputPathBtn, &QAbstractButton::clicked, this, [this] { actionopenOutputPathBtn(); });

    const QRectF mergeLabelFrame(570, (H - 18) / 2, 120, 20);
    b._mergeLabel = caption(strip, QStringLiteral("Merge All Videos:"), mergeLabelFrame);
    b._mergeAllVideosBtn = new MergeButton(QRectF(mergeLabelFrame.right() - 3, (H - 20) / 2 - 2, 54, 24), strip);
    b._mergeAllVideosBtn->setselected(false);
    connect(b._mergeAllVideosBtn, &QAbstractButton::clicked, this, [this] { actionmergeAllVideosBtn(); });

    ZQButton* convert = new ZQButton(strip);
    b._convertStartBtn = convert;
    // MinXMargin keeps the button pinned to the right edge; for a 1250-wide view it starts at x
    // 1130.
    setUpFrame(convert, QRectF(viewWidth - 120, (H - 37) / 2, 106, 37), MinXMargin);
    convert->setFont(systemFont(14));
    const QColor white(Qt::white), blue(58, 135, 248), grey(136, 139, 146);
    convert->setNormalColor(white);
    convert->setHoverColor(white);
    convert->setHighlightColor(white);
    convert->setSelectedColor(white);
    convert->setBackgroundNormalColor(blue);
    convert->setBackgroundHoverColor(blue);
    convert->setBackgroundHighlightColor(blue);
    convert->setBackgroundSelectedColor(grey);
    convert->setCornerNormalRadius(4);
    convert->setCornerHoverRadius(4);
    convert->setCornerHighlightRadius(4);
    convert->setCornerSelectedRadius(4);
    // convertStartBtnEnable(true) sets the "Convert ALL" title and the Normal look; the Selected
    // look is then put back, so the button starts grey until showConvertReady.
    convertStartBtnEnable(true);
    convert->setButtonState(ZQButton::Selected);
    // It starts and cancels: a double click on Convert ALL must not cancel the start it made.
    convert->setDoubleClickActsOnce(true);
    connect(convert, &QAbstractButton::clicked, this, [this] { host.convertPressed(); });

    // The menu must exist before an entry can be selected.
    rebuildOutputMenu();
    const qint64 k = UserDefaults::integer(kOutputDirIndex);
    const QStringList folders = storedOutputFolders();
    // A stored index k from 2 up selects recent folder k - 2 (k = 3 with two folders gives
    // folders[1]). Any other value, or one past the list, goes through -1 to the default folder,
    // which is then also created.
    if (k >= 2 && k - 2 < folders.size()) {
        selectEntry(b._outputPathPopUpBtn, k);
        b._outputPath = folders.at(k - 2);
    } else {
        outputPopUpBtnAction(-1);
    }
}

void BottomBarPanel::removeLeftoversOfKilledRuns()
{
    // Sweeps the current folder, the default folder and every stored recent folder, unfiltered and
    // untrimmed, so folders that storedOutputFolders skips are still cleaned.
    conversion::removeStalePartFiles(QStringList{bar._outputPath, defaultOutputFolder()}
                                     + UserDefaults::stringList(kOutputDirArray));
}

void BottomBarPanel::rebuildOutputMenu()
{
    QComboBox* popUp = bar._outputPathPopUpBtn;
    // Clearing also drops any -2 entry that showOutputPathEntry added earlier.
    popUp->clear();
    const auto addEntry = [popUp](QString title, qint64 entry) {
        // Quotes are stripped from titles, and an entry whose title ends up empty is left out;
        // this is why entries are always looked up by their data.
        title.remove(QLatin1Char('"'));
        if (title.isEmpty())
            return;
        popUp->addItem(title, QVariant::fromValue<qlonglong>(entry));
        const int position = popUp->count() - 1;
        popUp->setItemData(position, stSongFont(14), Qt::FontRole);
        popUp->setItemData(position, QColor(Qt::black), Qt::ForegroundRole);
    };
    addEntry(mainText("OuputName"), 0);
    addEntry(mainText("Other..."), kChooserEntry);
    const QStringList folders = storedOutputFolders();
    for (qsizetype i = 0; i < folders.size(); ++i)
        addEntry(getTitleFromPath(folders.at(i)), i + 2);
}

void BottomBarPanel::outputPopUpBtnAction(qint64 entry)
{
    QString& output = bar._outputPath;
    if (entry == -1)
        entry = 0;
    // showOutputPathEntry may move this selection again at the end, so that it matches the folder
    // actually in use.
    selectEntry(bar._outputPathPopUpBtn, entry);
    qint64 i = entry;
    const QString defaultFolder = defaultOutputFolder();

    if (i == 0) {
        output = defaultFolder;
        // mkpath also creates missing parents and succeeds if the folder already exists.
        QDir().mkpath(defaultFolder);
    } else if (i == kChooserEntry) {
        const OpenPanelOptions options =
            OpenPanelOptions::folder(defaultFolder, mainText("Main_Sel_Dir_Hit"), QStringLiteral("OK"));
        const QStringList chosen = Dialogs::shared().runOpenPanel(view_->window(), options);
        // On cancel the list is empty and the output stays as it was. i stays 1, so no index is
        // stored, and showOutputPathEntry moves the selection off "Other..." back to the current
        // folder.
        if (!chosen.isEmpty()) {
            const QString folder = chosen.first();
            output = folder;
            // The bookmark is saved for every chosen folder, whether or not it has the default
            // name.
            QEBookmark::defaultShareBookmark().saveOpenFileToBookmarkWithFilePath(folder);
            if (isDefaultNamed(folder)) {
                // A default-named folder is recorded as entry 0 and never joins the recents,
                // though the output keeps the exact path that was chosen.
                i = 0;
            } else {
                QStringList folders = storedOutputFolders();
                // A folder that is already last keeps its place. Otherwise every copy of it is
                // removed and it is appended, so choosing B from "A, B, C" gives "A, C, B".
                if (folders.isEmpty() || folders.last() != folder) {
                    folders.removeAll(folder);
                    folders.append(folder);
                }
                // A fifth folder pushes out the oldest one.
                while (folders.size() > kRecentFolders)
                    folders.removeFirst();
                UserDefaults::setStringList(kOutputDirArray, folders);
                // Stores the index of the folder just appended: three folders give 4, the entry of
                // folders[2].
                UserDefaults::setInteger(kOutputDirIndex, folders.size() + 1);
                // The rebuild gives the new folder its entry before showOutputPathEntry selects
                // it.
                rebuildOutputMenu();
            }
        }
    } else {
        const QStringList folders = storedOutputFolders();
        // Entry -2, or an index past the list, lands on the Desktop.
        if (i >= 2 && i - 2 < folders.size())
            output = folders.at(i - 2);
        else
            output = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    }

    showOutputPathEntry();
    // Index 1 is not stored here: a chosen folder's index was written above, and on cancel the
    // earlier index stays.
    if (i != kChooserEntry)
        UserDefaults::setInteger(kOutputDirIndex, i);
}

void BottomBarPanel::showOutputPathEntry()
{
    QComboBox* popUp = bar._outputPathPopUpBtn;
    const QString& output = bar._outputPath;
    // Every default-named folder shows as entry 0, whatever its full path.
    if (isDefaultNamed(output)) {
        selectEntry(popUp, 0);
        return;
    }
    const qsizetype recent = storedOutputFolders().indexOf(output);
    // The entry must also exist, since an empty title leaves it out of the menu.
    if (recent >= 0 && popUp->findData(QVariant::fromValue<qlonglong>(recent + 2)) >= 0) {
        selectEntry(popUp, recent + 2);
        return;
    }
    // A folder that is none of the listed ones gets an entry of its own.
    QString title = getTitleFromPath(output);
    title.remove(QLatin1Char('"'));
    int position = popUp->findText(title);
    // findText returns the first entry with that title. When that entry is a default or recent one
    // rather than a -2 entry, a new -2 entry is added, so an unlisted folder still gets shown.
    if (position < 0 || popUp->itemData(position).toLongLong() != kOtherFolderEntry) {
        popUp->addItem(title, QVariant::fromValue<qlonglong>(kOtherFolderEntry));
        position = popUp->count() - 1;
        popUp->setItemData(position, stSongFont(14), Qt::FontRole);
    }
    popUp->setCurrentIndex(position);
}

void BottomBarPanel::convertStartBtnEnable(bool enable)
{
    ZQButton* convert = bar._convertStartBtn;
    if (!convert)
        return;
    convert->setTitle(mainText(enable ? "Convert ALL" : "Convert Cancle"));
    // true gives "Convert ALL" in the Normal look; false gives "Convert Cancle" in the Selected
    // look.
    convert->setButtonState(enable ? ZQButton::Normal : ZQButton::Selected);
}

void BottomBarPanel::showConvertReady()
{
    if (bar._convertStartBtn)
        bar._convertStartBtn->setButtonState(ZQButton::Normal);
}

void BottomBarPanel::setConvertEnabled(bool enable)
{
    if (bar._convertStartBtn)
        bar._convertStartBtn->setEnabled(enable);
}

// Reads false until the strip has been built.
bool BottomBarPanel::mergeChosen() const { return bar._mergeAllVideosBtn && bar._mergeAllVideosBtn->selected(); }

void BottomBarPanel::layout(qreal viewWidth)
{
    // Does nothing until initBottomView has run.
    if (!bar._bottomView)
        return;
    // Only the strip, its picture and the convert button depend on the width; the other controls
    // keep their fixed positions from the left.
    setUpFrame(bar._bottomView, QRectF(0, 0, viewWidth, kStripHeight));
    if (bar.bottomBackView)
        setUpFrame(bar.bottomBackView, QRectF(0, 0, viewWidth, kStripHeight));
    if (bar._convertStartBtn)
        setUpFrame(bar._convertStartBtn, QRectF(viewWidth - 120, (kStripHeight - 37) / 2.0, 106, 37));
}

void BottomBarPanel::setEnabled(bool enable)
{
    BottomBarState& b = bar;
    if (b._outputPathPopUpBtn)
        b._outputPathPopUpBtn->setEnabled(enable);
    if (b._mergeAllVideosBtn)
        b._mergeAllVideosBtn->setEnabled(enable);
    if (!b.bottomBackView)
        return;
    // Only the picture's direct children are touched. This reaches the add, open-folder and merge
    // buttons but skips the convert button, which stays usable while a batch runs.
    for (QAbstractButton* button : b.bottomBackView->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (button != b._convertStartBtn)
            button->setEnabled(enable);
    }
}

void BottomBarPanel::actionopenOutputPathBtn()
{
    // With no output folder set, nothing is opened.
    if (!bar._outputPath.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(bar._outputPath));
}

void BottomBarPanel::actionmergeAllVideosBtn()
{
    MergeButton* merge = bar._mergeAllVideosBtn;
    // mergeChosen reads back the state toggled here.
    merge->setselected(!merge->selected());
}
