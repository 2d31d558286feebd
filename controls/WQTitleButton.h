#pragma once
// The title area of WQCustomButton: a platform button that draws a centred
// attributed title and forwards its presses to its listener. It never runs
// the button's own click tracking, so it never emits clicked().
#include "controls/AttributedString.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QRectF>
#include <optional>

class WQTitleButton;

class WQTitleButtonDelegate {
public:
    virtual ~WQTitleButtonDelegate() = default;
    virtual void actionMouseUpForTitleButtonBlock(WQTitleButton* button) {}
    virtual void actionMouseDownForTitleButtonBlock(WQTitleButton* button) {}
};

class WQTitleButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit WQTitleButton(QWidget* parent = nullptr);

    const AttributedString& attributedStringTitle() const { return attributedStringTitle_; }
    void setAttributedStringTitle(const AttributedString& title);

    // For the platform title (text()): "Verdana" 12 when unset.
    std::optional<QFont> titleFont() const { return titleFont_; }
    void setTitleFont(const QFont& font);
    // For the platform title: black when unset.
    QColor titleColor() const { return titleColor_; }
    void setTitleColor(const QColor& color) { titleColor_ = color; }
    // Filled behind the platform title when set.
    QColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor& color) { backgroundColor_ = color; }

    // Places the area at `frame` (y-up, in its parent) and redraws.
    void setFrame(const QRectF& frame);

    WQTitleButtonDelegate* delegate() const { return delegate_; }
    void setDelegate(WQTitleButtonDelegate* delegate) { delegate_ = delegate; }

    // Where the attributed title is drawn: a rectangle of the title's
    // measured size, centred in the area (Qt coordinates).
    QRectF attributedTitleRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    AttributedString attributedStringTitle_;
    std::optional<QFont> titleFont_;
    QColor titleColor_;
    QColor backgroundColor_;
    WQTitleButtonDelegate* delegate_ = nullptr;
};
