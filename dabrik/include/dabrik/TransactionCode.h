// Transaction codes: the sale items of tills, gates and kiosks, each with its price, type and
// the scan code under which its barcode is read; and the open job that gives ids to codes
// stored without one.
#ifndef DABRIK_TRANSACTIONCODE_H
#define DABRIK_TRANSACTIONCODE_H

#include "dabrik/DataObject.h"
#include "zeviq/ZKMoney.h"

namespace db {
class DBGeneralDatabase;
}

class TransactionCode : public DataRecord<TransactionCode> {
public:
    static constexpr const char *TableName = "transactioncode";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 64;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    // What selling a code does.
    enum Type {
        TypeStandard = 1000,
        TypeEntry = 1001,
        TypeNewMembership = 1002,
        TypeRenewMembership = 1003,
        TypeSession = 1004,
        TypeBarcodedGoods = 1005,
        TypePass = 1006,
        TypeCustom = 1007,
    };

    TransactionCode() = default;
    TransactionCode(const TransactionCode &) = default;
    TransactionCode &operator=(const TransactionCode &) = default;
    ~TransactionCode() override = default;

    void clear() override;
    // Remembers the code and the id.
    void saveIdentifier() override;
    // Writes the row and its scan code (type 4) in one transaction: a new record (or any,
    // when forced) is inserted, taking an id from counter 64 when it has none; a loaded one
    // is updated under the code it was read with and its scan code renamed with it. Either
    // both are written or neither, and the record keeps its id and saved key on a failure.
    // A code that cannot be stored (see StoredCode.h) is refused without running anything.
    // The stamps are not written.
    virtual bool save(bool force);
    // Deletes the row and its scan code in one transaction; true when both deletes ran. A
    // record that was not loaded gives true without running anything.
    virtual bool remove();

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    zeviq::ZKString code() const { return getString(zeviq::zkName<"code">(), zeviq::ZKString()); }
    void code(const zeviq::ZKString &value) { set(zeviq::zkName<"code">(), value); }
    zeviq::ZKString description() const
    {
        return getString(zeviq::zkName<"description">(), zeviq::ZKString());
    }
    void description(const zeviq::ZKString &value) { set(zeviq::zkName<"description">(), value); }
    int amounttype() const { return getInt32(zeviq::zkName<"amounttype">(), 0); }
    void amounttype(int value) { set(zeviq::zkName<"amounttype">(), value); }
    int type() const { return getInt32(zeviq::zkName<"type">(), 0); }
    void type(int value) { set(zeviq::zkName<"type">(), value); }
    int duration() const { return getInt32(zeviq::zkName<"duration">(), 0); }
    void duration(int value) { set(zeviq::zkName<"duration">(), value); }
    int vatcode() const { return getInt32(zeviq::zkName<"vatcode">(), 0); }
    void vatcode(int value) { set(zeviq::zkName<"vatcode">(), value); }
    bool amountIncludesVAT() const { return getBoolean(zeviq::zkName<"vatflag">(), false); }
    void amountIncludesVAT(bool value) { set(zeviq::zkName<"vatflag">(), value); }

    // The price from the column amounttype names (1 amount, 2 amount2); zero otherwise.
    zeviq::ZKMoney amountAsMoney() const;
    double amountAsDouble() const;
    // Set the price and the column that holds it.
    void amount(const zeviq::ZKMoney &value);
    void amount(double value);

    static bool loadRecords(zeviq::ZKArray<TransactionCode> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    static bool loadRecords(zeviq::ZKList<TransactionCode> &records, const zeviq::ZKString &where,
                            const zeviq::ZKString &order);
    // The row of a code, compared in its stored form.
    bool load(const zeviq::ZKString &code);

    // Codes are equal when their stored forms are.
    bool operator==(const TransactionCode &other) const;

    static zeviq::ZKString getTypeString(int type);
    zeviq::ZKString typeAsString() const { return getTypeString(type()); }
    unsigned long typeColor() const;

    // The open job "checkTransactionCodes": gives an id (and a scan code) to every row stored
    // with id 0 or none, once (option "tablecheck" / "TransactionCodeInvalidID").
    static unsigned checkTransactionCodes(void *argument);

private:
    bool writeRow(db::DBGeneralDatabase &db, bool force);
    int m_savedNumber = 0;
};

#endif
