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
#include "model/ProfileReader.h"
#include "MediaCore.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QtDebug>
#include <climits>

namespace {
constexpr int kGroupHeight = 178;
constexpr int kWideWidth = 480;
constexpr int kNarrowWidth = 360;

// Row y values in a group, bottom to top, computed as the window code does
// in single precision: 24, 60.666664, 97.333328, 134.
float rowY(int row)
{
    const float step = (178.0f - 80.0f - 48.0f) / 3.0f + 20.0f;
    return 24.0f + step * static_cast<float>(row);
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

// Pop-ups in the order of the values read from a profile: vcodec, s, r, b, acodec, ac, ar, ab.
const SettingWindowController::PopUpInfo SettingWindowController::kPopUps[8] = {
    {kSettingVideoCodec, "vcodec", SettingKey::vcodec, nullptr, false},
    {kSettingFrameSize, "s", SettingKey::resolution, nullptr, true},
    {kSettingFrameRate, "r", SettingKey::framerate, " fps", true},
    {kSettingVideoBitrate, "b", SettingKey::bitrate, " kbps", true},
    {kSettingAudioCodec, "acodec", SettingKey::acodec, nullptr, false},
    {kSettingChannels, "ac", SettingKey::achannel, nullptr, true},
    {kSettingSampleRate, "ar", SettingKey::asamplerate, " hz", true},
    {kSettingAudioBitrate, "ab", SettingKey::abitrate, " kbps", true},
};

SettingWindowController::SettingWindowController(qint64 fileType, QWidget* parent)
    : QDialog(parent), fileType_(fileType)
{
    setWindowTitle(mainText("Advanced Settings"));
    wide_ = storedResolutionIsCustom();
    const int width = wide_ ? kWideWidth : kNarrowWidth;
    resize(width, fileType_ == kFileTypeAudio ? 292 : 480);

    _customView = new QWidget(this);
    setUpFrame(_customView, QRectF(0, 0, this->width(), height()), WidthSizable | HeightSizable);
    label(_customView, QStringLiteral("Video"), 13, Qt::AlignLeft, QRectF(30, 432, 100, 20));
    label(_customView, QStringLiteral("Audio"), 13, Qt::AlignLeft, QRectF(30, 232, 100, 20));
    if (fileType_ != kFileTypeAudio)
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

    if (customWidth_) {
        if (wide_) {
            const auto stored = [](const QString& key) {
                const qint64 side = stored::customSizePart(key);
                return side > 0 ? QString::number(side) : QString();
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
    const int first = video ? 0 : 4;
    for (int i = 0; i < 4; ++i) {
        // Rows from the top: codec, frame size or channels, rate, bit rate.
        const float y = rowY(3 - i);
        label(group, mainText(video ? videoRows[i] : audioRows[i]), 12, Qt::AlignHCenter, QRectF(10, y, 100, 20));
        auto* popUp = new PopUpButton(group);
        setUpFrame(popUp, QRectF(112, y, 170, 20));
        const int index = first + i;
        popUps_[index] = popUp;
        connect(popUp, &QComboBox::activated, this,
                [this, index, popUp](int item) { chooseItem(index, popUp->itemText(item)); });
    }
    if (!video)
        return;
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
    const int height = fileType == kFileTypeAudio ? 292 : 480;
    const float x = float(mainWindow.x()) + float(mainWindow.width() - width) / 2.0f;
    const float y = float(mainWindow.y()) + float(mainWindow.height() - height) / 2.0f;
    return QRect(qRound(x), qRound(y), width, height);
}

QComboBox* SettingWindowController::popUp(int flag) const
{
    for (int i = 0; i < 8; ++i)
        if (kPopUps[i].flag == flag)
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
    for (const PopUpInfo& info : kPopUps)
        values << ReadPfValue(QStringLiteral("Parameter"), QLatin1String(info.profileKey), pfPath_);
    return values;
}

void SettingWindowController::displayViewChildes()
{
    if (pfPath_.isEmpty())
        pfPath_ = defaultProfilePath();
    const QStringList raw = readProfileValues();
    QStringList lists[8];
    QString current[8];
    for (int i = 0; i < 8; ++i) {
        lists[i] = resultContentStrForArr(raw[i]);
        current[i] = stored::targetSetting(kPopUps[i].settingKey);
        if (i >= 4)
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
        const PopUpInfo& info = kPopUps[i];
        popUp->clear();
        if (info.keepItem)
            popUp->addItem(mainText("Keep_Origen"));
        for (const QString& entry : lists[i])
            popUp->addItem(info.unit ? entry + QLatin1String(info.unit) : entry);
        const int position = int(lists[i].indexOf(current[i]));
        if (info.keepItem)
            popUp->setCurrentIndex(
                current[i].isNull() || current[i] == QLatin1String(" ") || position < 0 ? 0 : position + 1);
        else
            popUp->setCurrentIndex(lists[i].isEmpty() ? -1 : qMax(0, position));
    }
}

void SettingWindowController::chooseItem(int index, const QString& title)
{
    const PopUpInfo& info = kPopUps[index];
    popUps_[index]->setCurrentText(title);
    const QString& key = info.settingKey;
    QString stored = title;
    if (title == mainText("Keep_Origen")) {
        UserDefaults::remove(key);
    } else {
        if (info.unit) {
            const int unit = int(stored.indexOf(QLatin1String(info.unit)));
            if (unit >= 0)
                stored = stored.left(unit);
        }
        UserDefaults::setString(key, stored);
    }
    qCDebug(lcApp, "items:%s", qPrintable(stored));
    if (info.flag == kSettingFrameSize) {
        const bool custom = title == kCustomResolution;
        if (customWidth_) {
            customWidth_->setVisible(custom);
            customHeight_->setVisible(custom);
            separator_->setVisible(custom);
        }
        if (fileType_ == kFileTypeVideo)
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
    setGeometry(qRound(current.x() + (current.width() - width) / 2.0f),
                qRound(current.y() + (current.height() - 480) / 2.0f), width, 480);
    setUpFrame(_customView, QRectF(0, 0, width, 480), WidthSizable | HeightSizable);
    if (_videoBackView)
        setUpFrame(_videoBackView, QRectF(22, 256, width - 44, kGroupHeight));
    setUpFrame(_audioBackView, QRectF(22, 56, width - 44, kGroupHeight));
    setUpFrame(createCustomBtn_, QRectF(width - 140, 20, 120, 23));
}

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
    int i = 0;
    while (i < text.size() && !text[i].isDigit())
        ++i;
    qint64 value = 0;
    bool any = false;
    for (; i < text.size() && text[i].isDigit(); ++i) {
        any = true;
        value = value * 10 + text[i].digitValue();
        if (value > INT32_MAX)
            return INT32_MAX;
    }
    return any ? static_cast<int32_t>(value) : 0;
}

int32_t SettingWindowController::boundedCustomSize(int32_t value)
{
    if (value <= 0)
        return 0;
    const int32_t bounded = qBound(2, value, MEDIACORE_MAX_FRAME_SIDE);
    return bounded - bounded % 2;
}

void SettingWindowController::customValueChange()
{
    const int32_t width = boundedCustomSize(numForStringValue(customWidth_->text()));
    const int32_t height = boundedCustomSize(numForStringValue(customHeight_->text()));
    UserDefaults::setInteger(SettingKey::customWidth, width);
    UserDefaults::setInteger(SettingKey::customHeight, height);
    if (selectSettingCallbackBlock)
        selectSettingCallbackBlock(kSettingFrameSize);
}

void SettingWindowController::actiondefaultBtn()
{
    const QStringList raw = readProfileValues();
    QStringList lists[8];
    QString defaults[8];
    for (int i = 0; i < 8; ++i) {
        lists[i] = resultContentStrForArr(raw[i]);
        const QString value = resultSelectItemTitleForContentStr(raw[i]);
        defaults[i] = value.isEmpty() || value == QLatin1String(" ") ? QString() : value;
    }
    fillPopUps(lists, defaults);
    for (int i = 0; i < 8; ++i) {
        const QString& key = kPopUps[i].settingKey;
        if (defaults[i].isNull())
            UserDefaults::remove(key);
        else
            UserDefaults::setString(key, defaults[i]);
    }
    showCustomSizeFor(defaults[1] == kCustomResolution);
    if (settingCallbackBlock)
        settingCallbackBlock();
}

void SettingWindowController::showCustomSizeFor(bool custom)
{
    if (!customWidth_)
        return;
    // A custom size no longer chosen is gone (the opener forgets it): its
    // boxes are emptied, quietly, so that they never show a stale size.
    if (!custom) {
        const QSignalBlocker quietWidth(customWidth_);
        const QSignalBlocker quietHeight(customHeight_);
        customWidth_->clear();
        customHeight_->clear();
    }
    customWidth_->setVisible(custom);
    customHeight_->setVisible(custom);
    separator_->setVisible(custom);
    if (fileType_ == kFileTypeVideo && custom != wide_)
        applyLayout(custom);
    wide_ = custom;
}

void SettingWindowController::actionCreateCustomBtn()
{
    InputFileNameWindowController nameDialog(parentWidget());
    const QRect settings = geometry();
    nameDialog.setGeometry(qRound(settings.x() + (settings.width() - 380) / 2.0f),
                           qRound(settings.y() + (settings.height() - 141) / 2.0f), 380, 141);
    nameDialog.customValue =
        QStringLiteral("custom={%1x%2}")
            .arg(customWidth_ ? customWidth_->text() : QString(), customHeight_ ? customHeight_->text() : QString());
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
