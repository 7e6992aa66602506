// The library object's contact cache and the age texts of birthdays.
#include "dabrik/Dabrik.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "dabrik/Contact.h"
#include "dabrik/DabrikClock.h"

using zeviq::ZKString;

namespace {

// Keeps one process-wide map of contacts and reads an entry again once it is a minute old.
// findContact() serves a single id and reads under the cache's lock, while updateContactMap()
// takes contacts already read or fetches a list of ids in batches. Both store through publish(),
// which decides whether an entry keeps its object. Callers hold plain pointers, so a replaced
// object lives on until releaseContactCache(). ageAsString() does not touch the cache and needs
// only the library clock.
constexpr int64_t ContactAge = 60 * 1000000LL;
constexpr int BatchSize = 50;

// The cached contacts by id. Every object the cache has made stays in `made` until the
// library exits: a caller may still read one that a reload or a clear replaced.
struct ContactCache {
    std::mutex mutex;
    struct Entry {
        Contact *contact;
        int64_t loadedAt;
    };
    std::unordered_map<int, Entry> entries;
    std::vector<std::unique_ptr<Contact>> made;

    Contact *keep(std::unique_ptr<Contact> contact)
    {
        // The vector owns pointers, so its growth moves the pointers and not the contacts: an
        // address handed out earlier stays valid.
        made.push_back(std::move(contact));
        return made.back().get();
    }
};

ContactCache &contactCache()
{
    static ContactCache cache;
    return cache;
}

int64_t nowUs() { return DabrikClock::nowTime().microseconds(); }

bool isOld(const ContactCache::Entry &entry, int64_t now)
{
    // An entry exactly 60 seconds old is old already; at 59.9 seconds it is still served.
    return now - entry.loadedAt >= ContactAge;
}

// Under the cache's lock: the entry of the id now holds the contact; an object that did not
// change is kept, so that a reload of an unchanged row makes nothing new.
void publish(ContactCache &cache, int id, std::unique_ptr<Contact> fresh, int64_t now)
{
    auto found = cache.entries.find(id);
    if (found != cache.entries.end() && found->second.contact->hasSameValues(*fresh)) {
        found->second.loadedAt = now;
        return;
    }
    cache.entries[id] = {cache.keep(std::move(fresh)), now};
}

} // namespace

Contact *Dabrik::findContact(int id, bool create)
{
    ContactCache &cache = contactCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    const int64_t now = nowUs();
    auto found = cache.entries.find(id);
    if (found != cache.entries.end() && !isOld(found->second, now))
        return found->second.contact;
    auto fresh = std::make_unique<Contact>();
    // The lock is held during the read, so other threads wait for it, and nothing that runs inside
    // load() may enter this cache again on the same thread: the mutex is not recursive.
    const bool loaded = fresh->load(id);
    if (found != cache.entries.end()) {
        // A row that went keeps its last state, as a failed reload leaves it.
        if (loaded)
            publish(cache, id, std::move(fresh), now);
        else
            found->second.loadedAt = now;
        return cache.entries[id].contact;
    }
    if (!loaded) {
        if (!create)
            return nullptr;
        // With create set, the caller gets a contact holding only its id. It is cached like a
        // loaded one, so the row is not looked for again for a minute.
        fresh->clear();
        fresh->id(id);
    }
    publish(cache, id, std::move(fresh), now);
    return cache.entries[id].contact;
}

void Dabrik::updateContactMap(const zeviq::ZKArray<Contact> &contacts)
{
    updateContactMap(zeviq::ZKArray<Contact>(contacts));
}

void Dabrik::updateContactMap(zeviq::ZKArray<Contact> &&contacts)
{
    ContactCache &cache = contactCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    const int64_t now = nowUs();
    zeviq::ZKLockGuard taking(contacts, true);
    for (Contact &contact : contacts) {
        const int id = contact.id();
        publish(cache, id, std::make_unique<Contact>(std::move(contact)), now);
    }
}

void Dabrik::updateContactMap(const zeviq::ZKArray<int> &ids)
{
    // Ids are collected under the lock but read outside it, as the overload that stores each batch
    // takes the same mutex itself.
    std::vector<int> due;
    {
        ContactCache &cache = contactCache();
        std::lock_guard<std::mutex> lock(cache.mutex);
        const int64_t now = nowUs();
        for (int i = 0; i < ids.size(); ++i) {
            auto found = cache.entries.find(ids[i]);
            if (found == cache.entries.end() || isOld(found->second, now))
                due.push_back(ids[i]);
        }
    }
    // 120 due ids make three statements, naming 50, 50 and 20 ids.
    for (size_t start = 0; start < due.size(); start += BatchSize) {
        ZKString where = "WHERE (";
        for (size_t i = start; i < due.size() && i < start + BatchSize; ++i)
            where += ZKString::format(i == start ? "id=%d" : " OR id=%d", due[i]);
        where += ")";
        zeviq::ZKArray<Contact> batch;
        Contact::loadRecords(batch, where, ZKString());
        updateContactMap(std::move(batch));
    }
    ContactCache &cache = contactCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    const int64_t now = nowUs();
    // Ids that no read returned get a contact with only the id, so that the next look-up does not
    // go to the database at once. Ids that have an entry by now, even an old one, are left alone.
    for (int id : due)
        if (cache.entries.find(id) == cache.entries.end()) {
            auto empty = std::make_unique<Contact>();
            empty->id(id);
            publish(cache, id, std::move(empty), now);
        }
}

void Dabrik::clearContactMap()
{
    ContactCache &cache = contactCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    // The objects stay in `made`, so contacts handed out remain readable while the next look-up
    // reads the row anew.
    cache.entries.clear();
}

void Dabrik::releaseContactCache()
{
    ContactCache &cache = contactCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.entries.clear();
    // Destroys the contacts as well: no pointer handed out before may be used afterwards.
    cache.made.clear();
}

ZKString Dabrik::ageAsString(const zeviq::ZKDate &birthday, bool nextBirthday) const
{
    const zeviq::ZKDate today = DabrikClock::today();
    if (birthday.isEmpty() || birthday > today)
        return ZKString::fromResource(20173);
    int day = today.day(), month = today.month(), year = today.year();
    if (nextBirthday) {
        // Born on 10 May 2000 and asked on 1 June 2024: May has passed, so the year becomes 2025
        // and the result is 25. On the birthday itself the year stays.
        if (birthday.month() < month || (birthday.month() == month && birthday.day() < day))
            ++year;
        day = birthday.day();
        month = birthday.month();
    }
    int years = year - birthday.year();
    int months = month - birthday.month();
    int days = day - birthday.day();
    if (days < 0) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        const int length = month == 4 || month == 6 || month == 9 || month == 11 ? 30
                           : month == 2                                          ? (leap ? 29 : 28)
                                                                                 : 31;
        days = length + days;
        --months;
    }
    if (months < 0) {
        months = 12 + months;
        --years;
    }
    if (nextBirthday)
        return ZKString::valueOf(years);
    const auto part = [](int n, const char *word) {
        return ZKString::format("%d %s%s", n, word, n == 1 ? "" : "s");
    };
    ZKString text;
    const auto add = [&](const ZKString &piece) {
        if (!text.isEmpty())
            text += ", ";
        text += piece;
    };
    if (years != 0)
        add(part(years, "year"));
    // Zero months are still named once there are years: 3 years and 5 days read "3 years, 0
    // months, 5 days".
    if (months != 0 || years != 0)
        add(part(months, "month"));
    if (days != 0)
        add(part(days, "day"));
    return text;
}
