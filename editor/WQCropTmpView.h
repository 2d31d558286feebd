#pragma once
// One of the four mask views of an overlay on the preview picture: a plain
// strip filled with its colour. The crop overlay dims with black at half
// alpha; the watermark overlay's masks are fully transparent and carry only
// the geometry. Presses fall through to the overlay beneath.
#include <QColor>
#include <QWidget>

class WQCropTmpView : public QWidget {
    Q_OBJECT
public:
    explicit WQCropTmpView(QWidget* parent = nullptr);
    ~WQCropTmpView() override;

    QColor backgroundColor() const { return backgroundColor_; }
    // Stores the colour and redraws; an invalid colour draws nothing.
    void setBackgroundColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor backgroundColor_;
};
