// Journals: one header per counted transaction of tills, gates and the back office, with its
// lines (JournalEntry) and its payments (JournalPayment), and the one way to save a journal
// with them as a unit.
#ifndef DABRIK_JOURNAL_H
#define DABRIK_JOURNAL_H

#include "dabrik/DataObject.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKMoney.h"

class JournalEntry;
class JournalPayment;

class Journal : public DataRecord<Journal> {
public:
    static constexpr const char *TableName = "journal";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 11;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    // Values of the column payment.
    enum Payment {
        PaymentMulti = -1,
        PaymentNone = 0,
        PaymentCash = 1,
        PaymentCard = 2,
        PaymentPass = 3,
        PaymentCheque = 4,
        PaymentAccount = 5,
        PaymentDebitCard = 6,
        PaymentCreditCard = 7,
        PaymentMasterCard = 8,
        PaymentVisa = 9,
        PaymentPayPal = 10,
    };

    Journal() { clear(); }
    Journal(const Journal &) = default;
    Journal &operator=(const Journal &) = default;
    ~Journal() override = default;

    // Resets the sale columns (entrytime to now); the seven logging columns and the stamps
    // keep their values.
    void clear() override;
    // A loaded journal is updated by its id; any other is inserted with the next id of
    // counter 11, whatever id it held. The loaded flag is left alone.
    virtual bool save();
    // The journal with its lines and payments in one transaction: each line and payment takes
    // the journal's id, and either all of them are stored or none. A new journal takes its id
    // first, on its own; the transaction is run again from its start after a conflict with
    // another workstation's or node's writes, with the same id.
    bool save(zeviq::ZKArray<JournalEntry> &entries, zeviq::ZKArray<JournalPayment> &payments);
    // "MEMBER": the member id in decimal, empty for none; other names: the column's text.
    zeviq::ZKString getString(const zeviq::ZKString &name) const override;
    using DataObject::getString;

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    int subtype() const { return getInt32(zeviq::zkName<"subtype">(), 0); }
    void subtype(int value) { set(zeviq::zkName<"subtype">(), value); }
    int member() const { return getInt32(zeviq::zkName<"member">(), 0); }
    // Also forgets the member's name found before.
    void member(int value)
    {
        set(zeviq::zkName<"member">(), value);
        m_memberName.clear();
    }
    int payment() const { return getInt32(zeviq::zkName<"payment">(), 0); }
    void payment(int value) { set(zeviq::zkName<"payment">(), value); }
    zeviq::ZKMoney amount() const { return getMoney(zeviq::zkName<"amount">()); }
    void amount(const zeviq::ZKMoney &value) { set(zeviq::zkName<"amount">(), value); }
    zeviq::ZKString passcode() const
    {
        return getString(zeviq::zkName<"passcode">(), zeviq::ZKString());
    }
    void passcode(const zeviq::ZKString &value) { set(zeviq::zkName<"passcode">(), value); }
    zeviq::ZKLocalTime entrytime() const { return getTime(zeviq::zkName<"entrytime">()); }
    void entrytime(const zeviq::ZKLocalTime &value) { set(zeviq::zkName<"entrytime">(), value); }
    int entrycount() const { return getInt32(zeviq::zkName<"entrycount">(), 0); }
    void entrycount(int value) { set(zeviq::zkName<"entrycount">(), value); }
    int sessioncount() const { return getInt32(zeviq::zkName<"sessioncount">(), 0); }
    void sessioncount(int value) { set(zeviq::zkName<"sessioncount">(), value); }
    zeviq::ZKMoney amountpaid() const { return getMoney(zeviq::zkName<"amountpaid">()); }
    void amountpaid(const zeviq::ZKMoney &value) { set(zeviq::zkName<"amountpaid">(), value); }
    zeviq::ZKMoney amountchange() const { return getMoney(zeviq::zkName<"amountchange">()); }
    void amountchange(const zeviq::ZKMoney &value) { set(zeviq::zkName<"amountchange">(), value); }
    int organisation() const { return getInt32(zeviq::zkName<"organisation">(), 0); }
    int facility() const { return getInt32(zeviq::zkName<"facility">(), 0); }
    zeviq::ZKString location() const
    {
        return getString(zeviq::zkName<"location">(), zeviq::ZKString());
    }
    zeviq::ZKString hostname() const
    {
        return getString(zeviq::zkName<"hostname">(), zeviq::ZKString());
    }
    int terminal() const { return getInt32(zeviq::zkName<"terminal">(), 0); }
    int softwareID() const { return getInt32(zeviq::zkName<"software">(), 0); }
    int operatorID() const { return getInt32(zeviq::zkName<"operator">(), 0); }

