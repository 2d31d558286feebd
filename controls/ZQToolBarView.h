#pragma once
// The main window's tool bar: a white strip 55 points high with the tool
// items centred in a row above a one-point grey line. Flipped (y grows
// downward); its owner places it and it re-centres its items on every resize.
#include "controls/ZQToolBarItem.h"

#include <QList>
#include <QWidget>

class ZQToolBarView;

class ZQToolBarViewDelegate {
public:
    virtual ~ZQToolBarViewDelegate() = default;
    virtual void toolBarView(ZQToolBarView* toolBarView, qint64 clickedAtIndex) {}
};

class ZQToolBarView : public QWidget, public ZQToolBarItemDelegate {
    Q_OBJECT
public:
    static constexpr int kSlotWidth = 110;
    static constexpr int kBarHeight = 55;

    // Builds the six tool items; item 0 (Add) comes up clickable.
    explicit ZQToolBarView(QWidget* parent = nullptr);
    ~ZQToolBarView() override;

    // Places the bar at `frame` in its parent's y-up coordinates and lays out.
    void setFrame(const QRectF& frame);

    const QList<ZQToolBarModel>& dataSourceArray() const { return dataSourceArray_; }
    void setDataSourceArray(const QList<ZQToolBarModel>& models);

    const QList<qint64>& clickableArray() const { return clickableArray_; }
    void setClickableArray(const QList<qint64>& indexes);

    ZQToolBarViewDelegate* mDelegate() const { return mDelegate_; }
    void setMDelegate(ZQToolBarViewDelegate* delegate) { mDelegate_ = delegate; }

    QWidget* toolView() const { return toolView_; }
    QWidget* lineView() const { return lineView_; }
    QList<ZQToolBarItem*> items() const;

    void toolBarItemClicked(ZQToolBarItem* item) override;

    // The six items of the main window in display order.
    static QList<ZQToolBarModel> defaultModels();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutStrip();

    QList<ZQToolBarModel> dataSourceArray_;
    QList<qint64> clickableArray_;
    QWidget* toolView_ = nullptr;
    QWidget* lineView_ = nullptr;
    ZQToolBarViewDelegate* mDelegate_ = nullptr;
};
