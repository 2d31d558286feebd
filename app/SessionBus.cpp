#include "app/SessionBus.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <unistd.h>

namespace {
// A value in a bus address: bytes other than these are written %XX.
QByteArray escapedAddressValue(const QByteArray& value)
{
    static const QByteArray plain("-_/.\\*");
    QByteArray escaped;
    for (const char byte : value) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || plain.contains(byte))
            escaped += byte;
        else
            escaped += '%' + QByteArray::number(c, 16).rightJustified(2, '0');
    }
    return escaped;
}
}  // namespace

void keepSessionBusFromLaunching()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return;
    // Where a desktop session's bus listens (systemd's user bus).
    QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        runtime = "/run/user/" + QByteArray::number(::getuid());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + escapedAddressValue(runtime + "/bus"));
}
