// The watermark tool against a recording player: the panel on a new file,
// one text size for overlay, preview and output, the placement kept by tabs
// and relayouts, the picture chooser, the text field's limit, when the
// player holds the mark, font and colour, transparency, and Done.
#include "common/QtPrinters.h"
#include "editor/ColorWell.h"
#include "editor/EditWindowFixture.h"
#include "foundation/MainStrings.h"
#include "jobs/ConversionRules.h"
#include "jobs/EngineRecords.h"

#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QSlider>
#include <QTemporaryDir>
#include <cmath>

namespace {

QRectF fractionsOf(const WQWaterView* view) { return view->getPercentRect(); }

void expectNearRect(const QRectF& a, const QRectF& b, double tolerance, const char* what)
{
    EXPECT_NEAR(a.x(), b.x(), tolerance) << what;
    EXPECT_NEAR(a.y(), b.y(), tolerance) << what;
    EXPECT_NEAR(a.width(), b.width(), tolerance) << what;
    EXPECT_NEAR(a.height(), b.height(), tolerance) << what;
}

}  // namespace

struct EditWindowWatermark : EditWindowFixture {
    QTemporaryDir folder;

    EditVideoWindowController* openOnWatermark(int index = 0)
    {
        return open(index, EditVideoWindowController::Watermark);
    }
    static WQWaterView* overlay(EditVideoWindowController* edit) { return edit->panels.watermark->state().watermarkView; }
    static bool shown(QWidget* widget) { return widget && !widget->isHidden(); }
    static void pick(WQRadioButton* radio) { radio->actioniconBtn(); }
    static void typeText(EditVideoWindowController* edit, const QString& text)
    {
        WQTextField* field = edit->panels.watermark->state().waterContentLabel;
        field->setText(text);
        emit field->textEdited(text);
    }
    QString picture(const QString& name, const QSize& size, const char* format, const QColor& colour = Qt::magenta)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path, format)) << qPrintable(path);
        return path;
    }
    QString garbage(const QString& name)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        return path;
    }
    // The calls of the player's mark, in order.
    QStringList markCalls() const
    {
        QStringList found;
        for (const QString& call : record.calls)
            if (call.contains(QLatin1String("Watermask")))
                found << call.section(QLatin1Char(' '), 0, 0);
        return found;
    }
};

TEST_F(EditWindowWatermark, NewFileShowsNoneAndTextTypeStoresTheDefaults)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = openOnWatermark();
    const auto& w = edit->panels.watermark->state();
    EXPECT_TRUE(w.noneCntentTypeBtn->selected());
    EXPECT_FALSE(w.imageCntentTypeBtn->selected());
    EXPECT_FALSE(w.textCntentTypeBtn->selected());
    EXPECT_EQ(w.waterAlphSlider->value(), 0);
    EXPECT_EQ(w.waterContentLabel->text(), "WaterMark");
    EXPECT_FALSE(shown(overlay(edit)));
    EXPECT_FALSE(w.waterContentLabel->isEnabled());
    EXPECT_FALSE(w.waterFontBtn->isEnabled());
    EXPECT_FALSE(w.waterColorBtn->isEnabled());
    EXPECT_FALSE(w.addWaterImageFilesBtn->isEnabled());
    EXPECT_FALSE(w.waterAlphSlider->isEnabled());
    for (WQRadioButton* radio : {w.noneCntentTypeBtn, w.imageCntentTypeBtn, w.textCntentTypeBtn})
        EXPECT_TRUE(radio->enabled());

    pick(w.textCntentTypeBtn);
    const WaterParam& water = edit->edits.waterParam;
    EXPECT_EQ(water.waterType, WaterParam::Text);
    EXPECT_EQ(water.waterText, "WaterMark");
    EXPECT_EQ(water.waterFontName, overlay(edit)->waterMarkFont().family());
    EXPECT_EQ(water.waterAlph, 0);
    EXPECT_EQ(water.waterFontColor, QColor::fromRgbF(0, 0, 1, 1));  // the default blue
    EXPECT_FLOAT_EQ(water.waterViewFrameWidth, float(overlay(edit)->frameSize().width()));
    EXPECT_TRUE(shown(overlay(edit)));
    EXPECT_EQ(overlay(edit)->markWaterType(), WQWaterView::TextMark);
    EXPECT_GT(water.waterPercentClipRect.width(), 0);
    EXPECT_TRUE(w.waterContentLabel->isEnabled());
    EXPECT_TRUE(w.waterFontBtn->isEnabled());
    EXPECT_TRUE(w.waterColorBtn->isEnabled());
    EXPECT_TRUE(w.waterAlphSlider->isEnabled());
    EXPECT_FALSE(w.addWaterImageFilesBtn->isEnabled());
}