    void setStandardLoggingParams(int organisation, int facility, const zeviq::ZKString &location,
                                  const zeviq::ZKString &hostname, int terminal, int operatorId,
                                  int software);

    // entrytime in the configured date and time formats.
    zeviq::ZKString dateAsString() const;
    zeviq::ZKString timeAsString() const;
    // The member's name and surname, found once; "Contact ID <id>" for an id no contact has,
    // empty for no member.
    zeviq::ZKString memberAsString() const;
    zeviq::ZKString paymentTypeAsString() const { return paymentTypeAsString(payment()); }
    static zeviq::ZKString paymentTypeAsString(int payment);
    zeviq::ZKString paymentAmountAsString() const { return amount().toString(0); }

private:
    using DataRecord::load;
    using DataRecord::remove;

    mutable zeviq::ZKString m_memberName;
};

// One line of a journal, written once.
class JournalEntry : public DataRecord<JournalEntry> {
public:
    static constexpr const char *TableName = "journalentry";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    // Values of the column type.
    enum Type {
        TypeTransactionCode = 1,
        TypePassUsage = 2,
        TypePayment = 3,
        TypeTransactionCustom = 4,
        TypePassIssue = 5,
        TypeAddPoints = 6,
        TypeRedeemPoints = 7,
        TypeNewMember = 8,
        TypeRenewMember = 9,
        TypePassActivate = 10,
        TypeSetPoints = 11,
        TypeRedeemPointsAsReward = 12,
        TypeStockCode = 13,
        TypeNote = 14,
        TypeVisit = 15,
        TypeChange = 16,
        TypeRefund = 17,
        TypeDiscount = 18,
        TypeChargeAccount = 19,
    };

    // Inserts the row.
    virtual bool save();
    // Only the very same object.
    bool operator==(const JournalEntry &other) const { return this == &other; }

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int entry() const { return getInt32(zeviq::zkName<"entry">(), 0); }
    void entry(int value) { set(zeviq::zkName<"entry">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    int subtype() const { return getInt32(zeviq::zkName<"subtype">(), 0); }
    void subtype(int value) { set(zeviq::zkName<"subtype">(), value); }
    zeviq::ZKString code() const { return getString(zeviq::zkName<"code">(), zeviq::ZKString()); }
    void code(const zeviq::ZKString &value) { set(zeviq::zkName<"code">(), value); }
    int points() const { return getInt32(zeviq::zkName<"points">(), 0); }
    void points(int value) { set(zeviq::zkName<"points">(), value); }
    zeviq::ZKMoney amount() const { return getMoney(zeviq::zkName<"amount">()); }
    void amount(const zeviq::ZKMoney &value) { set(zeviq::zkName<"amount">(), value); }
    zeviq::ZKString pass() const { return getString(zeviq::zkName<"pass">(), zeviq::ZKString()); }
    void pass(const zeviq::ZKString &value) { set(zeviq::zkName<"pass">(), value); }
    zeviq::ZKString description() const
    {
        return getString(zeviq::zkName<"description">(), zeviq::ZKString());
    }
    void description(const zeviq::ZKString &value) { set(zeviq::zkName<"description">(), value); }
    int organisation() const { return getInt32(zeviq::zkName<"organisation">(), 0); }
    void organisation(int value) { set(zeviq::zkName<"organisation">(), value); }
    int member() const { return getInt32(zeviq::zkName<"member">(), 0); }
    void member(int value) { set(zeviq::zkName<"member">(), value); }

    zeviq::ZKString typeAsString() const { return typeAsString(type()); }
    static zeviq::ZKString typeAsString(int type);

private:
    using DataRecord::load;
    using DataRecord::remove;
};

// One payment of a journal, written once.
class JournalPayment : public DataRecord<JournalPayment> {
public:
    static constexpr const char *TableName = "journalpayment";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    // Inserts the row.
    virtual bool save();
    // Only the very same object.
    bool operator==(const JournalPayment &other) const { return this == &other; }

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int entry() const { return getInt32(zeviq::zkName<"entry">(), 0); }
    void entry(int value) { set(zeviq::zkName<"entry">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    zeviq::ZKMoney amount() const { return getMoney(zeviq::zkName<"amount">()); }
    void amount(const zeviq::ZKMoney &value) { set(zeviq::zkName<"amount">(), value); }

    zeviq::ZKString typeAsString() const { return typeAsString(type()); }
    static zeviq::ZKString typeAsString(int type);

private:
    using DataRecord::load;
    using DataRecord::remove;
};

#endif
