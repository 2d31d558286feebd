#pragma once
// The player window's plain buttons: an image, and an alternate image shown
// while the pointer is over the button or presses it. Reports through
// clicked(). A disabled button is dimmed and takes no clicks, as the
// platform's image buttons do.
#include <QAbstractButton>
#include <QImage>

class PlayerImageButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PlayerImageButton(QWidget* parent = nullptr);

    const QImage& image() const { return image_; }
    void setImage(const QImage& image);
    const QImage& alternateImage() const { return alternateImage_; }
    void setAlternateImage(const QImage& image);
    // What is drawn now.
    const QImage& shownImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage image_;
    QImage alternateImage_;
    bool hovered_ = false;
};
