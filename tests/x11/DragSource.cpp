// A drag source in a process of its own, as a file manager is: a small
// window that starts a drag of the given files when it is pressed and moved,
// driven by real X pointer events (XTest) through the given screen points
// and released over the last one.
//
//   drag_source [--text] FILE... -- X,Y X,Y ...
//
// Prints "drag done N", N being the drop action the target answered (0 the
// drop was refused, 1 copy), or "drag done -1" when no drag started.
// --text drags the paths as plain text instead of file URLs.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <functional>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

// The pointer's way as a list of X events, one sent per tick of a timer: the
// timer fires inside the drag's own event loop too, so the way goes on once
// the drag has started, and each step is a real motion event it reacts to.
class PointerDriver : public QObject {
public:
    explicit PointerDriver(Display* display) : display_(display)
    {
        connect(&timer_, &QTimer::timeout, this, &PointerDriver::step);
    }

    void jumpTo(QPoint to)
    {
        steps_ << Step{Step::Move, to};
        at_ = to;
    }
    // In steps of 8 pixels.
    void moveTo(QPoint to)
    {
        const QPoint from = at_;
        const int count = std::max(1, int(QLineF(from, to).length() / 8));
        for (int i = 1; i <= count; ++i)
            steps_ << Step{Step::Move, from + (to - from) * i / count};
        at_ = to;
    }
    void button(bool down) { steps_ << Step{down ? Step::Press : Step::Release, {}}; }
    void wait(int ms)
    {
        for (int i = 0; i < ms / kTickMs; ++i)
            steps_ << Step{Step::Wait, {}};
    }
    void run(std::function<void()> done)
    {
        done_ = std::move(done);
        timer_.start(kTickMs);
    }

private:
    static constexpr int kTickMs = 12;
    struct Step {
        enum Kind { Move, Press, Release, Wait } kind;
        QPoint at;
    };
    void step()
    {
        if (steps_.isEmpty()) {
            timer_.stop();
            if (done_)
                done_();
            return;
        }
        const Step s = steps_.takeFirst();
        if (s.kind == Step::Move)
            XTestFakeMotionEvent(display_, -1, s.at.x(), s.at.y(), CurrentTime);
        else if (s.kind != Step::Wait)
            XTestFakeButtonEvent(display_, 1, s.kind == Step::Press ? True : False, CurrentTime);
        XFlush(display_);
    }

    Display* display_;
    QTimer timer_;
    QList<Step> steps_;
    QPoint at_;
    std::function<void()> done_;
};

class SourceWindow : public QWidget {
public:
    SourceWindow(QStringList files, bool asText) : files_(std::move(files)), asText_(asText)
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        setGeometry(8, 8, 64, 64);
        setAutoFillBackground(true);
        setPalette(QPalette(Qt::darkCyan));
    }
    bool started() const { return started_; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (started_ || !(event->buttons() & Qt::LeftButton))
            return;
        started_ = true;
        auto* data = new QMimeData;
        if (asText_) {
            data->setText(files_.join(QLatin1Char('\n')));
        } else {
            QList<QUrl> urls;
            for (const QString& file : files_)
                urls << QUrl::fromLocalFile(file);
            data->setUrls(urls);
        }
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        // Blocks until the drop or the cancel; the driver goes on meanwhile
        // from its timer, which fires inside the drag's own event loop.
        const Qt::DropAction result = drag->exec(Qt::CopyAction);
        std::printf("drag done %d\n", int(result));
        std::fflush(stdout);
        // The drag returns at the release; the target reads the files from
        // this process after that, as it does from a file manager that stays.
        QTimer::singleShot(1500, qApp, &QCoreApplication::quit);
    }

private:
    QStringList files_;
    bool asText_;
    bool started_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QStringList files;
    QList<QPoint> points;
    bool asText = false;
    bool pointsFollow = false;
    for (const QString& arg : app.arguments().mid(1)) {
        if (arg == QLatin1String("--text")) {
            asText = true;
        } else if (arg == QLatin1String("--")) {
            pointsFollow = true;
        } else if (pointsFollow) {
            const QStringList xy = arg.split(QLatin1Char(','));
            if (xy.size() == 2)
                points << QPoint(xy[0].toInt(), xy[1].toInt());
        } else {
            files << arg;
        }
    }
    Display* display = XOpenDisplay(nullptr);
    if (files.isEmpty() || points.isEmpty() || !display) {
        std::fprintf(stderr, "usage: drag_source [--text] FILE... -- X,Y ...  (needs an X server)\n");
        return 2;
    }

    SourceWindow source(files, asText);
    source.show();
    PointerDriver driver(display);
    // Press on the source window and move past the drag distance: the drag
    // starts, and the rest of the way runs inside it.
    driver.wait(300);
    driver.jumpTo(source.geometry().center());
    driver.wait(100);
    driver.button(true);
    driver.wait(100);
    driver.moveTo(source.geometry().center() + QPoint(30, 30));
    for (const QPoint& point : std::as_const(points)) {
        driver.moveTo(point);
        driver.wait(250);
    }
    driver.button(false);
    driver.run([&] {
        if (!source.started()) {
            std::printf("drag done -1\n");
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    });
    // Never hangs the test that runs it.
    QTimer::singleShot(30000, qApp, [] {
        std::printf("drag done -1\n");
        std::fflush(stdout);
        QCoreApplication::exit(3);
    });
    const int status = app.exec();
    XCloseDisplay(display);
    return status;
}
