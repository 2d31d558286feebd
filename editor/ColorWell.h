#pragma once
// A small button showing a colour, as a colour well does: the watermark's
// text colour (the font dialog has no control for it) and the subtitles'.
// A click asks the owner (clicked()); the owner opens the colour dialog and
// sets the chosen colour back.
#include <QAbstractButton>
#include <QColor>

class ColorWell : public QAbstractButton {
    Q_OBJECT
public:
    explicit ColorWell(QWidget* parent = nullptr);

    QColor color() const { return color_; }
    // Invalid shows white, as the text is drawn then.
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};