// The text's size in video pixels follows one rule everywhere: the overlay
// draws it, the player is given it and the conversion builds it alike.
TEST_F(EditWindowWatermark, TextSizeIsOneRuleForOverlayPreviewAndOutput)
{
    struct Case {
        const char* what;
        int width, height, angle;
    };
    const Case cases[] = {
        {"320x240", 320, 240, 0},
        {"1920x1080", 1920, 1080, 0},
        {"turned by the user", 320, 240, 90},
        {"portrait stream", 240, 320, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        files.clear();
        record.clear();
        SimpleDataPtr entry = addFile("one.mp4");
        entry->sourceData.width = c.width;
        entry->sourceData.height = c.height;
        entry->convertRateAngle = c.angle;
        EditVideoWindowController* edit = openOnWatermark();
        pick(edit->panels.watermark->state().textCntentTypeBtn);
        const qreal W = overlay(edit)->frameSize().width();
        const QSizeF frame = conversion::watermarkFrame(entry->sourceData, c.angle);
        const int32_t size = int32_t(frame.width() * 34 / W);
        EXPECT_EQ(overlay(edit)->textPixelSize(), size);
        edit->tabs->actionEffectItem(edit->tabs->effecttem());
        ASSERT_FALSE(record.textMarks.isEmpty());
        const TEXT_WATERMARK_PARAM preview = record.textMarks.last();
        EXPECT_EQ(preview.fontsize, size);
        edit->actionDoneBtn(insides::doneButton(edit));
        settle();
        ASSERT_FALSE(dones.isEmpty());
        const TEXT_WATERMARK_PARAM output = records::textWatermark(dones.last().edits.waterParam, frame, {});
        EXPECT_EQ(output.fontsize, preview.fontsize);
        EXPECT_EQ(output.rect.left, preview.rect.left);
        EXPECT_EQ(output.rect.top, preview.rect.top);
        EXPECT_EQ(output.fontclr, preview.fontclr);
        EXPECT_STREQ(output.szFontName, preview.szFontName);
        dones.clear();
    }
}

// Showing the tab, another tab, a resize and a reopening restore the box
// from the stored fractions and never write them.
TEST_F(EditWindowWatermark, TabsAndRelayoutsKeepTheStoredPlacement)
{
    const QString mark = picture("mark.png", QSize(40, 30), "PNG");
    struct Case {
        const char* what;
        qint64 type;
    };
    for (const Case& c : {Case{"text", WaterParam::Text}, Case{"image", WaterParam::Image}}) {
        SCOPED_TRACE(c.what);
        files.clear();
        SimpleDataPtr entry = addFile("one.mp4");
        WaterParam& stored = entry->waterParam;
        stored.waterType = c.type;
        stored.waterText = "Mark";
        stored.waterImagePath = mark;
        stored.waterFontSize = 30;
        stored.waterViewFrameWidth = 500;
        stored.waterRect = QRectF(300, 40, 100, 40);
        stored.waterPercentClipRect = QRectF(0.625, 0.0625, 0.15625, 0.09375);
        const QRectF fractions = stored.waterPercentClipRect;
        for (int reopen = 0; reopen < 2; ++reopen) {
            EditVideoWindowController* edit = open(0);
            edit->tabs->actionWaterItem(edit->tabs->waterItem());
            expectNearRect(fractionsOf(overlay(edit)), fractions, 1e-5, "watermark tab");
            edit->tabs->actionEffectItem(edit->tabs->effecttem());
            edit->tabs->actionWaterItem(edit->tabs->waterItem());
            edit->resize(1400, 820);
            settle();
            expectNearRect(fractionsOf(overlay(edit)), fractions, 1e-5, "after a resize");
            EXPECT_NEAR(overlay(edit)->getclipRectFrame().width(),
                        fractions.width() * overlay(edit)->frameSize().width(), 1e-3);
            edit->resize(1252, 644);
            settle();
            EXPECT_EQ(edit->edits.waterParam.waterPercentClipRect, fractions);
            EXPECT_EQ(edit->edits.waterParam.waterFontSize, 30.0f);
            EXPECT_EQ(edit->edits.waterParam.waterViewFrameWidth, 500.0f);
            edit->actionDoneBtn(insides::doneButton(edit));
            settle();
            ASSERT_FALSE(dones.isEmpty());
            EXPECT_EQ(dones.last().edits.waterParam.waterPercentClipRect, fractions);
            entry->waterParam = dones.last().edits.waterParam;
        }
    }
}

// The overlay keeps the text as large in the picture after a resize: its
// extent scales with the picture, the record does not change.
TEST_F(EditWindowWatermark, ResizingScalesTheTextWithThePicture)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = openOnWatermark();
    pick(edit->panels.watermark->state().textCntentTypeBtn);
    const QSizeF before = overlay(edit)->textExtent();
    const qreal widthBefore = overlay(edit)->frameSize().width();
    const int pixels = overlay(edit)->textPixelSize();
    edit->resize(1440, 900);
    settle();
    const qreal widthAfter = overlay(edit)->frameSize().width();
    ASSERT_GT(widthAfter, widthBefore);
    EXPECT_EQ(overlay(edit)->textPixelSize(), pixels);
    EXPECT_NEAR(overlay(edit)->textExtent().width() / before.width(), widthAfter / widthBefore, 1e-3);
}

