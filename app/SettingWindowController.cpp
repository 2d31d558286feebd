/*
 * The modal advanced-settings dialog. It shows a video group, only for presets that set video, and
 * an audio group, each with four pop-ups tied to the target settings the table marks for the
 * dialog. displayViewChildes fills each pop-up from the profile's "Parameter" lists and marks the
 * stored choice. Picking an item writes the stored setting at once and reports its flag through
 * selectSettingCallbackBlock. Choosing the custom frame size widens the dialog and shows width and
 * height fields. "Default" shows the preset's own values, and "Create custom" hands the custom
 * size to a preset-name dialog and then closes this one.
 */
#include "app/SettingWindowController.h"

#include "app/AppLogging.h"
#include "app/InputFileNameWindowController.h"
#include "controls/PopUpButton.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"
#include "foundation/UserDefaults.h"
#include "model/StoredValues.h"
#include "model/PresetCatalogue.h"
#include "model/PresetDefaults.h"
#include "model/TargetSettingTable.h"
#include "model/ProfileReader.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtDebug>
#include <climits>

namespace {
// Each group is 178 high; the window is 480 wide while the custom size fields show, and 360 wide
// otherwise.
constexpr int kGroupHeight = 178;
constexpr int kWideWidth = 480;
constexpr int kNarrowWidth = 360;

// Row y values in a group, bottom to top, computed as the window code does
// in single precision: 24, 60.666664, 97.333328, 134.
float rowY(int row)
{
    // (178 − 80 − 48) / 3 + 20 = 50/3 + 20 ≈ 36.67, so row 3 lands at 24 + 3 × 36.67 = 134.
    const float step = (178.0f - 80.0f - 48.0f) / 3.0f + 20.0f;
    return 24.0f + step * static_cast<float>(row);
}

// The setting of each pop-up, in the order of the dialog's settings in the
// table: vcodec, s, r, b, acodec, ac, ar, ab.
const TargetSettingInfo& popUpSetting(int index)
{
    // Built once, on the first call. Slots follow the table order of the in-dialog settings, so
    // index i means the same setting in popUps_, readProfileValues and the touchUpInslide
    // handlers.
    static const std::array<const TargetSettingInfo*, 8> settings = [] {
        std::array<const TargetSettingInfo*, 8> list{};
        size_t count = 0;
        for (const TargetSettingInfo& setting : kTargetSettings)
            if (targetsetting::inDialog(setting))
                list.at(count++) = &setting;
        return list;
    }();
    return *settings.at(size_t(index));
}

bool storedResolutionIsCustom() { return stored::targetSetting(SettingKey::resolution) == kCustomResolution; }

QLabel* label(QWidget* parent, const QString& text, qreal points, Qt::Alignment alignment, const QRectF& frame)
{
    auto* l = new QLabel(text, parent);
    l->setFont(stSongFont(points));
    l->setAlignment(alignment | Qt::AlignVCenter);
    setUpFrame(l, frame);
    return l;
}
}  // namespace

SettingWindowController::SettingWindowController(qint64 fileType, QWidget* parent)
    : QDialog(parent), fileType_(fileType)
{
    setWindowTitle(mainText("Advanced Settings"));
    // The width at opening follows the stored frame size, the same rule frameForOpening uses.
    wide_ = storedResolutionIsCustom();
    const int width = wide_ ? kWideWidth : kNarrowWidth;
    resize(width, targetsetting::setsVideo(PresetFileType(fileType_)) ? 480 : 292);

    _customView = new QWidget(this);
    setUpFrame(_customView, QRectF(0, 0, this->width(), height()), WidthSizable | HeightSizable);
    label(_customView, QStringLiteral("Video"), 13, Qt::AlignLeft, QRectF(30, 432, 100, 20));
    label(_customView, QStringLiteral("Audio"), 13, Qt::AlignLeft, QRectF(30, 232, 100, 20));
    if (targetsetting::setsVideo(PresetFileType(fileType_)))
        buildGroup(true, width);
    buildGroup(false, width);

    // Both buttons act only when clicked: as auto-default buttons, Qt would
    // let Return anywhere in the dialog press "Default" and undo the choices.
    auto* defaultButton = new QPushButton(mainText("Default"), _customView);
    defaultButton->setAutoDefault(false);
    setUpFrame(defaultButton, QRectF(20, 20, 80, 23));
    connect(defaultButton, &QPushButton::clicked, this, &SettingWindowController::actiondefaultBtn);
    createCustomBtn_ = new QPushButton(mainText("Create custom"), _customView);
    createCustomBtn_->setAutoDefault(false);
    setUpFrame(createCustomBtn_, QRectF(wide_ ? 340 : 220, 20, 120, 23));
    createCustomBtn_->hide();
    connect(createCustomBtn_, &QPushButton::clicked, this, &SettingWindowController::actionCreateCustomBtn);

    // customWidth_ is set only when the video group was built, so an audio-only dialog skips all
    // of this.
    if (customWidth_) {
        if (wide_) {
            // The stored number as it is, 0 included; an absent key (or a
            // damaged one, which customSizePart removes) shows nothing.
            const auto stored = [](const QString& key) {
                // customSizePart is read before has, so a damaged key is already gone when has is
                // checked, and the field shows nothing.
                const qint64 side = stored::customSizePart(key);
                return UserDefaults::has(key) ? QString::number(side) : QString();
            };
            customWidth_->setText(stored(SettingKey::customWidth));
            customHeight_->setText(stored(SettingKey::customHeight));
        } else {
            customWidth_->hide();
            customHeight_->hide();
            separator_->hide();
        }
        // Observed only once the stored size is shown, so showing it reports nothing.
        connect(customWidth_, &QLineEdit::textChanged, this, &SettingWindowController::customValueChange);
        connect(customHeight_, &QLineEdit::textChanged, this, &SettingWindowController::customValueChange);
    }
}

