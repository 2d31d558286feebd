#pragma once
// A pop-up list whose value changes only when the user chooses an item from
// its opened list. Qt's combo box also steps its item on a wheel turn, on
// Home, End and the page keys, and on type-ahead while closed, and reports
// each step as chosen (activated); here those do nothing, and the arrow keys
// open the list instead, so a stray key or wheel turn can never store a value.
#include <QComboBox>

class PopUpButton : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
