// The zk_registry_* functions over the settings store's files.
#include "zeviq/ZKRegistry.h"

#include "ZKRegistryStore.h"
#include "zeviq/ZKQt.h"

#include <QLocale>
#include <QString>

namespace zeviq {

namespace {

// A value that an editor wrote as a bare list ("a, b") comes back from QSettings as a list.
QString textOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

} // namespace

ZKString zk_registry_getString(ZKRegistryHive hive, const ZKString &path, const ZKString &name,
                               const ZKString &def)
{
    std::optional<QVariant> v = registry::readValue(hive, path, name);
    return v ? fromQString(textOf(*v)) : def;
}

int32_t zk_registry_getInteger(ZKRegistryHive hive, const ZKString &path, const ZKString &name,
                               int32_t def)
{
    std::optional<QVariant> v = registry::readValue(hive, path, name);
    if (!v)
        return def;
    bool ok = false;
    qlonglong n = textOf(*v).trimmed().toLongLong(&ok, 10);
    return ok && n >= INT32_MIN && n <= INT32_MAX ? static_cast<int32_t>(n) : def;
}

double zk_registry_getDouble(ZKRegistryHive hive, const ZKString &path, const ZKString &name,
                             double def)
{
    std::optional<QVariant> v = registry::readValue(hive, path, name);
    if (!v)
        return def;
    bool ok = false;
    double d = textOf(*v).trimmed().toDouble(&ok);
    return ok ? d : def;
}

zk_status_t zk_registry_setString(ZKRegistryHive hive, const ZKString &path, const ZKString &name,
                                  const ZKString &value)
{
    return registry::writeValue(hive, path, name, QVariant(toQString(value)));
}

zk_status_t zk_registry_setInteger(ZKRegistryHive hive, const ZKString &path, const ZKString &name,
                                   int32_t value)
{
    return registry::writeValue(hive, path, name, QVariant(static_cast<int>(value)));
}

zk_status_t zk_registry_setDouble(ZKRegistryHive hive, const ZKString &path, const ZKString &name,
                                  double value)
{
    // Written as text so that the file holds the shortest form that reads back exactly.
    return registry::writeValue(
        hive, path, name, QVariant(QString::number(value, 'g', QLocale::FloatingPointShortest)));
}

zk_status_t zk_registry_removeValue(ZKRegistryHive hive, const ZKString &path, const ZKString &name)
{
    return registry::removeValue(hive, path, name);
}

zk_status_t zk_registry_removeKey(ZKRegistryHive hive, const ZKString &path)
{
    return registry::removeKey(hive, path);
}

bool zk_registry_isDamaged(ZKRegistryHive hive) { return registry::damaged(hive); }

ZKRegistryReadScope::ZKRegistryReadScope() { registry::beginReadScope(); }

ZKRegistryReadScope::~ZKRegistryReadScope() { registry::endReadScope(); }

ZKString zk_registry_getRootFolder(ZKRegistryHive hive) { return registry::rootFolder(hive); }

ZKString zk_registry_getStoreFile(ZKRegistryHive hive) { return registry::storeFile(hive); }

} // namespace zeviq
