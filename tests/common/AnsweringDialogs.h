#pragma once
// Dialogs that answer from a script instead of asking: each kind of dialog
// takes its answers from a queue (an empty queue answers "cancelled"), and
// every question asked is recorded for the test to inspect. Installed for the
// lifetime of the object.
#include "foundation/Dialogs.h"

#include <QList>
#include <QQueue>

class AnsweringDialogs : public Dialogs {
public:
    AnsweringDialogs();
    ~AnsweringDialogs() override;

    QQueue<QStringList> openAnswers;
    QQueue<QString> saveAnswers;
    QQueue<int> alertAnswers;  // button index; an empty queue answers 0
    QQueue<std::optional<QColor>> colorAnswers;
    QQueue<std::optional<QFont>> fontAnswers;

    QList<OpenPanelOptions> openPanels;
    QList<SavePanelOptions> savePanels;
    QList<AlertOptions> alerts;
    QList<QFont> fontInitials;  // the font each font dialog opened on

    QStringList runOpenPanel(QWidget* parent, const OpenPanelOptions& options) override;
    QString runSavePanel(QWidget* parent, const SavePanelOptions& options) override;
    // Answers at once, before returning, as a sheet closed immediately would.
    void beginAlertSheet(QWidget* window, const AlertOptions& options, std::function<void(int)> completion) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
};
