// The subtitle tool against a recording player, with a font folder of its
// own: the panel as built, loading a subtitle (the font list, the preferred
// font, the record the preview gets), the menu dispatched by its items, the
// refusals, the font, position and colour controls, and the controls that an
// ASS or SSA file leaves off.
#include "common/UserInput.h"
#include "controls/ImageView.h"
#include "editor/ColorWell.h"
#include "editor/EditWindowFixture.h"
#include "editor/ValueSlider.h"
#include "foundation/FontFolder.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Every fixture font is a copy of this one file. Only the names and folders given to the copies
// differ, and those drive the listing and the choice.
constexpr const char* kFixtureFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct EditWindowSubtitle : EditWindowFixture {
    // Holds both the font folder and the subtitle files the tests write.
    QTemporaryDir folder;
    QString fonts;

    void SetUp() override
    {
        EditWindowFixture::SetUp();
        fonts = folder.filePath("fonts");
        // The font folder is set before any window opens; TearDown restores the default with
        // nullopt.
        setFontFolderForTesting(fonts);
    }
    void TearDown() override
    {
        EditWindowFixture::TearDown();
        setFontFolderForTesting(std::nullopt);
    }

    // A copy of the fixture font at `name` under the font folder.
    void addFont(const QString& name)
    {
        // `name` may include subfolders, which are created first, so nested fonts can be laid out.
        const QString path = fonts + "/" + name;
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(QFile::copy(kFixtureFont, path)) << qPrintable(path);
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // EXPECT, not ASSERT, because the function returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
        file.write(bytes);
        return path;
    }
    // The same single 0–3 s cue as the end-to-end test.
    QString srt(const QString& name) { return write(name, "1\n00:00:00,000 --> 00:00:03,000\nIIII\n\n"); }
    QString ass(const QString& name)
    {
        // A minimal ASS file whose Format lines name only the fields it uses.
        return write(name,
                     "[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 240\n\n[V4+ Styles]\n"
                     "Format: Name, Fontname, Fontsize, PrimaryColour, Alignment\n"
                     "Style: Default,DejaVu Sans,40,&H0000FFFF,2\n\n[Events]\n"
                     "Format: Layer, Start, End, Style, Text\n"
                     "Dialogue: 0,0:00:00.00,0:00:03.00,Default,IIII\n");
    }
    // Chooses "Load other subtitle" with the open panel answering `paths`.
    void load(EditVideoWindowController* edit, const QStringList& paths)
    {
        dialogs.openAnswers.enqueue(paths);
        QComboBox* menu = edit->panels.subtitle->state().subtitle_popUpBtn;
        // In the two-item and the three-item menus alike, the last item is "Load other subtitle".
        const int last = menu->count() - 1;
        menu->setCurrentIndex(last);
        emit menu->activated(last);
    }
    static void choose(QComboBox* menu, int index)
    {
        menu->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, so the user's choice is completed by emitting
        // it here.
        emit menu->activated(index);
    }
    static QStringList items(const QComboBox* menu)
    {
        QStringList titles;
        for (int i = 0; i < menu->count(); ++i)
            titles << menu->itemText(i);
        return titles;
    }
};

}  // namespace

TEST_F(EditWindowSubtitle, PanelWithoutASubtitle)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Subtitle);
    const auto& s = edit->panels.subtitle->state();
    EXPECT_TRUE(edit->panels.subtitle->captionView()->isVisible());
    // With no subtitle, the menu holds only the two fixed items.
    EXPECT_EQ(items(s.subtitle_popUpBtn), QStringList({mainText("No subtitle"), mainText("Load other subtitle")}));
    EXPECT_EQ(s.subtitle_popUpBtn->currentIndex(), 0);
    EXPECT_EQ(items(s.subtitleFont_popUpBtn), QStringList({mainText("Set Font")}));
    EXPECT_FALSE(s.subtitleFont_popUpBtn->isEnabled());
    EXPECT_FALSE(s.colorWell->isEnabled());
    EXPECT_FALSE(s.subtitleAlphSlider->isEnabled());
    EXPECT_FALSE(s.captionAlphorBtn->selected());
    EXPECT_DOUBLE_EQ(s.subtitleAlphSlider->doubleValue(), 1.0) << "position -1 is the bottom";
    EXPECT_EQ(upFrame(s.subtitle_popUpBtn), QRectF(140, 422, 150, 31));
    EXPECT_EQ(upFrame(s.subtitleFont_popUpBtn), QRectF(140, 372, 150, 31));
    EXPECT_EQ(upFrame(s.positionBox), QRectF(30, 180, 336, 60));
    EXPECT_EQ(upFrame(s.captionAlphorBtn), QRectF(113, 18, 110, 42));
    EXPECT_EQ(upFrame(s.subtitleAlphSlider), QRectF(40, 5, 256, 21));
    // The "Set Font" item does nothing.
    record.clear();
    // Choosing the font menu's only item must record no player call and set no font.
    choose(s.subtitleFont_popUpBtn, 0);
    EXPECT_TRUE(record.calls.isEmpty());
    EXPECT_TRUE(edit->edits.subtitleParam.fontPath.isEmpty());
}