TEST_F(EditWindowWatermark, PicturesAreReadWhenChosenAndAnUnreadableOneIsRefused)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = openOnWatermark();
    pick(edit->panels.watermark->state().imageCntentTypeBtn);
    EXPECT_EQ(edit->edits.waterParam.waterType, WaterParam::Image);
    EXPECT_FALSE(shown(overlay(edit)));  // no picture yet

    const QString bad = garbage("broken.png");
    dialogs.openAnswers.enqueue({bad});
    edit->panels.watermark->actionaddWaterImageFilesBtn();
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts.last().informativeText, mainText("Watermark_Image_Unreadable"));
    EXPECT_TRUE(edit->edits.waterParam.waterImagePath.isEmpty());

    const OpenPanelOptions& panel = dialogs.openPanels.last();
    EXPECT_TRUE(panel.allowsMultipleSelection);
    EXPECT_FALSE(panel.canChooseDirectories);
    EXPECT_EQ(panel.allowedFileTypes, QStringList({"png", "jpg", "tiff", "JPEG"}));

    // Several at once: the last; a TIFF with its extension in capitals reads too.
    const QString first = picture("first.png", QSize(20, 20), "PNG");
    const QString tiff = picture("photo.TIFF", QSize(64, 48), "TIFF", Qt::green);
    dialogs.openAnswers.enqueue({first, tiff});
    edit->panels.watermark->actionaddWaterImageFilesBtn();
    EXPECT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(edit->edits.waterParam.waterImagePath, tiff);
    EXPECT_EQ(overlay(edit)->waterMark().size(), QSize(64, 48));
    EXPECT_TRUE(shown(overlay(edit)));
    const QSizeF O = overlay(edit)->frameSize();
    expectNearRect(overlay(edit)->getclipRectFrame(), QRectF((O.width() - 64) / 2, (O.height() - 48) / 2, 64, 48), 1e-3,
                   "centred at its own size");
    expectNearRect(edit->edits.waterParam.waterPercentClipRect, fractionsOf(overlay(edit)), 0, "stored");

    // A later unreadable choice keeps this one.
    dialogs.openAnswers.enqueue({bad});
    edit->panels.watermark->actionaddWaterImageFilesBtn();
    EXPECT_EQ(dialogs.alerts.size(), 2);
    EXPECT_EQ(edit->edits.waterParam.waterImagePath, tiff);
    EXPECT_EQ(overlay(edit)->waterMark().size(), QSize(64, 48));
    // A path the record cannot hold is refused too, never cut into another path.
    const QString deep = folder.filePath(QString(120, 'd') + "/" + QString(120, 'e'));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString far = deep + "/" + QString(30, 'f') + ".png";
    ASSERT_TRUE(QFile::copy(tiff, far));
    dialogs.openAnswers.enqueue({far});
    edit->panels.watermark->actionaddWaterImageFilesBtn();
    EXPECT_EQ(dialogs.alerts.size(), 3);
    EXPECT_EQ(dialogs.alerts.last().informativeText, mainText("Watermark_Image_Path_Too_Long"));
    EXPECT_EQ(edit->edits.waterParam.waterImagePath, tiff);
    // Cancel changes nothing.
    edit->panels.watermark->actionaddWaterImageFilesBtn();
    EXPECT_EQ(edit->edits.waterParam.waterImagePath, tiff);
    // While the mark is edited on the overlay the player is not given it.
    EXPECT_TRUE(record.imageMarks.isEmpty());
}

