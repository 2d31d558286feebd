/*
 * Names the application for settings and version reporting, then installs font substitutions and
 * the "Main" translator before any window exists.
 */
#include "app/Application.h"

#include "foundation/Fonts.h"
#include "foundation/MainStrings.h"

#include <QApplication>

void setUpApplication(QApplication& app)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Brisvale"));
    QCoreApplication::setApplicationName(QStringLiteral("MediaConverter"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
    installFontSubstitutions();
    installMainTranslator(app);
}
