// WQTextField's press reports and its watch that commits the typed text on a
// press outside it (not on its stepper), with real presses through windows.
#include "ControlTestSupport.h"

#include "controls/WQTextField.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct Recorder : WQTextFieldDelegate {
    int presses = 0;
    void actionMouseDownForTextFieldBlock(WQTextField*) override { ++presses; }
};

// A window with a panel holding the field, a stepper beside it and a
// button; the panel is offset so that local and global positions differ.
struct Form {
    QWidget window;
    QWidget* panel = new QWidget(&window);
    WQTextField* field = new WQTextField(panel);
    QSpinBox* stepper = new QSpinBox(panel);
    QPushButton* button = new QPushButton(QStringLiteral("Done"), &window);

    Form()
    {
        window.setGeometry(100, 100, 400, 200);
        panel->setGeometry(40, 30, 250, 60);
        field->setGeometry(5, 5, 100, 24);
        field->setText(QStringLiteral("00"));
        stepper->setGeometry(110, 5, 20, 26);
        stepper->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        stepper->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(300, 150, 80, 30);
        button->setFocusPolicy(Qt::NoFocus);
        window.show();
        window.activateWindow();
    }

    // The window gives its only focusable widget the focus when it becomes
    // active; the tests start with nothing being edited.
    bool ready()
    {
        const bool active = QTest::qWaitForWindowActive(&window);
        field->clearFocus();
        return active && !field->hasFocus();
    }
    QPoint at(QWidget* widget, QPoint local = QPoint(4, 4)) { return widget->mapTo(&window, local); }
    void clickAt(QPoint point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(window.windowHandle(), button, {}, point);
    }
    void beginEditing()
    {
        clickAt(at(field));
        QTest::keyClicks(field, QStringLiteral("12"));
    }
};
}  // namespace

TEST(WQTextField, PressesAreReportedAndStartTheWatchOnce)
{
    Form form;
    ASSERT_TRUE(form.ready());
    Recorder recorder;
    form.field->setMouseDelegate(&recorder);
    EXPECT_EQ(form.field->mEventMonitor(), nullptr);
    form.clickAt(form.at(form.field));
    EXPECT_TRUE(form.field->hasFocus());
    QObject* monitor = form.field->mEventMonitor();
    EXPECT_NE(monitor, nullptr);
    // A press on the field being edited keeps the editing and the same watch.
    form.clickAt(form.at(form.field, QPoint(30, 10)));
    QTest::mouseDClick(form.window.windowHandle(), Qt::LeftButton, {}, form.at(form.field, QPoint(30, 10)));
    EXPECT_TRUE(form.field->hasFocus());
    EXPECT_EQ(form.field->mEventMonitor(), monitor);
    EXPECT_EQ(recorder.presses, 4);
}

TEST(WQTextField, OutsidePressCommitsAndStillReachesTheControlUnderThePointer)
{
    Form form;
    ASSERT_TRUE(form.ready());
    QSignalSpy committed(form.field, &QLineEdit::editingFinished);
    QSignalSpy buttonClicked(form.button, &QPushButton::clicked);
    form.beginEditing();
    EXPECT_EQ(committed.count(), 0);
    form.clickAt(form.at(form.button));
    EXPECT_FALSE(form.field->hasFocus());
    EXPECT_EQ(committed.count(), 1);
    EXPECT_EQ(form.field->mEventMonitor(), nullptr);
    EXPECT_EQ(buttonClicked.count(), 1);
    EXPECT_TRUE(form.field->text().endsWith(QStringLiteral("12")));
}

TEST(WQTextField, StepperPressKeepsTheEditingGoing)
{
    Form form;
    ASSERT_TRUE(form.ready());
    QSignalSpy committed(form.field, &QLineEdit::editingFinished);
    form.beginEditing();
    const int before = form.stepper->value();
    form.clickAt(form.at(form.stepper, QPoint(form.stepper->width() / 2, 4)));
    EXPECT_EQ(form.stepper->value(), before + 1);
    EXPECT_TRUE(form.field->hasFocus());
    EXPECT_EQ(committed.count(), 0);
    EXPECT_NE(form.field->mEventMonitor(), nullptr);
}

TEST(WQTextField, RightPressOutsideEndsTheEditingAndAMiddlePressDoesNot)
{
    Form form;
    ASSERT_TRUE(form.ready());
    QSignalSpy committed(form.field, &QLineEdit::editingFinished);
    form.beginEditing();
    form.clickAt(QPoint(350, 20), Qt::MiddleButton);
    EXPECT_TRUE(form.field->hasFocus());
    form.clickAt(QPoint(350, 20), Qt::RightButton);
    EXPECT_FALSE(form.field->hasFocus());
    EXPECT_EQ(committed.count(), 1);
}

TEST(WQTextField, PositionsAreComparedOnTheScreen)
{
    Form form;
    ASSERT_TRUE(form.ready());
    // Another window whose press lands, in its own coordinates, where the
    // field lies in the form: it is outside the field.
    QWidget other;
    other.setGeometry(600, 400, 300, 200);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    form.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form.window));
    QSignalSpy committed(form.field, &QLineEdit::editingFinished);
    form.beginEditing();
    QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, form.at(form.field));
    EXPECT_EQ(committed.count(), 1);
    EXPECT_EQ(form.field->mEventMonitor(), nullptr);
}

TEST(WQTextField, WatchEndsWithTheFocusAndWithTheField)
{
    Form form;
    ASSERT_TRUE(form.ready());
    auto* second = new WQTextField(form.panel);
    second->setGeometry(5, 32, 100, 24);
    second->show();
    form.beginEditing();
    ASSERT_NE(form.field->mEventMonitor(), nullptr);
    // Tab to the next field: the first one's watch goes, the second's comes.
    QTest::keyClick(form.field, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(form.field->mEventMonitor(), nullptr);
    EXPECT_NE(second->mEventMonitor(), nullptr);
    // A field destroyed while edited leaves no watch behind: later presses
    // anywhere are harmless.
    delete second;
    QSignalSpy buttonClicked(form.button, &QPushButton::clicked);
    form.clickAt(form.at(form.button));
    EXPECT_EQ(buttonClicked.count(), 1);
}

TEST(WQTextField, NumbersAreReadFromTheLeadingDigits)
{
    WQTextField field;
    struct Case {
        const char* text;
        qint64 integer;
        float real;
    } cases[] = {{"07", 7, 7}, {" -12abc", -12, -12}, {"3.75s", 3, 3.75f}, {"abc", 0, 0}, {"", 0, 0}};
    for (const Case& c : cases) {
        field.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(field.integerValue(), c.integer) << c.text;
        EXPECT_FLOAT_EQ(field.floatValue(), c.real) << c.text;
    }
}
