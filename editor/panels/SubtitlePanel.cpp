// The subtitle tool's panel: the subtitle file menu (none, the file, load another),
// the font menu from the font folder, the colour well and the position
// slider. Every change goes to the preview at once and is kept in the
// window's copy of the file's subtitle settings.
#include "editor/panels/SubtitlePanel.h"
#include "editor/EditorLogging.h"

#include "controls/HelpClass.h"
#include "controls/ImageView.h"
#include "controls/PopUpButton.h"
#include "controls/WQCustomButton.h"
#include "editor/EditPreview.h"
#include "editor/ColorWell.h"
#include "editor/PanelParts.h"
#include "editor/ValueSlider.h"
#include "foundation/Bundle.h"
#include "foundation/Dialogs.h"
#include "foundation/FontFolder.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"
#include "jobs/EngineRecords.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <algorithm>
#include <cmath>

using namespace panelparts;

namespace {

// What an item of the subtitle menu stands for; the menu is dispatched by
// this, never by the item's place.
enum SubtitleItem { kNoSubtitleItem = 1, kFileItem, kLoadOtherItem };
// The font menu's placeholder while there are no fonts.
const QString kSetFontItem = QStringLiteral("\x01set-font");

const QColor kGreyTitle(136, 136, 136);

bool isSrt(const QString& path) { return QFileInfo(path).suffix().toLower() == QLatin1String("srt"); }

// The one record the player and the engine take for these settings; nothing
// when a path does not fit its field.
std::optional<SUBTITLE_PARAM> recordFor(const SubtitleParam& settings) { return records::subtitle(settings); }

// A path for a record's field: it must fit whole, NUL included.
bool fitsRecord(const QString& path)
{
    return size_t(QFile::encodeName(path).size()) < sizeof(SUBTITLE_PARAM::subtitle_path);
}

int itemOf(const QComboBox* menu, SubtitleItem kind) { return menu->findData(int(kind)); }

}  // namespace

SubtitlePanel::SubtitlePanel(PanelHost& host, QObject* parent) : ToolPanel(host, parent) {}

void SubtitlePanel::initSubtitleView()
{
    QWidget* panel = captionView();
    const qreal W = panel->width();
    const qreal H = panel->height();

    whiteLabel(panel, mainText("Subtitle:"), QRectF(30, H - 40, 80, 20), Qt::AlignLeft);
    whiteLabel(panel, mainText("Font:"), QRectF(30, H - 90, 80, 20), Qt::AlignLeft);

    subtitle.subtitle_popUpBtn = new PopUpButton(panel);
    subtitle.subtitle_popUpBtn->setFont(stSongFont(13));
    setUpFrame(subtitle.subtitle_popUpBtn, QRectF(140, H - 46, 150, 31));
    connect(subtitle.subtitle_popUpBtn, &QComboBox::activated, this,
            [this](int index) { actionSubtitle_popUpBtn(index); });

    subtitle.subtitleFont_popUpBtn = new PopUpButton(panel);
    subtitle.subtitleFont_popUpBtn->setFont(stSongFont(13));
    setUpFrame(subtitle.subtitleFont_popUpBtn, QRectF(140, H - 96, 150, 31));
    connect(subtitle.subtitleFont_popUpBtn, &QComboBox::activated, this,
            [this](int index) { actionfonts_popUpBtn(index); });

    // The well is 30 points square around a 20-point host; Qt clips a child
    // to its parent, so the host is made as large as the well it holds.
    const qreal fontMenuY = upFrame(subtitle.subtitleFont_popUpBtn).y();
    subtitle.colorHost = new QWidget(panel);
    setUpFrame(subtitle.colorHost, QRectF(W - 30 - 5, fontMenuY + 5 - 5, 30, 30));
    subtitle.colorWell = new ColorWell(subtitle.colorHost);
    setUpFrame(subtitle.colorWell, QRectF(0, 0, 30, 30));
    connect(subtitle.colorWell, &QAbstractButton::clicked, this, [this] { chooseSubtitleColor(); });

    subtitle.positionBox = new ImageView(panel);
    subtitle.positionBox->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    subtitle.positionBox->setImageScaling(ImageView::ScaleAxesIndependently);
    subtitle.positionBox->setImage(resource("WSBoxA1.png"));
    setUpFrame(subtitle.positionBox, QRectF(30, 180, W - 60, 60));
    const qreal BW = subtitle.positionBox->width();
    const qreal BH = subtitle.positionBox->height();

    subtitle.captionAlphorBtn = new WQCustomButton(QRectF((BW - 110) / 2, BH - 42, 110, 42), subtitle.positionBox);
    subtitle.captionAlphorBtn->setNormalImage(resource("edit_transparency_2.png"));
    subtitle.captionAlphorBtn->setSelectedImage(resource("edit_transparency.png"));
    subtitle.captionAlphorBtn->setNormalTitleColor(kGreyTitle);
    subtitle.captionAlphorBtn->setSelectedTitleColor(Qt::white);
    subtitle.captionAlphorBtn->setFontsize(13);
    subtitle.captionAlphorBtn->setTitleLab(true);
    subtitle.captionAlphorBtn->setCellTextPosition(WQCustomButton::ImageLeftTitleRight);
    subtitle.captionAlphorBtn->setTitle(mainText("Position"));

    subtitle.captionAlphBigLabe =
        whiteLabel(subtitle.positionBox, QStringLiteral("+"), QRectF(20, 5, 20, 21), Qt::AlignRight, kGreyTitle);
    subtitle.captionAlphLowLabe =
        whiteLabel(subtitle.positionBox, QStringLiteral("-"), QRectF(BW - 40, 5, 20, 21), Qt::AlignLeft, kGreyTitle);

    subtitle.subtitleAlphSlider = new ValueSlider(0.0, 1.0, 1000, subtitle.positionBox);
    setUpFrame(subtitle.subtitleAlphSlider, QRectF(40, 5, BW - 80, 21));
    connect(subtitle.subtitleAlphSlider, &ValueSlider::valueMoved, this,
            [this](double value) { actionsubtitleAlphSlider(value); });

    showEdits();
}

