// util::ZKAppModule: one entry of a configuration's module table.
#ifndef BRISCO_ZKAPPMODULE_H
#define BRISCO_ZKAPPMODULE_H

#include "zeviq/ZKLoadableModule.h"
#include "zeviq/ZKString.h"

namespace util {

// One entry of a configuration's module table: a program of the suite or a feature of
// the data model, with the switch that tells every program whether it is enabled.
class ZKAppModule {
public:
    // Texts empty unless given, type 0, can be disabled, switched off, no loadable module.
    explicit ZKAppModule(int id, const zeviq::ZKString &name = zeviq::ZKString(),
                         const zeviq::ZKString &description = zeviq::ZKString());
    // Closes and deletes an attached loadable module.
    virtual ~ZKAppModule();
    ZKAppModule(const ZKAppModule &) = delete;
    // Copies only the type and whether the entry can be disabled; the target keeps its
    // id, texts, switch and loadable module.
    ZKAppModule &operator=(const ZKAppModule &other);

    // Switches on; switches off only when the entry can be disabled.
    virtual void enable(bool on);
    virtual bool isEnabled() const;

    int id() const { return m_id; }
    const zeviq::ZKString &name() const { return m_name; }
    const zeviq::ZKString &description() const { return m_description; }
    int type() const { return m_type; }
    void type(int type) { m_type = type; }
    bool canBeDisabled() const { return m_canBeDisabled; }
    void canBeDisabled(bool can) { m_canBeDisabled = can; }

    // 1 "Internal", 2 "External", 3 "Feature", 4 "Client", 5 "Server", 6 "System",
    // otherwise "Unknown".
    zeviq::ZKString typeAsString() const;

    // Forwarded to the attached loadable module; 0 and nothing done without one.
    unsigned open(const zeviq::ZKString &path);
    unsigned close();

    // Hands the entry a loadable module, which it then owns; a module attached before is
    // closed and deleted.
    void setLoadableModule(zeviq::ZKLoadableModule *module);
    zeviq::ZKLoadableModule *loadableModule() const { return m_module; }

private:
    int m_id;
    zeviq::ZKString m_name;
    zeviq::ZKString m_description;
    int m_type = 0;
    bool m_canBeDisabled = true;
    bool m_enabled = false;
    zeviq::ZKLoadableModule *m_module = nullptr;
};

} // namespace util

#endif
