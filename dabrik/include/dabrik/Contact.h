// Record of the contacts: the people and companies the club knows, with their addresses,
// phones, e-mail addresses, consents, flags and scan code, and the companion records they
// hold (primary group, user-defined data, photo, addresses, emergency contact).
#ifndef DABRIK_CONTACT_H
#define DABRIK_CONTACT_H

#include <memory>

#include "dabrik/Address.h"
#include "dabrik/DataObject.h"
#include "dabrik/ReportField.h"
#include "dabrik/ScanCode.h"
#include "dorvex/DBGeneralDatabase.h"
#include "zeviq/ZKDate.h"

class ContactData;
class ContactGroup;
class ContactPhoto;
class EmergencyContact;

class Contact : public DataRecord<Contact> {
public:
    static constexpr const char *TableName = "contact";
    static constexpr int TableVersion = 4;
    static constexpr int IdCounter = 1;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];
    static const reportfielddef ReportFieldDefs[];

    // The contact-groups module, whose configuration switch lets a contact show its primary
    // group's phones, e-mail addresses and addresses.
    static constexpr int GroupsModule = 10001;
    // The bits of groupflags: address slot n, phone kind 5 + k, e-mail kind 9 + k.
    static constexpr int PhoneGroupFlag = 5;
    static constexpr int EmailGroupFlag = 9;

    // A cleared contact: the defaults of a new one, not loaded, no companion records.
    Contact();
    // Copies the columns and the loaded flag; no companion record and no scan-code state.
    Contact(const Contact &other);
    Contact &operator=(const Contact &other);
    Contact(Contact &&other) noexcept;
    Contact &operator=(Contact &&other);
    ~Contact() override;

    // The defaults of a new contact; the companion records are dropped.
    void clear() override;
    // "CARDTYPE", "CARDNAME" and "CARDPHOTO" for the card library; "udf_" names from the
    // user-defined data; else the columns.
    bool get(const zeviq::ZKString &name, zeviq::ZKValue &value) const override;
    // "udf_" names go to the user-defined data; "code" also renames the scan-code row.
    void set(const zeviq::ZKString &name, const zeviq::ZKValue &value) override;
    // The display texts of cards, reports and lists.
    zeviq::ZKString getString(const zeviq::ZKString &name) const override;
    using DataObject::getString;

    // By scan code (of type 2), else, with byNumber, by the code read as a contact number.
    virtual bool load(const zeviq::ZKString &code, bool byNumber);
    virtual bool load(const zeviq::ZKString &code) { return load(code, false); }
    virtual bool load(int id);
    // Writes the contact: a new one gets an id no other contact has (also when counter 1
    // lags behind the table) and a generated code; changed addresses, user-defined data,
    // photo and the scan-code row are written with the contact's row in one transaction, all
    // or nothing. An update needs a loaded contact. force is not looked at.
    virtual bool save(bool force);
    // The report fields: all 57 of the list (with both flags, those the selection skips left
    // out) and, unless first, the user-defined fields.
    virtual bool getReportFields(zeviq::ZKArray<ReportField> &fields, bool first, bool second);

    // Soft delete: marked deleted with the code "!DELETED-<id>!", its member rows and scan
    // codes removed, in one transaction; false, with nothing changed, when any step fails.
    static bool deleteByID(int id);
    // The id a scanned code stands for when no contact has it: the code as a plain number,
    // or its last 9 characters as one; 0 otherwise.
    static int getNewIDFromCode(const zeviq::ZKString &code);
    // The open job "onAttach": user-defined data columns, codes copied from the scan codes
    // into contacts without one, and deleted marks of NULL made false (each upgrade once).
    static unsigned onAttach(void *argument);

    // The text columns read their values straight, past the display names getString looks
    // through first: lists and cards read them for every row.
    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    zeviq::ZKString code() const { return DataObject::getString(zeviq::zkName<"code">()); }
    void code(const zeviq::ZKString &value) { set(zeviq::zkName<"code">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    zeviq::ZKString title() const { return DataObject::getString(zeviq::zkName<"title">()); }
    void title(const zeviq::ZKString &value) { set(zeviq::zkName<"title">(), value); }
    zeviq::ZKString name() const { return DataObject::getString(zeviq::zkName<"name">()); }
    void name(const zeviq::ZKString &value) { set(zeviq::zkName<"name">(), value); }
    zeviq::ZKString middlename() const
    {
        return DataObject::getString(zeviq::zkName<"middlename">());
    }
    void middlename(const zeviq::ZKString &value) { set(zeviq::zkName<"middlename">(), value); }
    zeviq::ZKString surname() const { return DataObject::getString(zeviq::zkName<"surname">()); }
    void surname(const zeviq::ZKString &value) { set(zeviq::zkName<"surname">(), value); }
    int gender() const { return getInt32(zeviq::zkName<"gender">(), 0); }
    void gender(int value) { set(zeviq::zkName<"gender">(), value); }
    zeviq::ZKDate birthday() const { return getDate(zeviq::zkName<"birthday">()); }
    void birthday(const zeviq::ZKDate &value) { set(zeviq::zkName<"birthday">(), value); }
    bool deleted() const { return getBoolean(zeviq::zkName<"deleted">(), false); }
    void deleted(bool value) { set(zeviq::zkName<"deleted">(), value); }
    bool cancelled() const { return getBoolean(zeviq::zkName<"cancelled">(), false); }
    void cancelled(bool value) { set(zeviq::zkName<"cancelled">(), value); }
    bool hidden() const { return getBoolean(zeviq::zkName<"hidden">(), false); }
    void hidden(bool value) { set(zeviq::zkName<"hidden">(), value); }
    bool member() const { return getBoolean(zeviq::zkName<"member">(), false); }
    void member(bool value) { set(zeviq::zkName<"member">(), value); }
    unsigned flags() const { return getUInt32(zeviq::zkName<"flags">(), 0); }
    void flags(unsigned value) { set(zeviq::zkName<"flags">(), static_cast<int>(value)); }
    int primarygroup() const { return getInt32(zeviq::zkName<"primarygroup">(), 0); }
    void primarygroup(int value) { set(zeviq::zkName<"primarygroup">(), value); }
    int primaryaddress() const { return getInt32(zeviq::zkName<"primaryaddress">(), 0); }
    void primaryaddress(int value) { set(zeviq::zkName<"primaryaddress">(), value); }
    zeviq::ZKString company() const { return DataObject::getString(zeviq::zkName<"company">()); }
    void company(const zeviq::ZKString &value) { set(zeviq::zkName<"company">(), value); }
    int homefacility() const { return getInt32(zeviq::zkName<"homefacility">(), 0); }
    void homefacility(int value) { set(zeviq::zkName<"homefacility">(), value); }
    // Matches the member's payments on bank statements.
    zeviq::ZKString bankref() const { return DataObject::getString(zeviq::zkName<"bankref">()); }
    void bankref(const zeviq::ZKString &value) { set(zeviq::zkName<"bankref">(), value); }

    // Phones by kind (0 home, 1 business, 2 mobile, 3 fax) and e-mail addresses (0 home, 1
    // business, 2 other); with viaGroup the primary group's where the groups module is on
    // and the group flag says so. Other kinds are empty, or ignored.
    zeviq::ZKString phone(int kind, bool viaGroup) const;
    void phone(int kind, const zeviq::ZKString &value);
    // A literal would otherwise be taken for the viaGroup flag of the getter.
    void phone(int kind, const char *value) { phone(kind, zeviq::ZKString(value)); }
    zeviq::ZKString email(int kind, bool viaGroup) const;
    void email(int kind, const zeviq::ZKString &value);
    void email(int kind, const char *value) { email(kind, zeviq::ZKString(value)); }
    bool isEMailMessageTarget(int kind) const;
    // Message targets 0 to 3 and consents 0 to 4; false, or ignored, outside.
    bool messageTarget(int n) const;
    void messageTarget(int n, bool value);
    bool communications(int n) const;
    void communications(int n, bool value);
    // The address id of a slot (0 to 4); 0 or ignored outside.
    int address(int slot) const;
    void address(int slot, int id);
    // Stores 0 for the slot and drops its cached address.
    void clearAddress(int slot);
    bool isGroupFlagSet(int bit) const { return isFlagSet(zeviq::zkName<"groupflags">(), bit); }
    void setGroupFlag(int bit, bool on) { setFlag(zeviq::zkName<"groupflags">(), bit, on); }

    // The companion records, owned by the contact (or by its group) and made on first use.
    // An address of a slot: the group's where asked and due; else the contact's, made empty
    // for a slot without one unless existingOnly; null outside 0 to 4.
    Address *getAddress(int slot, bool existingOnly, bool viaGroup) const;
    Address *getPrimaryAddress() const { return getAddress(primaryaddress(), false, false); }
    zeviq::ZKString getAddressAsString(int slot) const;
    // Takes an address read with those of other contacts as the slot's own, as if read on first
    // use; ignored when the slot holds another address or its address was read already.
    void adoptAddress(int slot, const Address &address) const;
    // Null when the contact has none or it cannot be loaded.
    ContactGroup *getPrimaryGroup() const;
    ContactData *getData() const;
    zeviq::ZKString getPhotoFilename() const;
    // Stored by the next successful save.
    void setPhoto(const zeviq::ZKString &path);

    // The name in a format of %T (title), %F (first names), %I (initials), %L (surname);
    // empty means "%T %F %L".
    zeviq::ZKString fullname(const zeviq::ZKString &format) const;
    zeviq::ZKString fullname(bool withTitle) const
    {
        return fullname(withTitle ? zeviq::ZKString("%T %F %L") : zeviq::ZKString("%F %L"));
    }
    zeviq::ZKString nameAndAddress() const;
    static zeviq::ZKString phoneTypeAsString(int kind);
    static zeviq::ZKString emailTypeAsString(int kind);

    // Whether a user-defined flag of the warning (error) type is set; deleted and cancelled
    // contacts count as having an error.
    bool hasWarningFlag() const;
    bool hasErrorFlag() const;
    // Red for an error, orange for a warning, else 0.
    unsigned getStatusColor() const;

    // The embedded scan-code link, for callers that show it.
    const ScanCode &scanCode() const { return m_scanCode; }
    // The text of getString(zeviq::zkName<"flags">()): the fixed flags set and the user flags, joined by ", ".
    zeviq::ZKString flagsText() const;

private:
    void setDefaults();
    void dropCompanions();
    bool hasFlagOfType(int type) const;
    // The group's address of a slot when the group flag says so and the group loads.
    Address *groupAddress(int slot, bool existingOnly) const;
    zeviq::ZKString addressText(const zeviq::ZKString &rest) const;
    zeviq::ZKString emergencyText(const zeviq::ZKString &rest) const;
    zeviq::ZKString emergencyBlock() const;
    bool writeRows(db::DBGeneralDatabase &db);

    // Made on first use, also from const display texts.
    mutable std::unique_ptr<ContactGroup> m_group;
    mutable std::unique_ptr<ContactData> m_data;
    mutable std::unique_ptr<ContactPhoto> m_photo;
    mutable std::unique_ptr<Address> m_addresses[Address::SlotCount];
    mutable std::unique_ptr<EmergencyContact> m_emergency;
    mutable bool m_emergencyLookedUp = false;
    ScanCode m_scanCode;
};

#endif
