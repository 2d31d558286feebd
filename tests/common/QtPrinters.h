/*
 * Overloads GoogleTest finds by argument type, so a failed assertion shows a QString quoted and a
 * QStringList one quoted item per line.
 */
#pragma once
// Readable failure messages for Qt's strings in GoogleTest.
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << "{";
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ",\n  " : "\n  ") << '"' << list[i].toStdString() << '"';
    *os << " }";
}
