#pragma once
// The title colours per state and the six state images that WQButton and
// WQRadioButton both carry. The colours feed one rule; the images are stored
// for the owner (the radio shows heightedImage in its icon while pressed).
#include <QColor>
#include <QImage>

class ButtonStateLook {
public:
    virtual ~ButtonStateLook() = default;

    QColor normalColor() const { return normalColor_; }
    void setNormalColor(const QColor& color);
    QColor heightedColor() const { return heightedColor_; }
    void setHeightedColor(const QColor& color) { heightedColor_ = color; }
    QColor selectedColor() const { return selectedColor_; }
    void setSelectedColor(const QColor& color) { selectedColor_ = color; }
    QColor disabledColor() const { return disabledColor_; }
    void setDisabledColor(const QColor& color) { disabledColor_ = color; }

    // The colour rule: disabled, disabledColor; else selectedColor or
    // normalColor by the selected flag.
    QColor titleColor(bool enabled, bool selected) const;

    const QImage& normalImage() const { return normalImage_; }
    void setNormalImage(const QImage& value) { normalImage_ = value; }
    const QImage& heightedImage() const { return heightedImage_; }
    void setHeightedImage(const QImage& value) { heightedImage_ = value; }
    const QImage& selectedHeightedImage() const { return selectedHeightedImage_; }
    void setSelectedHeightedImage(const QImage& value) { selectedHeightedImage_ = value; }
    const QImage& selectedImage() const { return selectedImage_; }
    void setSelectedImage(const QImage& value) { selectedImage_ = value; }
    const QImage& disabledImage() const { return disabledImage_; }
    void setDisabledImage(const QImage& value) { disabledImage_ = value; }
    const QImage& selectedDisabledImage() const { return selectedDisabledImage_; }
    void setSelectedDisabledImage(const QImage& value) { selectedDisabledImage_ = value; }

protected:
    // After setNormalColor stored the colour: a control that shows it at once
    // whatever its state does so here.
    virtual void normalColorChanged() {}

private:
    QColor normalColor_;
    QColor heightedColor_;
    QColor selectedColor_;
    QColor disabledColor_;
    QImage normalImage_;
    QImage heightedImage_;
    QImage selectedHeightedImage_;
    QImage selectedImage_;
    QImage disabledImage_;
    QImage selectedDisabledImage_;
};
