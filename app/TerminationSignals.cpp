/*
 * Routes termination signals to the event loop through a socket pair: the handler writes one byte
 * to one end, and a notifier on the other end reads it and calls the quit function on the main
 * thread.
 */
#include "app/TerminationSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The handler may only write to a descriptor; the main loop reads the other
// end and acts there.
int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    // Saved and restored because write may change errno under the code the signal interrupted.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
    errno = saved;
}
}  // namespace

void quitOnTerminationSignals(std::function<void()> quit)
{
    // A second call, or a failed socketpair, returns before any handler is installed.
    if (g_signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [quit = std::move(quit)] {
        char byte = 0;
        if (::read(g_signalPipe[1], &byte, 1) == 1)
            quit();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}
