#pragma once
// The bottom bar's plain image buttons (previous file, play and pause, next
// file): borderless, no title, the image scaled to fill the button.
#include <QAbstractButton>
#include <QImage>

class EditImageButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit EditImageButton(QWidget* parent = nullptr);

    const QImage& image() const { return image_; }
    void setImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};
