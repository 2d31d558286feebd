/*
 * Builds and lays out the main window's content. The constructor makes the file list model, the
 * conversion queue and the panels that share the working target settings. loadView sizes the
 * window, and viewDidLoad builds the views, repairs and reads the stored settings and installs an
 * application-wide event filter. Resizes reach changesize through resizeEvent, which moves the
 * tool bar, list, drop area, empty-list hint and panels. Window closings reach closewindow through
 * eventFilter, which stops running jobs and quits. setEnableViewChild turns the controls off or on
 * around a batch.
 */
#include "app/ViewController.h"

#include "app/AppLogging.h"
#include "app/ContentSize.h"
#include "app/FileTableView.h"
#include "controls/ZQButton.h"
#include "app/KTSensorsHandler.h"
#include "app/MergeSheet.h"
#include "foundation/Bundle.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Screen.h"
#include "model/StoredValues.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

ViewController::ViewController(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mainView"));
    files = new FileListModel(this);
    // The rows show the targets from the window's working copy of the settings.
    files->setTargetSettings(&targetSettings);
    windows = new EntryWindows(*files, this, this);
    conversion.queue = new ConversionQueue(this);
    // The queue is handed the same working copy the rows show, so a setting applied for the list
    // is the one the conversion reads.
    conversion.queue->shareSettings(targetSettings);
    conversion.merge = new MergeSheet(*conversion.queue, this);
    bottomBar = new BottomBarPanel(this, *this, this);
    adding = new FileAdder(this, *this, this);
    picker = new PresetPickerPanel(this, *this, this);
    // The tool commands take references to the list, windows, adder and queue, so all four must
    // exist before this line.
    tools = new ToolCommands(*files, *windows, *adding, *conversion.queue, this);
    connectConversionQueue();
}

ViewController::~ViewController()
{
    // Runs before QObject deletes the child objects, so windows is still valid here.
    windows->closeEditWindowForGoing();
    // Undoes the installEventFilter in viewDidLoad, so qApp sends no more events to this object.
    qApp->removeEventFilter(this);
    qCDebug(lcApp, "%s", Q_FUNC_INFO);
}

void ViewController::loadView()
{
    // contentSize() returns a reference, so this stores the size derived from the screen for the
    // later calls to read.
    contentSize() = contentSizeForScreen(mainScreenSize());
    const ContentSize size = contentSize();
    QWidget* mainWindow = window();
    // Only when the view sits in a separate, visible top-level window. On a 1920x1080 screen with
    // a 1000x700 content size, x = (1920-1000)/2 = 460 and y = (1080-700-36)/2 = 172, with a
    // height of 664.
    if (mainWindow != this && mainWindow->isVisible()) {
        const QSizeF screen = mainScreenSize();
        mainWindow->setGeometry(int((screen.width() - size.W) / 2), int((screen.height() - size.H - 36) / 2), size.W,
                                size.H - 36);
        mainWindow->setMinimumSize(size.W, size.H);
    }
    resize(size.W, size.H);
}

void ViewController::viewDidLoad()
{
    // Observers: the window's resizes and full-screen changes arrive as our
    // own resize events; window closings through an application-wide filter;
    // the custom-preset request through the notification centre.
    qApp->installEventFilter(this);
    connect(&NotificationCenter::defaultCenter(), &NotificationCenter::notificationPosted, this,
            [this](const QString& name, const QVariant& object) {
                // Every posted notification arrives here; all names but this one are ignored.
                if (name == NSAddPfFileNotification)
                    picker->AddCustonpfFile(object);
            });

    setToolbarItems();

    KTSensorsHandler::registerSensors(false);
    // The marker's result picks which of the two tracking calls runs.
    if (KTSensorsHandler::consumeFirstStartMarker())
        KTSensorsHandler::trackActivity();
    else
        KTSensorsHandler::trackLaunch();

    window()->setWindowTitle(mainText("Title"));

    // The labels and hint fields must exist before the pictures and texts below are set on them.
    buildEmptyListViews();
    frame.notFileImageV->setPixmap(QPixmap::fromImage(bundleImage(QStringLiteral("Brisvale.bundle/Resources/bg.png"))));
    frame.viewBack->setPixmap(
        QPixmap::fromImage(bundleImage(QStringLiteral("Brisvale.bundle/Resources/Background"), QStringLiteral("png"))));
    frame.dragHintField->setText(mainText("Drag media files into this area"));
    frame.targetHintField->setText(mainText("Select Target Format from list"));

    // Values out of range in the settings file fall back to their defaults
    // before anything reads them.
    stored::repairStoredSettings();
    inittableview();
    stepValue();
    picker->loadCategoryList();
    picker->initTabbarView();
    picker->initfunctionView();
    initBottomView();
    adding->initFileFilter();
    bottomBar->removeLeftoversOfKilledRuns();
    // The working copy starts as the stored settings, which the rows show
    // before any setting changes.
    targetSettings.refreshFromUserDefaults();
    picker->restoreChosenPreset();
}