TEST_F(EditWindowSubtitle, LoadingAnSrtListsTheFontsPrefersArialAndShowsTheFile)
{
    // Fonts are added in unsorted order, with mixed extensions and an upper-case name, so the
    // listing's sort and filter show in the result.
    addFont("truetype/zeta/Zeta.ttf");
    addFont("opentype/b/Beta.otf");
    addFont("truetype/arial/ARIAL.TTF");
    addFont("Collection.ttc");
    // A .txt and a .pfb file are placed in the folder but must not appear in the list.
    write("fonts/readme.txt", "not a font");
    write("fonts/type1/Old.pfb", "not offered");
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Subtitle);
    // An upper-case .SRT extension is still accepted.
    const QString film = srt("subs/Film.SRT");
    record.clear();
    // Two files are chosen at once; only the last one becomes the subtitle.
    load(edit, {srt("subs/first.srt"), film});

    ASSERT_EQ(dialogs.openPanels.size(), 1);
    const OpenPanelOptions& panel = dialogs.openPanels[0];
    EXPECT_EQ(panel.message, mainText("Please select the subtitle file"));
    EXPECT_EQ(panel.prompt, mainText("OK"));
    EXPECT_TRUE(panel.allowsMultipleSelection);
    EXPECT_TRUE(panel.allowsOtherFileTypes);
    EXPECT_EQ(panel.allowedFileTypes, QStringList({"ass", "ssa", "srt"}));

    const SubtitleParam& s = edit->edits.subtitleParam;
    EXPECT_EQ(s.subtitlePath, film) << "the last chosen file";
    // Paths are relative to the font folder and sorted, so Collection.ttc, at the top level, comes
    // first.
    EXPECT_EQ(s.fontPathList, QStringList({"Collection.ttc", "opentype/b/Beta.otf", "truetype/arial/ARIAL.TTF",
                                           "truetype/zeta/Zeta.ttf"}));
    // Index 2 is ARIAL.TTF, so the upper-case file name is still the preferred font.
    EXPECT_EQ(s.fontSelectIndex, 2);
    EXPECT_EQ(s.fontPath, fonts + "/truetype/arial/ARIAL.TTF");
    EXPECT_EQ(s.positon, -1);
    EXPECT_EQ(items(edit->panels.subtitle->state().subtitle_popUpBtn),
              QStringList({mainText("No subtitle"), "Film.SRT", mainText("Load other subtitle")}));
    EXPECT_EQ(edit->panels.subtitle->state().subtitle_popUpBtn->currentIndex(), 1);
    EXPECT_EQ(edit->panels.subtitle->state().subtitleFont_popUpBtn->count(), 4);
    // The font menu shows the file name without its folders.
    EXPECT_EQ(edit->panels.subtitle->state().subtitleFont_popUpBtn->currentText(), "ARIAL.TTF");
    EXPECT_TRUE(edit->panels.subtitle->state().subtitleFont_popUpBtn->isEnabled());
    EXPECT_TRUE(edit->panels.subtitle->state().colorWell->isEnabled());
    EXPECT_TRUE(edit->panels.subtitle->state().subtitleAlphSlider->isEnabled());
    EXPECT_DOUBLE_EQ(edit->panels.subtitle->state().subtitleAlphSlider->doubleValue(), 1.0);
    EXPECT_TRUE(edit->panels.subtitle->state().captionAlphorBtn->selected());

    ASSERT_EQ(record.subtitles.size(), 1);
    const SUBTITLE_PARAM& sent = record.subtitles[0];
    EXPECT_EQ(QString::fromUtf8(sent.subtitle_path), film);
    EXPECT_EQ(QString::fromUtf8(sent.font_path), s.fontPath);
    EXPECT_EQ(sent.position, -1);
    // The expected preview record: font size 30, shadow on, and the shadow in the text's own
    // colour.
    EXPECT_EQ(sent.font_size, 30);
    EXPECT_EQ(sent.shadow, 1);
    EXPECT_EQ(sent.color, 0xFFFFFF00u);
    EXPECT_EQ(sent.shadow_color, sent.color);

    // A second load replaces the file item; the menu keeps three items and
    // the font list is not made again.
    addFont("truetype/aaa/Added.ttf");
    load(edit, {srt("subs/second.srt")});
    EXPECT_EQ(items(edit->panels.subtitle->state().subtitle_popUpBtn),
              QStringList({mainText("No subtitle"), "second.srt", mainText("Load other subtitle")}));
    EXPECT_EQ(edit->edits.subtitleParam.fontPathList.size(), 4);
    EXPECT_EQ(edit->edits.subtitleParam.fontSelectIndex, 2);
}

