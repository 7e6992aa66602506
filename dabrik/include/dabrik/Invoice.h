// Invoices: bills to contacts with their totals and the scan code a printed invoice is read
// by, and their lines (InvoiceItem).
#ifndef DABRIK_INVOICE_H
#define DABRIK_INVOICE_H

#include "dabrik/DataObject.h"
#include "dabrik/ScanCode.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKMoney.h"

class Invoice : public DataRecord<Invoice> {
public:
    static constexpr const char *TableName = "invoice";
    static constexpr int TableVersion = 4;
    static constexpr int IdCounter = 63;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    Invoice() { clear(); }
    // The column values only; the copy fetches its own scan code when asked for its code.
    Invoice(const Invoice &other);
    Invoice &operator=(const Invoice &other);
    ~Invoice() override = default;

    // Empties the columns and sets the amounts and marks to zero; the scan code stays.
    void clear() override;
    // "code" is the invoice's scan code (fetched on first use for a loaded invoice).
    bool get(const zeviq::ZKString &name, zeviq::ZKValue &value) const override;
    void set(const zeviq::ZKString &name, const zeviq::ZKValue &value) override;

    virtual bool load(int id);
    // The invoice whose scan code (type 9) this is; with number, also the invoice of that
    // number when the text is a plain decimal number.
    virtual bool load(const zeviq::ZKString &code, bool number);
    virtual bool load(const zeviq::ZKString &code) { return load(code, false); }
    // Writes the row and its scan code in one transaction: a new invoice takes the next id
    // of counter 63 and, without a code, one generated from the invoice prefix. Either both
    // are stored or neither, and then the invoice keeps the id and code it had. The id is
    // taken first, on its own; the transaction is run again from its start after a conflict
    // with another workstation's or node's writes, with the same id and code.
    virtual bool save();

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    zeviq::ZKDate invoicedate() const { return getDate(zeviq::zkName<"invoicedate">()); }
    void invoicedate(const zeviq::ZKDate &value) { set(zeviq::zkName<"invoicedate">(), value); }
    int contact() const { return getInt32(zeviq::zkName<"contact">(), 0); }
    void contact(int value) { set(zeviq::zkName<"contact">(), value); }
    zeviq::ZKMoney unpaid() const { return getMoney(zeviq::zkName<"unpaid">()); }
    void unpaid(const zeviq::ZKMoney &value) { set(zeviq::zkName<"unpaid">(), value); }
    int points() const { return getInt32(zeviq::zkName<"points">(), 0); }
    void points(int value) { set(zeviq::zkName<"points">(), value); }
    int cancelled() const { return getInt32(zeviq::zkName<"cancelled">(), 0); }
    void cancelled(int value) { set(zeviq::zkName<"cancelled">(), value != 0); }
    zeviq::ZKMoney amountexvat() const { return getMoney(zeviq::zkName<"amountexvat">()); }
    void amountexvat(const zeviq::ZKMoney &value) { set(zeviq::zkName<"amountexvat">(), value); }
    zeviq::ZKMoney amountvat() const { return getMoney(zeviq::zkName<"amountvat">()); }
    void amountvat(const zeviq::ZKMoney &value) { set(zeviq::zkName<"amountvat">(), value); }
    zeviq::ZKMoney amount() const { return getMoney(zeviq::zkName<"amount">()); }
    void amount(const zeviq::ZKMoney &value) { set(zeviq::zkName<"amount">(), value); }
    zeviq::ZKString code() const;
    void code(const zeviq::ZKString &value) { m_code.code(value); }

    static bool loadRecords(zeviq::ZKArray<Invoice> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order)
    {
        return DataRecord::loadRecords(records, where, order);
    }
    static bool loadRecords(zeviq::ZKList<Invoice> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order)
    {
        return DataRecord::loadRecords(records, where, order);
    }

    bool isPaid() const { return unpaid().isZero(); }
    zeviq::ZKString stateAsString() const;

private:
    // Reads the scan code of a loaded invoice that has not read it yet.
    void fetchCode() const;
    bool writeRowAndCode();
    // An invoice is never removed, so its scan code stays.
    using DataRecord::remove;

