#pragma once
// A text field that tells its listener about every press on it and that,
// while it is being edited, ends the editing on a press anywhere outside it
// and outside the stepper beside it, so that a typed value is committed
// (focus out, editingFinished) without pressing Return.
//
// The watch is one application-wide event filter, installed when the field
// takes the focus and removed when the editing ends by any way (an outside
// press, Tab, another widget taking the focus) or when the field goes away.
// A "stepper" is Qt's stepping control, a QAbstractSpinBox among the field's
// siblings (the last one counts); give it Qt::NoFocus, as the platform's
// stepper takes no focus, or pressing it ends the editing like any other
// widget that takes the focus.
#include <QLineEdit>
#include <QPointer>

class WQTextField;

class WQTextFieldDelegate {
public:
    virtual ~WQTextFieldDelegate() = default;
    virtual void actionMouseDownForTextFieldBlock(WQTextField* field) {}
};

class WQTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit WQTextField(QWidget* parent = nullptr);
    ~WQTextField() override;

    WQTextFieldDelegate* mouseDelegate() const { return mouseDelegate_; }
    void setMouseDelegate(WQTextFieldDelegate* delegate) { mouseDelegate_ = delegate; }

    // The installed press watch, or null while the field is not edited.
    QObject* mEventMonitor() const { return mEventMonitor_; }
    // Installs the press watch unless one is installed already.
    void addLocalMonitor();

    // The leading integer of the text (after blanks, with an optional sign),
    // 0 when the text does not begin with a number.
    qint64 integerValue() const;
    // The leading decimal number of the text in single precision, 0 when none.
    float floatValue() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class WQTextFieldMonitor;
    // The watch's decision for one press at `globalPosition`.
    void pressSeen(const QPointF& globalPosition);
    void removeMonitor();

    WQTextFieldDelegate* mouseDelegate_ = nullptr;
    QObject* mEventMonitor_ = nullptr;
    // The press that gave the focus is the one that starts the editing.
    bool pressStartsEditing_ = false;
};
