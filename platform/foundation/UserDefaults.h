#pragma once
// The application's user defaults: one QSettings store whose keys are used
// letter for letter. An absent key, a single blank " " and the empty text are
// three different states, so readers ask `has` before they read.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

namespace UserDefaults {

bool has(const QString& key);
void remove(const QString& key);

// Absent keys read as a null QString / 0 / empty list.
QString string(const QString& key);
qint64 integer(const QString& key);
bool boolean(const QString& key);
QStringList stringList(const QString& key);
QVariant value(const QString& key);

void setString(const QString& key, const QString& value);
void setInteger(const QString& key, qint64 value);
void setBoolean(const QString& key, bool value);
void setStringList(const QString& key, const QStringList& value);
void setValue(const QString& key, const QVariant& value);
// Several values at once: the store is written out once for all of them, not
// once per value (each write rewrites the whole file).
void setValues(const QList<std::pair<QString, QVariant>>& values);

// Writes pending changes to disk (QSettings otherwise writes lazily).
void synchronize();

}  // namespace UserDefaults
