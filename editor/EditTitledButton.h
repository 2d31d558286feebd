#pragma once
// A borderless button of the edit window's panels: its image scaled to fill
// it, a title drawn over the image. When made two-state (setCheckable) it
// shows the on state pushed in, as a push-on/push-off button does.
#include "controls/AttributedString.h"
#include "editor/EditImageButton.h"

class EditTitledButton : public EditImageButton {
    Q_OBJECT
public:
    explicit EditTitledButton(QWidget* parent = nullptr);

    const AttributedString& attributedTitle() const { return title_; }
    void setAttributedTitle(const AttributedString& title);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AttributedString title_;
};
