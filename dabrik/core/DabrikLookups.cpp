// The library object's name look-ups of operators, facilities, organisations, insurance and
// licence categories and text-info words, over lists it keeps for the whole process.
#include "dabrik/Dabrik.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "dabrik/DabrikClock.h"
#include "dabrik/DataObject.h"
#include "dabrik/Facility.h"
#include "dabrik/InsuranceCategory.h"
#include "dabrik/LicenceCategory.h"
#include "dabrik/MemberType.h"
#include "dabrik/Operator.h"
#include "dabrik/Organisation.h"
#include "dabrik/ShippingType.h"
#include "dabrik/TextInfo.h"

using zeviq::ZKString;

namespace {

// Every list is read and changed under its lock, and look-ups hand out copies of names, so
// a thread never sees a list while another reloads it.

struct OperatorList {
    std::mutex mutex;
    // Kept in the order the table was read, not sorted, so a look-up walks the list.
    std::vector<std::pair<int, ZKString>> names; // by id
    int64_t loadedAt = 0;                        // microseconds of the library clock; 0: never
};

OperatorList &operatorList()
{
    static OperatorList list;
    return list;
}

constexpr int64_t OperatorListSeconds = 60;

// A list of names by id loaded once: the rows of a table, and the placeholders given for ids
// that it lacks, which answer from then on.
struct NameList {
    std::mutex mutex;
    // Tells a table that was read and had no rows from one not read yet.
    bool loaded = false;
    std::vector<std::pair<int, ZKString>> rows; // by id
    std::map<int, ZKString> placeholders;
};

// The values index the array in nameList(). A new kind goes before NameKinds, which is the array's
// size, and needs its own case in loadNames(); without one its list would be marked loaded while
// holding no rows.
enum NameKind {
    Facilities,
    Organisations,
    MemberTypes,
    InsuranceCategories,
    LicenceCategories,
    NameKinds
};

NameList &nameList(NameKind kind)
{
    static NameList lists[NameKinds];
    return lists[kind];
}

// Works for a record class that has a loadRecords() of this form, an id() and a name().
template <class T>
std::vector<std::pair<int, ZKString>> namesOf()
{
    zeviq::ZKArray<T> rows;
    T::loadRecords(rows, ZKString(), ZKString());
    std::vector<std::pair<int, ZKString>> names;
    names.reserve(rows.size());
    for (const T &row : rows)
        names.emplace_back(row.id(), row.name());
    return names;
}

// The caller holds the list's lock. Old placeholders are dropped because the fresh rows may now
// name their ids.
void loadNames(NameKind kind, NameList &list)
{
    switch (kind) {
    case Facilities: list.rows = namesOf<Facility>(); break;
    case Organisations: list.rows = namesOf<Organisation>(); break;
    case MemberTypes: list.rows = namesOf<MemberType>(); break;
    case InsuranceCategories: list.rows = namesOf<InsuranceCategory>(); break;
    case LicenceCategories: list.rows = namesOf<LicenceCategory>(); break;
    case NameKinds: break;
    }
    list.placeholders.clear();
    list.loaded = true;
}

// The pointer leads into the list itself, so it may be used only while the list's lock is held and
// before the list is read again. Of two rows with one id the first wins.
const ZKString *findName(const std::vector<std::pair<int, ZKString>> &names, int id)
{
    for (const auto &entry : names)
        if (entry.first == id)
            return &entry.second;
    return nullptr;
}

// Id 0 means no reference and gives an empty text without reading the table. The placeholder is a
// format with one %d: "Facility #%d" and an unknown id 7 give "Facility #7". Nothing here reads a
// loaded list again, so a row added later shows only after a reload or clearLookupLists().
ZKString lookUpName(NameKind kind, int id, const char *placeholder)
{
    if (id == 0)
        return ZKString();
    NameList &list = nameList(kind);
    std::lock_guard<std::mutex> lock(list.mutex);
    if (!list.loaded)
        loadNames(kind, list);
    // The returned copy is made before the lock is released, so a reload cannot pull the text away
    // from the caller.
    if (const ZKString *name = findName(list.rows, id))
        return *name;
    auto [entry, added] = list.placeholders.try_emplace(id);
    if (added)
        entry->second = ZKString::format(placeholder, id);
    return entry->second;
}

struct TextInfoList {
    std::mutex mutex;
    bool loaded = false;
    // Holds the table's words and the placeholders of unknown ids together.
    std::map<std::pair<int, int>, ZKString> words; // by type and id
};

TextInfoList &textInfoList()
{
    static TextInfoList list;
    return list;
}

} // namespace

int Dabrik::getOperatorCount()
{
    OperatorList &list = operatorList();
    std::lock_guard<std::mutex> lock(list.mutex);
    // refreshOperators() takes no lock of its own, so the lock above must come first; taking it in
    // there too would block this thread on itself.
    refreshOperators();
    return static_cast<int>(list.names.size());
}

ZKString Dabrik::getOperatorName(int id)
{
    if (id == 0)
        return ZKString();
    OperatorList &list = operatorList();
    std::lock_guard<std::mutex> lock(list.mutex);
    refreshOperators();
    const ZKString *name = findName(list.names, id);
    // An operator without a username reads like an unknown one. The numbered text is not stored,
    // so a new operator's name appears with the next refresh.
    return name && !name->isEmpty() ? *name : ZKString::format("Operator #%d", id);
}