TEST_F(EditWindowSubtitle, WithoutArialTheFirstListedFontIsTaken)
{
    // Added in reverse order. Sorting puts a/First.ttf at index 0, and with no Arial it is the one
    // taken.
    addFont("b/Second.ttf");
    addFont("a/First.ttf");
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Subtitle);
    load(edit, {srt("film.srt")});
    EXPECT_EQ(edit->edits.subtitleParam.fontSelectIndex, 0);
    EXPECT_EQ(edit->edits.subtitleParam.fontPath, fonts + "/a/First.ttf");
}

TEST_F(EditWindowSubtitle, AnAssFileKeepsItsStylesSoColourAndFontAreOff)
{
    addFont("Only.ttf");
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Subtitle);
    load(edit, {ass("film.ass")});
    EXPECT_FALSE(edit->panels.subtitle->state().colorWell->isEnabled());
    EXPECT_FALSE(edit->panels.subtitle->state().subtitleFont_popUpBtn->isEnabled());
    EXPECT_TRUE(edit->panels.subtitle->state().subtitleAlphSlider->isEnabled());
    EXPECT_TRUE(edit->panels.subtitle->state().captionAlphorBtn->selected());
}

TEST_F(EditWindowSubtitle, StoredSubtitleSetsTheControlsByItsType)
{
    addFont("Only.ttf");
    SimpleDataPtr entry = addFile("one.mp4");
    // The .SRT case checks upper case. ASS and SSA both turn the font and colour controls off.
    const struct {
        const char* name;
        bool srt;
    } cases[] = {{"film.SRT", true}, {"film.ass", false}, {"film.ssa", false}};
    for (const auto& c : cases) {
        entry->subtitleParam.subtitlePath = c.srt ? srt(c.name) : ass(c.name);
        // Position 120 on the 240-row fixture picture gives the slider value 0.5 checked below.
        entry->subtitleParam.positon = 120;
        EditVideoWindowController* edit = open(0, EditVideoWindowController::Subtitle);
        EXPECT_EQ(edit->panels.subtitle->state().subtitle_popUpBtn->currentText(), QString(c.name)) << c.name;
        EXPECT_EQ(edit->panels.subtitle->state().subtitleFont_popUpBtn->isEnabled(), c.srt) << c.name;
        EXPECT_EQ(edit->panels.subtitle->state().subtitleAlphSlider->isEnabled(), c.srt) << c.name;
        EXPECT_EQ(edit->panels.subtitle->state().captionAlphorBtn->selected(), c.srt) << c.name;
        EXPECT_EQ(edit->panels.subtitle->state().colorWell->isEnabled(), c.srt) << c.name;
        EXPECT_DOUBLE_EQ(edit->panels.subtitle->state().subtitleAlphSlider->doubleValue(), 0.5) << c.name;
        // The window is closed and settled before the same entry is opened again with the next
        // case.
        edit->close();
        settle();
    }
}

TEST_F(EditWindowSubtitle, NoSubtitleThenTheFileItemBringsTheSameSubtitleBack)
{
    addFont("Only.ttf");
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Subtitle);
    load(edit, {srt("film.srt")});
    // These are set straight in the edits, with no control and no preview call. They reach the
    // preview only in the records the menu choices send.
    edit->edits.subtitleParam.positon = 100;
    edit->edits.subtitleParam.fontColor = QColor(0, 255, 0);
    record.clear();
    QComboBox* menu = edit->panels.subtitle->state().subtitle_popUpBtn;
    // "No subtitle" sends a record with an empty path.
    choose(menu, 0);
    EXPECT_TRUE(edit->edits.subtitleParam.subtitlePath.isEmpty());
    // After a load, item 1 is the file item, so choosing it brings the file back without opening a
    // panel.
    choose(menu, 1);
    EXPECT_EQ(edit->edits.subtitleParam.subtitlePath, folder.filePath("film.srt"));
    EXPECT_EQ(menu->currentIndex(), 1);
    ASSERT_EQ(record.subtitles.size(), 2);
    // The empty path is checked by its first character, with no string built from the buffer.
    EXPECT_EQ(record.subtitles[0].subtitle_path[0], '\0');
    EXPECT_EQ(QString::fromUtf8(record.subtitles[1].subtitle_path), folder.filePath("film.srt"));
    for (const SUBTITLE_PARAM& sent : record.subtitles) {
        EXPECT_EQ(sent.position, 100);
        // In the record, the pure green set above is encoded as 0x00FF0000.
        EXPECT_EQ(sent.color, 0x00FF0000u);
        EXPECT_EQ(QString::fromUtf8(sent.font_path), fonts + "/Only.ttf");
    }
}

