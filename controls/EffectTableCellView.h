#pragma once
// One row of the effect list: a check image and the effect's name. Every
// press reports the row, the second press of a double click included; the
// owner toggles the effect and shows the new state with selected().
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QWidget>

class ImageView;
class QLabel;
class EffectTableCellView;

class EffectTableCellViewDelegate {
public:
    virtual ~EffectTableCellViewDelegate() = default;
    virtual void actionMouseDownForEffectTableCellViewBlock(EffectTableCellView* view, qint64 row) {}
};

class EffectTableCellView : public QWidget {
    Q_OBJECT
public:
    explicit EffectTableCellView(const QRectF& frame, QWidget* parent = nullptr);
    ~EffectTableCellView() override;

    // Shows the state: the selected or normal check image and title colour.
    void selected(bool flag);

    qint64 row() const { return row_; }
    void setRow(qint64 row) { row_ = row; }

    // Stored only; shown by the next selected().
    const QImage& normalImage() const { return normalImage_; }
    void setNormalImage(const QImage& value) { normalImage_ = value; }
    const QImage& heightedImage() const { return heightedImage_; }
    void setHeightedImage(const QImage& value) { heightedImage_ = value; }
    const QImage& selectedImage() const { return selectedImage_; }
    void setSelectedImage(const QImage& value) { selectedImage_ = value; }
    QColor normalColor() const { return normalColor_; }
    void setNormalColor(const QColor& value) { normalColor_ = value; }
    QColor heightedColor() const { return heightedColor_; }
    void setHeightedColor(const QColor& value) { heightedColor_ = value; }
    QColor selectedColor() const { return selectedColor_; }
    void setSelectedColor(const QColor& value) { selectedColor_ = value; }

    // The owner writes the effect's name into the label.
    QLabel* titleLabel() const { return titleLabel_; }
    ImageView* checkView() const { return checkView_; }

    EffectTableCellViewDelegate* delegate() const { return delegate_; }
    void setDelegate(EffectTableCellViewDelegate* delegate) { delegate_ = delegate; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool selected_ = false;
    qint64 row_ = 0;
    QImage normalImage_;
    QImage heightedImage_;
    QImage selectedImage_;
    QColor normalColor_;
    QColor heightedColor_;
    QColor selectedColor_;
    QLabel* titleLabel_ = nullptr;
    ImageView* checkView_ = nullptr;
    EffectTableCellViewDelegate* delegate_ = nullptr;
};
