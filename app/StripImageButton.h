#pragma once
// A push button that shows only a picture, scaled to fit, with or without a
// thin rounded border: the bottom bar's add and open-folder buttons. It
// reports through clicked().
#include <QAbstractButton>
#include <QImage>

class StripImageButton : public QAbstractButton {
    Q_OBJECT
public:
    StripImageButton(const QImage& image, bool bordered, QWidget* parent = nullptr);

    const QImage& image() const { return image_; }
    bool bordered() const { return bordered_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    bool bordered_ = false;
};