TEST_F(EditWindowWatermark, TheTextFieldHoldsWhatTheRecordHolds)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = openOnWatermark();
    pick(edit->panels.watermark->state().textCntentTypeBtn);
    const QString water = QString::fromUtf8("水");  // three bytes
    typeText(edit, QString(100, water.at(0)));
    const QString kept = edit->panels.watermark->state().waterContentLabel->text();
    EXPECT_EQ(kept, QString(86, water.at(0)));  // 258 bytes: a 87th would not fit
    EXPECT_EQ(edit->edits.waterParam.waterText, kept);
    EXPECT_EQ(overlay(edit)->waterMarkString(), kept);
    typeText(edit, QString(300, QLatin1Char('a')));
    EXPECT_EQ(edit->edits.waterParam.waterText.toUtf8().size(), 259);
    EXPECT_EQ(overlay(edit)->waterMarkString(), edit->edits.waterParam.waterText);
    // An empty text hides the overlay and is stored.
    typeText(edit, QString());
    EXPECT_FALSE(shown(overlay(edit)));
    EXPECT_TRUE(edit->edits.waterParam.waterText.isEmpty());
    EXPECT_EQ(edit->edits.waterParam.waterType, WaterParam::Text);
}

// The player holds the mark only where the overlay does not show it, and an
// update reaches it only while it shows the same kind of mark.
TEST_F(EditWindowWatermark, ThePlayerHoldsTheMarkOnlyOffTheOverlay)
{
    SimpleDataPtr entry = addFile("one.mp4");
    entry->waterParam.waterType = WaterParam::Text;
    entry->waterParam.waterText = "Mark";
    entry->waterParam.waterRect = QRectF(300, 40, 100, 40);
    entry->waterParam.waterPercentClipRect = QRectF(0.5, 0.1, 0.2, 0.1);
    EditVideoWindowController* edit = open(0);
    // Opening on the trim tab: cleared and given once, then updated by the layout.
    const QStringList opening = markCalls();
    ASSERT_GE(opening.size(), 2);
    EXPECT_EQ(opening.mid(0, 2), QStringList({"ClearWatermask", "AddTextWatermask"}));
    EXPECT_EQ(opening.mid(2).filter("UpdateTextWatermask").size(), opening.size() - 2);

    record.clear();
    edit->tabs->actionWaterItem(edit->tabs->waterItem());
    EXPECT_EQ(markCalls(), QStringList({"ClearWatermask"}));
    EXPECT_EQ(record.callsStartingWith("Refresh").size(), 2);  // the removal's, and the opening's need
    record.clear();
    edit->resize(1400, 800);
    settle();
    edit->resize(1300, 700);
    settle();
    EXPECT_TRUE(markCalls().isEmpty()) << qPrintable(markCalls().join(' '));

    edit->tabs->actionEffectItem(edit->tabs->effecttem());
    EXPECT_EQ(markCalls(), QStringList({"ClearWatermask", "AddTextWatermask"}));
    record.clear();
    edit->resize(1252, 644);
    settle();
    const QStringList updates = markCalls();
    EXPECT_FALSE(updates.isEmpty());
    EXPECT_EQ(updates.filter("UpdateTextWatermask").size(), updates.size()) << qPrintable(updates.join(' '));

    // Playing on the watermark tab hands it over; pausing takes it away.
    edit->tabs->actionWaterItem(edit->tabs->waterItem());
    record.clear();
    edit->action_playPauseBtn();
    EXPECT_EQ(markCalls(), QStringList({"ClearWatermask", "AddTextWatermask"}));
    EXPECT_FALSE(shown(overlay(edit)));
    EXPECT_FALSE(edit->panels.watermark->state().waterContentLabel->isEnabled());
    record.clear();
    edit->action_playPauseBtn();
    EXPECT_EQ(markCalls(), QStringList({"ClearWatermask"}));
    EXPECT_TRUE(shown(overlay(edit)));
    EXPECT_TRUE(edit->panels.watermark->state().waterContentLabel->isEnabled());

    // A rotation chooses none: the mark the player still shows goes.
    edit->tabs->actionEffectItem(edit->tabs->effecttem());
    record.clear();
    edit->panels.watermark->actionNoneCntentTypeBtn();
    edit->panels.watermark->playerUpdateWater();
    EXPECT_EQ(markCalls(), QStringList({"ClearWatermask"}));
    record.clear();
    edit->panels.watermark->playerUpdateWater();
    edit->panels.watermark->playerAddWater();
    EXPECT_TRUE(markCalls().isEmpty());
}

