#pragma once
// An on/off switch with a title: an image square at the left and a label.
// Each completed click toggles it once and reports it. It has no disabled
// state, and no look until the owner's first setSelected.
#include "controls/ButtonStateLook.h"

#include <QRectF>
#include <QString>
#include <QWidget>

class ImageView;
class QLabel;
class WQSwitchButton;

class WQSwitchButtonDelegate {
public:
    virtual ~WQSwitchButtonDelegate() = default;
    virtual void actionMouseUpForSwitchButtonBlock(WQSwitchButton* button) {}
};

class WQSwitchButton : public QWidget, public ButtonStateLook {
    Q_OBJECT
public:
    explicit WQSwitchButton(const QRectF& frame, QWidget* parent = nullptr);
    ~WQSwitchButton() override;

    bool selected() const { return selected_; }
    // Stores the state and shows its look.
    void setSelected(bool selected);

    // The title, and the normal, heighted and selected images and colours
    // (ButtonStateLook), are stored only: they show with the next look
    // (setSelected, press or release). A missing colour draws black.
    const QString& title() const { return title_; }
    void setTitle(const QString& value) { title_ = value; }

    ImageView* imageView() const { return imageView_; }
    QLabel* titleLabel() const { return titleLabel_; }

    WQSwitchButtonDelegate* delegate() const { return delegate_; }
    void setDelegate(WQSwitchButtonDelegate* delegate) { delegate_ = delegate; }

    // The pressed look, run on mouse-down.
    void down();
    // Toggles and reports, run on mouse-up.
    void up();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showLook(LookState state);

    bool selected_ = false;
    QString title_;
    ImageView* imageView_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    WQSwitchButtonDelegate* delegate_ = nullptr;
};
