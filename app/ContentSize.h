#pragma once
// The main view's content size, set once when the view loads: the layout of
// the main window, the file list and the picker are measured against it.
#include <QSizeF>

struct ContentSize {
    int W = 1250;
    int H = 604;
};

ContentSize& contentSize();

// W = 1250 x min(screen width / 1280, 1) and H = 604 x min(screen height / 720, 1), truncated.
ContentSize contentSizeForScreen(const QSizeF& screen);
