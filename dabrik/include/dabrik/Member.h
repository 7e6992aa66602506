// Members: one contact's membership in one organisation, with its dates, type, visit quota and
// states, the questions a front desk asks of it and its display texts.
#ifndef DABRIK_MEMBER_H
#define DABRIK_MEMBER_H

#include <memory>

#include "dabrik/Contact.h"
#include "dabrik/DataObject.h"
#include "dabrik/LoyaltyPoints.h"
#include "dabrik/ReportField.h"
#include "zeviq/ZKDate.h"

// The row shares its id with the contact and is keyed by id and organisation. The member
// carries its contact, which members read in bulk take from the contact cache on first use.
class Member : public DataRecord<Member> {
public:
    static constexpr const char *TableName = "member";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    // The card type a member's card is printed with.
    static constexpr int CardType = 1;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];
    static const reportfielddef ReportFieldDefs[];

    // Windows colour values of the status tests.
    static constexpr unsigned ErrorColor = 255;
    static constexpr unsigned WarningColor = 30920;
    static constexpr unsigned ExpiringColor = 33023;

    Member();
    // The values, the loaded flag and a copy of the contact; the type name and the balance
    // are fetched again for the copy.
    Member(const Member &other);
    Member &operator=(const Member &other);
    Member(Member &&other) noexcept;
    Member &operator=(Member &&other);
    ~Member() override;

    // Also the contact, the type name and the balance; the states back to their defaults.
    // Does nothing while a load fills the record.
    void clear() override;
    // Names that are not member columns are the contact's: its columns, and the keys of its
    // home address ("m_addr1" the street's first line, "m_addr2" the lines after it, "m_town",
    // "m_county", "m_postcode"), "m_email" (home), "m_phone" (home) and "m_mobile". get,
    // getString and set agree on them, and a new member's save stores them with its contact.
    bool get(const zeviq::ZKString &name, zeviq::ZKValue &value) const override;
    zeviq::ZKString getString(const zeviq::ZKString &name) const override;
    using DataObject::getString;
    void set(const zeviq::ZKString &name, const zeviq::ZKValue &value) override;

    // The contact by id, by its scan code, or by the code read as a contact id; then the
    // membership of that contact in the organisation. False, and not loaded, when either is
    // missing.
    virtual bool load(int id, int organisation);
    virtual bool load(const zeviq::ZKString &code, int organisation, bool byNumber);
    virtual bool load(const zeviq::ZKString &code, int organisation)
    {
        return load(code, organisation, false);
    }
    // Updates a loaded member's row by id and organisation (force makes no difference);
    // a new member saves its contact first when the contact was not loaded, and takes its id.
    virtual bool save(bool force);
    // Deletes this membership only: the row of its id and organisation.
    virtual bool remove();
    // Appends the contact's fields (table "contact") and the member's (table "member"); with
    // selectedOnly only those marked as selected by default.
    virtual bool getReportFields(zeviq::ZKArray<ReportField> &fields, bool selectedOnly);

    static bool loadRecords(zeviq::ZKArray<Member> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<Member> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    // The memberships of a contact in every organisation.
    static bool loadRecordsForContact(zeviq::ZKArray<Member> &records, int contactId);

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int organisation() const { return getInt32(zeviq::zkName<"organisation">(), 0); }
    void organisation(int value) { set(zeviq::zkName<"organisation">(), value); }
    zeviq::ZKDate joined() const { return getDate(zeviq::zkName<"joined">()); }
    void joined(const zeviq::ZKDate &value) { set(zeviq::zkName<"joined">(), value); }
    zeviq::ZKDate renewed() const { return getDate(zeviq::zkName<"renewed">()); }
    void renewed(const zeviq::ZKDate &value) { set(zeviq::zkName<"renewed">(), value); }
    zeviq::ZKDate expires() const { return getDate(zeviq::zkName<"expires">()); }
    void expires(const zeviq::ZKDate &value) { set(zeviq::zkName<"expires">(), value); }
    unsigned memberflags() const { return getUInt32(zeviq::zkName<"memberflags">(), 0); }
    void memberflags(unsigned value)
    {
        set(zeviq::zkName<"memberflags">(), static_cast<int>(value));
    }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    // Also forgets the type name.
    void type(int value);
    int enrollment() const { return getInt32(zeviq::zkName<"enrollment">(), 0); }
    void enrollment(int value) { set(zeviq::zkName<"enrollment">(), value); }
    bool banned() const { return getBoolean(zeviq::zkName<"banned">(), false); }
    void banned(bool value) { set(zeviq::zkName<"banned">(), value); }
    bool suspended() const { return getBoolean(zeviq::zkName<"suspended">(), false); }
    void suspended(bool value) { set(zeviq::zkName<"suspended">(), value); }
    bool cancelled() const { return getBoolean(zeviq::zkName<"cancelled">(), false); }
    void cancelled(bool value) { set(zeviq::zkName<"cancelled">(), value); }
    bool visitor() const { return getBoolean(zeviq::zkName<"visitor">(), false); }
    void visitor(bool value) { set(zeviq::zkName<"visitor">(), value); }
    // Visits remaining; -1 for no quota.
    int visitquota() const { return getInt32(zeviq::zkName<"visitquota">(), -1); }
    void visitquota(int value) { set(zeviq::zkName<"visitquota">(), value); }

    // The expiry date in the configured pattern, or "Never".
    zeviq::ZKString expiresAsString() const;
    // The contact, brought from the contact cache first when the member was loaded without
    // it.
    Contact &contact();
    int gender() const;
    zeviq::ZKString getPhotoFilename() const;
    void validateContactInfo() const;
    // The embedded contact as it is, without bringing it from the contact cache.
    const Contact &contactAsLoaded() const { return m_contact; }

    // The loyalty balance in the member's organisation, read once per object; the setter
    // changes the record only, not the table.
    int points() const;
    void points(int amount);

    // Cancelled, expired (unless ignored), banned, suspended, or the contact has an error.
    bool hasErrorFlag(bool ignoreExpiry) const;
    bool hasWarningFlag() const;
    // Red for an error, orange-brown for a contact warning, orange for a quota of 5 or fewer
    // visits or at most 14 days to expiry, else the colour of the first coloured flag set.
    unsigned getStatusColor() const;
    // A member is expired from the day after its expiry date; one without a date never is.
    bool expired() const;
    bool expiredOnDate(const zeviq::ZKDate &date) const;
    // -1 without an expiry date; never below 0.
    int daysToExpiry() const;
    int daysSinceExpiry() const;
    bool doesNotExpire() const { return daysToExpiry() < 0; }
    // The member type's name ("MemberType #<id>" for a type that does not exist).
    zeviq::ZKString typeAsString() const;

private:
    zeviq::ZKString flagList(bool withContactFlags) const;
    zeviq::ZKString statusLine(bool withContactFlags) const;
    unsigned flagColor(unsigned bits) const;
    void setDefaults();
    bool finishLoad(bool contactLoaded);

    mutable Contact m_contact;
    mutable zeviq::ZKString m_typeName;
    mutable std::unique_ptr<LoyaltyPoints> m_points;
    bool m_loading = false;
};

#endif
