// Member types: the kinds of membership a club offers, with their expiry rules, visit quotas
// and fees; the process-wide cache that names them; and the open job that makes the first.
#ifndef DABRIK_MEMBERTYPE_H
#define DABRIK_MEMBERTYPE_H

#include "dabrik/DataObject.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKMoney.h"

class MemberType : public DataRecord<MemberType> {
public:
    static constexpr const char *TableName = "membertype";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 10;
    // The card type of the card-data row that a save keeps up to date: the member card.
    static constexpr int CardType = 1;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    enum ExpiryType {
        DoesNotExpire = 0,
        Period = 1,
        EndOfMonth = 2,
        EndOfYear = 3,
        EndOfGivenMonth = 4,
        GivenDay = 5,
    };
    enum ExpiryUnit { Days = 0, Weeks = 1, Months = 2, Years = 3 };
    enum FeeKind { FeeNewMembership = 0, FeeRenewMembership = 1, FeeEntry = 2, FeeSession = 3 };

    MemberType() = default;
    MemberType(const MemberType &) = default;
    MemberType &operator=(const MemberType &) = default;
    ~MemberType() override = default;

    // Also clears the selected mark and forgets the fees read.
    void clear() override;
    bool load(int id);
    // Inserts a new record (or any, when forced) with an id from counter 10 when it has none,
    // else updates it by id; then the type's member card-data row takes its name. The result
    // is the member type's alone.
    virtual bool save(bool force);
    // Deletes the row by id, loaded or not; the card-data row stays.
    virtual bool remove();

    static bool loadRecords(zeviq::ZKArray<MemberType> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<MemberType> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    zeviq::ZKString name() const { return getString(zeviq::zkName<"name">(), zeviq::ZKString()); }
    void name(const zeviq::ZKString &value) { set(zeviq::zkName<"name">(), value); }
    int expiryType() const { return getInt32(zeviq::zkName<"expirytype">(), 0); }
    void expiryType(int value) { set(zeviq::zkName<"expirytype">(), value); }
    int expiryCount() const { return getInt32(zeviq::zkName<"expirycount">(), 0); }
    void expiryCount(int value) { set(zeviq::zkName<"expirycount">(), value); }
    int expiryUnit() const { return getInt32(zeviq::zkName<"expiryunit">(), 0); }
    void expiryUnit(int value) { set(zeviq::zkName<"expiryunit">(), value); }
    int expiryDay() const { return getInt32(zeviq::zkName<"expiryday">(), 0); }
    void expiryDay(int value) { set(zeviq::zkName<"expiryday">(), value); }
    // Between 1 and 12 whatever the column holds.
    int expiryMonth() const;
    void expiryMonth(int value) { set(zeviq::zkName<"expirymonth">(), value); }
    int visitQuotaType() const { return getInt32(zeviq::zkName<"visitquotatype">(), 0); }
    void visitQuotaType(int value) { set(zeviq::zkName<"visitquotatype">(), value); }
    int visitQuotaAmount() const { return getInt32(zeviq::zkName<"visitquotaamount">(), 0); }
    void visitQuotaAmount(int value) { set(zeviq::zkName<"visitquotaamount">(), value); }
    int enrollment() const { return getInt32(zeviq::zkName<"enrollment">(), 0); }
    void enrollment(int value) { set(zeviq::zkName<"enrollment">(), value); }
    int entryPointsType() const { return getInt32(zeviq::zkName<"entrypointstype">(), 0); }
    void entryPointsType(int value) { set(zeviq::zkName<"entrypointstype">(), value); }
    int entryPointsAmount() const { return getInt32(zeviq::zkName<"entrypointsamount">(), 0); }
    void entryPointsAmount(int value) { set(zeviq::zkName<"entrypointsamount">(), value); }
    // The transaction codes of the four fees; each setter reads its fee again at once.
    zeviq::ZKString tcNewMembership() const
    {
        return getString(zeviq::zkName<"tcnew">(), zeviq::ZKString());
    }
    void tcNewMembership(const zeviq::ZKString &code) { setFeeCode(FeeNewMembership, code); }
    zeviq::ZKString tcRenewMembership() const
    {
        return getString(zeviq::zkName<"tcrenew">(), zeviq::ZKString());
    }
    void tcRenewMembership(const zeviq::ZKString &code) { setFeeCode(FeeRenewMembership, code); }
    zeviq::ZKString tcEntry() const
    {
        return getString(zeviq::zkName<"tcentry">(), zeviq::ZKString());
    }
    void tcEntry(const zeviq::ZKString &code) { setFeeCode(FeeEntry, code); }
    zeviq::ZKString tcSession() const
    {
        return getString(zeviq::zkName<"tcsession">(), zeviq::ZKString());
    }
    void tcSession(const zeviq::ZKString &code) { setFeeCode(FeeSession, code); }
    // A mark for lists that let the user tick types; never stored.
    bool selected() const { return m_selected; }
    void selected(bool value) { m_selected = value; }

    bool doesNotExpire() const { return expiryType() == DoesNotExpire; }
    zeviq::ZKString expiryAsString() const;
    // The expiry of a membership starting today; empty when the type does not expire.
    zeviq::ZKDate getExpiryDate() const;
    // The same for a membership starting on `start` (a period counts from today when start
    // lies before it, unless exact); only a period looks at the start.
    zeviq::ZKDate getExpiryDate(const zeviq::ZKDate &start, bool exact) const;

    // The price of the fee's transaction code, read once per object and kind (again after a
    // code setter, updateFee or clear); 0 and empty text without a code. A code that is not
    // found leaves the fee as it was.
    zeviq::ZKMoney feeAsMoney(int kind);
    zeviq::ZKString feeAsString(int kind);
    zeviq::ZKMoney feeNewMembership() { return feeAsMoney(FeeNewMembership); }
    zeviq::ZKMoney feeRenewMembership() { return feeAsMoney(FeeRenewMembership); }
    zeviq::ZKMoney feeEntry() { return feeAsMoney(FeeEntry); }
    zeviq::ZKMoney feeSession() { return feeAsMoney(FeeSession); }
    zeviq::ZKString fsNewMembership() { return feeAsString(FeeNewMembership); }
    zeviq::ZKString fsRenewMembership() { return feeAsString(FeeRenewMembership); }
    zeviq::ZKString fsEntry() { return feeAsString(FeeEntry); }
    zeviq::ZKString fsSession() { return feeAsString(FeeSession); }
    void updateFee(int kind);

    // The process-wide cache, read again when more than 30 s old. findOrCreate answers the
    // cached type of the id, or a placeholder "MemberType #<id>" for an id that has none. An
    // object handed out stays valid and unchanged until the library exits: a reload puts
    // fresh objects in the cache and keeps those it replaces.
    static MemberType *findOrCreate(int id);
    // Empty for id 0, else the name of findOrCreate(id), as a copy.
    static zeviq::ZKString getName(int id);
    // Copies of the cached types, read again first when the cache is old.
    static void loadCachedRecords(zeviq::ZKArray<MemberType> &records);
    // Forgets the cached types, so the next use reads them again; the objects handed out
    // stay valid.
    static void forgetCachedRecords();
    // Deletes every object the cache made; only when the library exits.
    static void releaseCache();

    // The open job "checkMemberTypeInfo": a database without member types gets "Standard",
    // of one year.
    static unsigned checkMemberTypeInfo(void *argument);

private:
    void setFeeCode(int kind, const zeviq::ZKString &code);

    bool m_selected = false;
    struct Fee {
        bool known = false;
        zeviq::ZKMoney amount;
        zeviq::ZKString text;
    };
    Fee m_fees[4];
};

#endif
