// The preset catalogue and the target-format picker.
#include "app/ViewController.h"

void ViewController::loadCategoryList() {}
void ViewController::initTabbarView() {}
void ViewController::initfunctionView() {}
void ViewController::restoreChosenPreset() {}
qint64 ViewController::shownPresetCount() const { return 0; }
void ViewController::checkLeft_fight_btn_isDisable(qint64) {}
void ViewController::setPickerEnabled(bool) {}
void ViewController::AddCustonpfFile(const QVariant&) {}
