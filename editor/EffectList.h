#pragma once
// The effect list the effect tool offers: "Brisvale.bundle/Effects/EffectList"
// (or "EffectList_CH" for Simplified Chinese), a property list of entries
// with "EffectName" and "EffectId".
#include <QList>
#include <QString>

struct EffectEntry {
    QString name;
    int32_t id = 0;
};

// The list in the user's language; empty when the file is missing or unreadable.
QList<EffectEntry> readEffectList();
// The entries of one property-list file; empty when it cannot be read.
QList<EffectEntry> readEffectListFile(const QString& path);