SettingWindowController::~SettingWindowController() { qCDebug(lcApp, "%s", Q_FUNC_INFO); }

void SettingWindowController::buildGroup(bool video, int width)
{
    QFrame* group = new QFrame(_customView);
    group->setFrameShape(QFrame::Box);
    group->setStyleSheet(QStringLiteral("QFrame#group { border: 1px solid rgb(170, 170, 170); border-radius: 3px; }"));
    group->setObjectName(QStringLiteral("group"));
    setUpFrame(group, QRectF(22, video ? 256 : 56, width - 44, kGroupHeight));
    (video ? _videoBackView : _audioBackView) = group;

    const char* videoRows[] = {"Codec", "Resolution", "Frame Rate", "Bit Rate"};
    const char* audioRows[] = {"Codec", "a_Channel", "a_Sample Rate", "a_Bit Rate"};
    int row = 0;
    // All eight settings are scanned and only those of this group's kind are kept, so `row` counts
    // 0 to 3 within the group.
    for (int index = 0; index < 8; ++index) {
        if (popUpSetting(index).video != video)
            continue;
        // Rows from the top: codec, frame size or channels, rate, bit rate.
        const float y = rowY(3 - row);
        label(group, mainText(video ? videoRows[row] : audioRows[row]), 12, Qt::AlignHCenter, QRectF(10, y, 100, 20));
        ++row;
        auto* popUp = new PopUpButton(group);
        setUpFrame(popUp, QRectF(112, y, 170, 20));
        // Kept at the table index, so in an audio-only dialog the four video slots stay null.
        popUps_[index] = popUp;
        // activated fires only on a user's choice, so the programmatic setCurrentIndex in
        // fillPopUps stores nothing.
        connect(popUp, &QComboBox::activated, this,
                [this, index, popUp](int item) { chooseItem(index, popUp->itemText(item)); });
    }
    if (!video)
        return;
    // rowY(2) is the second row from the top, the frame-size row, so the fields sit beside that
    // pop-up.
    const float y = rowY(2);
    const auto sizeField = [&](qreal x, int tag) {
        auto* field = new QLineEdit(group);
        field->setFont(stSongFont(12));
        field->setAlignment(Qt::AlignCenter);
        field->setProperty("tag", tag);
        setUpFrame(field, QRectF(x, y, 60, 20));
        return field;
    };
    customWidth_ = sizeField(290, 2000);
    separator_ = label(group, QStringLiteral("*"), 18, Qt::AlignHCenter, QRectF(350, y, 15, 20));
    customHeight_ = sizeField(365, 3000);
}

QRect SettingWindowController::frameForOpening(qint64 fileType, const QRect& mainWindow)
{
    const int width = storedResolutionIsCustom() ? kWideWidth : kNarrowWidth;
    const int height = targetsetting::setsVideo(PresetFileType(fileType)) ? 480 : 292;
    // Centred on the main window. For example, a main window at x 100 and 1000 wide with the
    // 360-wide dialog gives x = 100 + 640 / 2 = 420.
    const float x = float(mainWindow.x()) + float(mainWindow.width() - width) / 2.0f;
    const float y = float(mainWindow.y()) + float(mainWindow.height() - height) / 2.0f;
    return QRect(qRound(x), qRound(y), width, height);
}

