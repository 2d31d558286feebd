#pragma once
// Every dialog that asks the user something goes through this interface, so
// that tests can answer it. The default implementation uses Qt's dialogs.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

struct OpenPanelOptions {
    QString title;
    QString message;
    QString prompt;
    QString directory;
    bool canChooseFiles = true;
    bool canChooseDirectories = false;
    bool allowsMultipleSelection = false;
    bool canCreateDirectories = false;
    QStringList allowedFileTypes;       // extensions without the dot; empty allows any
    bool allowsOtherFileTypes = false;  // the allowed types are offered first, any other may be chosen too

    // The two panels the windows open: files of `types`, several at once;
    // and one folder, starting in `directory`, where a new one may be made.
    static OpenPanelOptions files(const QStringList& types, const QString& message = {}, const QString& prompt = {});
    static OpenPanelOptions folder(const QString& directory, const QString& message, const QString& prompt);
};

struct SavePanelOptions {
    QString title;
    QString message;
    QString directory;
    QString nameFieldStringValue;
    QStringList allowedFileTypes;
};

struct AlertOptions {
    enum class Style { Warning, Informational, Critical };
    QString messageText;
    QString informativeText;
    QStringList buttons;  // first is the default button; none gives one "OK"
    Style style = Style::Warning;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Runs modally; an empty result means cancelled.
    virtual QStringList runOpenPanel(QWidget* parent, const OpenPanelOptions& options) = 0;
    virtual QString runSavePanel(QWidget* parent, const SavePanelOptions& options) = 0;
    // A sheet on `window`: returns at once; `completion` (may be empty) later
    // gets the index of the button that closed it.
    virtual void beginAlertSheet(QWidget* window, const AlertOptions& options, std::function<void(int)> completion) = 0;
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) = 0;
    virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) = 0;

    // The dialogs in use; setShared(nullptr) restores Qt's.
    static Dialogs& shared();
    static void setShared(Dialogs* dialogs);
};
