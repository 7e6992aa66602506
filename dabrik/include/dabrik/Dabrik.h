// The master database library object: the attached database and configuration, the database
// folders, the version check, the attach with its table checks, counter repairs and open
// jobs, the registrations, and the string tables.
#ifndef DABRIK_DABRIK_H
#define DABRIK_DABRIK_H

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "brisco/ZKAppConfig.h"
#include "dabrik/DBVersion.h"
#include "dorvex/DBGeneralDatabase.h"
#include "dorvex/DBGeneralDatabaseJob.h"
#include "pellock/PLDatabase.h"
#include "zeviq/ZKIniFile.h"
#include "zeviq/ZKList.h"
#include "zeviq/ZKMoney.h"
#include "zeviq/ZKResource.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKStringArray.h"

class Contact;
class Member;
class ContactFlag;
class StockCategory;
class DataObject;

// preAttachDB's answer for a database of another or a newer schema.
#define DABRIK_STATUS_NOT_COMPATIBLE 0xC100100Fu
// A pass or visit refused because no entry is left to use.
#define DABRIK_STATUS_NO_ENTRIES_LEFT 0xC1003001u

class Dabrik {
public:
    // Results of checkDatabaseVersion.
    enum VersionCheck {
        VersionCurrent = 0,
        VersionEmpty = 1,
        VersionUpgradable = 2,
        VersionIncompatible = 3,
        VersionNewer = 4
    };

    // An entry of the id-counter repair table: the counter and a maker of a prototype of
    // the class whose ids it hands out.
    struct IdCounterRepair {
        int counter;
        std::unique_ptr<db::DBDataObject> (*prototype)();
    };

    // The record lock (type and key of dorvex's record locks) under which the checks and
    // jobs of an attach run, one program at a time per database.
    static constexpr int AttachLockType = 9001;
    static constexpr const char *AttachLockKey = "dabrik.attach";

    Dabrik();
    virtual ~Dabrik();
    Dabrik(const Dabrik &) = delete;
    Dabrik &operator=(const Dabrik &) = delete;

    virtual bool InitInstance();
    virtual int ExitInstance();

    db::DBGeneralDatabase *getDB() const { return m_db.load(); }
    util::ZKAppConfig *getAppConfig() const { return m_config.load(); }

    // Folders. Setting a non-empty folder makes it, its photos and cards folders and the
    // card design sub-folders, and copies the default files that are not there yet.
    void setDatabaseDir(const zeviq::ZKString &folder);
    zeviq::ZKString getDatabaseDir() const;
    zeviq::ZKString getPhotosDir() const;
    zeviq::ZKString getCardsDir() const;

    static void getVersionInfo(int &major, int &minor, int &revision);
    int checkDatabaseVersion(db::DBGeneralDatabase *database, DBVersion *version = nullptr);
    // DABRIK_STATUS_NOT_COMPATIBLE for an incompatible or newer database, else 0.
    unsigned preAttachDB(db::DBGeneralDatabase *database);
    void attachDB(db::DBGeneralDatabase *database, bool skip);
    void detachDB();

    virtual unsigned checkDatabase();
    virtual unsigned checkTables();
    virtual unsigned runOpenJobs();
    virtual unsigned runCloseJobs();
    void checkIdRecords();
    // A one-time upgrade of stored data, for open jobs: runs the steps on the attached
    // database unless the level stored under the key in the options section "tablecheck" has
    // reached the target, and writes the target only after the steps answered 0, so that an
    // upgrade that failed or was cut short runs again at the next attach. The steps' status,
    // 0 when nothing was to do.
    unsigned runUpgrade(const char *key, int target,
                        const std::function<unsigned(db::DBGeneralDatabase &)> &steps);
    void checkIdRecord(int counter, db::DBDataObject &prototype, const zeviq::ZKString &idColumn);

    // Registrations, in the order they are made. The name labels a job's registration. The
    // library owns the prototypes of its own list and deletes them at exit.
    static unsigned registerDataObject(const char *className, db::DBDataObject *prototype);
    static unsigned registerOpenJob(const char *name, db::DBGeneralDatabaseJob::Function function,
                                    void *argument);
    static unsigned registerCloseJob(const char *name, db::DBGeneralDatabaseJob::Function function,
                                     void *argument);
    static void getRegisteredDataObjects(zeviq::ZKList<db::DBDataObject *> &list);
    // The names of the registered open jobs, in the order they run.
    static std::vector<zeviq::ZKString> getRegisteredOpenJobNames();
    // The record classes the library entered with the database library, in table order.
    static std::vector<db::DBDataObject *> getLibraryDataObjects();
    // The counters attach repairs, with the classes whose tables they count.
    static const std::vector<IdCounterRepair> &idCounterRepairs();

