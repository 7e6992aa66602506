// The operator record: its rights columns, password hash and check, description, and the open
// job that upgrades older operator tables and keeps the administrator "admin".
#include "dabrik/Operator.h"

#include "dabrik/Dabrik.h"
#include "dabrik/RecordTransaction.h"
#include "dorvex/DBStatus.h"
#include "zeviq/ZKCrypt.h"
#include "zeviq/ZKLog.h"

using zeviq::ZKString;

db::db_fielddef Operator::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},           {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},  {"username", db::DB_TYPE_TEXT, 16, 0},
    {"password", db::DB_TYPE_PASSWORD, 64, 0}, {"administrator", db::DB_TYPE_BOOLEAN, 1, 0},
    {"flags0", db::DB_TYPE_INT32, 4, 0},       {"flags1", db::DB_TYPE_INT32, 4, 0},
    {"flags2", db::DB_TYPE_INT32, 4, 0},       {"flags3", db::DB_TYPE_INT32, 4, 0},
    {"flags4", db::DB_TYPE_INT32, 4, 0},       {"flags5", db::DB_TYPE_INT32, 4, 0},
    {"flags6", db::DB_TYPE_INT32, 4, 0},       {"flags7", db::DB_TYPE_INT32, 4, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef Operator::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

namespace {

const char *const AdminName = "admin";

struct NamedRight {
    int right;
    const char *name;
};

// In the order description() lists them.
const NamedRight NamedRights[] = {
    {Operator::AdminTool, "AdminTool"},
    {Operator::Quorral, "Quorral"},
    {Operator::JVQMain, "JVQMain"},
    {Operator::XZFMain, "XZFMain"},
    {Operator::Vantler, "Vantler"},
    {Operator::Turnel, "Turnel"},
    {Operator::Tolvane, "Tolvane"},
    {Operator::BankStatement, "BankStatement"},
    {Operator::Orsivel, "Orsivel"},
    {Operator::ViewReports, "ViewReports"},
    {Operator::ViewFinancialReports, "ViewFinancialReports"},
    {Operator::AddLoyaltyPoints, "AddLoyaltyPoints"},
    {Operator::RedeemLoyaltyPoints, "RedeemLoyaltyPoints"},
    {Operator::AdjustLoyaltyPoints, "AdjustLoyaltyPoints"},
    {Operator::AddContact, "AddContact"},
    {Operator::EditContact, "EditContact"},
    {Operator::ViewContact, "ViewContact"},
    {Operator::AddContactGroup, "AddContactGroup"},
    {Operator::EditContactGroup, "EditContactGroup"},
    {Operator::ViewContactGroup, "ViewContactGroup"},
    {Operator::EditOperators, "EditOperators"},
    {Operator::EditLoyaltyRewards, "EditLoyaltyRewards"},
    {Operator::FunctionKeyEditLocal, "FunctionKeyEditLocal"},
    {Operator::FunctionKeyEditGlobal, "FunctionKeyEditGlobal"},
    {Operator::ViewLoyaltyTransactions, "ViewLoyaltyTransactions"},
    {Operator::IssueLoyaltyRewards, "IssueLoyaltyRewards"},
    {Operator::VoidTransactions, "VoidTransactions"},
};

// The rights that the bits of the older single "flags" column stand for; its bit 31 is the
// administrator mark, and the other bits are dropped.
const std::pair<int, int> OldFlagRights[] = {
    {0, 1}, {1, 4}, {2, 5}, {3, 0}, {4, 64}, {5, 65}, {7, 6}, {8, 7},
};

ZKString flagsColumn(int right) { return ZKString::format("flags%d", right / 32); }

zeviq::ZKLog *log()
{
    util::ZKAppConfig *config = theDabrik.getAppConfig();
    return config ? config->getLog() : nullptr;
}

// Moves the rights of the older layout into the rights columns and drops the old column, but
// only once every operator was saved: a failed save leaves the old column, and with it every
// right, for the next attach. SQLite drops it inside the same transaction; MariaDB commits
// before any table change, so there the column goes after the commit.
unsigned migrateOldRights(db::DBGeneralDatabase &db)
{
    if (!db.tableHasField(Operator::TableName, "flags"))
        return 0;
    RecordTransaction transaction;
    zeviq::ZKArray<Operator> operators;
    if (!transaction.isOpen() || !Operator::loadRecords(operators, ZKString(), ZKString()))
        return DB_STATUS_SQL_ERROR;
    for (Operator &op : operators) {
        const unsigned old = op.getUInt32("flags", 0);
        for (const auto &[bit, right] : OldFlagRights)
            if (old & (1u << bit))
                op.setFlag(right, true);
        op.administrator((old & 0x80000000u) != 0);
        if (!op.save())
            return DB_STATUS_SQL_ERROR;
    }
    const ZKString drop = ZKString("alter table ") + db.sqlIdentifier(Operator::TableName) +
                          " drop column " + db.sqlIdentifier("flags");
    const bool transactional = db.type() != db::DBDatabase::TypeMySql;
    if (transactional && db.execute(drop) != 0)
        return DB_STATUS_SQL_ERROR;
    if (!transaction.commit())
        return DB_STATUS_SQL_ERROR;
    if (!transactional && db.execute(drop) != 0)
        return DB_STATUS_SQL_ERROR;
    return 0;
}

// Passwords that older databases hold in clear become their hashes; an operator whose save
// fails keeps its password in clear, and the upgrade runs again at the next attach.
unsigned hashClearPasswords(db::DBGeneralDatabase &)
{
    zeviq::ZKArray<Operator> operators;
    if (!Operator::loadRecords(operators, ZKString(), ZKString()))
        return DB_STATUS_SQL_ERROR;
    unsigned status = 0;
    for (Operator &op : operators) {
        const ZKString stored = op.password();
        if (stored.isEmpty() || zeviq::zk_crypt_isPasswordHash(stored))
            continue;
        if (!op.password(stored) || !op.save())
            status = DB_STATUS_SQL_ERROR;
    }
    return status;
}

// The operator "admin" exists and is an administrator. A new one gets the installation's
// initial password, whose setting is removed once the hash is stored; without that setting it
// gets no password at all, so that no text logs it in until one is given.
void checkAdministrator()
{
    Operator admin;
    if (admin.load(ZKString(AdminName))) {
        if (!admin.administrator()) {
            admin.administrator(true);
            admin.save();
        }
        return;
    }
    util::ZKAppConfig *config = theDabrik.getAppConfig();
    const ZKString initial =
        config ? config->getRegistryEncryptedString(ZKString(), Operator::InitialPasswordValue,
                                                    ZKString(), zeviq::ZKRegistryLocalMachine)
               : ZKString();
    admin.clear();
    admin.username(AdminName);
    admin.administrator(true);
    if (!initial.isEmpty() && !admin.password(initial))
        return;
    if (!admin.save())
        return;
    if (initial.isEmpty())
        zeviq::ZKLog::log(log(), zeviq::ZKLog::Warn,
                          "Operator \"admin\" made without a password: no login matches it "
                          "until one is set");
    else if (config)
        config->removeRegistryValue(ZKString(), Operator::InitialPasswordValue,
                                    zeviq::ZKRegistryLocalMachine);
}

} // namespace

bool Operator::load(const ZKString &name)
{
    // A login name is its exact text on every engine, whatever a server's collation makes of
    // case and trailing blanks: the query narrows the rows, the name itself picks the one.
    zeviq::ZKArray<Operator> rows;
    if (loadRecords(rows, ZKString("where ") + identifier("username") + " = " + quote(name),
                    " order by id")) {
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].username() == name) {
                *this = rows[i];
                return true;
            }
        }
    }
    clear();
    setLoaded(false);
    return false;
}

