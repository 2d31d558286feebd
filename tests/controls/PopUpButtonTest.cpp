// PopUpButton: of every gesture that reaches a pop-up list, only an item
// chosen from the opened list changes its value and reports it.
#include "common/PopUpGestures.h"
#include "controls/PopUpButton.h"

#include <QAbstractItemView>
#include <QTest>
#include <gtest/gtest.h>

TEST(PopUpButton, OnlyAnItemChosenFromTheOpenedListActs)
{
    QWidget window;
    auto* popUp = new PopUpButton(&window);
    popUp->addItems({"Keep", "Delete", "Other"});
    window.show();
    QList<int> activated;
    QObject::connect(popUp, &QComboBox::activated, popUp, [&](int index) { activated << index; });

    for (const popupgesture::Gesture& gesture : popupgesture::strayGestures()) {
        popUp->setFocus();
        gesture.apply(popUp);
        EXPECT_EQ(popUp->currentIndex(), 0) << gesture.name;
        EXPECT_TRUE(activated.isEmpty()) << gesture.name;
        EXPECT_FALSE(popUp->view()->isVisible()) << gesture.name;
    }
    // The arrows open the list without choosing.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
        QTest::keyClick(popUp, key);
        EXPECT_TRUE(popUp->view()->isVisible());
        popUp->hidePopup();
    }
    EXPECT_TRUE(activated.isEmpty());

    popupgesture::chooseFromList(popUp, 2);
    EXPECT_EQ(popUp->currentIndex(), 2);
    EXPECT_EQ(activated, QList<int>({2}));
}
