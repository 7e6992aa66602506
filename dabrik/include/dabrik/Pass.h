// Passes: prepaid cards of a number of entries (or unlimited), with their owner, expiry and
// display texts, and the use of one entry that the database counts.
#ifndef DABRIK_PASS_H
#define DABRIK_PASS_H

#include "dabrik/DataObject.h"
#include "dabrik/ReportField.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKLocalTime.h"

#include <memory>

class Contact;

class Pass : public DataRecord<Pass> {
public:
    static constexpr const char *TableName = "pass";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static constexpr int CodeLength = 16;
    // The card type of pass cards in the card library.
    static constexpr int CardType = 2;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];
    static const reportfielddef ReportFieldDefs[];

    Pass();
    Pass(const Pass &other);
    Pass &operator=(const Pass &other);
    ~Pass() override;

    void clear() override;
    bool get(const zeviq::ZKString &name, zeviq::ZKValue &value) const override;
    zeviq::ZKString getString(const zeviq::ZKString &name) const override;
    using DataObject::getString;
    // A new record (or any, when forced) is inserted, else updated by its code. A code that
    // cannot be stored (see StoredCode.h) is refused without running anything.
    virtual bool save(bool force);
    virtual bool remove();
    virtual bool getReportFields(zeviq::ZKArray<ReportField> &fields, bool selected);

    zeviq::ZKString code() const
    {
        return DataObject::getString(zeviq::zkName<"code">(), zeviq::ZKString());
    }
    void code(const zeviq::ZKString &value) { set(zeviq::zkName<"code">(), value); }
    int owner() const { return getInt32(zeviq::zkName<"owner">(), 0); }
    void owner(int value);
    // Caches a copy of the contact as the owner; the owner column stays.
    void owner(const Contact &contact);
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value);
    int used() const { return getInt32(zeviq::zkName<"used">(), 0); }
    void used(int value) { set(zeviq::zkName<"used">(), value); }
    int total() const { return getInt32(zeviq::zkName<"total">(), 0); }
    void total(int value) { set(zeviq::zkName<"total">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }
    zeviq::ZKDate expires() const { return getDate(zeviq::zkName<"expires">()); }
    void expires(const zeviq::ZKDate &value) { set(zeviq::zkName<"expires">(), value); }
    zeviq::ZKLocalTime redeemed() const { return getTime(zeviq::zkName<"redeemed">()); }
    void redeemed(const zeviq::ZKLocalTime &value) { set(zeviq::zkName<"redeemed">(), value); }
    bool cancelled() const { return getBoolean(zeviq::zkName<"cancelled">(), false); }
    void cancelled(bool value) { set(zeviq::zkName<"cancelled">(), value); }
    bool ownerOnly() const { return getBoolean(zeviq::zkName<"owneronly">(), false); }
    void ownerOnly(bool value) { set(zeviq::zkName<"owneronly">(), value); }
    bool active() const { return getBoolean(zeviq::zkName<"active">(), false); }
    void active(bool value);

    int reserved() const { return m_reserved; }
    void reserved(int value) { m_reserved = value; }
    bool activated() const { return m_activated; }
    void activated(bool value) { m_activated = value; }
    int assignment() const { return m_assignment; }
    void assignment(int value) { m_assignment = value; }

    static bool loadRecords(zeviq::ZKArray<Pass> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<Pass> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    // The row of a code, compared in its stored form.
    bool load(const zeviq::ZKString &code);

    bool unlimited() const { return total() < 0; }
    int available() const;
    int daysToExpiry() const;
    bool doesNotExpire() const { return daysToExpiry() < 0; }
    bool expired() const;
    // Uses one entry in the database: the used count grows there by one, and only while an
    // entry is left at that moment (an unlimited pass always has one), so workstations using
    // one pass at once never use more entries than it has. On success the record takes the
    // stored count and the redeemed time; false, with the record unchanged, when no entry
    // was left (DABRIK_STATUS_NO_ENTRIES_LEFT) or the database failed. The use is run again
    // from its start after a conflict with another workstation or node, which it may be, as it
    // only writes the database; the door a caller opens after it is opened once.
    bool useOneEntry();

    zeviq::ZKString ownerAsString(bool withId) const;
    zeviq::ZKString typeAsString() const;
    zeviq::ZKString expiresAsString() const;
    zeviq::ZKString totalAsString() const;
    zeviq::ZKString countAsString() const;
    zeviq::ZKString availableAsString() const;
    // The owner's photo file, or the installation's default photo when the owner has none;
    // empty for a pass without owner.
    zeviq::ZKString getPhotoFilename() const;

    // Passes are equal when their codes are.
    bool operator==(const Pass &other) const;

private:
    const Contact *ownerContact() const;

    mutable std::unique_ptr<Contact> m_ownerContact;
    mutable zeviq::ZKString m_ownerText;
    mutable zeviq::ZKString m_typeName;
    mutable zeviq::ZKString m_photo;
    int m_reserved = 0;
    bool m_activated = false;
    int m_assignment = 0;
};

#endif
