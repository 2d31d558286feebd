#pragma once
// The application's notification centre: named notifications with one object,
// delivered synchronously to every observer on the posting thread.
#include <QObject>
#include <QString>
#include <QVariant>

class NotificationCenter : public QObject {
    Q_OBJECT
public:
    static NotificationCenter& defaultCenter();
    void post(const QString& name, const QVariant& object = QVariant());

signals:
    void notificationPosted(const QString& name, const QVariant& object);
};

// Asks the main window to save a custom preset; object: a QVariantMap with
// "fileName" and "value".
inline const QString NSAddPfFileNotification = QStringLiteral("NSAddPfFileNotification");
