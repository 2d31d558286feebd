#include "common/Wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Background work posts its results from other threads: give it the core.
        QThread::msleep(2);
    }
    return true;
}

void settle(int ms)
{
    waitFor([] { return false; }, ms);
}