TEST_F(EditWindowWatermark, FontAndColourReachTheOverlayAndTheRecord)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = openOnWatermark();
    pick(edit->panels.watermark->state().textCntentTypeBtn);
    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPointSize(48);
    dialogs.fontAnswers.enqueue(chosen);
    edit->panels.watermark->actionwaterFontBtn();
    const qreal W = overlay(edit)->frameSize().width();
    EXPECT_EQ(edit->edits.waterParam.waterFontName, "DejaVu Sans");
    EXPECT_EQ(edit->edits.waterParam.waterFontSize, 48.0f);
    EXPECT_FLOAT_EQ(edit->edits.waterParam.waterViewFrameWidth, float(W));
    EXPECT_EQ(overlay(edit)->waterMarkFont().family(), "DejaVu Sans");
    EXPECT_EQ(overlay(edit)->textPixelSize(), int(320 * 48 / W));

    dialogs.colorAnswers.enqueue(QColor(255, 0, 0, 128));
    edit->panels.watermark->actionwaterColorBtn();
    EXPECT_EQ(edit->edits.waterParam.waterFontColor, QColor(255, 0, 0));
    EXPECT_EQ(overlay(edit)->waterMarkColor(), QColor(255, 0, 0));
    EXPECT_EQ(edit->panels.watermark->state().waterColorBtn->color(), QColor(255, 0, 0));
    // Cancelled dialogs change nothing.
    edit->panels.watermark->actionwaterFontBtn();
    edit->panels.watermark->actionwaterColorBtn();
    EXPECT_EQ(edit->edits.waterParam.waterFontName, "DejaVu Sans");
    EXPECT_EQ(edit->edits.waterParam.waterFontColor, QColor(255, 0, 0));

    edit->tabs->actionEffectItem(edit->tabs->effecttem());
    ASSERT_FALSE(record.textMarks.isEmpty());
    EXPECT_EQ(record.textMarks.last().fontclr, 0xFF000000u);
    EXPECT_STREQ(record.textMarks.last().szFontName, "DejaVu Sans");
    EXPECT_EQ(record.textMarks.last().fontsize, int(320 * 48 / W));
    // Messages of the dialogs while another tool is shown change nothing.
    dialogs.colorAnswers.enqueue(QColor(0, 255, 0));
    edit->panels.watermark->actionwaterColorBtn();
    EXPECT_EQ(edit->edits.waterParam.waterFontColor, QColor(255, 0, 0));
}

