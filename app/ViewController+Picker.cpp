// The preset catalogue and the target-format picker.
#include "app/ViewController.h"

#include "foundation/MainStrings.h"
#include "model/PresetCatalogue.h"

void ViewController::loadCategoryList() { picker._functionList = pickerCategoryList(); }

// Read afresh from the catalogue on each call, unlike the list cached above.
QStringList ViewController::getFunctionList() const { return readCatalogueCategories(); }

QStringList ViewController::getFunctionItemChildList(const QString& category) const
{
    return presetNamesInCategory(category);
}
void ViewController::initTabbarView() {}
void ViewController::initfunctionView() {}
void ViewController::restoreChosenPreset() {}
qint64 ViewController::shownPresetCount() const { return 0; }
void ViewController::checkLeft_fight_btn_isDisable(qint64) {}
void ViewController::setPickerEnabled(bool) {}
// Saves a copy of the preset chosen in the picker under a name the user gave; the request's
// "value" is only logged.
void ViewController::AddCustonpfFile(const QVariant& object)
{
    const QVariantMap request = object.toMap();
    const QString fileName = request.value(QStringLiteral("fileName")).toString();
    qDebug("\nfileName : %s \nvalue :%s", qPrintable(fileName),
           qPrintable(request.value(QStringLiteral("value")).toString()));
    // An invalid name stops here with an alert, before any profile is read.
    if (!isValidCustomPresetName(fileName)) {
        showAlertMessage(QString(), mainText("Custom_Name_Invalid"));
        return;
    }
    // The source is the preset chosen in the picker.
    const qint64 n = picker._selectItemIndex < 2 ? 1 : picker._selectItemIndex;
    const QString preset = n <= picker._functionItemChilds.size() ? picker._functionItemChilds.at(n - 1) : QString();
    bool readable = false;
    const QStringList lines = customPresetLines(PresetProfilePath(picker._functionItemTitle, preset), &readable);
    // An unreadable profile and a failed save give the same alert, and a successful save reports
    // nothing.
    if (!readable || saveCustomPreset(lines, fileName) != CustomPresetResult::Saved)
        showAlertMessage(QString(), mainText("Custom_Save_Failed"));
}
