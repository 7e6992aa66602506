// Module table entries: copies, the enabled switch, type names and a module's loaded library.
#include "brisco/ZKAppModule.h"

namespace util {

using zeviq::ZKString;

ZKAppModule::ZKAppModule(int id, const ZKString &name, const ZKString &description)
    : m_id(id), m_name(name), m_description(description)
{
}

ZKAppModule::~ZKAppModule() { setLoadableModule(nullptr); }

ZKAppModule &ZKAppModule::operator=(const ZKAppModule &other)
{
    m_type = other.m_type;
    m_canBeDisabled = other.m_canBeDisabled;
    return *this;
}

void ZKAppModule::enable(bool on)
{
    if (on || m_canBeDisabled)
        m_enabled = on;
}

bool ZKAppModule::isEnabled() const { return m_enabled; }

ZKString ZKAppModule::typeAsString() const
{
    switch (m_type) {
    case 1: return "Internal";
    case 2: return "External";
    case 3: return "Feature";
    case 4: return "Client";
    case 5: return "Server";
    case 6: return "System";
    default: return "Unknown";
    }
}

unsigned ZKAppModule::open(const ZKString &path) { return m_module ? m_module->open(path) : 0; }

unsigned ZKAppModule::close() { return m_module ? m_module->close() : 0; }

void ZKAppModule::setLoadableModule(zeviq::ZKLoadableModule *module)
{
    if (m_module == module)
        return;
    if (m_module) {
        m_module->close();
        delete m_module;
    }
    m_module = module;
}

} // namespace util