// The face chosen in the font dialog, style included, is stored, drawn by
// the overlay and handed to the player; the dialog opens on the face in force.
TEST_F(EditWindowWatermark, TheChosenFaceKeepsItsStyle)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = openOnWatermark();
    pick(edit->panels.watermark->state().textCntentTypeBtn);
    // A new text is drawn in the labels' serif face: the dialog shows that face.
    edit->panels.watermark->actionwaterFontBtn();
    ASSERT_EQ(dialogs.fontInitials.size(), 1);
    const QFontInfo drawnFirst(overlay(edit)->waterMarkFont());
    EXPECT_EQ(dialogs.fontInitials.last().family(), drawnFirst.family());
    EXPECT_NE(dialogs.fontInitials.last().family(), "Sans Serif");

    QFont bold(QStringLiteral("DejaVu Sans"));
    bold.setStyleName(QStringLiteral("Bold"));
    bold.setPointSize(48);
    dialogs.fontAnswers.enqueue(bold);
    edit->panels.watermark->actionwaterFontBtn();
    EXPECT_EQ(edit->edits.waterParam.waterFontName, "DejaVu Sans Bold");
    const QFontInfo drawn(overlay(edit)->waterMarkFont());
    EXPECT_EQ(drawn.family(), "DejaVu Sans");
    EXPECT_EQ(drawn.styleName(), "Bold");
    // Opened again, the dialog shows the bold face at its size.
    edit->panels.watermark->actionwaterFontBtn();
    ASSERT_EQ(dialogs.fontInitials.size(), 3);
    EXPECT_EQ(dialogs.fontInitials.last().family(), "DejaVu Sans");
    EXPECT_EQ(dialogs.fontInitials.last().styleName(), "Bold");
    EXPECT_EQ(dialogs.fontInitials.last().pointSize(), 48);
    edit->tabs->actionEffectItem(edit->tabs->effecttem());
    ASSERT_FALSE(record.textMarks.isEmpty());
    EXPECT_STREQ(record.textMarks.last().szFontName, "DejaVu Sans Bold");

    // Done hands the face back, and a window opened on it draws it again.
    edit->actionDoneBtn(insides::doneButton(edit));
    ASSERT_EQ(dones.size(), 1);
    EXPECT_EQ(dones.last().edits.waterParam.waterFontName, "DejaVu Sans Bold");
    files.first()->waterParam = dones.last().edits.waterParam;
    settle();
    edit = openOnWatermark();
    EXPECT_EQ(QFontInfo(overlay(edit)->waterMarkFont()).styleName(), "Bold");
}

