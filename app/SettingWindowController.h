#pragma once
// The advanced-settings dialog: eight pop-ups that override the chosen
// preset's target settings one at a time, and a custom frame size. Every
// choice is written to the user defaults and reported at once; there is no
// OK or Cancel. "Default" puts the preset's own values back.
#include "model/SettingKeys.h"
#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class SettingWindowController : public QDialog {
    Q_OBJECT
public:
    // `fileType` 2 builds only the audio section (a preset of the audio category).
    explicit SettingWindowController(qint64 fileType, QWidget* parent = nullptr);
    ~SettingWindowController() override;

    qint64 fileType() const { return fileType_; }
    QString pfPath() const { return pfPath_; }
    void setPfPath(const QString& path) { pfPath_ = path; }
    std::function<void(qint64)> selectSettingCallbackBlock;
    std::function<void()> settingCallbackBlock;

    // The window's size for the stored frame size and `fileType`, centred on `mainWindow`.
    static QRect frameForOpening(qint64 fileType, const QRect& mainWindow);
    // Fills the pop-ups from the profile (options) and the user defaults (choices).
    void displayViewChildes();
    // Runs the dialog application-modal until its window closes.
    int runModal();

    // Choosing an item of each pop-up (the title as shown, units included).
    void touchUpInslide_v1(const QString& title);
    void touchUpInslide_v2(const QString& title);
    void touchUpInslide_v3(const QString& title);
    void touchUpInslide_v4(const QString& title);
    void touchUpInslide_a1(const QString& title);
    void touchUpInslide_a2(const QString& title);
    void touchUpInslide_a3(const QString& title);
    void touchUpInslide_a4(const QString& title);
    // Either custom-size field changed.
    void customValueChange();
    // The preset's own values again; the custom size fields, their keys and
    // the layout stay as they are.
    void actiondefaultBtn();
    void actionCreateCustomBtn();

    // A profile value's options and default, read as the picker reads them
    // (model/ProfileReader.h).
    static QStringList resultContentStrForArr(const QString& value);
    static QString resultSelectItemTitleForContentStr(const QString& value);
    // The digits of a custom-size text: "12a5" gives 12, "-640" 640, none 0.
    static int32_t numForStringValue(const QString& text);

    // The controls, for the window's users and tests.
    QComboBox* popUp(int flag) const;
    QLineEdit* customWidth() const { return customWidth_; }
    QLineEdit* customHeight() const { return customHeight_; }
    QPushButton* createCustomBtn() const { return createCustomBtn_; }
    bool isWideLayout() const { return wide_; }

private:
    void buildGroup(bool video, int width);
    void fillPopUps(const QStringList values[8], const QString current[8]);
    void chooseItem(int popUpIndex, const QString& title);
    void applyLayout(bool wide);
    QStringList readProfileValues() const;

    qint64 fileType_ = kFileTypeVideo;
    QString pfPath_;
    bool wide_ = false;
    QWidget* _customView = nullptr;
    QWidget* _videoBackView = nullptr;
    QWidget* _audioBackView = nullptr;
    QComboBox* popUps_[8] = {};
    QLineEdit* customWidth_ = nullptr;
    QLineEdit* customHeight_ = nullptr;
    QLabel* separator_ = nullptr;
    QPushButton* createCustomBtn_ = nullptr;
};