void ViewController::viewWillAppear()
{
    if (frame.tool_subtitleView)
        frame.tool_subtitleView->hide();
    // With an empty list only tool item 0 stays clickable; setEnableViewChild uses the same mask
    // when it finds no entry.
    if (files->isEmpty())
        frame._toolBarView->setClickableArray({0});
}

void ViewController::viewDidAppear()
{
    // The window has no tool bar of its own here: the tool items live in
    // ZQToolBarView, so there are no item buttons to square up.
}

void ViewController::setToolbarItems()
{
    frame._toolBarView = tools->makeBar(this);
    // Pinned to the view's bottom edge, kBarHeight tall; changesize sets this frame again on each
    // resize.
    frame._toolBarView->setFrame(QRectF(0, height() - ZQToolBarView::kBarHeight, width(), ZQToolBarView::kBarHeight));
    frame._toolBarView->show();
}

void ViewController::buildEmptyListViews()
{
    // The window background, below everything else, stretched with the view.
    frame.viewBack = new QLabel(this);
    frame.viewBack->setScaledContents(true);
    setUpFrame(frame.viewBack, QRectF(0, 0, width(), height()), WidthSizable | HeightSizable);
    frame.viewBack->lower();

    // The empty-list picture with its two hints, centred on the list's area.
    frame.notFileBackView = new QWidget(this);
    frame.notFileBackView->resize(420, 260);
    frame.notFileImageV = new QLabel(frame.notFileBackView);
    frame.notFileImageV->setAlignment(Qt::AlignCenter);
    // A 200-wide picture at x 110 is centred in the 420-wide box: (420-200)/2 = 110. The two hint
    // strips sit below it at y 180 and 220.
    frame.notFileImageV->setGeometry(110, 0, 200, 170);
    frame.notFileView = new QWidget(frame.notFileBackView);
    frame.notFileView->setGeometry(0, 180, 420, 36);
    frame.notFileView2 = new QWidget(frame.notFileBackView);
    frame.notFileView2->setGeometry(0, 220, 420, 36);
    // Each label fills its strip, centres its text, and takes the given point size and grey as its
    // text colour.
    const auto hint = [](QWidget* parent, qreal points, const QColor& color) {
        auto* label = new QLabel(parent);
        label->setGeometry(0, 0, parent->width(), parent->height());
        label->setAlignment(Qt::AlignCenter);
        label->setFont(stSongFont(points));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
        return label;
    };
    frame.dragHintField = hint(frame.notFileView, 18, QColor(90, 90, 90));
    frame.targetHintField = hint(frame.notFileView2, 14, QColor(150, 150, 150));
    const QRectF listArea = listAreaFrame();
    // The offsets 210 and 130 are half of the box's 420x260, so its centre lands on the list
    // area's centre.
    setUpFrame(frame.notFileBackView, QRectF(listArea.center().x() - 210, listArea.center().y() - 130, 420, 260));

    frame.tool_subtitleView = new QWidget(this);
    frame.tool_subtitleView->hide();
}

void ViewController::initBottomView()
{
    bottomBar->initBottomView();
    // Kept in fileList so that setListFrame and changesize move it together with the scroll view.
    fileList._dragDropView = adding->makeDropArea(listAreaFrame());
}

QRectF ViewController::listAreaFrame() const
{
    // The list fills what lies between the picker's bottom and the tool bar. With listBottom at
    // 120 in a 700-high view, the height is 700 - 120 - kBarHeight.
    const qreal bottom = picker->listBottom();
    return QRectF(0, bottom, width(), height() - bottom - ZQToolBarView::kBarHeight);
}

