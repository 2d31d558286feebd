// main() of every test executable: a headless application whose settings,
// data and runtime folders live in a fresh temporary folder (or in
// CONVERTER_TEST_HOME when a test wants to see what a second start finds),
// so that tests never read or write the user's own.
#include "foundation/Fonts.h"
#include "foundation/MainStrings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
void isolate(const QString& homePath)
{
    const QByteArray root = homePath.toUtf8();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    const QString runtime = homePath + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir temporaryHome;
    const QString fixedHome = qEnvironmentVariable("CONVERTER_TEST_HOME");
    isolate(fixedHome.isEmpty() ? temporaryHome.path() : fixedHome);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests run in English whatever the machine's language.
    qputenv("LANGUAGE", "en_US");
    qputenv("LC_ALL", "C.UTF-8");

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brisvale"));
    QCoreApplication::setApplicationName(QStringLiteral("MediaConverter"));
    installFontSubstitutions();
    installMainTranslator(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