    // String tables.
    void addStringTable(const zeviq::ZKString &path, bool atEnd);
    zeviq::ZKString loadString(const zeviq::ZKString &section, const zeviq::ZKString &key,
                               const zeviq::ZKString &defaultText) const;
    // The paths of the string tables in search order.
    std::vector<zeviq::ZKString> getStringTables() const;
    void attachAppConfig(util::ZKAppConfig *config);
    void detachAppConfig();

    // Display texts of a record's time and date columns in the configured formats.
    zeviq::ZKString getTimeString(const DataObject &record, const zeviq::ZKString &field,
                                  const zeviq::ZKString &defaultText) const;
    zeviq::ZKString getDateString(const DataObject &record, const zeviq::ZKString &field,
                                  const zeviq::ZKString &defaultText) const;

    // The contact flag definitions, element n standing for bit n: the row with id n, or an
    // empty definition of type 0 with that id where there is no row. Read again when the list
    // is more than 30 s old. True.
    bool getContactFlags(zeviq::ZKArray<ContactFlag> &flags);
    // Forgets the flag list, so that the next request reads the table.
    void updateContactFlags();
    // The built-in flags whose scope shares a bit with the given one (1 contacts, 2
    // memberships), their texts from the string tables; the fixed ones carry their names as
    // keys. True.
    bool getFixedFlags(zeviq::ZKArray<ContactFlag> &flags, int scope);
    bool getPseudoFlags(zeviq::ZKArray<ContactFlag> &flags, int scope);
    bool getFixedFlagParams(zeviq::ZKStringArray &names, int scope);

    // The contact cache. A contact by id, loaded on first use and read again once 60 s old;
    // null only when it cannot be loaded and create is false (with create, an empty contact
    // of that id). The object stays the cache's; callers never delete it. A reload or a
    // clear puts a fresh object in the cache and leaves the one handed out as it was, valid
    // until the library exits, so no caller ever reads an object that is freed or half read.
    Contact *findContact(int id, bool create);
    // Copies of the contacts, stamped now.
    void updateContactMap(const zeviq::ZKArray<Contact> &contacts);
    // The same, taking the contacts over instead of copying them.
    void updateContactMap(zeviq::ZKArray<Contact> &&contacts);
    // Loads the ids missing from the cache or 60 s old or older, at most 50 a query; an id
    // without a row gets an empty contact.
    void updateContactMap(const zeviq::ZKArray<int> &ids);
    void clearContactMap();

    // The member cache, keyed by id and organisation, as the contact cache: a member loaded on
    // first use and read again once 60 s old; null only when it cannot be loaded and create is
    // false (with create, an empty member of that id and organisation). Objects handed out
    // stay valid and unchanged until the library exits; their type name is read before they
    // are shared.
    Member *findMember(int id, int organisation, bool create);
    // Where a member's entry stands in the cache, so that a holder of many (the list of those
    // present) asks again without a look-up by key.
    struct MemberPlace {
        const void *entry = nullptr;
        uint64_t epoch = 0;
    };
    // The cached member when findMember would hand it out without reading it, else null; with
    // place, where the key's entry stands (left empty when it has none).
    Member *currentMember(int id, int organisation, MemberPlace *place = nullptr);
    // The same answer for the key whose entry the place names; null once the cache has been
    // emptied since.
    Member *currentMember(const MemberPlace &place);
    // Reads the members of the rows of the member table that the where clause selects, with
    // one query for them and one for their contacts, into the cache, stamped now: a list of
    // many members reads them together instead of one by one. False when a query fails.
    bool loadMemberMap(const zeviq::ZKString &where);
    void clearMemberMap();

    // The age in years, months and days, or with nextBirthday the years at the next
    // birthday; "Unknown" for no birthday or one after today.
    zeviq::ZKString ageAsString(const zeviq::ZKDate &birthday, bool nextBirthday) const;
    // Name look-ups. Id 0 gives an empty text. The operators are read again when the list is
    // more than 60 whole seconds old; an unknown operator is "Operator #<id>". The other lists
    // are read once (the facilities again by updateFacilities), and an id they lack gets a
    // placeholder ("Facility #<id>", "Organisation #<id>", "MemberType #<id>", "Insurance #<id>",
    // "Licence #<id>",
    // "TextInfo #<type>,<id>") that answers from then on.
    int getOperatorCount();
    zeviq::ZKString getOperatorName(int id);
    zeviq::ZKString getFacilityName(int id);
    zeviq::ZKString getOrganisationName(int id);
    zeviq::ZKString getMemberTypeName(int id);
    zeviq::ZKString getInsuranceCategoryName(int id);
    zeviq::ZKString getLicenceCategoryName(int id);
    void updateFacilities();
    // The ids of the facilities in the table, in id order.
    void getFacilityIds(zeviq::ZKArray<int> &ids);
    zeviq::ZKString getTextInfo(int type, int id);
    // The name of the program module of the id in the attached configuration: "Unknown" for
    // 0, "#<id>" for an id it has no module of (or without a configuration).
    zeviq::ZKString getSoftwareName(int id) const;
    // The library's text "Unknown", whatever the id.
    zeviq::ZKString getModuleName(int id) const;
    // The amount of the transaction code; 0 when there is none or it cannot be read.
    zeviq::ZKMoney getTransactionAmount(const zeviq::ZKString &code);
    // Forgets every name list, so that the next look-up reads the attached database.
    void clearLookupLists();