// Reads the operators again when more than 60 whole seconds have passed since the last
// read; the caller holds the list's lock.
void Dabrik::refreshOperators()
{
    OperatorList &list = operatorList();
    const int64_t now = DabrikClock::nowTime().microseconds();
    // The division drops the fraction: at 60.9 seconds the result is 60 and the list is kept, at
    // 61 seconds it is read again.
    if (list.loadedAt != 0 && (now - list.loadedAt) / 1000000 <= OperatorListSeconds)
        return;
    zeviq::ZKArray<Operator> operators;
    Operator::loadRecords(operators, ZKString(), ZKString());
    list.names.clear();
    list.names.reserve(operators.size());
    for (const Operator &op : operators)
        list.names.emplace_back(op.id(), op.username());
    list.loadedAt = now;
}

ZKString Dabrik::getFacilityName(int id) { return lookUpName(Facilities, id, "Facility #%d"); }

ZKString Dabrik::getOrganisationName(int id)
{
    return lookUpName(Organisations, id, "Organisation #%d");
}

ZKString Dabrik::getMemberTypeName(int id) { return lookUpName(MemberTypes, id, "MemberType #%d"); }

ZKString Dabrik::getInsuranceCategoryName(int id)
{
    return lookUpName(InsuranceCategories, id, "Insurance #%d");
}

ZKString Dabrik::getLicenceCategoryName(int id)
{
    return lookUpName(LicenceCategories, id, "Licence #%d");
}

void Dabrik::updateFacilities()
{
    NameList &list = nameList(Facilities);
    std::lock_guard<std::mutex> lock(list.mutex);
    // Reads at once, even when the list is loaded already, so that changed facilities show without
    // clearing the other lists.
    loadNames(Facilities, list);
}

void Dabrik::getFacilityIds(zeviq::ZKArray<int> &ids)
{
    ids.clear();
    NameList &list = nameList(Facilities);
    std::lock_guard<std::mutex> lock(list.mutex);
    if (!list.loaded)
        loadNames(Facilities, list);
    // Only the facilities of the table: a placeholder stands for no facility.
    for (const auto &entry : list.rows)
        ids.add(entry.first);
}

ZKString Dabrik::getSoftwareName(int id) const
{
    if (id == 0)
        return "Unknown";
    // Modules come from the attached configuration and not from a table. Without a configuration,
    // or for a module it lacks, id 12 gives "#12".
    const util::ZKAppConfig *config = getAppConfig();
    const util::ZKAppModule *entry = config ? config->findModule(id) : nullptr;
    return entry ? entry->name() : ZKString::format("#%d", id);
}

ZKString Dabrik::getModuleName(int) const { return ZKString::fromResource(20173); }

// A missing database, a failed statement and a result that is not a number all give a default
// amount, so the caller cannot tell them apart. A stored 1250 stands for 12.50.
zeviq::ZKMoney Dabrik::getTransactionAmount(const ZKString &code)
{
    db::DBGeneralDatabase *db = getDB();
    zeviq::ZKValue amount;
    // The column holds the amount in hundredths.
    if (!db ||
        db->execute("select amount from transactioncode where code = " + DataObject::quote(code),
                    amount) != 0 ||
        !amount.isNumeric())
        return zeviq::ZKMoney();
    return zeviq::ZKMoney(amount.toInt64());
}

ZKString Dabrik::getTextInfo(int type, int id)
{
    if (id == 0)
        return ZKString();
    TextInfoList &list = textInfoList();
    std::lock_guard<std::mutex> lock(list.mutex);
    if (!list.loaded) {
        zeviq::ZKArray<TextInfo> words;
        TextInfo::loadRecords(words, ZKString(), ZKString());
        // emplace() keeps the first word when two rows share type and id.
        for (const TextInfo &w : words)
            list.words.emplace(std::pair{w.type(), w.id()}, w.text());
        list.loaded = true;
    }
    auto [entry, added] = list.words.try_emplace(std::pair{type, id});
    // Type 3 and id 9 without a row give "TextInfo #3,9", which then answers for that pair until
    // the lists are cleared.
    if (added)
        entry->second = ZKString::format("TextInfo #%d,%d", type, id);
    return entry->second;
}

// Empties the lists without reading anything; each is filled again by the next look-up that needs
// it. The locks are taken one after another and never two together, so the order of the blocks
// cannot lead to a deadlock.
void Dabrik::clearLookupLists()
{
    {
        OperatorList &list = operatorList();
        std::lock_guard<std::mutex> lock(list.mutex);
        list.names.clear();
        list.loadedAt = 0;
    }
    for (int kind = 0; kind < NameKinds; ++kind) {
        NameList &list = nameList(static_cast<NameKind>(kind));
        std::lock_guard<std::mutex> lock(list.mutex);
        list.rows.clear();
        list.placeholders.clear();
        list.loaded = false;
    }
    {
        TextInfoList &list = textInfoList();
        std::lock_guard<std::mutex> lock(list.mutex);
        list.words.clear();
        list.loaded = false;
    }
    MemberType::forgetCachedRecords();
    ShippingType::forgetCachedRecords();
    forgetCategoryLists();
}