    mutable ScanCode m_code;
};

// One line of an invoice, keyed by invoice and line number.
class InvoiceItem : public DataRecord<InvoiceItem> {
public:
    static constexpr const char *TableName = "invoiceitem";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 0;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    InvoiceItem() = default;
    InvoiceItem(const InvoiceItem &) = default;
    InvoiceItem &operator=(const InvoiceItem &) = default;
    ~InvoiceItem() override = default;

    // Empties the columns and the saved key; invoice, item and the amounts become 0.
    void clear() override;
    virtual bool load(int invoice, int item);
    // A loaded line is updated under the key it was read or last saved with (so it can be
    // moved to another key); any other is inserted. The loaded flag is left alone.
    virtual bool save(bool force);
    // Deletes the row under the saved key, loaded or not.
    virtual bool remove();

    int invoice() const { return getInt32(zeviq::zkName<"invoice">(), 0); }
    void invoice(int value) { set(zeviq::zkName<"invoice">(), value); }
    int item() const { return getInt32(zeviq::zkName<"item">(), 0); }
    void item(int value) { set(zeviq::zkName<"item">(), value); }
    zeviq::ZKDate itemdate() const { return getDate(zeviq::zkName<"itemdate">()); }
    void itemdate(const zeviq::ZKDate &value) { set(zeviq::zkName<"itemdate">(), value); }
    int jobid() const { return getInt32(zeviq::zkName<"jobid">(), 0); }
    void jobid(int value) { set(zeviq::zkName<"jobid">(), value); }
    zeviq::ZKString quantity() const
    {
        return getString(zeviq::zkName<"quantity">(), zeviq::ZKString());
    }
    void quantity(const zeviq::ZKString &value) { set(zeviq::zkName<"quantity">(), value); }
    zeviq::ZKString type() const { return getString(zeviq::zkName<"type">(), zeviq::ZKString()); }
    void type(const zeviq::ZKString &value) { set(zeviq::zkName<"type">(), value); }
    zeviq::ZKString units() const { return getString(zeviq::zkName<"units">(), zeviq::ZKString()); }
    void units(const zeviq::ZKString &value) { set(zeviq::zkName<"units">(), value); }
    zeviq::ZKString description() const
    {
        return getString(zeviq::zkName<"description">(), zeviq::ZKString());
    }
    void description(const zeviq::ZKString &value) { set(zeviq::zkName<"description">(), value); }
    zeviq::ZKMoney rate() const { return getMoney(zeviq::zkName<"rate">()); }
    void rate(const zeviq::ZKMoney &value) { set(zeviq::zkName<"rate">(), value); }
    zeviq::ZKString textinfo() const
    {
        return getString(zeviq::zkName<"textinfo">(), zeviq::ZKString());
    }
    void textinfo(const zeviq::ZKString &value) { set(zeviq::zkName<"textinfo">(), value); }
    zeviq::ZKMoney amountexvat() const { return getMoney(zeviq::zkName<"amountexvat">()); }
    void amountexvat(const zeviq::ZKMoney &value) { set(zeviq::zkName<"amountexvat">(), value); }
    zeviq::ZKMoney amountvat() const { return getMoney(zeviq::zkName<"amountvat">()); }
    void amountvat(const zeviq::ZKMoney &value) { set(zeviq::zkName<"amountvat">(), value); }
    zeviq::ZKString vatcode() const
    {
        return getString(zeviq::zkName<"vatcode">(), zeviq::ZKString());
    }
    void vatcode(const zeviq::ZKString &value) { set(zeviq::zkName<"vatcode">(), value); }
    double vatrate() const { return getDouble(zeviq::zkName<"vatrate">(), 0.0); }
    void vatrate(double value) { set(zeviq::zkName<"vatrate">(), value); }
    zeviq::ZKMoney total() const { return getMoney(zeviq::zkName<"total">()); }
    void total(const zeviq::ZKMoney &value) { set(zeviq::zkName<"total">(), value); }

    // Without an order, by invoice and line.
    static bool loadRecords(zeviq::ZKArray<InvoiceItem> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<InvoiceItem> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
};

#endif