bool Operator::save()
{
    if (!isLoaded())
        id(0);
    return saveRecord(SaveStandard, IdCounter, false);
}

bool Operator::remove() { return removeRecord(RemoveKeepRecord); }

bool Operator::password(const ZKString &text) { return setPasswordHash("password", text); }

bool Operator::checkPassword(const ZKString &text)
{
    return matchPassword("password", text, [this] { return save(); });
}

bool Operator::isFlagSet(int right) const
{
    if (right < 0 || right >= MaxRights)
        return false;
    return (getUInt32(flagsColumn(right), 0) >> (right % 32)) & 1u;
}

void Operator::setFlag(int right, bool on)
{
    if (right < 0 || right >= MaxRights)
        return;
    const ZKString column = flagsColumn(right);
    const unsigned bit = 1u << (right % 32);
    const unsigned bits = getUInt32(column, 0);
    set(column, on ? bits | bit : bits & ~bit);
}

ZKString Operator::description() const
{
    if (administrator())
        return ZKString("Adminstrator");
    ZKString text;
    for (const NamedRight &named : NamedRights)
        if (isFlagSet(named.right)) {
            if (!text.isEmpty())
                text += ", ";
            text += named.name;
        }
    return text;
}

bool Operator::canBeRemoved() const { return username() != ZKString(AdminName); }

// At every attach: the rights of an older table layout are moved first (before the column
// that holds them goes), then passwords in clear become hashes, once per database, and last
// the operator "admin" is made or given back its administrator mark.
unsigned Operator::checkOperatorList(void *)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return 0;
    migrateOldRights(*db);
    theDabrik.runUpgrade("OperatorPasswordHash", 1, hashClearPasswords);
    checkAdministrator();
    return 0;
}