void SubtitlePanel::showEdits()
{
    const SubtitleParam& settings = edits().subtitleParam;
    // The menu's file item offers this file's subtitle, never another's.
    captionPath_ = settings.subtitlePath;
    QComboBox* menu = subtitle.subtitle_popUpBtn;
    if (!menu)
        return;
    menu->clear();
    menu->addItem(mainText("No subtitle"), int(kNoSubtitleItem));
    if (!settings.subtitlePath.isEmpty())
        menu->addItem(QFileInfo(settings.subtitlePath).fileName(), int(kFileItem));
    menu->addItem(mainText("Load other subtitle"), int(kLoadOtherItem));
    selectSubtitleInForce();
    rebuildSubtitleFontMenu();
    subtitle.colorWell->setColor(settings.fontColor.isValid() ? settings.fontColor : QColor(Qt::white));
    // The player's own place (-1) is the bottom, where a fresh load puts it.
    const double P = host.getVideoSizeForTrack().height();
    subtitle.subtitleAlphSlider->setDoubleValue(settings.positon < 0 || P <= 0 ? 1.0 : settings.positon / P);
    showSubtitleControls(!settings.subtitlePath.isEmpty() && isSrt(settings.subtitlePath));
}

void SubtitlePanel::rebuildSubtitleFontMenu()
{
    QComboBox* menu = subtitle.subtitleFont_popUpBtn;
    if (!menu)
        return;
    menu->clear();
    const QStringList& fonts = edits().subtitleParam.fontPathList;
    if (fonts.isEmpty()) {
        menu->addItem(mainText("Set Font"), kSetFontItem);
        return;
    }
    // The file's name shows; the item keeps its path under the font folder.
    for (const QString& name : fonts) {
        menu->addItem(QFileInfo(name).fileName(), name);
        menu->setItemData(menu->count() - 1, name, Qt::ToolTipRole);
    }
    if (edits().subtitleParam.fontSelectIndex >= 0 && edits().subtitleParam.fontSelectIndex < fonts.size())
        menu->setCurrentIndex(int(edits().subtitleParam.fontSelectIndex));
}