QComboBox* SettingWindowController::popUp(int flag) const
{
    // Returns null when no dialog setting has `flag`, and also for a video flag in an audio-only
    // dialog.
    for (int i = 0; i < 8; ++i)
        if (popUpSetting(i).flag == flag)
            return popUps_[i];
    return nullptr;
}

int SettingWindowController::runModal()
{
    setWindowModality(Qt::ApplicationModal);
    return exec();
}

QStringList SettingWindowController::readProfileValues() const
{
    QStringList values;
    for (int i = 0; i < 8; ++i)
        values << ReadPfValue(QStringLiteral("Parameter"), QLatin1String(popUpSetting(i).profileKey), pfPath_);
    return values;
}

void SettingWindowController::displayViewChildes()
{
    // With no profile chosen, the default profile's lists and values are shown.
    if (pfPath_.isEmpty())
        pfPath_ = defaultProfilePath();
    const QStringList raw = readProfileValues();
    QStringList lists[8];
    QString current[8];
    for (int i = 0; i < 8; ++i) {
        lists[i] = resultContentStrForArr(raw[i]);
        const TargetSettingInfo& setting = popUpSetting(i);
        current[i] = stored::targetSetting(setting.key);
        // The sound settings are matched without blanks around them.
        if (!setting.video)
            current[i] = new_startAndendnospaceString(current[i]);
    }
    fillPopUps(lists, current);
}

void SettingWindowController::fillPopUps(const QStringList lists[8], const QString current[8])
{
    for (int i = 0; i < 8; ++i) {
        QComboBox* popUp = popUps_[i];
        if (!popUp)
            continue;
        const TargetSettingInfo& info = popUpSetting(i);
        popUp->clear();
        // The "Keep_Origen" entry shifts every profile entry down one place.
        if (info.keepItem)
            popUp->addItem(mainText("Keep_Origen"));
        for (const QString& entry : lists[i])
            popUp->addItem(info.unit ? entry + QLatin1String(info.unit) : entry);
        // Matching uses the profile entries without their unit, so `current` must be unitless as
        // well.
        const int position = int(lists[i].indexOf(current[i]));
        if (info.keepItem)
            popUp->setCurrentIndex(!targetsetting::isGiven(current[i]) || position < 0 ? 0 : position + 1);
        else
            popUp->setCurrentIndex(lists[i].isEmpty() ? -1 : qMax(0, position));
    }
}

void SettingWindowController::chooseItem(int index, const QString& title)
{
    const TargetSettingInfo& info = popUpSetting(index);
    // Needed when a touchUpInslide handler, rather than the pop-up itself, supplies the title.
    popUps_[index]->setCurrentText(title);
    QString text = title;
    if (title == mainText("Keep_Origen")) {
        // Choosing "Keep_Origen" stores an empty value.
        stored::setTargetSetting(info.key, QString());
    } else {
        if (info.unit) {
            // Everything from the first occurrence of the unit on is cut, so "44100" followed by
            // the unit is stored as "44100".
            const int unit = int(text.indexOf(QLatin1String(info.unit)));
            if (unit >= 0)
                text = text.left(unit);
        }
        stored::setTargetSetting(info.key, text);
    }
    qCDebug(lcApp, "items:%s", qPrintable(text));
    if (info.flag == kSettingFrameSize) {
        // Compared with the displayed title, and it switches the fields and the layout only on a
        // frame-size choice.
        const bool custom = title == kCustomResolution;
        if (customWidth_) {
            customWidth_->setVisible(custom);
            customHeight_->setVisible(custom);
            separator_->setVisible(custom);
        }
        // Resizing happens only when the video group exists, since applyLayout assumes the
        // 480-high video layout.
        if (targetsetting::setsVideo(PresetFileType(fileType_)))
            applyLayout(custom);
        wide_ = custom;
    }
    if (selectSettingCallbackBlock)
        selectSettingCallbackBlock(info.flag);
}

