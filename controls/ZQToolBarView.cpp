/*
 * Builds the tool bar: a white widget holding a strip of equal slots, one ZQToolBarItem per model,
 * and a one-point line along its bottom. setDataSourceArray rebuilds the items, tagging each with
 * its index. setClickableArray decides which of them respond. The bar is each item's delegate and
 * passes a click on to its own delegate as that tag. setFrame and every resize re-centre the strip
 * and move the line.
 */
#include "controls/ZQToolBarView.h"

#include "foundation/Bundle.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"

namespace {
// A widget paints its Window palette colour only when auto-fill is on.
void fill(QWidget* view, const QColor& color)
{
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
}
}  // namespace

QList<ZQToolBarModel> ZQToolBarView::defaultModels()
{
    struct Entry {
        const char* icon;
        const char* dimmed;
        const char* title;
    };
    // Each entry gives a normal icon name, a dimmed icon name and a title key; no dimmed title is
    // set, so an unclickable item keeps its normal title.
    static const Entry entries[] = {
        {"_09", "_26_17", "tool_addItemTitle"},    {"_10", "_26_18", "tool_trimItemTitle"},
        {"_15", "_26_23", "tool_rotateItemTitle"}, {"_16", "_26_24", "tool_cropItemTitle"},
        {"_12", "_26_20", "tool_effectItemTitle"}, {"_13", "_26_21", "tool_watermarkItemTitle"},
    };
    const QString prefix = QStringLiteral("Brisvale.bundle/MainImages/Main(Added-Files)");
    QList<ZQToolBarModel> models;
    for (const Entry& entry : entries) {
        ZQToolBarModel model;
        // The file name is the prefix, the entry's name and ".png".
        model.nomalImage = bundleImage(prefix + QLatin1String(entry.icon) + QStringLiteral(".png"));
        model.unableImage = bundleImage(prefix + QLatin1String(entry.dimmed) + QStringLiteral(".png"));
        model.nomalTitle = mainText(entry.title);
        models << model;
    }
    return models;
}

ZQToolBarView::ZQToolBarView(QWidget* parent) : QWidget(parent)
{
    fill(this, Qt::white);
    toolView_ = new QWidget(this);
    toolView_->setGeometry(0, 0, 720, kBarHeight);
    lineView_ = new QWidget(this);
    fill(lineView_, QColor(203, 203, 203));
    lineView_->setGeometry(0, height() - 1, width(), 1);
    setDataSourceArray(defaultModels());
    // Only the first item starts clickable.
    setClickableArray({0});
}

ZQToolBarView::~ZQToolBarView() = default;

void ZQToolBarView::setFrame(const QRectF& frame)
{
    setUpFrame(this, frame);
    layoutStrip();
}

QList<ZQToolBarItem*> ZQToolBarView::items() const
{
    // Items are looked up among the strip's children rather than kept in a list;
    // setDataSourceArray deletes them through this.
    return toolView_->findChildren<ZQToolBarItem*>(QString(), Qt::FindDirectChildrenOnly);
}

void ZQToolBarView::setDataSourceArray(const QList<ZQToolBarModel>& models)
{
    dataSourceArray_ = models;
    const int n = int(models.size());
    // With zero models the list is stored but the old items and the strip stay as they are.
    if (n == 0)
        return;
    qDeleteAll(items());
    // Example: a width of 800 and six items give a strip 660 wide at x 70.
    toolView_->setGeometry((width() - kSlotWidth * n) / 2, 0, kSlotWidth * n, kBarHeight);
    for (int i = 0; i < n; ++i) {
        // The item takes its whole slot; its middle 60 points take clicks.
        auto* item = new ZQToolBarItem(QRect(kSlotWidth * i, 0, kSlotWidth, kBarHeight), toolView_);
        item->setBarModel(models[i]);
        item->setMDelegate(this);
        item->setTagValue(i);
        // New items start unclickable until setClickableArray runs again.
        item->show();
    }
}

void ZQToolBarView::setClickableArray(const QList<qint64>& indexes)
{
    clickableArray_ = indexes;
    for (ZQToolBarItem* item : items()) {
        // Each item is first made unclickable so that indexes dropped from the list lose their
        // normal look; listed ones are then switched back on.
        item->setClickable(false);
        if (indexes.contains(item->tagValue()))
            item->setClickable(true);
    }
}

void ZQToolBarView::toolBarItemClicked(ZQToolBarItem* item)
{
    // The tag is the item's index in the models, so the delegate learns which tool was pressed.
    if (mDelegate_)
        mDelegate_->toolBarView(this, item->tagValue());
}

void ZQToolBarView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutStrip();
}

void ZQToolBarView::layoutStrip()
{
    const int n = int(dataSourceArray_.size());
    // Centred; a bar narrower than the strip lets it overhang both ends equally.
    if (n > 0)
        toolView_->setGeometry(qRound((width() - kSlotWidth * n) / 2.0), 0, kSlotWidth * n, kBarHeight);
    // The line spans the full width on the bar's bottom pixel row.
    lineView_->setGeometry(0, height() - 1, width(), 1);
}