void SubtitlePanel::restoreSubtitle()
{
    const SubtitleParam& settings = edits().subtitleParam;
    if (settings.subtitlePath.isEmpty())
        return;
    captionPath_ = settings.subtitlePath;
    // A path that does not fit the record's field is not cut into another one.
    MoviePlayerControl* player = host.preview().player();
    if (const std::optional<SUBTITLE_PARAM> record = recordFor(settings); record && player)
        player->SetSubtitle(*record);
    showSubtitleControls(isSrt(settings.subtitlePath));
}

void SubtitlePanel::showSubtitleControls(bool srt)
{
    if (!subtitle.subtitleFont_popUpBtn)
        return;
    subtitle.subtitleFont_popUpBtn->setEnabled(srt);
    subtitle.subtitleAlphSlider->setEnabled(srt);
    subtitle.captionAlphorBtn->setSelected(srt);
    // ASS and SSA files keep their own styles, colour included.
    subtitle.colorWell->setEnabled(srt);
}

void SubtitlePanel::selectSubtitleInForce()
{
    QComboBox* menu = subtitle.subtitle_popUpBtn;
    const int file = itemOf(menu, kFileItem);
    menu->setCurrentIndex(!edits().subtitleParam.subtitlePath.isEmpty() && file >= 0 ? file
                                                                                     : itemOf(menu, kNoSubtitleItem));
}

void SubtitlePanel::actionSubtitle_popUpBtn(int index)
{
    QComboBox* menu = subtitle.subtitle_popUpBtn;
    switch (menu->itemData(index).toInt()) {
    case kNoSubtitleItem: {
        edits().subtitleParam.subtitlePath.clear();
        // The other fields as ever, so that the file item brings the same look back.
        if (const std::optional<SUBTITLE_PARAM> record = recordFor(edits().subtitleParam);
            record && host.preview().player())
            host.preview().player()->SetSubtitle(*record);
        break;
    }
    case kFileItem: {
        SubtitleParam chosen = edits().subtitleParam;
        chosen.subtitlePath = captionPath_;
        const std::optional<SUBTITLE_PARAM> record = recordFor(chosen);
        if (!record) {
            selectSubtitleInForce();
            host.showAlertMessage(QString(), mainText("Subtitle_Path_Too_Long"));
            return;
        }
        edits().subtitleParam = chosen;
        if (host.preview().player())
            host.preview().player()->SetSubtitle(*record);
        menu->setCurrentIndex(itemOf(menu, kFileItem));
        break;
    }
    case kLoadOtherItem:
        loadOtherSubtitle();
        break;
    default:
        break;
    }
}

