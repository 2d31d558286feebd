#pragma once
// The general image button: a background image, a foreground image and a
// title, each in a normal, selected and disabled version, an optional pressed
// background, and five layouts of image and title. Looks are applied only by
// setSelected, which owners call after configuring and on every change.
//
// A button with a pressed background reports on release, one without reports
// on press (so each press of a double click reports). The title area lies on
// top and forwards its presses here.
//
// The back view, image view and title area follow the button's frame: a
// button made with an empty frame and placed later lays them out as if it
// had been made at its final size.
#include "controls/ButtonStateLook.h"
#include "controls/WQTitleButton.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>

class ImageView;
class WQCustomButton;

class WQCustomButtonDelegate {
public:
    virtual ~WQCustomButtonDelegate() = default;
    virtual void actionMouseUpForCustomButtonBlock(WQCustomButton* button) {}
    // Declared for owners; the button never sends it.
    virtual void actionMouseDownForCustomButtonBlock(WQCustomButton* button) {}
};

class WQCustomButton : public QWidget, public WQTitleButtonDelegate {
    Q_OBJECT
public:
    // Layout codes of setCellTextPosition.
    enum CellTextPosition : quint64 {
        ImageRightTitleLeft = 0,
        ImageLeftTitleRight = 1,
        TitleAbove = 2,
        TitleBelow = 3,
        ImageOnly = 4,
    };

    explicit WQCustomButton(const QRectF& frame, QWidget* parent = nullptr);
    ~WQCustomButton() override;

    // The control's own flag (not QWidget::setEnabled): stored only; presses
    // are ignored while it is off and the disabled look comes with the next
    // setSelected.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    bool selected() const { return selected_; }
    // Applies the look of (enabled, selected).
    void setSelected(bool selected);

    // Stored only; shown by the next setSelected.
    void setTitle(const QString& title) { title_ = title; }
    // Builds the attributed title in `fontname` at `fontsize` and gives it to the title area.
    void setTitle(const QString& title, const QColor& color, qint64 textAlignment);

    // Title colours; each unset one is given its default on first need.
    void setNormalTitleColor(const QColor& color) { face_.setNormalColor(color); }
    void setSelectedTitleColor(const QColor& color) { face_.setSelectedColor(color); }
    void setDisableTitleColor(const QColor& color) { face_.setDisabledColor(color); }

    void setNormalBackImage(const QImage& image) { back_.setNormalImage(image); }
    void setSelectedBackImage(const QImage& image) { back_.setSelectedImage(image); }
    void setDisableBackImage(const QImage& image) { back_.setDisabledImage(image); }
    void setNormalImage(const QImage& image) { face_.setNormalImage(image); }
    void setSelectedImage(const QImage& image) { face_.setSelectedImage(image); }
    void setDisableImage(const QImage& image) { face_.setDisabledImage(image); }
    // The pressed background; having one moves the report from press to release.
    const QImage& hightideBackImage() const { return back_.heightedImage(); }
    void setHightideBackImage(const QImage& image) { back_.setHeightedImage(image); }

    QString fontname() const { return fontname_; }
    void setFontname(const QString& name) { fontname_ = name; }
    // Below 1 means 12.
    qint32 fontsize() const { return fontsize_; }
    void setFontsize(qint32 size) { fontsize_ = size; }

    // Lays out image view and (with titleLab) title area for the current
    // frame; codes other than 0-4 move nothing. The code is stored in every case.
    quint64 cellTextPosition() const { return cellTextPosition_; }
    void setCellTextPosition(quint64 position);
    bool titleLab() const { return titleLab_; }
    void setTitleLab(bool titleLab) { titleLab_ = titleLab; }
    // Moves the title area to `rect` (y-up, in the button).
    void setTitleRect(const QRectF& rect);

    qint32 index() const { return index_; }
    void setIndex(qint32 index) { index_ = index; }

    ImageView* backView() const { return backView_; }
    void setBackView(ImageView* view) { backView_ = view; }
    // For inspection; owners do not reach into them.
    ImageView* imageView() const { return imageView_; }
    WQTitleButton* titleBtn() const { return titleBtn_; }

    WQCustomButtonDelegate* delegate() const { return delegate_; }
    void setDelegate(WQCustomButtonDelegate* delegate) { delegate_ = delegate; }

    // Reports the click when enabled.
    void actionTouchUpInslid();

    void actionMouseDownForTitleButtonBlock(WQTitleButton* button) override;
    void actionMouseUpForTitleButtonBlock(WQTitleButton* button) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pressed();
    void released();
    // Gives the three parts their frames for the button's current size.
    void layoutParts();

    // Where the title area was last put: the constructor's place, a layout
    // code's, or a rectangle given by hand (kept as given).
    enum class TitlePlace { Default, Layout, Rect };

    bool enabled_ = true;
    bool selected_ = false;
    QString title_;
    ButtonStateLook face_;  // the image view's images and the title colours
    ButtonStateLook back_;  // the back view's images, the pressed one heighted
    QString fontname_;
    qint32 fontsize_ = 12;
    quint64 cellTextPosition_ = 0;
    bool imageLaidOut_ = false;  // a layout code 0-4 placed the image view
    quint64 imageLayout_ = 0;    // that code
    TitlePlace titlePlace_ = TitlePlace::Default;
    quint64 titleLayout_ = 0;
    QRectF titleRect_;
    bool titleLab_ = false;
    qint32 index_ = 0;
    ImageView* backView_ = nullptr;
    ImageView* imageView_ = nullptr;
    WQTitleButton* titleBtn_ = nullptr;
    WQCustomButtonDelegate* delegate_ = nullptr;
};