// The two-item menu's item 1 is "Load other subtitle", not a file.
TEST_F(EditWindowSubtitle, TheMenuIsDispatchedByItsItems)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Subtitle);
    ASSERT_EQ(edit->panels.subtitle->state().subtitle_popUpBtn->count(), 2);
    record.clear();
    // In the two-item menu, item 1 opens the panel. No answer is queued, so the panel is cancelled
    // and nothing is sent.
    choose(edit->panels.subtitle->state().subtitle_popUpBtn, 1);
    EXPECT_EQ(dialogs.openPanels.size(), 1);
    EXPECT_TRUE(record.subtitles.isEmpty());
    // Cancelled: the menu shows what is in force, "No subtitle".
    EXPECT_EQ(edit->panels.subtitle->state().subtitle_popUpBtn->currentIndex(), 0);
}

TEST_F(EditWindowSubtitle, RefusedFilesStoreNothingAndSayWhy)
{
    addFont("Only.ttf");
    SimpleDataPtr entry = addFile("one.mp4");
    const QString stored = srt("stored.srt");
    entry->subtitleParam.subtitlePath = stored;
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Subtitle);
    const SubtitleParam before = edit->edits.subtitleParam;

    // The folder path is lengthened by whole segments until its UTF-8 form is at least 300 bytes.
    QString deep = folder.path();
    while (deep.toUtf8().size() < 300)
        deep += "/a-rather-long-folder-name";
    const struct {
        const char* name;
        QString path;
        const char* message;
    } cases[] = {
        {"not subtitles", write("noise.srt", QByteArray(4096, '\x07')), "Subtitle_File_Unreadable"},
        {"a picture", write("picture.srt", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452")),
         "Subtitle_File_Unreadable"},
        {"missing", folder.filePath("missing.srt"), "Subtitle_File_Unreadable"},
        {"too long", [&] { return write(deep.mid(folder.path().size() + 1) + "/film.srt", "1\n"); }(),
         "Subtitle_Path_Too_Long"},
    };
    for (const auto& c : cases) {
        record.clear();
        dialogs.alerts.clear();
        load(edit, {c.path});
        // Each refusal raises exactly one alert, and its informative text gives the reason.
        ASSERT_EQ(dialogs.alerts.size(), 1) << c.name;
        EXPECT_EQ(dialogs.alerts[0].informativeText, mainText(c.message)) << c.name;
        EXPECT_TRUE(record.subtitles.isEmpty()) << c.name;
        EXPECT_EQ(edit->edits.subtitleParam.subtitlePath, before.subtitlePath) << c.name;
        EXPECT_EQ(edit->edits.subtitleParam.fontPathList, before.fontPathList) << c.name;
        // After a refusal, the menu still shows the stored file.
        EXPECT_EQ(edit->panels.subtitle->state().subtitle_popUpBtn->currentText(), "stored.srt") << c.name;
    }
    // A cancelled panel leaves the subtitle in force showing.
    dialogs.alerts.clear();
    // An empty answer list stands for a cancelled panel.
    load(edit, {});
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    EXPECT_EQ(edit->panels.subtitle->state().subtitle_popUpBtn->currentText(), "stored.srt");
}

