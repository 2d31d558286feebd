/*
 * One process-wide centre, made on first use. post only emits notificationPosted, and observers
 * filter by name.
 */
#include "foundation/NotificationCenter.h"

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::post(const QString& name, const QVariant& object) { emit notificationPosted(name, object); }
