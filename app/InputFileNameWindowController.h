#pragma once
// Asks for the name of a custom preset and posts NSAddPfFileNotification.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class InputFileNameWindowController : public QDialog {
    Q_OBJECT
public:
    explicit InputFileNameWindowController(QWidget* parent = nullptr);
    ~InputFileNameWindowController() override;

    QString customValue;

    QLabel* tisiLabel = nullptr;
    QLineEdit* nameNameField = nullptr;
    QPushButton* okBtn = nullptr;
    QPushButton* cancelBtn = nullptr;

    // OK with an empty name does nothing; otherwise posts the request and closes.
    void actionOkBtn();
    void actionCancelBtn();
};
