#pragma once
// One row of the effect list: a check image and the effect's name. Every
// press reports the row, the second press of a double click included; the
// owner toggles the effect and shows the new state with selected().
#include "controls/ButtonStateLook.h"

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

class EffectTableCellView : public QWidget, public ButtonStateLook {
    Q_OBJECT
public:
    explicit EffectTableCellView(const QRectF& frame, QWidget* parent = nullptr);
    ~EffectTableCellView() override;

    // Shows the state: the selected or normal check image and title colour.
    void selected(bool flag);

    qint64 row() const { return row_; }
    void setRow(qint64 row) { row_ = row; }

    // The normal, heighted and selected images and colours: ButtonStateLook,
    // stored only; shown by the next selected() (the heighted ones never).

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
    QLabel* titleLabel_ = nullptr;
    ImageView* checkView_ = nullptr;
    EffectTableCellViewDelegate* delegate_ = nullptr;
};
