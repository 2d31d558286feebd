#pragma once
// A radio button with a title. A completed click selects it and reports it;
// it never turns itself off: the owner turns the other radios of its group
// off in its callback.
#include "controls/ButtonStateLook.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>

class ImageView;
class QLabel;
class WQRadioButton;

class WQRadioButtonDelegate {
public:
    virtual ~WQRadioButtonDelegate() = default;
    virtual void actionMouseUpForWQRadioButtonBlock(WQRadioButton* button) {}
};

// The round icon: the platform's radio look, or an image when one is given.
// It changes its on/off state only when told; its own click is reported
// through clicked().
class WQRadioIcon : public QAbstractButton {
    Q_OBJECT
public:
    explicit WQRadioIcon(QWidget* parent = nullptr);
    const QImage& image() const { return image_; }
    void setImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    QImage image_;
};

class WQRadioButton : public QWidget, public ButtonStateLook {
    Q_OBJECT
public:
    explicit WQRadioButton(const QRectF& frame, QWidget* parent = nullptr);
    ~WQRadioButton() override;

    // The control's own flag (not QWidget::setEnabled): presses are ignored
    // while it is off; the icon is enabled and disabled with it.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    bool selected() const { return selected_; }
    void setSelected(bool selected);

    // Stored only; shown with the next setSelected.
    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    QFont font() const { return font_; }
    void setFont(const QFont& font);

    // The title colours and state images: ButtonStateLook; its setters only
    // store. heightedImage is shown in the icon while the control (not the
    // icon itself) is pressed; the other images are stored for the owner.

    ImageView* backgroundView() const { return backgroundView_; }
    WQRadioIcon* iconView() const { return iconView_; }
    QLabel* titleLabel() const { return titleLabel_; }

    WQRadioButtonDelegate* delegate() const { return delegate_; }
    void setDelegate(WQRadioButtonDelegate* delegate) { delegate_ = delegate; }

    // The select action, run by the icon's own click and by a release on the control.
    void actioniconBtn();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showTitle(const QColor& color);

    bool enabled_ = true;
    bool selected_ = false;
    QString title_;
    QFont font_;
    ImageView* backgroundView_ = nullptr;
    WQRadioIcon* iconView_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    WQRadioButtonDelegate* delegate_ = nullptr;
};
