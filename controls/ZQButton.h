#pragma once
// A button drawn from four looks (normal, hover, highlight, selected), each a
// corner radius, border, title colour, background colour and image. It
// reports through clicked(), exactly once per click released inside while
// enabled, whatever the hover state; the owner sets the look it wants next
// (the convert button switches between state 0 and the selected state 3).
#include "controls/ButtonStateLook.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <optional>

class ZQButton : public QAbstractButton {
    Q_OBJECT
public:
    enum ButtonState : quint64 { Normal = 0, Hover = 1, Highlight = 2, Selected = 3 };

    explicit ZQButton(QWidget* parent = nullptr);

    // The control's own flag (not QWidget::setEnabled): while off, presses
    // neither highlight nor click, but the hover look still follows the pointer.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // On: the second press of a double click is no click, so that a double
    // click acts once (a button whose click toggles, such as start and cancel).
    bool doubleClickActsOnce() const { return doubleClickActsOnce_; }
    void setDoubleClickActsOnce(bool once) { doubleClickActsOnce_ = once; }

    quint64 buttonState() const { return buttonState_; }
    // A new state is stored and its look applied; the current one does nothing.
    void setButtonState(quint64 state);
    // True exactly while the state is 3.
    bool selected() const { return selected_; }
    bool hover() const { return hover_; }

    bool hasBorder() const { return hasBorder_; }
    void setHasBorder(bool hasBorder);

    // Sets the title and colours it with normalColor, whatever the look.
    void setTitle(const QString& title);
    // Colours the whole title; an empty title is left alone.
    void setFontColor(const QColor& color);
    // The title's colour; unset until the first colouring.
    std::optional<QColor> titleColor() const { return titleColor_; }

    // Applies the look of `state` without changing buttonState.
    void updateButtonApperaceWithState(quint64 state);

    // The per-look values are stored only: a change shows at the next look
    // change (another state, setHasBorder, or moving into a parent).
    qreal cornerNormalRadius() const { return cornerRadius_[LookState::Normal]; }
    void setCornerNormalRadius(qreal value) { cornerRadius_[LookState::Normal] = value; }
    qreal cornerHoverRadius() const { return cornerRadius_[LookState::Hover]; }
    void setCornerHoverRadius(qreal value) { cornerRadius_[LookState::Hover] = value; }
    qreal cornerHighlightRadius() const { return cornerRadius_[LookState::Heighted]; }
    void setCornerHighlightRadius(qreal value) { cornerRadius_[LookState::Heighted] = value; }
    qreal cornerSelectedRadius() const { return cornerRadius_[LookState::Selected]; }
    void setCornerSelectedRadius(qreal value) { cornerRadius_[LookState::Selected] = value; }
    qreal borderNormalWidth() const { return borderWidth_[LookState::Normal]; }
    void setBorderNormalWidth(qreal value) { borderWidth_[LookState::Normal] = value; }
    qreal borderHoverWidth() const { return borderWidth_[LookState::Hover]; }
    void setBorderHoverWidth(qreal value) { borderWidth_[LookState::Hover] = value; }
    qreal borderHighlightWidth() const { return borderWidth_[LookState::Heighted]; }
    void setBorderHighlightWidth(qreal value) { borderWidth_[LookState::Heighted] = value; }
    qreal borderSelectedWidth() const { return borderWidth_[LookState::Selected]; }
    void setBorderSelectedWidth(qreal value) { borderWidth_[LookState::Selected] = value; }
    QColor borderNormalColor() const { return borderColor_[LookState::Normal]; }
    void setBorderNormalColor(const QColor& value) { borderColor_[LookState::Normal] = value; }
    QColor borderHoverColor() const { return borderColor_[LookState::Hover]; }
    void setBorderHoverColor(const QColor& value) { borderColor_[LookState::Hover] = value; }
    QColor borderHighlightColor() const { return borderColor_[LookState::Heighted]; }
    void setBorderHighlightColor(const QColor& value) { borderColor_[LookState::Heighted] = value; }
    QColor borderSelectedColor() const { return borderColor_[LookState::Selected]; }
    void setBorderSelectedColor(const QColor& value) { borderColor_[LookState::Selected] = value; }
    // The title colour and image of each look: ButtonStateLook, highlight
    // being its heighted state.
    QColor normalColor() const { return look_.normalColor(); }
    void setNormalColor(const QColor& value) { look_.setNormalColor(value); }
    QColor hoverColor() const { return look_.color(LookState::Hover); }
    void setHoverColor(const QColor& value) { look_.setColor(LookState::Hover, value); }
    QColor highlightColor() const { return look_.heightedColor(); }
    void setHighlightColor(const QColor& value) { look_.setHeightedColor(value); }
    QColor selectedColor() const { return look_.selectedColor(); }
    void setSelectedColor(const QColor& value) { look_.setSelectedColor(value); }
    QColor backgroundNormalColor() const { return backgroundColor_[LookState::Normal]; }
    void setBackgroundNormalColor(const QColor& value) { backgroundColor_[LookState::Normal] = value; }
    QColor backgroundHoverColor() const { return backgroundColor_[LookState::Hover]; }
    void setBackgroundHoverColor(const QColor& value) { backgroundColor_[LookState::Hover] = value; }
    QColor backgroundHighlightColor() const { return backgroundColor_[LookState::Heighted]; }
    void setBackgroundHighlightColor(const QColor& value) { backgroundColor_[LookState::Heighted] = value; }
    QColor backgroundSelectedColor() const { return backgroundColor_[LookState::Selected]; }
    void setBackgroundSelectedColor(const QColor& value) { backgroundColor_[LookState::Selected] = value; }
    const QImage& normalImage() const { return look_.normalImage(); }
    void setNormalImage(const QImage& value) { look_.setNormalImage(value); }
    const QImage& hoverImage() const { return look_.image(LookState::Hover); }
    void setHoverImage(const QImage& value) { look_.setImage(LookState::Hover, value); }
    const QImage& highlightImage() const { return look_.heightedImage(); }
    void setHighlightImage(const QImage& value) { look_.setHeightedImage(value); }
    const QImage& selectedImage() const { return look_.selectedImage(); }
    void setSelectedImage(const QImage& value) { look_.setSelectedImage(value); }
    // The image last shown; kept when a look has none of its own.
    const QImage& defaultImage() const { return defaultImage_; }
    void setDefaultImage(const QImage& value) { defaultImage_ = value; }

    // What the layer shows now.
    struct Appearance {
        qreal cornerRadius = 0;
        qreal borderWidth = 0;
        QColor borderColor;
        QColor backgroundColor;
        QImage image;
    };
    const Appearance& appearance() const { return appearance_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Moving into a parent applies the current look again.
    void changeEvent(QEvent* event) override;
    // So does the first showing: a button built with its parent is configured
    // afterwards, where the platform's is configured before it is added.
    bool event(QEvent* event) override;

private:
    bool enabled_ = true;
    bool doubleClickActsOnce_ = false;
    quint64 buttonState_ = Normal;
    bool selected_ = false;
    bool hover_ = false;
    bool hasBorder_ = false;
    std::optional<QColor> titleColor_;
    Appearance appearance_;
    PerLookState<qreal> cornerRadius_{0};
    PerLookState<qreal> borderWidth_{1};  // the selected look's is 2
    PerLookState<QColor> borderColor_;
    PerLookState<QColor> backgroundColor_{Qt::transparent};
    ButtonStateLook look_;
    QImage defaultImage_;
};
