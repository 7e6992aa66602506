// The library object's member cache.
#include "dabrik/Dabrik.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dabrik/Contact.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/Member.h"

namespace {

constexpr int64_t MemberAge = 60 * 1000000LL;

// The cached members by id and organisation. Every object the cache has made stays in `made`
// until the library exits: a caller may still read one that a reload or a clear replaced.
struct MemberCache {
    std::mutex mutex;
    struct Entry {
        Member *member;
        int64_t loadedAt;
        // Handed out as it is, without reading it again.
        bool isCurrent(int64_t now) const { return now - loadedAt < MemberAge; }
    };
    // Hashed: a desk with a hundred thousand present looks each of them up at every refresh,
    // and a tree's look-up there is a chain of cache misses.
    struct KeyHash {
        size_t operator()(const std::pair<int, int> &k) const
        {
            return std::hash<uint64_t>()((uint64_t(uint32_t(k.first)) << 32) ^ uint32_t(k.second));
        }
    };
    std::unordered_map<std::pair<int, int>, Entry, KeyHash> entries;
    // Changed whenever entries are erased, which is when places handed out stop naming them.
    uint64_t epoch = 1;
    std::vector<std::unique_ptr<Member>> made;

    // Under the lock: the entry of the key now holds the member; an object whose row and
    // contact did not change is kept, so that a reload of an unchanged member makes nothing
    // new.
    Member *publish(std::pair<int, int> key, std::unique_ptr<Member> fresh, int64_t now)
    {
        auto found = entries.find(key);
        if (found != entries.end() && found->second.member->hasSameValues(*fresh) &&
            found->second.member->contactAsLoaded().hasSameValues(fresh->contactAsLoaded())) {
            found->second.loadedAt = now;
            return found->second.member;
        }
        made.push_back(std::move(fresh));
        entries[key] = {made.back().get(), now};
        return made.back().get();
    }
};

MemberCache &memberCache()
{
    static MemberCache cache;
    return cache;
}

} // namespace

Member *Dabrik::findMember(int id, int organisation, bool create)
{
    MemberCache &cache = memberCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    const int64_t now = DabrikClock::nowTime().microseconds();
    const std::pair<int, int> key(id, organisation);
    auto found = cache.entries.find(key);
    if (found != cache.entries.end() && found->second.isCurrent(now))
        return found->second.member;
    auto fresh = std::make_unique<Member>();
    const bool loaded = fresh->load(id, organisation);
    if (found != cache.entries.end()) {
        // A row that went keeps its last state, as a failed reload leaves it.
        if (!loaded) {
            found->second.loadedAt = now;
            return found->second.member;
        }
    } else if (!loaded) {
        if (!create)
            return nullptr;
        fresh->clear();
        fresh->id(id);
        fresh->organisation(organisation);
    }
    // Named before it is shared, so that readers only read the name.
    fresh->typeAsString();
    return cache.publish(key, std::move(fresh), now);
}

namespace {

Member *currentOf(const MemberCache::Entry &entry)
{
    return entry.isCurrent(DabrikClock::nowTime().microseconds()) ? entry.member : nullptr;
}

} // namespace

Member *Dabrik::currentMember(int id, int organisation, MemberPlace *place)
{
    MemberCache &cache = memberCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    auto found = cache.entries.find({id, organisation});
    if (found == cache.entries.end()) {
        if (place)
            *place = MemberPlace();
        return nullptr;
    }
    // A node of the map keeps its address until it is erased.
    if (place)
        *place = {&found->second, cache.epoch};
    return currentOf(found->second);
}

Member *Dabrik::currentMember(const MemberPlace &place)
{
    MemberCache &cache = memberCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (!place.entry || place.epoch != cache.epoch)
        return nullptr;
    return currentOf(*static_cast<const MemberCache::Entry *>(place.entry));
}

bool Dabrik::loadMemberMap(const zeviq::ZKString &where)
{
    // The contacts first: the members' own read then finds every one of them cached.
    zeviq::ZKArray<Contact> contacts;
    const zeviq::ZKString id = DataObject::identifier("id");
    if (!Contact::loadRecords(contacts,
                              "where " + id + " in (select " + id + " from " +
                                  DataObject::identifier(Member::TableName) + " " + where + ")",
                              zeviq::ZKString()))
        return false;
    updateContactMap(std::move(contacts));
    zeviq::ZKArray<Member> members;
    if (!Member::loadRecords(members, where, zeviq::ZKString()))
        return false;
    const int64_t now = DabrikClock::nowTime().microseconds();
    for (int i = 0; i < members.size(); ++i) {
        auto fresh = std::make_unique<Member>(std::move(members[i]));
        fresh->contact();
        fresh->typeAsString();
        MemberCache &cache = memberCache();
        std::lock_guard<std::mutex> lock(cache.mutex);
        const std::pair<int, int> key(fresh->id(), fresh->organisation());
        cache.publish(key, std::move(fresh), now);
    }
    return true;
}

void Dabrik::clearMemberMap()
{
    MemberCache &cache = memberCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.entries.clear();
    ++cache.epoch;
}

void Dabrik::releaseMemberCache()
{
    MemberCache &cache = memberCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.entries.clear();
    cache.made.clear();
    ++cache.epoch;
}
