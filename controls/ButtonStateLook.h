#pragma once
// The one home of the controls' state looks: an image and a title colour per
// state, and the rule that picks the state a control shows at rest.
// WQButton, WQRadioButton, WQSwitchButton and EffectTableCellView take it as
// a base, its accessors being their property names (the switch and the
// effect row use the normal, heighted and selected looks only); WQCustomButton
// holds one for its image and title and one for its background, ZQButton one
// for its image and title over its four looks.
#include <QColor>
#include <QImage>
#include <array>

// "Heighted" is the pressed (highlighted) look, as the property names spell it.
enum class LookState { Normal, Heighted, Hover, Selected, SelectedHeighted, Disabled, SelectedDisabled };

// One value of T for each LookState.
template <typename T>
class PerLookState {
public:
    PerLookState() = default;
    explicit PerLookState(const T& every) { values_.fill(every); }
    const T& operator[](LookState state) const { return values_[std::size_t(state)]; }
    T& operator[](LookState state) { return values_[std::size_t(state)]; }

private:
    std::array<T, std::size_t(LookState::SelectedDisabled) + 1> values_{};
};

class ButtonStateLook {
public:
    virtual ~ButtonStateLook() = default;

    // The state of a control at rest: Disabled while it is off, selected or
    // not; else Selected or Normal by the selected flag.
    static LookState restingState(bool enabled, bool selected);

    const QImage& image(LookState state) const { return images_[state]; }
    void setImage(LookState state, const QImage& image) { images_[state] = image; }
    QColor color(LookState state) const { return colors_[state]; }
    void setColor(LookState state, const QColor& color) { colors_[state] = color; }

    // The title colour at rest: color(restingState(enabled, selected)).
    QColor titleColor(bool enabled, bool selected) const { return color(restingState(enabled, selected)); }

    QColor normalColor() const { return color(LookState::Normal); }
    void setNormalColor(const QColor& color);
    QColor heightedColor() const { return color(LookState::Heighted); }
    void setHeightedColor(const QColor& color) { setColor(LookState::Heighted, color); }
    QColor selectedColor() const { return color(LookState::Selected); }
    void setSelectedColor(const QColor& color) { setColor(LookState::Selected, color); }
    QColor disabledColor() const { return color(LookState::Disabled); }
    void setDisabledColor(const QColor& color) { setColor(LookState::Disabled, color); }

    const QImage& normalImage() const { return image(LookState::Normal); }
    void setNormalImage(const QImage& value) { setImage(LookState::Normal, value); }
    const QImage& heightedImage() const { return image(LookState::Heighted); }
    void setHeightedImage(const QImage& value) { setImage(LookState::Heighted, value); }
    const QImage& selectedHeightedImage() const { return image(LookState::SelectedHeighted); }
    void setSelectedHeightedImage(const QImage& value) { setImage(LookState::SelectedHeighted, value); }
    const QImage& selectedImage() const { return image(LookState::Selected); }
    void setSelectedImage(const QImage& value) { setImage(LookState::Selected, value); }
    const QImage& disabledImage() const { return image(LookState::Disabled); }
    void setDisabledImage(const QImage& value) { setImage(LookState::Disabled, value); }
    const QImage& selectedDisabledImage() const { return image(LookState::SelectedDisabled); }
    void setSelectedDisabledImage(const QImage& value) { setImage(LookState::SelectedDisabled, value); }

protected:
    // After setNormalColor stored the colour: a control that shows it at once
    // whatever its state does so here.
    virtual void normalColorChanged() {}

private:
    PerLookState<QImage> images_;
    PerLookState<QColor> colors_;
};
