// The bottom bar: add button, output folder, merge switch and convert button.
#include "app/ViewController.h"

void ViewController::initBottomView() {}
void ViewController::initFileFilter() {}
void ViewController::setBottomBarEnabled(bool) {}
