#pragma once
// A button drawn from four looks (normal, hover, highlight, selected), each a
// corner radius, border, title colour, background colour and image. It
// reports through clicked(), exactly once per click released inside while
// enabled, whatever the hover state; the owner sets the look it wants next
// (the convert button switches between state 0 and the selected state 3).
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
    qreal cornerNormalRadius() const { return cornerNormalRadius_; }
    void setCornerNormalRadius(qreal value) { cornerNormalRadius_ = value; }
    qreal cornerHoverRadius() const { return cornerHoverRadius_; }
    void setCornerHoverRadius(qreal value) { cornerHoverRadius_ = value; }
    qreal cornerHighlightRadius() const { return cornerHighlightRadius_; }
    void setCornerHighlightRadius(qreal value) { cornerHighlightRadius_ = value; }
    qreal cornerSelectedRadius() const { return cornerSelectedRadius_; }
    void setCornerSelectedRadius(qreal value) { cornerSelectedRadius_ = value; }
    qreal borderNormalWidth() const { return borderNormalWidth_; }
    void setBorderNormalWidth(qreal value) { borderNormalWidth_ = value; }
    qreal borderHoverWidth() const { return borderHoverWidth_; }
    void setBorderHoverWidth(qreal value) { borderHoverWidth_ = value; }
    qreal borderHighlightWidth() const { return borderHighlightWidth_; }
    void setBorderHighlightWidth(qreal value) { borderHighlightWidth_ = value; }
    qreal borderSelectedWidth() const { return borderSelectedWidth_; }
    void setBorderSelectedWidth(qreal value) { borderSelectedWidth_ = value; }
    QColor borderNormalColor() const { return borderNormalColor_; }
    void setBorderNormalColor(const QColor& value) { borderNormalColor_ = value; }
    QColor borderHoverColor() const { return borderHoverColor_; }
    void setBorderHoverColor(const QColor& value) { borderHoverColor_ = value; }
    QColor borderHighlightColor() const { return borderHighlightColor_; }
    void setBorderHighlightColor(const QColor& value) { borderHighlightColor_ = value; }
    QColor borderSelectedColor() const { return borderSelectedColor_; }
    void setBorderSelectedColor(const QColor& value) { borderSelectedColor_ = value; }
    QColor normalColor() const { return normalColor_; }
    void setNormalColor(const QColor& value) { normalColor_ = value; }
    QColor hoverColor() const { return hoverColor_; }
    void setHoverColor(const QColor& value) { hoverColor_ = value; }
    QColor highlightColor() const { return highlightColor_; }
    void setHighlightColor(const QColor& value) { highlightColor_ = value; }
    QColor selectedColor() const { return selectedColor_; }
    void setSelectedColor(const QColor& value) { selectedColor_ = value; }
    QColor backgroundNormalColor() const { return backgroundNormalColor_; }
    void setBackgroundNormalColor(const QColor& value) { backgroundNormalColor_ = value; }
    QColor backgroundHoverColor() const { return backgroundHoverColor_; }
    void setBackgroundHoverColor(const QColor& value) { backgroundHoverColor_ = value; }
    QColor backgroundHighlightColor() const { return backgroundHighlightColor_; }
    void setBackgroundHighlightColor(const QColor& value) { backgroundHighlightColor_ = value; }
    QColor backgroundSelectedColor() const { return backgroundSelectedColor_; }
    void setBackgroundSelectedColor(const QColor& value) { backgroundSelectedColor_ = value; }
    const QImage& normalImage() const { return normalImage_; }
    void setNormalImage(const QImage& value) { normalImage_ = value; }
    const QImage& hoverImage() const { return hoverImage_; }
    void setHoverImage(const QImage& value) { hoverImage_ = value; }
    const QImage& highlightImage() const { return highlightImage_; }
    void setHighlightImage(const QImage& value) { highlightImage_ = value; }
    const QImage& selectedImage() const { return selectedImage_; }
    void setSelectedImage(const QImage& value) { selectedImage_ = value; }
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
    qreal cornerNormalRadius_ = 0;
    qreal cornerHoverRadius_ = 0;
    qreal cornerHighlightRadius_ = 0;
    qreal cornerSelectedRadius_ = 0;
    qreal borderNormalWidth_ = 1;
    qreal borderHoverWidth_ = 1;
    qreal borderHighlightWidth_ = 1;
    qreal borderSelectedWidth_ = 2;
    QColor borderNormalColor_;
    QColor borderHoverColor_;
    QColor borderHighlightColor_;
    QColor borderSelectedColor_;
    QColor normalColor_{Qt::transparent};
    QColor hoverColor_{Qt::transparent};
    QColor highlightColor_{Qt::transparent};
    QColor selectedColor_{Qt::transparent};
    QColor backgroundNormalColor_{Qt::transparent};
    QColor backgroundHoverColor_{Qt::transparent};
    QColor backgroundHighlightColor_{Qt::transparent};
    QColor backgroundSelectedColor_{Qt::transparent};
    QImage normalImage_;
    QImage hoverImage_;
    QImage highlightImage_;
    QImage selectedImage_;
    QImage defaultImage_;
};
