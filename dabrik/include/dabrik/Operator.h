// Operator records: the staff logins with their password hash, administrator mark and the
// numbered rights, and the open job that keeps the operator "admin" and upgrades older tables.
#ifndef DABRIK_OPERATOR_H
#define DABRIK_OPERATOR_H

#include "dabrik/DataObject.h"

class Operator : public DataRecord<Operator> {
public:
    static constexpr const char *TableName = "operator";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 3;
    // Rights 0 to MaxRights - 1 are stored, 32 to a column "flags<n>".
    static constexpr int MaxRights = 256;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    // The rights that have names, as description() lists them.
    enum Right {
        AdminTool = 0,
        Quorral = 1,
        JVQMain = 2,
        XZFMain = 3,
        Vantler = 4,
        Turnel = 5,
        Tolvane = 6,
        BankStatement = 7,
        Orsivel = 8,
        ViewReports = 64,
        ViewFinancialReports = 65,
        AddLoyaltyPoints = 66,
        RedeemLoyaltyPoints = 67,
        AddContact = 68,
        EditContact = 69,
        AddContactGroup = 70,
        EditContactGroup = 71,
        EditOperators = 72,
        EditLoyaltyRewards = 73,
        FunctionKeyEditLocal = 74,
        FunctionKeyEditGlobal = 75,
        ViewLoyaltyTransactions = 76,
        IssueLoyaltyRewards = 77,
        ViewContact = 78,
        ViewContactGroup = 79,
        VoidTransactions = 80,
        AdjustLoyaltyPoints = 81,
    };

    // Where the installation keeps the password that the operator "admin" is made with: an
    // enciphered value of the configuration's registry key in the local machine hive, written
    // by the setup program and removed once its hash is stored.
    static constexpr const char *InitialPasswordValue = "initialadminpassword";

    Operator() = default;
    Operator(const Operator &) = default;
    Operator &operator=(const Operator &) = default;
    ~Operator() override = default;

    using DataRecord::load;
    // The operator with that user name.
    bool load(const zeviq::ZKString &username);
    // Updates a loaded operator; otherwise inserts it under the next id of counter 3, whatever
    // id it held. The loaded flag is left alone.
    virtual bool save();
    // Deletes the row of the id, loaded or not.
    virtual bool remove();

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    zeviq::ZKString username() const { return getString(zeviq::zkName<"username">()); }
    void username(const zeviq::ZKString &value) { set(zeviq::zkName<"username">(), value); }
    // The stored form: an Argon2id hash, empty for no password, or a password in clear that an
    // older database still holds.
    zeviq::ZKString password() const { return getString(zeviq::zkName<"password">()); }
    // Stores the hash of the password; false, with the stored form unchanged, when no hash
    // could be made.
    bool password(const zeviq::ZKString &text);
    // Whether the text is the operator's password, letter case counting. An empty stored form
    // matches nothing. A password still in clear is compared exactly and, when it matches,
    // replaced by its hash in the row.
    bool checkPassword(const zeviq::ZKString &text);
    bool administrator() const { return getBoolean(zeviq::zkName<"administrator">(), false); }
    void administrator(bool value) { set(zeviq::zkName<"administrator">(), value); }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }

    // Right n is bit n % 32 of the column "flags<n / 32>"; rights outside 0..255 are never set.
    bool isFlagSet(int right) const;
    void setFlag(int right, bool on);
    bool isEnabled(int right) const { return administrator() || isFlagSet(right); }
    // "Adminstrator" for an administrator, else the names of the named rights set, joined
    // with ", ".
    zeviq::ZKString description() const;
    bool canBeRemoved() const;

    // The open job "checkOperatorList"; see the .cpp.
    static unsigned checkOperatorList(void *argument);
};

#endif
