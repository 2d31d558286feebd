/*
 * Looks texts up in the "Main" translation context and installs one translator, Main_zh_CN or
 * Main_en, chosen by the system's first UI language. Until that translator is installed, every
 * lookup returns its key.
 */
#include "foundation/MainStrings.h"

#include "foundation/Bundle.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

QString mainText(const char* key) { return QCoreApplication::translate("Main", key); }

QString mainText(const QString& key)
{
    // translate takes a C string, and utf8 keeps those bytes alive through the call.
    const QByteArray utf8 = key.toUtf8();
    return QCoreApplication::translate("Main", utf8.constData());
}

bool prefersSimplifiedChinese()
{
    const QStringList languages = QLocale::system().uiLanguages();
    if (languages.isEmpty())
        return false;
    const QString first = languages.first();
    // "zh-Hans", "zh-Hans-CN", "zh-CN" and "zh_CN" all name Simplified Chinese.
    if (first.contains(QLatin1String("zh-Hans"), Qt::CaseInsensitive))
        return true;
    // Tags without "zh-Hans" are left to QLocale, which fills in the script that the tag implies.
    const QLocale locale(first);
    return locale.language() == QLocale::Chinese && locale.script() == QLocale::SimplifiedChineseScript;
}

bool installMainTranslator(QCoreApplication& app)
{
    const QString name = prefersSimplifiedChinese() ? QStringLiteral("Main_zh_CN") : QStringLiteral("Main_en");
    // Parenting to app keeps a loaded translator alive as long as the application; a translator
    // that fails to load is deleted at once.
    auto* translator = new QTranslator(&app);
    if (!translator->load(name, bundleRoot() + QStringLiteral("/translations"))) {
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    return true;
}