    // The stock categories by level, read together again when more than 30 s old. A name is
    // the title of the category of that id and level; id 0 gives an empty text, an unknown id
    // or an empty title "Zone #<id>", "Department #<id>", "Category #<id>", "SubCategory
    // #<id>", "Type #<id>" or "SubType #<id>". The lists replace the array's content with
    // copies of the categories of a level, in id order.
    zeviq::ZKString getZoneName(int id);
    zeviq::ZKString getDepartmentName(int id);
    zeviq::ZKString getCategoryName(int id);
    zeviq::ZKString getSubCategoryName(int id);
    zeviq::ZKString getTypeName(int id);
    zeviq::ZKString getSubTypeName(int id);
    void getZoneList(zeviq::ZKArray<StockCategory> &list);
    void getDepartmentList(zeviq::ZKArray<StockCategory> &list);
    void getCategoryList(zeviq::ZKArray<StockCategory> &list);
    void getSubCategoryList(zeviq::ZKArray<StockCategory> &list);
    void getTypeList(zeviq::ZKArray<StockCategory> &list);
    void getSubTypeList(zeviq::ZKArray<StockCategory> &list);
    // Reads the six lists now.
    void updateCategoryLists();

    // The steps of a postcode look-up that need the user: choosing one of the addresses found,
    // and being told that none was. The GUI layer gives its selection dialog and message box.
    class PostcodeChooser {
    public:
        virtual ~PostcodeChooser() = default;
        // The index of the row the user chose, or -1 when the choice was cancelled.
        virtual int chooseRow(const zeviq::ZKString &title, const zeviq::ZKString &prompt,
                              const zeviq::ZKStringArray &columns,
                              const std::vector<zeviq::ZKStringArray> &rows) = 0;
        virtual void showMessage(const zeviq::ZKString &text) = 0;
    };

    // Whether the postcode look-up database is open.
    bool canLookupPostcode() const;
    // Clears the address, looks the postcode up and lets the user choose one of the
    // addresses; true when one was chosen, which is then in the address. An empty postcode,
    // a closed database or no chooser give false without a look-up.
    bool lookupPostcode(const zeviq::ZKString &postcode, Pellock::PLAddress &address);
    // Not owned; null takes it away.
    void setPostcodeChooser(PostcodeChooser *chooser) { m_postcodeChooser.store(chooser); }
    // The look-up database, for a program that opens another address file.
    Pellock::PLDatabase &getPostcodeDatabase() { return m_postcodes; }

private:
    // Frees the contacts the cache has handed out; at library exit only.
    void releaseContactCache();
    void releaseMemberCache();
    // Forgets the lists and records read from the database attached before.
    void forgetRecordsRead();
    void writeVersion(db::DBGeneralDatabase &database);
    void refreshOperators();
    void forgetCategoryLists();
    void copyDefaultFile(const zeviq::ZKString &from, const zeviq::ZKString &to);

    std::atomic<db::DBGeneralDatabase *> m_db{nullptr};
    std::atomic<util::ZKAppConfig *> m_config{nullptr};

    mutable std::mutex m_folderMutex;
    zeviq::ZKString m_databaseDir;

    // Filled when a database is opened and read afterwards, from any thread.
    mutable std::mutex m_stringMutex;
    std::vector<std::unique_ptr<zeviq::ZKIniFile>> m_stringTables;
    // The library's own string resources, in the core library's resource list while loaded.
    zeviq::ZKResourceModule m_resources;
    bool m_resourcesInList = false;

    Pellock::PLDatabase m_postcodes;
    std::atomic<PostcodeChooser *> m_postcodeChooser{nullptr};
};

extern Dabrik theDabrik;

// The texts of the built-in flags of the scope for which isSet(name) holds, in their order. A
// text is looked up only when a flag is set: most records have none.
zeviq::ZKStringArray fixedFlagTexts(int scope,
                                    const std::function<bool(const zeviq::ZKString &)> &isSet);

#endif
