#pragma once
// What reaches a pop-up list without choosing anything from it, sent as the
// window sends it: a wheel notch over it, and keys pressed while its list is
// closed (the arrows, Home, End, the page keys and type-ahead). An arrow may
// open the list; the gesture then closes it with Escape, as a user would.
// And the one way to choose: an item picked from the opened list.
#include <QList>
#include <QString>
#include <functional>

class QComboBox;
class QWidget;

namespace popupgesture {

struct Gesture {
    const char* name;
    std::function<void(QComboBox*)> apply;
};

void turnWheel(QWidget* widget, int angle);
// The first letter of an item other than the shown one that starts unlike
// it: typed while the list is closed it would jump to that item.
QString typeAheadLetter(const QComboBox* popUp);
QList<Gesture> strayGestures();
// Opens the list, moves to `item` in it and takes it with Return.
void chooseFromList(QComboBox* popUp, int item);

}  // namespace popupgesture
