#pragma once
// The player's view: black and opaque, the latest picture drawn fitted inside
// with its proportions. It only stores the picture and paints; pictures come
// from the decode thread through the GUI thread's event loop.
#include <QImage>
#include <QWidget>
#include <functional>

class PlayerView : public QWidget {
public:
    explicit PlayerView(QWidget* parent = nullptr);

    void showPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    // Where the picture is drawn, in the view's own coordinates.
    QRectF pictureRect() const;
    // Told the view's new size in device pixels, for pictures made to fit it.
    std::function<void(QSize)> resized;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage picture_;
};
