#pragma once
// One tool-bar item: an icon over a one-line title. A flipped view (y grows
// downward), so its children are placed in Qt's own coordinates. Its title
// may be as wide as the whole frame, while only the middle kClickWidth
// points take clicks: the bar gives each item its whole slot, so that a
// title wider than the icon's column ("Watermark") shows whole.
#include "controls/ZQToolBarModel.h"

#include <QColor>
#include <QWidget>

class QLabel;
class ZQToolBarItem;

class ZQToolBarItemDelegate {
public:
    virtual ~ZQToolBarItemDelegate() = default;
    virtual void toolBarItemClicked(ZQToolBarItem* item) {}
};

class ZQToolBarItem : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClickWidth = 60;

    explicit ZQToolBarItem(const QRect& frame, QWidget* parent = nullptr);
    ~ZQToolBarItem() override;

    const ZQToolBarModel& barModel() const { return barModel_; }
    void setBarModel(const ZQToolBarModel& model);

    bool clickable() const { return clickable_; }
    void setClickable(bool clickable);

    qint64 tagValue() const { return tagValue_; }
    void setTagValue(qint64 tag) { tagValue_ = tag; }

    // Held weakly: the owner outlives the item or clears it.
    ZQToolBarItemDelegate* mDelegate() const { return mDelegate_; }
    void setMDelegate(ZQToolBarItemDelegate* delegate) { mDelegate_ = delegate; }

    QColor nomalTitleColor() const { return nomalTitleColor_; }
    void setNomalTitleColor(const QColor& color) { nomalTitleColor_ = color; }
    QColor unableTitleColor() const { return unableTitleColor_; }
    void setUnableTitleColor(const QColor& color) { unableTitleColor_ = color; }

    QLabel* iconImageView() const { return iconImageView_; }
    QLabel* titleField() const { return titleField_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a double click is not a click.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void showIcon(const QImage& image);
    void setTitleColor(const QColor& color);

    ZQToolBarModel barModel_;
    QColor nomalTitleColor_{90, 90, 90};
    QColor unableTitleColor_{181, 181, 181};
    bool clickable_ = false;
    qint64 tagValue_ = 0;
    QLabel* iconImageView_ = nullptr;
    QLabel* titleField_ = nullptr;
    ZQToolBarItemDelegate* mDelegate_ = nullptr;
};
