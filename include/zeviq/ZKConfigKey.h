// zeviq::ZKConfigKey: one key of a configuration tree, with its values and keys.
#ifndef ZEVIQ_ZKCONFIGKEY_H
#define ZEVIQ_ZKCONFIGKEY_H

#include "zeviq/ZKAssocArray.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKValue.h"

#include <memory>

namespace zeviq {

// One key of a configuration tree: named, typed values and named keys below it, both in
// the order they were added. Names are matched exactly. A key owns the keys below it.
class ZKConfigKey {
public:
    explicit ZKConfigKey(const ZKString &name = ZKString());
    virtual ~ZKConfigKey();
    ZKConfigKey(const ZKConfigKey &other);
    ZKConfigKey &operator=(const ZKConfigKey &other);

    const ZKString &name() const { return m_name; }
    void clear();

    // Keys directly below this one.
    ZKConfigKey *findKey(const ZKString &name) const;
    ZKConfigKey *findOrCreateKey(const ZKString &name);
    bool removeKey(const ZKString &name);
    int getKeyCount() const { return m_keys.size(); }
    // Null outside 0 to count - 1.
    ZKConfigKey *getKey(int index) const;

    bool valueExists(const ZKString &name) const;
    // The empty value when there is none of that name.
    ZKValue getValue(const ZKString &name) const;
    // Typed readings; the default when the value is missing.
    bool getBoolean(const ZKString &name, bool def = false) const;
    int32_t getInteger(const ZKString &name, int32_t def = 0) const;
    double getDouble(const ZKString &name, double def = 0.0) const;
    ZKString getString(const ZKString &name, const ZKString &def = ZKString()) const;
    ZKBuffer getBuffer(const ZKString &name) const;
    // Replaces a value of that name where it stands, else appends one.
    void setValue(const ZKString &name, const ZKValue &value);
    bool removeValue(const ZKString &name);
    int getValueCount() const { return m_values.size(); }
    // Empty text and the empty value outside 0 to count - 1.
    ZKString getValueName(int index) const;
    ZKValue getValue(int index) const;

private:
    ZKString m_name;
    // Found by name in constant time and removed in constant time on average, so that a
    // key with many values or keys is read, filled and emptied in linear time. The keys
    // below are this key's alone: a copy copies them.
    ZKAssocArray<ZKValue> m_values;
    ZKAssocArray<std::shared_ptr<ZKConfigKey>> m_keys;
};

} // namespace zeviq

#endif