TEST_F(EditWindowSubtitle, PositionFollowsTheSliderWithinThePicture)
{
    SimpleDataPtr entry = addFile("tall.mp4");
    // On 1080 rows, slider 1.0 gives 1050, 30 rows above the bottom, and 0.5 gives 540, half of
    // 1080.
    entry->sourceData.width = 1920;
    entry->sourceData.height = 1080;
    addFont("Only.ttf");
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Subtitle);
    load(edit, {srt("film.srt")});
    const struct {
        double slider;
        int32_t position;
    } cases[] = {{1.0, 1050}, {0.5, 540}, {0.0, 0}};
    for (const auto& c : cases) {
        record.clear();
        ValueSlider* slider = edit->panels.subtitle->state().subtitleAlphSlider;
        // QSlider emits nothing when setValue keeps the same value, as with 1.0 straight after a
        // load, so the handler is called directly in that case.
        if (slider->value() == slider->stepFor(c.slider))
            edit->panels.subtitle->actionsubtitleAlphSlider(c.slider);
        else
            slider->setValue(slider->stepFor(c.slider));
        EXPECT_EQ(edit->edits.subtitleParam.positon, c.position) << c.slider;
        // Each slider move records exactly one call, the position update, and nothing else.
        EXPECT_EQ(record.calls, QStringList({QString("UpdateSubtitlePos %1").arg(c.position)})) << c.slider;
    }
}

TEST_F(EditWindowSubtitle, FontAndColourReachThePreviewAndComeBackOnReopening)
{
    addFont("a/First.ttf");
    addFont("b/Second.ttf");
    SimpleDataPtr entry = addFile("one.mp4");
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Subtitle);
    load(edit, {srt("film.srt")});
    record.clear();
    // In the sorted list, index 1 is b/Second.ttf.
    choose(edit->panels.subtitle->state().subtitleFont_popUpBtn, 1);
    EXPECT_EQ(edit->edits.subtitleParam.fontPath, fonts + "/b/Second.ttf");
    EXPECT_EQ(edit->edits.subtitleParam.fontSelectIndex, 1);
    dialogs.colorAnswers.enqueue(QColor(0, 255, 0));
    clickLikeUser(edit->panels.subtitle->state().colorWell, edit->panels.subtitle->state().colorWell->rect().center());
    EXPECT_EQ(edit->edits.subtitleParam.fontColor, QColor(0, 255, 0));
    EXPECT_EQ(edit->panels.subtitle->state().colorWell->color(), QColor(0, 255, 0));
    // The colour call carries the colour, the shadow flag 1 and the same colour again as the
    // shadow.
    EXPECT_EQ(record.calls, QStringList({"UpdateSubtitleFontFile " + fonts + "/b/Second.ttf",
                                         QString("UpdateSubtitleFontClr %1 1 %1").arg(0x00FF0000u)}));
    // A cancelled colour dialog changes nothing.
    record.clear();
    // Nothing is queued in colorAnswers this time.
    clickLikeUser(edit->panels.subtitle->state().colorWell, edit->panels.subtitle->state().colorWell->rect().center());
    EXPECT_TRUE(record.calls.isEmpty());

    edit->actionDoneBtn(insides::doneButton(edit));
    ASSERT_EQ(dones.size(), 1);
    EXPECT_EQ(dones[0].edits.subtitleParam.fontColor, QColor(0, 255, 0));
    // Done hands the edits back in dones rather than writing the entry, so the test copies them in
    // before reopening.
    entry->subtitleParam = dones[0].edits.subtitleParam;
    settle();

    edit = open(0, EditVideoWindowController::Subtitle);
    EXPECT_EQ(edit->panels.subtitle->state().colorWell->color(), QColor(0, 255, 0));
    EXPECT_EQ(edit->panels.subtitle->state().subtitleFont_popUpBtn->currentIndex(), 1);
    EXPECT_EQ(edit->panels.subtitle->state().subtitle_popUpBtn->currentText(), "film.srt");
}

TEST(FontFolder, NestedFontFilesRelativeAndSorted)
{
    QTemporaryDir root;
    // Mixed-case folders and extensions, plus .txt and .pfb files that the listing must leave out.
    for (const char* name : {"z.ttf", "B/c.OTF", "a/deep/x.ttc", "A/b.ttf", "notes.txt", "a/y.pfb"}) {
        const QString path = root.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Relative paths from every depth, sorted with case ignored ("A/b" before "a/deep" before
    // "B/c"), keeping .ttf, .otf and .ttc whatever their case.
    EXPECT_EQ(fontFolderNames(root.path()), QStringList({"A/b.ttf", "a/deep/x.ttc", "B/c.OTF", "z.ttf"}));
    // A folder that does not exist gives an empty list rather than a failure.
    EXPECT_TRUE(fontFolderNames(root.filePath("missing")).isEmpty());
    setFontFolderForTesting(root.path());
    EXPECT_EQ(fontFolderPath("A/b.ttf"), root.path() + "/A/b.ttf");
    setFontFolderForTesting(std::nullopt);
    // With nullopt, the folder falls back to /usr/share/fonts.
    EXPECT_EQ(fontFolder(), "/usr/share/fonts");
}
