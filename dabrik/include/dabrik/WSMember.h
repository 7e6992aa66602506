// The web logins of contacts, one per contact and site, with a boolean column per member
// flag that the web site defines; and the definitions of those flags.
#ifndef DABRIK_WSMEMBER_H
#define DABRIK_WSMEMBER_H

#include "dabrik/DataObject.h"
#include "zeviq/ZKLocalTime.h"

// A flag the web site defines. Its name comes from the web site and names a column of
// wsmember, so only a name of 1 to 59 ASCII letters, digits and "_" becomes one.
class WSMemberFlag : public DataRecord<WSMemberFlag> {
public:
    static constexpr const char *TableName = "wsmemberflag";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static constexpr int MaxColumnName = 59;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    zeviq::ZKString name() const { return getString(zeviq::zkName<"name">(), zeviq::ZKString()); }
    void name(const zeviq::ZKString &value) { set(zeviq::zkName<"name">(), value); }
    zeviq::ZKString title() const { return getString(zeviq::zkName<"title">(), zeviq::ZKString()); }
    void title(const zeviq::ZKString &value) { set(zeviq::zkName<"title">(), value); }
    // The name of the last load or save.
    zeviq::ZKString rememberedName() const { return getSavedIdentifier("name").toString(); }

    // Empties the values and the remembered name.
    void clear() override
    {
        DataRecord::clear();
        saveIdentifier();
    }
    virtual bool load(const zeviq::ZKString &name) { return loadCheckedByKey("name", name, true); }
    // A loaded flag updates the row of its remembered name, so a rename rewrites its own row.
    virtual bool save() { return saveRow(IdCounter, false); }
    virtual bool remove() { return isLoaded() && removeRecord(RemoveLoadedOnly, whereSavedKey()); }

    bool operator==(const WSMemberFlag &other) const { return name() == other.name(); }

    // Whether a name can become a column: 1 to 59 ASCII letters, digits and "_".
    static bool isColumnName(const zeviq::ZKString &name);

    // In name order unless an order is given.
    static bool loadRecords(zeviq::ZKArray<WSMemberFlag> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
};

class WSMember : public DataRecord<WSMember> {
public:
    static constexpr const char *TableName = "wsmember";
    static constexpr int TableVersion = 2;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    WSMember() { clear(); }
    // Empties the values and the remembered key; id 0, site 0, active.
    void clear() override;

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int site() const { return getInt32(zeviq::zkName<"site">(), 0); }
    void site(int value) { set(zeviq::zkName<"site">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    zeviq::ZKString username() const
    {
        return getString(zeviq::zkName<"username">(), zeviq::ZKString());
    }
    void username(const zeviq::ZKString &value) { set(zeviq::zkName<"username">(), value); }
    zeviq::ZKString regcode() const
    {
        return getString(zeviq::zkName<"regcode">(), zeviq::ZKString());
    }
    void regcode(const zeviq::ZKString &value) { set(zeviq::zkName<"regcode">(), value); }
    bool active() const { return getBoolean(zeviq::zkName<"active">(), false); }
    void active(bool value) { set(zeviq::zkName<"active">(), value); }
    bool verified() const { return getBoolean(zeviq::zkName<"verified">(), false); }
    void verified(bool value) { set(zeviq::zkName<"verified">(), value); }
    bool administrator() const { return getBoolean(zeviq::zkName<"administrator">(), false); }
    void administrator(bool value) { set(zeviq::zkName<"administrator">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }
    int rememberedId() const { return getSavedIdentifier("id").toInt32(); }
    int rememberedSite() const { return getSavedIdentifier("site").toInt32(); }

    // The stored password: an Argon2id string the web site verifies.
    zeviq::ZKString password() const
    {
        return getString(zeviq::zkName<"password">(), zeviq::ZKString());
    }
    // Stores the hash of the text; false, the password unchanged, when none could be made.
    bool password(const zeviq::ZKString &text);
    // Whether the text is the password, letter case counting. A stored value that is no
    // Argon2id string is compared exactly and, on a match, rewritten as a hash.
    bool checkPassword(const zeviq::ZKString &text);

    virtual bool load(int id, int site);
    // A loaded login updates the row of its remembered id and site; any other is inserted
    // with the id and site it holds.
    virtual bool save() { return saveRow(IdCounter, false); }
    virtual bool remove() { return isLoaded() && removeRecord(RemoveLoadedOnly, whereSavedKey()); }

    bool operator==(const WSMember &other) const
    {
        return id() == other.id() && site() == other.site();
    }

    // The columns, with a boolean "flag_<name>" for each flag whose name can be a column,
    // one for names that differ only in letter case, read and written by name. The table
    // check's form reads the flags again when they are old; the other gives the columns of
    // the last reading.
    bool getTableFieldDefs(zeviq::ZKArray<db::DBTableField> &fields) const override;
    bool getTableFieldDefs(db::db_fielddef *&defs) const override;

    // Reads the flags again when the last reading is more than 60 seconds old by the
    // library's clock; with no database attached, nothing.
    static void updateMemberFlags();
    // A copy of the flags as last read, in title order.
    static void loadMemberFlags(zeviq::ZKArray<WSMemberFlag> &flags);
    // Forgets the flags read, so the next use reads them; they belong to one database.
    static void forgetMemberFlags();
};

#endif
