// The session control of systemd-logind on the system bus: the calling process's session is
// terminated, the machine restarted or powered off without an interactive polkit prompt.
#include "screens/SessionControl.h"

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariant>

namespace {

const char *const Service = "org.freedesktop.login1";
const char *const ManagerPath = "/org/freedesktop/login1";
const char *const ManagerInterface = "org.freedesktop.login1.Manager";
// A refused or unanswered request must not hold the kiosk for long.
constexpr int CallTimeoutMs = 5000;

QDBusMessage call(const QString &path, const char *interface, const char *method,
                  const QList<QVariant> &arguments)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    QDBusMessage message = QDBusMessage::createMethodCall(Service, path, interface, method);
    message.setArguments(arguments);
    if (!bus.isConnected())
        return message.createErrorReply(QDBusError::Disconnected, "no system bus");
    return bus.call(message, QDBus::Block, CallTimeoutMs);
}

bool managerCall(const char *method)
{
    // false: polkit answers for itself and never asks the person at the kiosk.
    return call(ManagerPath, ManagerInterface, method, {QVariant(false)}).type() ==
           QDBusMessage::ReplyMessage;
}

class LogindSessionControl : public SessionControl {
public:
    bool logOff() override
    {
        const QDBusMessage session = call(ManagerPath, ManagerInterface, "GetSessionByPID",
                                          {QVariant::fromValue(static_cast<quint32>(::getpid()))});
        if (session.type() != QDBusMessage::ReplyMessage || session.arguments().isEmpty())
            return false;
        const QString path = session.arguments().first().value<QDBusObjectPath>().path();
        return call(path, "org.freedesktop.login1.Session", "Terminate", {}).type() ==
               QDBusMessage::ReplyMessage;
    }
    bool reboot() override { return managerCall("Reboot"); }
    bool powerOff() override { return managerCall("PowerOff"); }
};

SessionControl *standIn = nullptr;

} // namespace

SessionControl &SessionControl::current()
{
    static LogindSessionControl logind;
    return standIn ? *standIn : logind;
}

void SessionControl::setCurrent(SessionControl *control) { standIn = control; }
