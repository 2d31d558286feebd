// How the main window looks: every text shows whole or ends with an
// ellipsis, and nothing covers the values of a row. Screenshots of each are
// saved under gallery/ beside the test executable (toolbar.png,
// presets-<category>.png, long-name.png, maximised.png).
#include "app/MainWindowFixture.h"
#include "app/PresetItemButton.h"
#include "common/MediaFixtures.h"
#include "controls/ImageView.h"
#include "controls/WQButton.h"
#include "controls/WQCustomButton.h"
#include "controls/ZQToolBarView.h"

#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <optional>

namespace {
struct MainWindowLooks : MainWindowFixture {
    static void save(const QImage& shot, const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
        QDir().mkpath(folder);
        EXPECT_TRUE(shot.save(folder + QLatin1Char('/') + name)) << name.toStdString();
    }
    QWidget* window() const { return controller->window(); }
    void resizeWindow(const QSize& size)
    {
        window()->resize(size);
        QCoreApplication::processEvents();
    }
    // `widget`'s rectangle in the window's coordinates, cut to what its ancestors let show.
    QRect shownRect(const QWidget* widget) const
    {
        QRect rect(widget->mapTo(window(), QPoint(0, 0)), widget->size());
        for (const QWidget* up = widget->parentWidget(); up && up != window(); up = up->parentWidget())
            rect &= QRect(up->mapTo(window(), QPoint(0, 0)), up->size());
        return rect;
    }
};
}  // namespace

