// The list of string resource modules that string ids are looked up in.
#include "zeviq/ZKResource.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace zeviq {

namespace {

std::shared_mutex &listMutex()
{
    static std::shared_mutex m;
    return m;
}

std::vector<ZKResourceModule *> &modules()
{
    static std::vector<ZKResourceModule *> list;
    return list;
}

// Strings made from resource ids are answered by this list from the moment the library is loaded.
const bool hooked = [] {
    ZKString::setResourceLookup(
        [](unsigned id, ZKString &text) { return ZKResource::findString(id, text); });
    return true;
}();

} // namespace

void ZKResource::insertModule(ZKResourceModule *module, int position)
{
    if (!module)
        return;
    std::unique_lock<std::shared_mutex> g(listMutex());
    auto &list = modules();
    if (position < 0 || position > static_cast<int>(list.size()))
        list.push_back(module);
    else
        list.insert(list.begin() + position, module);
}

void ZKResource::removeModule(ZKResourceModule *module)
{
    std::unique_lock<std::shared_mutex> g(listMutex());
    auto &list = modules();
    // The entry nearest the front goes, so that nested guards of one module unwind in order.
    auto it = std::find(list.begin(), list.end(), module);
    if (it != list.end())
        list.erase(it);
}

int ZKResource::getModuleCount()
{
    std::shared_lock<std::shared_mutex> g(listMutex());
    return static_cast<int>(modules().size());
}

bool ZKResource::findString(unsigned id, ZKString &text)
{
    (void)hooked;
    std::shared_lock<std::shared_mutex> g(listMutex());
    for (const ZKResourceModule *m : modules())
        if (m->findString(id, text))
            return true;
    return false;
}

} // namespace zeviq
