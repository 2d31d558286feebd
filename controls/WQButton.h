#pragma once
// An image button with a title: a background image over the whole button and
// a title label. A press shows the pressed background and colour; the release
// (wherever the pointer is) marks the button selected and reports it. Only
// the owner clears `selected`.
#include "controls/ButtonStateLook.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>

class ImageView;
class QLabel;
class WQButton;

class WQButtonDelegate {
public:
    virtual ~WQButtonDelegate() = default;
    virtual void actionMouseUpForWQButtonBlock(WQButton* button) {}
};

class WQButton : public QWidget, public ButtonStateLook {
    Q_OBJECT
public:
    // Builds background and label for `frame` (y-up, in the parent) and comes
    // up enabled, not selected, titled "title" in white.
    explicit WQButton(const QRectF& frame, QWidget* parent = nullptr);
    ~WQButton() override;

    // The control's own flag: presses are ignored while it is off. Not
    // QWidget::setEnabled, which would also grey the label out.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    bool selected() const { return selected_; }
    void setSelected(bool selected);

    QString title() const { return title_; }
    void setTitle(const QString& title);

    // Unset until the owner gives one; the label keeps "STSong" 12 meanwhile.
    QFont font() const { return font_; }
    void setFont(const QFont& font);

    const QImage& backImage() const { return backImage_; }
    void setBackImage(const QImage& image);
    const QImage& heightBackImage() const { return heightBackImage_; }
    // Stored only: shown while the button is held down.
    void setHeightBackImage(const QImage& image) { heightBackImage_ = image; }

    // The title colours and state images: ButtonStateLook. setNormalColor
    // gives the colour to the label at once, whatever the state; the images
    // are stored for the owner, the button draws none of them.

    QRectF titleLabelFrame() const { return titleLabelFrame_; }
    // Moves the label to `frame` (y-up, in the button).
    void setTitleLabelFrame(const QRectF& frame);

    ImageView* backgroundView() const { return backgroundView_; }
    QLabel* titleLabel() const { return titleLabel_; }

    WQButtonDelegate* delegate() const { return delegate_; }
    void setDelegate(WQButtonDelegate* delegate) { delegate_ = delegate; }

    // The click: selects the button and reports it.
    void actioniconBtn();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Each press of a double click is a click of its own, as on the platform:
    // QWidget's default turns the second press into mousePressEvent.
    void normalColorChanged() override;

private:
    void applyColorRule();

    bool enabled_ = true;
    bool selected_ = false;
    QString title_;
    QFont font_;
    QImage backImage_;
    QImage heightBackImage_;
    QRectF titleLabelFrame_;
    ImageView* backgroundView_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    WQButtonDelegate* delegate_ = nullptr;
};
