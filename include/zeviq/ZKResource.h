// String resources: the modules read from string-table files and the list searched by id.
#ifndef ZEVIQ_ZKRESOURCE_H
#define ZEVIQ_ZKRESOURCE_H

#include "zeviq/ZKString.h"

#include <map>

namespace zeviq {

// The string resources of one program or library: a string-table file (format in
// docs/string-table-files.md) read when the module is made.
class ZKResourceModule {
public:
    ZKResourceModule() = default;
    explicit ZKResourceModule(const ZKString &path);
    virtual ~ZKResourceModule() = default;

    // Replaces what the module holds with the file's strings; false when it cannot be read.
    bool load(const ZKString &path);
    void loadFromString(const ZKString &text);
    bool isLoaded() const { return m_loaded; }
    const ZKString &path() const { return m_path; }

    virtual bool findString(unsigned id, ZKString &text) const;
    int stringCount() const { return static_cast<int>(m_strings.size()); }

private:
    ZKString m_path;
    std::map<unsigned, ZKString> m_strings;
    bool m_loaded = false;
};

// The process's list of resource modules, searched from the front; ZKString::load(id) and
// the strings made from resource ids read from it. The list does not own the modules: a
// module must stay alive while it is in the list.
class ZKResource {
public:
    // At `position` from the front (0 first); a position outside the list appends.
    static void insertModule(ZKResourceModule *module, int position = -1);
    static void removeModule(ZKResourceModule *module);
    static int getModuleCount();
    static bool findString(unsigned id, ZKString &text);
};

// Puts a module at the front of the list for the guard's lifetime.
class ZKResourceGuard {
public:
    explicit ZKResourceGuard(ZKResourceModule *module);
    ~ZKResourceGuard();
    ZKResourceGuard(const ZKResourceGuard &) = delete;
    ZKResourceGuard &operator=(const ZKResourceGuard &) = delete;

private:
    ZKResourceModule *m_module;
};

} // namespace zeviq

#endif
