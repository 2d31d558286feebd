#pragma once
// A label that shows an attributed title (font, colour, alignment, shadow),
// not editable and without border, as the bottom bar's captions are.
#include "controls/AttributedString.h"

#include <QWidget>

class AttributedTextField : public QWidget {
    Q_OBJECT
public:
    explicit AttributedTextField(QWidget* parent = nullptr);

    const AttributedString& attributedStringValue() const { return value_; }
    void setAttributedStringValue(const AttributedString& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AttributedString value_;
};
