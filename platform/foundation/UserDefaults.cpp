#include "foundation/UserDefaults.h"

#include <QSettings>

namespace UserDefaults {
namespace {
// QSettings objects are cheap and not shared across threads; every call makes
// its own on the application's organisation and name.
QSettings store() { return QSettings(); }
}  // namespace

bool has(const QString& key) { return store().contains(key); }
void remove(const QString& key) { store().remove(key); }

QString string(const QString& key)
{
    QSettings s;
    return s.contains(key) ? s.value(key).toString() : QString();
}

qint64 integer(const QString& key) { return store().value(key, 0).toLongLong(); }
bool boolean(const QString& key) { return store().value(key, false).toBool(); }

QStringList stringList(const QString& key)
{
    const QVariant v = store().value(key);
    // A one-element list is written by QSettings as a plain string.
    if (v.typeId() == QMetaType::QString)
        return {v.toString()};
    return v.toStringList();
}

QVariant value(const QString& key) { return store().value(key); }

void setString(const QString& key, const QString& value) { store().setValue(key, value); }
void setInteger(const QString& key, qint64 value) { store().setValue(key, value); }
void setBoolean(const QString& key, bool value) { store().setValue(key, value); }
void setStringList(const QString& key, const QStringList& value) { store().setValue(key, value); }
void setValue(const QString& key, const QVariant& value) { store().setValue(key, value); }

void setValues(const QList<std::pair<QString, QVariant>>& values)
{
    QSettings s;
    for (const auto& [key, value] : values)
        s.setValue(key, value);
}

void synchronize() { store().sync(); }

}  // namespace UserDefaults
