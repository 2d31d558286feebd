#pragma once
// A colour well: a bezel showing one colour. A click asks the owner to open
// the colour dialog (through the injectable dialogs); the owner sets the
// chosen colour back with setColor.
#include <QAbstractButton>
#include <QColor>

class EditColorWell : public QAbstractButton {
    Q_OBJECT
public:
    explicit EditColorWell(QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_ = Qt::white;
};