TEST_F(MainWindowLooks, ToolBarTitlesShowWhole)
{
    for (const QSize size : {window()->minimumSize(), QSize(1440, 860), QSize(2560, 1400)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        resizeWindow(size);
        for (ZQToolBarItem* item : insides::toolBar(view)->items()) {
            QLabel* title = item->titleField();
            SCOPED_TRACE(title->text().toStdString());
            const int needed = title->fontMetrics().horizontalAdvance(title->text());
            EXPECT_LE(needed, title->width());
            // Nothing around the title cuts it.
            EXPECT_EQ(shownRect(title).size(), title->size());
        }
    }
    resizeWindow(window()->minimumSize());
    const QImage bar = insides::toolBar(view)->grab().toImage();
    save(bar.scaled(bar.size() * 2), QStringLiteral("toolbar.png"));
}

TEST_F(MainWindowLooks, PresetTitlesShowWhole)
{
    for (WQCustomButton* category : view->picker->state()._function_Items) {
        view->picker->actionMouseUpForCustomButtonBlock(category);
        QCoreApplication::processEvents();
        const QString name = view->picker->state()._functionItemTitle;
        SCOPED_TRACE(name.toStdString());
        for (PresetItemButton* item : view->picker->state()._functionItemDocument->findChildren<PresetItemButton*>()) {
            const AttributedString& title = item->attributedTitle();
            SCOPED_TRACE(title.string.toStdString());
            const QRectF box = item->titleRect();
            const QRectF needed = attributedStringBounds(box, title);
            EXPECT_LE(needed.height(), box.height() + 0.5);
            EXPECT_LE(needed.width(), box.width() + 0.5);
        }
        save(view->picker->state()._functionItemScrollview->grab().toImage(), QStringLiteral("presets-%1.png").arg(name));
    }
}

namespace {
// Where `with` differs from `without`: true for each pixel that does.
QList<QList<bool>> changedPixels(const QImage& with, const QImage& without)
{
    QList<QList<bool>> changed(with.height(), QList<bool>(with.width(), false));
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            changed[y][x] = with.pixel(x, y) != without.pixel(x, y);
    return changed;
}
// The first pixel of `a` that is, or touches, a pixel of `b`; none when
// they keep a pixel between them.
std::optional<QPoint> firstTouch(const QList<QList<bool>>& a, const QList<QList<bool>>& b)
{
    for (int y = 0; y < a.size(); ++y)
        for (int x = 0; x < a[y].size(); ++x)
            for (int dy = -1; a[y][x] && dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (y + dy >= 0 && y + dy < b.size() && x + dx >= 0 && x + dx < b[y + dy].size()
                        && b[y + dy][x + dx])
                        return QPoint(x, y);
    return std::nullopt;
}
}  // namespace

TEST_F(MainWindowLooks, TheChosenPresetsGearTouchesNoLetterOfItsTitle)
{
    // Drawn with and without the gear's picture, then with and without the
    // title: the gear's pixels and the title's keep a pixel between them.
    for (WQCustomButton* category : view->picker->state()._function_Items) {
        view->picker->actionMouseUpForCustomButtonBlock(category);
        QCoreApplication::processEvents();
        for (PresetItemButton* item : view->picker->state()._functionItemDocument->findChildren<PresetItemButton*>()) {
            const AttributedString title = item->attributedTitle();
            SCOPED_TRACE(title.string.toStdString());
            view->picker->actionFunctionItemScrollChild(item);
            QCoreApplication::processEvents();
            ASSERT_TRUE(item->gear()->isVisible());
            // The title shows whole beside the gear too.
            const QRectF needed = attributedStringBounds(item->titleRect(), title);
            EXPECT_LE(needed.height(), item->titleRect().height() + 0.5);
            EXPECT_LE(needed.width(), item->titleRect().width() + 0.5);
            const QImage whole = item->grab().toImage();
            const QIcon icon = item->gear()->icon();
            item->gear()->setIcon(QIcon());  // still shown, so the title keeps its place
            const QImage noGear = item->grab().toImage();
            item->setAttributedTitle(AttributedString());
            const QImage bare = item->grab().toImage();
            item->setAttributedTitle(title);
            item->gear()->setIcon(icon);
            const auto gear = changedPixels(whole, noGear);
            const auto letters = changedPixels(noGear, bare);
            const auto any = [](const QList<QList<bool>>& pixels) {
                return std::any_of(pixels.begin(), pixels.end(), [](const QList<bool>& row) { return row.contains(true); });
            };
            ASSERT_TRUE(any(gear));
            ASSERT_TRUE(any(letters));
            const std::optional<QPoint> touch = firstTouch(gear, letters);
            EXPECT_FALSE(touch) << "at " << touch.value_or(QPoint()).x() << "," << touch.value_or(QPoint()).y();
        }
    }
    choosePreset(QStringLiteral("Video"), QStringLiteral("mp4(H.264)"));
    const QImage grid = view->picker->state()._functionItemScrollview->grab().toImage();
    save(grid.scaled(grid.size() * 2), QStringLiteral("presets-chosen.png"));
}

TEST_F(MainWindowLooks, LongFileNameEndsWithAnEllipsis)
{
    const QString name = QString(196, QLatin1Char('n')).replace(0, 9, QStringLiteral("Holidays ")) + QStringLiteral(".mp4");
    ASSERT_EQ(name.size(), 200);
    addThroughPanel({copy(fixtures::h264AacMp4(), name)});
    ASSERT_EQ(view->files->entries().size(), 1);
    CustomTableCellView* row = insides::shownRow(view, view->files->entries().first());
    QLabel* title = row->titleLabel();
    // Cut in the middle with an ellipsis: its beginning and its extension show.
    EXPECT_TRUE(title->text().contains(QChar(0x2026))) << title->text().toStdString();
    EXPECT_TRUE(title->text().startsWith(QStringLiteral("Holidays"))) << title->text().toStdString();
    EXPECT_TRUE(title->text().endsWith(QStringLiteral(".mp4"))) << title->text().toStdString();
    EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width());
    EXPECT_EQ(title->toolTip(), name);
    save(row->grab().toImage(), QStringLiteral("long-name.png"));
}

TEST_F(MainWindowLooks, TheTabCoversNothingOfTheLastRowAtAnySize)
{
    QStringList paths;
    for (int i = 1; i <= 8; ++i)
        paths << copy(fixtures::h264AacMp4(), QStringLiteral("clip %1.mp4").arg(i));
    addThroughPanel(paths);
    ASSERT_EQ(view->files->entries().size(), 8);
    QScrollBar* scroll = insides::listScrollArea(view)->verticalScrollBar();
    const auto tabRect = [&] { return shownRect(view->picker->state()._showFunctionBtn); };
    // The default size, and maximised on screens of 1440 x 900 and 1920 x 1080.
    for (const QSize size : {window()->minimumSize(), QSize(1440, 877), QSize(1920, 1057)}) {
        for (const bool folded : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1x%2%3").arg(size.width()).arg(size.height()).arg(folded ? " folded" : "").toStdString());
            resizeWindow(size);
            if (view->picker->state()._showFunction != folded)
                view->picker->actionShowFunction();
            QCoreApplication::processEvents();
            // Added last, the row was scrolled to; scrolled to the end, the same.
            for (const bool toEnd : {false, true}) {
                if (toEnd)
                    scroll->setValue(scroll->maximum());
                else
                    insides::fileTable(view)->scrollRowToVisible(7);
                QCoreApplication::processEvents();
                // The view showing the last row now (views go to the rows on screen).
                CustomTableCellView* last = insides::shownRow(view, view->files->entries().last());
                ASSERT_TRUE(last) << toEnd;
                const QRect values = shownRect(last->contentBackImageView());
                EXPECT_EQ(values.size(), last->contentBackImageView()->size()) << toEnd;
                EXPECT_FALSE(values.intersects(tabRect())) << toEnd << " " << values.bottom() << " " << tabRect().top();
            }
            if (size.width() == 1440 && !folded)
                save(window()->grab().toImage(), QStringLiteral("maximised.png"));
        }
    }
}
