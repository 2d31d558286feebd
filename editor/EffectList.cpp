/*
 * Reads the effect tool's list. readEffectList picks the bundle file for the user's language and
 * passes its path to readEffectListFile. That function expects a plist element whose first child
 * is an array, and turns each dict in the array into an entry through readEntry. Any other element
 * in the array is skipped.
 */
#include "editor/EffectList.h"

#include "foundation/Bundle.h"
#include "foundation/MainStrings.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

// One <dict> of the array: the value after each <key>.
EffectEntry readEntry(QXmlStreamReader& xml)
{
    EffectEntry entry;
    QString key;
    // Each child's text is read whole, so a key only names the value after it. A dict without
    // EffectId keeps id 0.
    while (xml.readNextStartElement()) {
        const QString text = xml.readElementText();
        if (xml.name() == QLatin1String("key"))
            key = text;
        else if (key == QLatin1String("EffectName"))
            entry.name = text;
        else if (key == QLatin1String("EffectId"))
            entry.id = text.toInt();
    }
    return entry;
}

}  // namespace

QList<EffectEntry> readEffectListFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<EffectEntry> entries;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("plist"))
        return {};
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("array"))
        return {};
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("dict"))
            entries << readEntry(xml);
        else
            xml.skipCurrentElement();
    }
    // A parse error anywhere, even after some entries were read, discards them all.
    if (xml.hasError())
        return {};
    return entries;
}

QList<EffectEntry> readEffectList()
{
    const QString name = prefersSimplifiedChinese() ? QStringLiteral("Brisvale.bundle/Effects/EffectList_CH")
                                                    : QStringLiteral("Brisvale.bundle/Effects/EffectList");
    const QString path = pathForResource(name, QStringLiteral("plist"));
    return path.isEmpty() ? QList<EffectEntry>() : readEffectListFile(path);
}