QRectF ViewController::listFrame() const
{
    // Before inittableview makes the scroll view, the result is a zero-height strip as wide as the
    // view.
    return fileList._tableScrollview ? upFrame(fileList._tableScrollview) : QRectF(0, 0, width(), 0);
}

void ViewController::setListFrame(const QRectF& list)
{
    if (fileList._tableScrollview) {
        setUpFrame(fileList._tableScrollview, list);
        if (fileList._dragDropView)
            setUpFrame(fileList._dragDropView, list);
    }
    // The picker's "Target Format" tab lies over the list's bottom edge.
    if (fileList._tableview)
        fileList._tableview->keepRowsClearOf(picker->state()._showFunctionBtn);
}

bool ViewController::isMainWindow(const QWidget* window) const
{
    // False for null and whenever the view is itself the top-level window (window() == this).
    return window && window == this->window() && window != this;
}

void ViewController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Every resize hands over the top-level window; changesize acts only when that is the main
    // window.
    changesize(window());
}

bool ViewController::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is application-wide, so this sees the close of every top-level widget. The event
    // is not consumed here: the base filter's result is returned.
    if (event->type() == QEvent::Close && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow())
            closewindow(widget);
    }
    return QWidget::eventFilter(watched, event);
}

void ViewController::changesize(QWidget* window)
{
    // Until setToolbarItems has made the bar, resizes do nothing.
    if (!isMainWindow(window) || !frame._toolBarView)
        return;
    const qreal viewWidth = width(), viewHeight = height();
    frame._toolBarView->setFrame(
        QRectF(0, viewHeight - ZQToolBarView::kBarHeight, viewWidth, ZQToolBarView::kBarHeight));

    const ContentSize content = contentSize();
    const qreal windowWidth = window->width(), windowHeight = window->height();
    // Below the content size only the tool bar follows; everything else keeps its last layout.
    if (windowWidth < content.W || windowHeight < content.H)
        return;
    qCDebug(lcApp, "width:%f,height:%f", windowWidth, windowHeight);
    qCDebug(lcApp, "width:%f, :%f", windowWidth, windowHeight);

    // Comes before listAreaFrame, which reads the picker's listBottom.
    picker->layout(windowWidth);

    // The list's scroll view, the drop area over it, the table inside.
    if (QWidget* scroll = fileList._tableScrollview) {
        const QRectF list = listAreaFrame();
        setUpFrame(scroll, list);
        if (fileList._dragDropView)
            setUpFrame(fileList._dragDropView, list);
        if (fileList._tableview)
            fileList._tableview->setGeometry(0, 0, int(list.width()), int(list.height()));
    }

    bottomBar->layout(viewWidth);

    if (frame.notFileBackView) {
        const QRectF list = listAreaFrame();
        // Keeps the box's current size and centres it on the new list area.
        const QSizeF size = upFrame(frame.notFileBackView).size();
        setUpFrame(frame.notFileBackView, QRectF(list.center().x() - size.width() / 2,
                                                 list.center().y() - size.height() / 2, size.width(), size.height()));
    }

    if (fileList._tableview) {
        fileList._tableview->keepRowsClearOf(picker->state()._showFunctionBtn);
        fileList._tableview->update();
    }
    picker->refreshPages();
}

void ViewController::closewindow(QWidget* window)
{
    qCDebug(lcApp, "notification.name:%s", "NSWindowWillCloseNotification");
    // Closings of other windows only get logged above.
    if (!isMainWindow(window))
        return;
    // Whatever runs (a conversion, a cut-out's part or join, the merge) is
    // stopped and waited for, and every partly written file removed, before
    // the application ends.
    stopJobsForClosing();
    // Called only after stopJobsForClosing has returned.
    QCoreApplication::quit();
}

void ViewController::setEnableViewChild(bool enable)
{
    bottomBar->setEnabled(enable);
    if (enable) {
        const SimpleDataPtr entry = files->entryAt(conversion._currentConvertRow);
        // The tool bar follows the file the batch came to last; when there is no entry at that
        // row, only item 0 stays clickable, as for an empty list.
        if (entry)
            tools->setToolBarItemEnabeldForType(entry->sourceData.exist != 0);
        else
            frame._toolBarView->setClickableArray({0});
    } else {
        // An empty mask leaves no tool item clickable while a batch runs.
        frame._toolBarView->setClickableArray({});
    }
    picker->setEnabled(enable);
    if (fileList._tableview)
        fileList._tableview->setRowsEnabled(enable);
}