void SubtitlePanel::loadOtherSubtitle()
{
    OpenPanelOptions options =
        OpenPanelOptions::files({QStringLiteral("ass"), QStringLiteral("ssa"), QStringLiteral("srt")},
                                mainText("Please select the subtitle file"), mainText("OK"));
    options.allowsOtherFileTypes = true;
    const QStringList paths = Dialogs::shared().runOpenPanel(host.dialogParent(), options);
    if (paths.isEmpty()) {
        selectSubtitleInForce();
        return;
    }
    qCDebug(lcEditor, "urls:%s", qPrintable(paths.join(QStringLiteral(", "))));
    const QString chosenPath = paths.last();

    // A file that the player and the engine cannot use is refused before
    // anything is stored: a cut path would name another file, and a file
    // that is no subtitle would stop the preview's edits and the conversion.
    if (!fitsRecord(chosenPath)) {
        selectSubtitleInForce();
        host.showAlertMessage(QString(), mainText("Subtitle_Path_Too_Long"));
        return;
    }
    if (MediaProbeSubtitle(QFile::encodeName(chosenPath).constData()) < 0) {
        selectSubtitleInForce();
        host.showAlertMessage(QString(), mainText("Subtitle_File_Unreadable"));
        return;
    }

    SubtitleParam chosen = edits().subtitleParam;
    // An empty list is made again too: fonts may have been installed since.
    if (chosen.fontPathList.isEmpty()) {
        const QStringList fonts = fontFolderNames(fontFolder());
        for (qsizetype i = 0; i < fonts.size() && chosen.fontPath.isEmpty(); ++i) {
            if (QFileInfo(fonts[i]).fileName().toLower() == QLatin1String("arial.ttf")) {
                chosen.fontPath = fontFolderPath(fonts[i]);
                chosen.fontSelectIndex = i;
            }
        }
        chosen.fontPathList = fonts;
    }
    if (!chosen.fontColor.isValid())
        chosen.fontColor = Qt::white;
    if (chosen.fontPath.isEmpty() && !chosen.fontPathList.isEmpty()) {
        chosen.fontSelectIndex = 0;
        chosen.fontPath = fontFolderPath(chosen.fontPathList.first());
    }
    chosen.positon = -1;
    chosen.subtitlePath = chosenPath;
    const std::optional<SUBTITLE_PARAM> record = recordFor(chosen);
    if (!record) {
        selectSubtitleInForce();
        host.showAlertMessage(QString(), mainText("Subtitle_Path_Too_Long"));
        return;
    }

    const bool fontsMade = chosen.fontPathList != edits().subtitleParam.fontPathList;
    edits().subtitleParam = chosen;
    captionPath_ = chosenPath;
    if (fontsMade)
        rebuildSubtitleFontMenu();
    QComboBox* menu = subtitle.subtitle_popUpBtn;
    if (const int file = itemOf(menu, kFileItem); file >= 0)
        menu->removeItem(file);
    menu->insertItem(1, QFileInfo(chosenPath).fileName(), int(kFileItem));
    if (!chosen.fontPathList.isEmpty())
        subtitle.subtitleFont_popUpBtn->setCurrentIndex(int(chosen.fontSelectIndex));
    subtitle.subtitleAlphSlider->setDoubleValue(1.0);
    menu->setCurrentIndex(1);
    if (host.preview().player())
        host.preview().player()->SetSubtitle(*record);

    const bool srt = isSrt(chosenPath);
    subtitle.colorWell->setEnabled(srt);
    subtitle.subtitleFont_popUpBtn->setEnabled(srt);
    subtitle.subtitleAlphSlider->setEnabled(true);
    subtitle.captionAlphorBtn->setSelected(true);
}

void SubtitlePanel::actionfonts_popUpBtn(int index)
{
    const QStringList& fonts = edits().subtitleParam.fontPathList;
    if (fonts.isEmpty() || index < 0 || index >= fonts.size())
        return;
    const QString path = fontFolderPath(fonts[index]);
    if (!fitsRecord(path)) {
        subtitle.subtitleFont_popUpBtn->setCurrentIndex(int(edits().subtitleParam.fontSelectIndex));
        host.showAlertMessage(QString(), mainText("Subtitle_Path_Too_Long"));
        return;
    }
    edits().subtitleParam.fontPath = path;
    edits().subtitleParam.fontSelectIndex = index;
    if (host.preview().player())
        host.preview().player()->UpdateSubtitleFontFile(QFile::encodeName(path).constData());
}

void SubtitlePanel::actionsubtitleAlphSlider(double value)
{
    // Pixels of the picture as shown, from its top to the top of the line;
    // a line never leaves the picture.
    const double P = host.getVideoSizeForTrack().height();
    double p = std::min(value * P, P - edits().subtitleParam.fontSize);
    p = std::max(p, 0.0);
    edits().subtitleParam.positon = int32_t(std::trunc(p));
    if (host.preview().player())
        host.preview().player()->UpdateSubtitlePos(edits().subtitleParam.positon);
}

void SubtitlePanel::chooseSubtitleColor()
{
    const std::optional<QColor> colour =
        Dialogs::shared().chooseColor(host.dialogParent(), subtitle.colorWell->color());
    if (!colour || !colour->isValid())
        return;
    subtitle.colorWell->setColor(*colour);
    changeSubtitleColor(*colour);
}

void SubtitlePanel::changeSubtitleColor(const QColor& color)
{
    edits().subtitleParam.fontColor = color;
    const uint32_t word = HelpClass::retDwordColorVolue(color);
    // The shadow in the text's colour goes to the preview only; the record keeps its own.
    if (host.preview().player())
        host.preview().player()->UpdateSubtitleFontClr(word, 1, word);
}