void SettingWindowController::applyLayout(bool wide)
{
    const int width = wide ? kWideWidth : kNarrowWidth;
    const QRect current = geometry();
    // Re-centred on the dialog's current centre, so widening grows it equally to both sides.
    setGeometry(qRound(current.x() + (current.width() - width) / 2.0f),
                qRound(current.y() + (current.height() - 480) / 2.0f), width, 480);
    setUpFrame(_customView, QRectF(0, 0, width, 480), WidthSizable | HeightSizable);
    if (_videoBackView)
        setUpFrame(_videoBackView, QRectF(22, 256, width - 44, kGroupHeight));
    setUpFrame(_audioBackView, QRectF(22, 56, width - 44, kGroupHeight));
    // width − 140 gives 340 wide or 220 narrow, the same places the constructor uses.
    setUpFrame(createCustomBtn_, QRectF(width - 140, 20, 120, 23));
}

// Indices 0–3 are the video settings and 4–7 the audio ones, in table order.
void SettingWindowController::touchUpInslide_v1(const QString& title) { chooseItem(0, title); }
void SettingWindowController::touchUpInslide_v2(const QString& title) { chooseItem(1, title); }
void SettingWindowController::touchUpInslide_v3(const QString& title) { chooseItem(2, title); }
void SettingWindowController::touchUpInslide_v4(const QString& title) { chooseItem(3, title); }
void SettingWindowController::touchUpInslide_a1(const QString& title) { chooseItem(4, title); }
void SettingWindowController::touchUpInslide_a2(const QString& title) { chooseItem(5, title); }
void SettingWindowController::touchUpInslide_a3(const QString& title) { chooseItem(6, title); }
void SettingWindowController::touchUpInslide_a4(const QString& title) { chooseItem(7, title); }

int32_t SettingWindowController::numForStringValue(const QString& text)
{
    // Leading non-digits are skipped, so "w1920px" reads 1920. A sign is skipped too, so "-5"
    // reads 5.
    int i = 0;
    while (i < text.size() && !text[i].isDigit())
        ++i;
    qint64 value = 0;
    bool any = false;
    for (; i < text.size() && text[i].isDigit(); ++i) {
        any = true;
        value = value * 10 + text[i].digitValue();
        // Stops at INT32_MAX, so "99999999999" gives 2147483647 rather than wrapping.
        if (value > INT32_MAX)
            return INT32_MAX;
    }
    // Text with no digits, or an empty field, gives 0.
    return any ? static_cast<int32_t>(value) : 0;
}

void SettingWindowController::customValueChange()
{
    // Stored as read: what can be written (even, within the engine's limit)
    // is the plan's to decide (model/TargetPlan.h).
    stored::setCustomSize(numForStringValue(customWidth_->text()), numForStringValue(customHeight_->text()));
    if (selectSettingCallbackBlock)
        selectSettingCallbackBlock(kSettingFrameSize);
}

void SettingWindowController::actiondefaultBtn()
{
    // The preset's own values of all eight, the video ones too for an audio preset.
    TargetSettings defaults;
    // `defaults` is local and fillPopUps only updates the pop-ups, so this method stores nothing
    // itself and settingCallbackBlock reports the reset.
    takePresetDefaults(defaults, pfPath_, targetsetting::inDialog);
    const QStringList raw = readProfileValues();
    QStringList lists[8];
    QString current[8];
    for (int i = 0; i < 8; ++i) {
        lists[i] = resultContentStrForArr(raw[i]);
        current[i] = defaults[popUpSetting(i)];
    }
    fillPopUps(lists, current);
    // The size fields and the layout stay as they are: only choosing a frame
    // size switches them, and the opener decides whether the custom size
    // still counts.
    if (settingCallbackBlock)
        settingCallbackBlock();
}

void SettingWindowController::actionCreateCustomBtn()
{
    InputFileNameWindowController nameDialog(parentWidget());
    const QRect settings = geometry();
    // The 380 × 141 name dialog is centred over this dialog.
    nameDialog.setGeometry(qRound(settings.x() + (settings.width() - 380) / 2.0f),
                           qRound(settings.y() + (settings.height() - 141) / 2.0f), 380, 141);
    nameDialog.customValue =
        QStringLiteral("custom={%1x%2}")
            .arg(customWidth_ ? customWidth_->text() : QString(), customHeight_ ? customHeight_->text() : QString());
    // Hidden while the name dialog runs, then closed as Rejected whatever the name dialog did.
    hide();
    nameDialog.setWindowModality(Qt::ApplicationModal);
    nameDialog.exec();
    done(QDialog::Rejected);
}

QStringList SettingWindowController::resultContentStrForArr(const QString& value) { return profileOptionList(value); }

QString SettingWindowController::resultSelectItemTitleForContentStr(const QString& value)
{
    return ::resultSelectItemTitleForContentStr(value);
}
