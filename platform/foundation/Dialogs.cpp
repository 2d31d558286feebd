/*
 * Provides the default Qt-backed Dialogs and the hook that lets tests replace it. The
 * OpenPanelOptions factories build the two common open panels, and QtDialogs maps those options
 * onto QFileDialog, QMessageBox, QColorDialog and QFontDialog. shared() returns whichever
 * replacement is installed and otherwise a static QtDialogs. lastOpenFolder is state shared by
 * every open panel: each accepted panel updates it, and the next panel without its own folder
 * starts there.
 */
#include "foundation/Dialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QStandardPaths>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Holds the fields both factories set, leaving every flag at its default.
OpenPanelOptions asking(const QString& message, const QString& prompt)
{
    OpenPanelOptions options;
    options.message = message;
    options.prompt = prompt;
    return options;
}
}  // namespace

OpenPanelOptions OpenPanelOptions::files(const QStringList& types, const QString& message, const QString& prompt)
{
    OpenPanelOptions options = asking(message, prompt);
    options.allowsMultipleSelection = true;
    options.allowedFileTypes = types;
    return options;
}

OpenPanelOptions OpenPanelOptions::folder(const QString& directory, const QString& message, const QString& prompt)
{
    OpenPanelOptions options = asking(message, prompt);
    options.directory = directory;
    // Choosing folders only, with files turned off, is what puts runOpenPanel into directory mode.
    options.canChooseFiles = false;
    options.canChooseDirectories = true;
    options.canCreateDirectories = true;
    return options;
}

namespace {

QString nameFilter(const QStringList& types)
{
    // No types give an empty filter, and the caller then sets no name filter at all.
    if (types.isEmpty())
        return {};
    QStringList patterns;
    for (const QString& type : types)
        patterns << QStringLiteral("*.") + type;
    return patterns.join(QLatin1Char(' '));
}

// Where an open panel without a folder of its own starts: where the last
// one ended, else the user's Movies folder, as the platform's panel does.
QString& lastOpenFolder()
{
    // Computed once, on the first open panel, and overwritten after each accepted choice.
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    return folder;
}

class QtDialogs final : public Dialogs {
public:
    QStringList runOpenPanel(QWidget* parent, const OpenPanelOptions& options) override
    {
        // The start folder is the options' directory, else the remembered folder if it is still a
        // directory, else the home folder.
        const QString start = !options.directory.isEmpty()          ? options.directory
                              : QFileInfo(lastOpenFolder()).isDir() ? lastOpenFolder()
                                                                    : QDir::homePath();
        // An empty title falls back to the message as the window caption.
        QFileDialog dialog(parent, options.title.isEmpty() ? options.message : options.title, start);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Directory mode applies only when folders may be chosen and files may not; a panel
        // allowing both picks files.
        if (options.canChooseDirectories && !options.canChooseFiles) {
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly, true);
        } else {
            dialog.setFileMode(options.allowsMultipleSelection ? QFileDialog::ExistingFiles
                                                               : QFileDialog::ExistingFile);
        }
        // Read-only mode removes the panel's ability to create new folders.
        dialog.setOption(QFileDialog::ReadOnly, !options.canCreateDirectories);
        if (!options.prompt.isEmpty())
            dialog.setLabelText(QFileDialog::Accept, options.prompt);
        const QString filter = nameFilter(options.allowedFileTypes);
        if (!filter.isEmpty()) {
            QStringList filters{filter};
            // A plain "*" filter is added second, so the allowed types remain the first choice.
            if (options.allowsOtherFileTypes)
                filters << QStringLiteral("*");
            dialog.setNameFilters(filters);
            // Other types may be chosen under the first filter too: its
            // files are shown dimmed rather than left out, so that a name of
            // any type typed into the panel is taken (the caller judges it).
            if (options.allowsOtherFileTypes) {
                if (auto* model = dialog.findChild<QFileSystemModel*>())
                    model->setNameFilterDisables(true);
            }
        }
        if (dialog.exec() != QDialog::Accepted)
            return {};
        const QStringList chosen = dialog.selectedFiles();
        // The folder of the first chosen path is remembered for the next panel.
        if (!chosen.isEmpty())
            lastOpenFolder() = QFileInfo(chosen.first()).absolutePath();
        return chosen;
    }

    QString runSavePanel(QWidget* parent, const SavePanelOptions& options) override
    {
        QFileDialog dialog(parent, options.title, options.directory);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        if (!options.nameFieldStringValue.isEmpty())
            dialog.selectFile(options.nameFieldStringValue);
        if (!options.allowedFileTypes.isEmpty()) {
            QStringList filters;
            for (const QString& type : options.allowedFileTypes)
                filters << type.toUpper() + QStringLiteral(" (*.") + type + QLatin1Char(')');
            dialog.setNameFilters(filters);
            // A name typed without an extension gets the first allowed type appended.
            dialog.setDefaultSuffix(options.allowedFileTypes.first());
        }
        if (!options.message.isEmpty())
            dialog.setLabelText(QFileDialog::LookIn, options.message);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().first();
    }

    void beginAlertSheet(QWidget* window, const AlertOptions& options, std::function<void(int)> completion) override
    {
        // The box is parented to the window and deleted when it closes, so no caller owns it.
        auto* box = new QMessageBox(window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        // Without a window the box blocks the whole application instead of one window.
        box->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
        box->setText(options.messageText);
        box->setInformativeText(options.informativeText);
        switch (options.style) {
        case AlertOptions::Style::Warning:
            box->setIcon(QMessageBox::Warning);
            break;
        case AlertOptions::Style::Informational:
            box->setIcon(QMessageBox::Information);
            break;
        case AlertOptions::Style::Critical:
            box->setIcon(QMessageBox::Critical);
            break;
        }
        QList<QAbstractButton*> buttons;
        const QStringList titles = options.buttons.isEmpty() ? QStringList{QStringLiteral("OK")} : options.buttons;
        for (const QString& title : titles)
            buttons << box->addButton(title, QMessageBox::AcceptRole);
        box->setDefaultButton(static_cast<QPushButton*>(buttons.first()));
        QObject::connect(box, &QMessageBox::finished, box, [box, buttons, completion](int) {
            if (completion)
                completion(std::max<int>(0, int(buttons.indexOf(box->clickedButton()))));
        });
        // open() returns at once, so completion runs later from the finished signal.
        box->open();
    }

    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override
    {
        const QColor color = QColorDialog::getColor(initial, parent, QString(), QColorDialog::ShowAlphaChannel);
        // A cancelled colour dialog returns an invalid colour, which maps to nullopt.
        return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
    }

    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override
    {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, parent);
        return ok ? std::optional<QFont>(font) : std::nullopt;
    }
};

Dialogs*& current()
{
    static Dialogs* dialogs = nullptr;
    return dialogs;
}

}  // namespace

Dialogs& Dialogs::shared()
{
    // The Qt dialogs are built on the first call to shared(), even when a replacement is
    // installed.
    static QtDialogs qtDialogs;
    return current() ? *current() : qtDialogs;
}

void Dialogs::setShared(Dialogs* dialogs) { current() = dialogs; }
