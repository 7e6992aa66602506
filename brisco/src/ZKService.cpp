// Service control through systemctl: open, state, start, stop, pause and configuration.
#include "brisco/ZKService.h"

#include "trevik/zk_status.h"
#include "zeviq/ZKProcess.h"

#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

using zeviq::ZKString;

namespace util {

namespace {

const char *const defaultSystemctl = "/usr/bin/systemctl";

ZKString unitOf(const ZKString &name)
{
    return name.endsWith(".service") ? name : name + ".service";
}

ZKString serviceNameOf(const ZKString &unit)
{
    return unit.endsWith(".service") ? unit.left(unit.length() - 8) : unit;
}

using Properties = std::map<ZKString, ZKString>;

// Asks the manager for properties of one unit ("Key=Value" lines).
unsigned showProperties(const ZKString &unit, const ZKString &names, Properties &out)
{
    ZKString text;
    const unsigned status =
        ZKService::systemctl({"show", "--property=" + names, "--", unit}, &text);
    if (status != ZK_STATUS_SUCCESS)
        return status;
    for (const ZKString &line : text.split(u'\n', false)) {
        const int eq = line.find(u'=');
        if (eq > 0)
            out[line.left(eq)] = line.mid(eq + 1).stripped(ZKString::StripTrailing);
    }
    return ZK_STATUS_SUCCESS;
}

// Adds the units of a space-separated list, services by their service names.
void addUnits(const ZKString &text, zeviq::ZKStringArray &out)
{
    for (const ZKString &unit : text.split(u' ', false))
        out.add(serviceNameOf(unit));
}

ZKServiceState stateOf(const Properties &p)
{
    auto get = [&p](const char *key) {
        auto it = p.find(key);
        return it == p.end() ? ZKString() : it->second;
    };
    const ZKString active = get("ActiveState");
    const ZKString freezer = get("FreezerState");
    if (active == "inactive" || active == "failed")
        return ZKServiceStopped;
    if (active == "activating")
        return ZKServiceStartPending;
    if (active == "deactivating")
        return ZKServiceStopPending;
    if (active == "active" || active == "reloading") {
        if (freezer == "frozen")
            return ZKServicePaused;
        if (freezer == "freezing")
            return ZKServicePausePending;
        if (freezer == "thawing")
            return ZKServiceContinuePending;
        return ZKServiceRunning;
    }
    return ZKServiceNoState;
}

} // namespace

bool ZKService::isValidName(const ZKString &name)
{
    if (name.isEmpty() || name.length() > 248 || name[0] == u'-' || name[0] == u'.')
        return false;
    for (int i = 0; i < name.length(); ++i) {
        const char16_t c = name[i];
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                        (c >= u'0' && c <= u'9') || c == u':' || c == u'_' || c == u'.' ||
                        c == u'-' || c == u'@';
        if (!ok)
            return false;
    }
    return true;
}

unsigned ZKService::systemctl(const std::vector<ZKString> &args, ZKString *output)
{
    const char *env = std::getenv("ZK_SERVICE_SYSTEMCTL");
    const ZKString program = env && *env ? ZKString(env) : ZKString(defaultSystemctl);
    // Never asks at a terminal (for a password, say): its input is empty.
    zeviq::ZKProcess process(
        program, args, zeviq::ZKProcess::NoInput | (output ? zeviq::ZKProcess::CaptureOutput : 0));
    if (process.status() != ZK_STATUS_SUCCESS || !process.wait(-1))
        return ZK_STATUS_NOT_CONNECTED;
    if (output)
        *output = ZKString::fromUtf8(process.output());
    return process.exitCode() == 0 ? ZK_STATUS_SUCCESS : ZK_STATUS_NOT_CONNECTED;
}

ZKService::ZKService(const ZKString &name, bool byDisplayName)
{
    if (!name.isEmpty())
        open(name, byDisplayName);
}

ZKService::ZKService(const ZKService &other) : ZKObject(other)
{
    if (other.isOpen())
        open(other.m_name, false);
}

ZKService &ZKService::operator=(const ZKService &other)
{
    if (this != &other) {
        const ZKString name = other.m_name;
        const bool wasOpen = other.isOpen();
        close();
        if (wasOpen)
            open(name, false);
    }
    return *this;
}

ZKService::~ZKService() { close(); }

unsigned ZKService::open(const ZKString &name, bool byDisplayName)
{
    if (m_open)
        return ZK_STATUS_ALREADY_OPEN;
    m_type = m_startType = m_errorControl = 0;
    m_programName.clear();
    m_startName.clear();
    m_displayName.clear();
    m_dependencies.clear();
    if (name.isEmpty())
        return ZK_STATUS_INVALID_ARGUMENT;

    ZKString opened = name;
    unsigned status = isValidName(name) ? readConfiguration(unitOf(name)) : ZK_STATUS_NOT_OPEN;
    if (status == ZK_STATUS_NOT_OPEN && byDisplayName) {
        const ZKString actual = actualServiceName(name);
        if (actual != name && isValidName(actual)) {
            opened = actual;
            status = readConfiguration(unitOf(actual));
        }
    }
    if (status == ZK_STATUS_NOT_OPEN && !isValidName(name) && !byDisplayName)
        status = ZK_STATUS_INVALID_ARGUMENT;
    if (status != ZK_STATUS_SUCCESS)
        return status;
    m_name = opened;
    m_open = true;
    return ZK_STATUS_SUCCESS;
}

unsigned ZKService::readConfiguration(const ZKString &unit)
{
    Properties p;
    const unsigned status = showProperties(
        unit, "LoadState,Description,ExecStart,UnitFileState,User,Requires,Wants", p);
    if (status != ZK_STATUS_SUCCESS)
        return status;
    const ZKString load = p["LoadState"];
    if (load.isEmpty())
        return ZK_STATUS_NOT_CONNECTED;
    if (load == "not-found")
        return ZK_STATUS_NOT_OPEN;

    m_type = 0x10; // a process of its own
    const ZKString fileState = p["UnitFileState"];
    m_startType = fileState.startsWith("enabled") ? 2 : fileState.startsWith("masked") ? 4 : 3;
    m_errorControl = 1;
    m_displayName = p["Description"];
    m_startName = p["User"];
    const ZKString exec = p["ExecStart"];
    const int path = exec.find("path=");
    if (path >= 0) {
        const int end = exec.find(" ;", path);
        m_programName = exec.mid(path + 5, end < 0 ? -1 : end - path - 5);
    }
    addUnits(p["Requires"], m_dependencies);
    addUnits(p["Wants"], m_dependencies);
    return ZK_STATUS_SUCCESS;
}

unsigned ZKService::close()
{
    m_open = false;
    return ZK_STATUS_SUCCESS;
}

ZKServiceState ZKService::state()
{
    if (!m_open)
        return ZKServiceNoState;
    Properties p;
    if (showProperties(unitOf(m_name), "ActiveState,FreezerState", p) != ZK_STATUS_SUCCESS)
        return ZKServiceNoState;
    return stateOf(p);
}

unsigned ZKService::control(ZKServiceState target, unsigned long long timeoutMs)
{
    const ZKServiceState s = state();
    // A state that cannot be read is no success; one already reached is.
    if (s == ZKServiceNoState)
        return m_open ? ZK_STATUS_NOT_CONNECTED : ZK_STATUS_NOT_OPEN;
    if (s == target)
        return ZK_STATUS_SUCCESS;

    const ZKString unit = unitOf(m_name);
    const char *request = nullptr;
    switch (target) {
    case ZKServiceStopped:
        if (s != ZKServiceStopPending)
            request = "stop";
        break;
    case ZKServiceRunning:
        if (s == ZKServiceStopped)
            request = "start";
        else if (s != ZKServiceStartPending && s != ZKServiceContinuePending)
            request = "thaw";
        break;
    case ZKServicePaused:
        if (s == ZKServiceStopped || s == ZKServiceStopPending)
            return ZK_STATUS_NOT_CONNECTED;
        if (s != ZKServicePausePending)
            request = "freeze";
        break;
    default: return ZK_STATUS_INVALID_ARGUMENT;
    }
    if (request) {
        std::vector<ZKString> args{request};
        // start and stop return at once; the wait below follows the state.
        if (target != ZKServicePaused && ZKString(request) != "thaw")
            args.push_back("--no-block");
        args.push_back("--");
        args.push_back(unit);
        if (systemctl(args) != ZK_STATUS_SUCCESS)
            return ZK_STATUS_NOT_CONNECTED;
    }
    if (timeoutMs == 0)
        return ZK_STATUS_SUCCESS;

    const auto begin = std::chrono::steady_clock::now();
    while (state() != target) {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - begin);
        if (static_cast<unsigned long long>(waited.count()) > timeoutMs)
            return ZK_STATUS_TIMEOUT;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return ZK_STATUS_SUCCESS;
}

bool ZKService::start(unsigned long long timeoutMs)
{
    return control(ZKServiceRunning, timeoutMs) == ZK_STATUS_SUCCESS;
}
bool ZKService::stop(unsigned long long timeoutMs)
{
    return control(ZKServiceStopped, timeoutMs) == ZK_STATUS_SUCCESS;
}
bool ZKService::pause(unsigned long long timeoutMs)
{
    return control(ZKServicePaused, timeoutMs) == ZK_STATUS_SUCCESS;
}

void ZKService::getDependents(zeviq::ZKStringArray &out) const
{
    out.clear();
    if (!m_open)
        return;
    Properties p;
    if (showProperties(unitOf(m_name), "RequiredBy,WantedBy", p) != ZK_STATUS_SUCCESS)
        return;
    addUnits(p["RequiredBy"], out);
    addUnits(p["WantedBy"], out);
}

ZKString ZKService::actualServiceName(const ZKString &name)
{
    if (name.isEmpty())
        return name;
    if (isValidName(name)) {
        Properties p;
        if (showProperties(unitOf(name), "LoadState", p) == ZK_STATUS_SUCCESS &&
            !p["LoadState"].isEmpty() && p["LoadState"] != "not-found")
            return name;
    }
    ZKString text;
    if (systemctl({"list-units", "--type=service", "--all", "--plain", "--no-legend", "--full",
                   "--no-pager"},
                  &text) != ZK_STATUS_SUCCESS)
        return name;
    // Each line: unit, load, active and sub state, then the description.
    for (const ZKString &line : text.split(u'\n', false)) {
        ZKString rest = line.stripped();
        ZKString unit;
        for (int field = 0; field < 4; ++field) {
            const int blank = rest.find(u' ');
            if (blank < 0) {
                rest.clear();
                break;
            }
            if (field == 0)
                unit = rest.left(blank);
            rest = rest.mid(blank + 1).stripped(ZKString::StripLeading);
        }
        if (!unit.isEmpty() && rest.equalsIgnoreCase(name))
            return serviceNameOf(unit);
    }
    return name;
}

} // namespace util
