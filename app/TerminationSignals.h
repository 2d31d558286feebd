#pragma once
// The process asked to end (SIGTERM from a session ending or `kill`, SIGINT
// from a terminal's Ctrl+C, SIGHUP from a closed terminal) ends the
// application as its Quit command does: whatever runs is stopped and its
// partly written files are removed before the process exits.
#include <functional>

// Installs the handlers; `quit` runs on the main thread's event loop, once
// for each signal that arrives. Call once, from the main thread.
void quitOnTerminationSignals(std::function<void()> quit);
