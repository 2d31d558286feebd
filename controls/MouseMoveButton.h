#pragma once
// The scroll buttons of the format picker's category strip: a plain push
// button reporting through clicked(). It carries a listener for pointer entry
// and exit that it never calls; it shows no hover look.
#include <QPushButton>

class MouseMoveButton;

class ButtonMouseDelegate {
public:
    virtual ~ButtonMouseDelegate() = default;
    virtual void mouseupEntered(MouseMoveButton* button) {}
    virtual void mousedownExited(MouseMoveButton* button) {}
};

class MouseMoveButton : public QPushButton {
    Q_OBJECT
public:
    explicit MouseMoveButton(QWidget* parent = nullptr);

    ButtonMouseDelegate* mouseDelegate() const { return mouseDelegate_; }
    void setMouseDelegate(ButtonMouseDelegate* delegate) { mouseDelegate_ = delegate; }

private:
    ButtonMouseDelegate* mouseDelegate_ = nullptr;
};
