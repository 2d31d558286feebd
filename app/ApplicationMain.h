#pragma once
// What main() does, shared with the test that runs the application as a
// process of its own: set up, show the main window, run until Quit (or a
// signal that asks the process to end).
#include <functional>

class NSMainWindowController;
class QApplication;

// `started`, when given, runs once the window is shown, before the loop.
int runApplication(QApplication& app, const std::function<void(NSMainWindowController&)>& started = {});
