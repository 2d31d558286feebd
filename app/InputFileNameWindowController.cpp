/*
 * A dialog that asks for a file name, with a prompt, a text field, and Cancel and OK buttons. OK
 * is the default button, so Return presses it. OK posts NSAddPfFileNotification carrying the typed
 * name and customValue, then accepts; Cancel only rejects. The caller must set customValue before
 * OK is pressed, because it is read only at that moment.
 */
#include "app/InputFileNameWindowController.h"

#include "foundation/Fonts.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"
#include "foundation/NotificationCenter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

InputFileNameWindowController::InputFileNameWindowController(QWidget* parent) : QDialog(parent)
{
    resize(380, 141);
    tisiLabel = new QLabel(mainText("inputTishiTitle"), this);
    tisiLabel->setFont(stSongFont(13));
    setUpFrame(tisiLabel, QRectF(20, 96, 340, 22));
    nameNameField = new QLineEdit(this);
    setUpFrame(nameNameField, QRectF(20, 62, 340, 24));
    cancelBtn = new QPushButton(mainText("inputCancelTitle"), this);
    setUpFrame(cancelBtn, QRectF(160, 16, 96, 28));
    okBtn = new QPushButton(mainText("inputOkTitle"), this);
    setUpFrame(okBtn, QRectF(264, 16, 96, 28));
    okBtn->setDefault(true);
    connect(okBtn, &QPushButton::clicked, this, &InputFileNameWindowController::actionOkBtn);
    connect(cancelBtn, &QPushButton::clicked, this, &InputFileNameWindowController::actionCancelBtn);
}

InputFileNameWindowController::~InputFileNameWindowController() = default;

void InputFileNameWindowController::actionOkBtn()
{
    const QString name = nameNameField->text();
    // An empty field keeps the dialog open and posts nothing. A name of spaces only is not empty,
    // so it passes.
    if (name.isEmpty())
        return;
    QVariantMap request;
    request.insert(QStringLiteral("fileName"), name);
    request.insert(QStringLiteral("value"), customValue);
    NotificationCenter::defaultCenter().post(NSAddPfFileNotification, request);
    accept();
}

void InputFileNameWindowController::actionCancelBtn() { reject(); }
