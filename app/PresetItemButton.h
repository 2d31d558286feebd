#pragma once
// One preset in the picker's grid: the preset's icon above its name, and a
// settings gear in the corner that only the chosen preset shows. A plain
// push button: it reports through clicked(), the gear through gearClicked().
#include "controls/AttributedString.h"

#include <QAbstractButton>
#include <QImage>

class QToolButton;

class PresetItemButton : public QAbstractButton {
    Q_OBJECT
public:
    // Tag of the gear buttons.
    static constexpr qint64 kGearTag = 1000000;

    PresetItemButton(const QImage& icon, qint64 tag, QWidget* parent = nullptr);

    qint64 tag() const { return tag_; }
    void setAttributedTitle(const AttributedString& title);
    const AttributedString& attributedTitle() const { return title_; }
    // Where the title is drawn, below the icon.
    QRectF titleRect() const;
    QToolButton* gear() const { return gear_; }

signals:
    void gearClicked(PresetItemButton* item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kGearIconSide = 16;
    QRectF iconRect() const;

    QImage icon_;
    qint64 tag_ = 0;
    AttributedString title_;
    QToolButton* gear_ = nullptr;
};
