// util::ZKService: an installed service, controlled through systemd, and its states.
#ifndef BRISCO_ZKSERVICE_H
#define BRISCO_ZKSERVICE_H

#include "zeviq/ZKObject.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKStringArray.h"

#include <vector>

namespace util {

// The state of a service. 1 to 7 keep the values of the states of the same name that
// the suite's stored data and callers know.
enum ZKServiceState : unsigned long {
    ZKServiceNoState = 0,
    ZKServiceStopped = 1,
    ZKServiceStartPending = 2,
    ZKServiceStopPending = 3,
    ZKServiceRunning = 4,
    ZKServiceContinuePending = 5,
    ZKServicePausePending = 6,
    ZKServicePaused = 7,
};

// Controls an installed service (a systemd unit) by name from another program. Every
// request goes to the service manager through systemctl, started with an argument
// vector; a name that is not a valid unit name is refused before anything runs.
class ZKService : public zeviq::ZKObject {
public:
    explicit ZKService(const zeviq::ZKString &name = zeviq::ZKString(), bool byDisplayName = false);
    ZKService(const ZKService &other);
    ZKService &operator=(const ZKService &other);
    ~ZKService() override;

    // 0; ZK_STATUS_ALREADY_OPEN, ZK_STATUS_INVALID_ARGUMENT (empty or not a unit name),
    // ZK_STATUS_NOT_CONNECTED (the service manager does not answer), ZK_STATUS_NOT_OPEN
    // (no such service).
    unsigned open(const zeviq::ZKString &name, bool byDisplayName);
    unsigned close();
    bool isOpen() const { return m_open; }
    const zeviq::ZKString &name() const { return m_name; }

    ZKServiceState state();
    bool isValid() { return state() != ZKServiceNoState; }
    bool isRunning() { return state() == ZKServiceRunning; }
    bool isStopped() { return state() == ZKServiceStopped; }
    bool isPaused() { return state() == ZKServicePaused; }

    // Each asks for the state and, with a time-out other than 0, waits for it.
    bool start(unsigned long long timeoutMs);
    bool stop(unsigned long long timeoutMs);
    bool pause(unsigned long long timeoutMs);

    // The configuration read at open.
    unsigned long getType() const { return m_type; }
    unsigned long getStartType() const { return m_startType; }
    unsigned long getErrorControl() const { return m_errorControl; }
    unsigned long getTagId() const { return 0; }
    zeviq::ZKString getProgramName() const { return m_programName; }
    zeviq::ZKString getLoadOrderGroup() const { return zeviq::ZKString(); }
    zeviq::ZKString getServiceStartName() const { return m_startName; }
    zeviq::ZKString getDisplayName() const { return m_displayName; }
    void getDependencies(zeviq::ZKStringArray &out) const { out = m_dependencies; }
    // Names of the services that need this one, asked of the manager now.
    void getDependents(zeviq::ZKStringArray &out) const;

    // The name of the service whose description is `name` (letter case ignored);
    // `name` itself when a service has that name or none has that description.
    static zeviq::ZKString actualServiceName(const zeviq::ZKString &name);

    // Whether `name` can be a service name: letters, digits and ":_.-@", not starting
    // with "-" or ".", at most 248 characters.
    static bool isValidName(const zeviq::ZKString &name);

    // Runs the service manager's control program (systemctl; the environment variable
    // ZK_SERVICE_SYSTEMCTL names another) with these arguments and no shell. 0 when it
    // ran and exited with 0, else ZK_STATUS_NOT_CONNECTED. `output`, when given,
    // receives what it printed.
    static unsigned systemctl(const std::vector<zeviq::ZKString> &args,
                              zeviq::ZKString *output = nullptr);

private:
    unsigned control(ZKServiceState target, unsigned long long timeoutMs);
    unsigned readConfiguration(const zeviq::ZKString &unit);

    zeviq::ZKString m_name;
    bool m_open = false;
    unsigned long m_type = 0;
    unsigned long m_startType = 0;
    unsigned long m_errorControl = 0;
    zeviq::ZKString m_programName;
    zeviq::ZKString m_startName;
    zeviq::ZKString m_displayName;
    zeviq::ZKStringArray m_dependencies;
};

} // namespace util

#endif