TEST_F(EditWindowWatermark, TransparencyWhilePausedClearsThePlayerAndRedrawsTheOverlay)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = openOnWatermark();
    pick(edit->panels.watermark->state().textCntentTypeBtn);
    record.clear();
    edit->panels.watermark->state().waterAlphSlider->setValue(37);
    EXPECT_EQ(edit->edits.waterParam.waterAlph, 37);
    EXPECT_EQ(overlay(edit)->waterMarkAlph(), 37);
    EXPECT_EQ(record.calls, QStringList({"ClearWatermask", "Refresh"}));
    // None returns the slider to 0 without reporting a move.
    record.clear();
    pick(edit->panels.watermark->state().noneCntentTypeBtn);
    EXPECT_EQ(edit->panels.watermark->state().waterAlphSlider->value(), 0);
    EXPECT_EQ(edit->edits.waterParam.waterAlph, 0);
    EXPECT_TRUE(record.calls.isEmpty());
    EXPECT_FALSE(shown(overlay(edit)));
}

TEST_F(EditWindowWatermark, DoneFillsAnEmptyPercentageBoxFromTheOverlay)
{
    SimpleDataPtr entry = addFile("one.mp4");
    entry->waterParam.waterType = WaterParam::Image;
    entry->waterParam.waterImagePath = picture("mark.png", QSize(40, 30), "PNG");
    entry->waterParam.waterRect = QRectF(100, 100, 80, 60);
    entry->waterParam.waterPercentClipRect = QRectF(0.1, 0.1, 0.2, 0);  // no height
    EditVideoWindowController* edit = open(0);
    const QRectF box = fractionsOf(overlay(edit));
    edit->actionDoneBtn(insides::doneButton(edit));
    settle();
    ASSERT_EQ(dones.size(), 1);
    EXPECT_EQ(dones.last().edits.waterParam.waterPercentClipRect, box);
    EXPECT_GT(box.height(), 0);
}

// A rotation returns the mark to none through the tool: the panel shows
// None and the default text, the overlay lies on the turned picture, and
// the mark the player showed in the old orientation is taken away.
TEST_F(EditWindowWatermark, ARotationReturnsTheMarkToNoneAndClearsThePlayer)
{
    SimpleDataPtr entry = addFile("one.mp4");
    entry->waterParam.waterType = WaterParam::Text;
    entry->waterParam.waterText = "Mark";
    entry->waterParam.waterRect = QRectF(300, 40, 100, 40);
    entry->waterParam.waterPercentClipRect = QRectF(0.5, 0.1, 0.2, 0.1);
    EditVideoWindowController* edit = open(0);
    ASSERT_EQ(edit->panels.watermark->state().addWaterType, WatermarkPanel::PlayerMarkText);
    edit->tabs->actionRotateItem(edit->tabs->rotateItem());
    record.clear();
    edit->panels.rotate->rotateRight();
    EXPECT_EQ(markCalls(), QStringList({"ClearWatermask"}));
    EXPECT_EQ(edit->edits.waterParam.waterType, WaterParam::None);
    EXPECT_EQ(edit->edits.waterParam.waterText, mainText("watermark"));
    EXPECT_EQ(edit->panels.watermark->state().waterContentLabel->text(), mainText("watermark"));
    EXPECT_TRUE(edit->panels.watermark->state().noneCntentTypeBtn->selected());
    EXPECT_FALSE(edit->panels.watermark->state().textCntentTypeBtn->selected());
    EXPECT_EQ(overlay(edit)->markWaterType(), WQWaterView::NoMark);
    const QSizeF turned = overlay(edit)->frameSize();
    EXPECT_LT(turned.width(), turned.height());
    // Nothing of it comes back on the watermark tab or another one.
    record.clear();
    edit->tabs->actionWaterItem(edit->tabs->waterItem());
    EXPECT_FALSE(shown(overlay(edit)));
    edit->tabs->actionEffectItem(edit->tabs->effecttem());
    EXPECT_TRUE(record.textMarks.isEmpty());
    // A text picked again is placed on the turned picture.
    edit->tabs->actionWaterItem(edit->tabs->waterItem());
    pick(edit->panels.watermark->state().textCntentTypeBtn);
    EXPECT_EQ(edit->edits.waterParam.waterText, mainText("watermark"));
    EXPECT_FLOAT_EQ(edit->edits.waterParam.waterViewFrameWidth, float(turned.width()));
}
