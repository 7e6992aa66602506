// The library object's contact flag look-ups: the cached flag definitions by bit and the
// built-in fixed and pseudo flags.
#include "dabrik/Dabrik.h"

#include <mutex>
#include <vector>

#include "dabrik/ContactFlag.h"
#include "dabrik/DabrikClock.h"

using zeviq::ZKString;

namespace {

// The definitions by bit, shared by every thread; read and replaced under the lock.
struct FlagList {
    std::mutex mutex;
    zeviq::ZKArray<ContactFlag> flags;
    int64_t loadedAt = 0; // microseconds of the library clock; 0: never loaded
};

FlagList &flagList()
{
    static FlagList list;
    return list;
}

constexpr int64_t FlagListAge = 30 * 1000000LL;

struct BuiltInFlag {
    const char *name;
    int type;
    int scope;
};

const BuiltInFlag FixedFlags[] = {
    {"deleted", ContactFlag::Error, 0},      {"cancelled", ContactFlag::Error, 1},
    {"hidden", ContactFlag::Information, 1}, {"banned", ContactFlag::Error, 2},
    {"suspended", ContactFlag::Error, 2},
};
const BuiltInFlag PseudoFlags[] = {{"expired", ContactFlag::Error, 2}};

// The rows by id: element n is the row with id n, a gap an empty definition of type 0.
zeviq::ZKArray<ContactFlag> flagsByBit(const zeviq::ZKArray<ContactFlag> &rows)
{
    int count = 0;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].id() >= 0 && rows[i].id() < ContactFlag::MaxFlags && rows[i].id() >= count)
            count = rows[i].id() + 1;
    zeviq::ZKArray<ContactFlag> flags(count);
    for (int n = 0; n < count; ++n) {
        ContactFlag empty;
        empty.id(n);
        empty.type(ContactFlag::Information);
        empty.text(ZKString());
        flags.add(empty);
    }
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].id() >= 0 && rows[i].id() < count)
            flags.set(rows[i].id(), rows[i]);
    return flags;
}

} // namespace

bool Dabrik::getContactFlags(zeviq::ZKArray<ContactFlag> &flags)
{
    FlagList &list = flagList();
    std::lock_guard<std::mutex> lock(list.mutex);
    const int64_t now = DabrikClock::nowTime().microseconds();
    if (list.loadedAt == 0 || now - list.loadedAt > FlagListAge) {
        zeviq::ZKArray<ContactFlag> rows;
        ContactFlag::loadRecords(rows, ZKString(), ZKString());
        list.flags = flagsByBit(rows);
        list.loadedAt = now;
    }
    flags = list.flags;
    return true;
}

void Dabrik::updateContactFlags()
{
    FlagList &list = flagList();
    std::lock_guard<std::mutex> lock(list.mutex);
    list.flags.clear();
    list.loadedAt = 0;
}

namespace {

template <size_t N>
void builtInFlags(const BuiltInFlag (&table)[N], zeviq::ZKArray<ContactFlag> &flags, int scope,
                  bool withKey)
{
    flags.clear();
    for (const BuiltInFlag &f : table) {
        if ((f.scope & scope) == 0)
            continue;
        ContactFlag flag;
        flag.text(theDabrik.loadString("ContactFlag", f.name, ZKString()));
        flag.type(f.type);
        if (withKey)
            flag.key(f.name);
        flags.add(flag);
    }
}

} // namespace

bool Dabrik::getFixedFlags(zeviq::ZKArray<ContactFlag> &flags, int scope)
{
    builtInFlags(FixedFlags, flags, scope, true);
    return true;
}

bool Dabrik::getPseudoFlags(zeviq::ZKArray<ContactFlag> &flags, int scope)
{
    builtInFlags(PseudoFlags, flags, scope, false);
    return true;
}

zeviq::ZKStringArray fixedFlagTexts(int scope,
                                    const std::function<bool(const zeviq::ZKString &)> &isSet)
{
    // The names as texts, made once: every status line asks for each of them.
    static const std::vector<ZKString> names = [] {
        std::vector<ZKString> made;
        for (const BuiltInFlag &f : FixedFlags)
            made.emplace_back(f.name);
        return made;
    }();
    zeviq::ZKStringArray texts;
    for (size_t i = 0; i < names.size(); ++i)
        if ((FixedFlags[i].scope & scope) != 0 && isSet(names[i]))
            texts.add(theDabrik.loadString("ContactFlag", FixedFlags[i].name, ZKString()));
    return texts;
}

bool Dabrik::getFixedFlagParams(zeviq::ZKStringArray &names, int scope)
{
    names.clear();
    for (const BuiltInFlag &f : FixedFlags)
        if (f.scope & scope)
            names.add(f.name);
    return true;
}
