// The terminal state record: its 49 columns and the payment slots.
#include "dabrik/PosTerminalState.h"

using zeviq::ZKString;

// Money columns hold the whole 64-bit amount.
db::db_fielddef PosTerminalState::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"state", db::DB_TYPE_INT32, 4, 0},
    {"organisation", db::DB_TYPE_INT32, 4, 0},
    {"facility", db::DB_TYPE_INT32, 4, 0},
    {"location", db::DB_TYPE_TEXT, 32, 0},
    {"hostname", db::DB_TYPE_TEXT, 32, 0},
    {"terminal", db::DB_TYPE_INT32, 4, 0},
    {"software", db::DB_TYPE_INT32, 4, 0},
    {"operator", db::DB_TYPE_INT32, 4, 0},
    {"transactioncount", db::DB_TYPE_INT32, 4, 0},
    {"totalcharge", db::DB_TYPE_MONEY, 8, 0},
    {"totalpayment", db::DB_TYPE_MONEY, 8, 0},
    {"itemcount", db::DB_TYPE_INT32, 4, 0},
    {"cashfloat", db::DB_TYPE_MONEY, 8, 0},
    {"totalcash", db::DB_TYPE_MONEY, 8, 0},
    {"paymentcount0", db::DB_TYPE_INT32, 4, 0},
    {"paymenttotal0", db::DB_TYPE_MONEY, 8, 0},
    {"paymentcount1", db::DB_TYPE_INT32, 4, 0},
    {"paymenttotal1", db::DB_TYPE_MONEY, 8, 0},
    {"paymentcount2", db::DB_TYPE_INT32, 4, 0},
    {"paymenttotal2", db::DB_TYPE_MONEY, 8, 0},
    {"paymentcount3", db::DB_TYPE_INT32, 4, 0},
    {"paymenttotal3", db::DB_TYPE_MONEY, 8, 0},
    {"paymentcount4", db::DB_TYPE_INT32, 4, 0},
    {"paymenttotal4", db::DB_TYPE_MONEY, 8, 0},
    {"paymentcount5", db::DB_TYPE_INT32, 4, 0},
    {"paymenttotal5", db::DB_TYPE_MONEY, 8, 0},
    {"paymentcount6", db::DB_TYPE_INT32, 4, 0},
    {"paymenttotal6", db::DB_TYPE_MONEY, 8, 0},
    {"paymentcount7", db::DB_TYPE_INT32, 4, 0},
    {"paymenttotal7", db::DB_TYPE_MONEY, 8, 0},
    {"paymentcount8", db::DB_TYPE_INT32, 4, 0},
    {"paymenttotal8", db::DB_TYPE_MONEY, 8, 0},
    {"paymentcount9", db::DB_TYPE_INT32, 4, 0},
    {"paymenttotal9", db::DB_TYPE_MONEY, 8, 0},
    {"paymentcount10", db::DB_TYPE_INT32, 4, 0},
    {"paymenttotal10", db::DB_TYPE_MONEY, 8, 0},
    {"paymentcount11", db::DB_TYPE_INT32, 4, 0},
    {"paymenttotal11", db::DB_TYPE_MONEY, 8, 0},
    {"paymentcount12", db::DB_TYPE_INT32, 4, 0},
    {"paymenttotal12", db::DB_TYPE_MONEY, 8, 0},
    {"paymentcount13", db::DB_TYPE_INT32, 4, 0},
    {"paymenttotal13", db::DB_TYPE_MONEY, 8, 0},
    {"paymentcount14", db::DB_TYPE_INT32, 4, 0},
    {"paymenttotal14", db::DB_TYPE_MONEY, 8, 0},
    {"paymentcount15", db::DB_TYPE_INT32, 4, 0},
    {"paymenttotal15", db::DB_TYPE_MONEY, 8, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

// The id is the only indexed column, so a search by facility, hostname or terminal has no index
// from this table to use.
db::db_indexdef PosTerminalState::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

// Reads one payment slot by building the two column names from its number: slot 3 reads
// paymentcount3 and paymenttotal3. The table has such pairs for 0 to 15, so PaymentSlots must not
// go above 16 unless columns are added with it.
void PosTerminalState::getPaymentState(int slot, int &count, zeviq::ZKMoney &total) const
{
    // Slots count from 0, so PaymentSlots itself is already out of range.
    if (slot < 0 || slot >= PaymentSlots) {
        // Both outputs are set here as well, so the caller gets a zero count and a zero amount and
        // not whatever its variables held before.
        count = 0;
        total = zeviq::ZKMoney();
        return;
    }
    count = getInt32(ZKString::format("paymentcount%d", slot), 0);
    total = getMoney(ZKString::format("paymenttotal%d", slot));
}

// Sets count and total of a slot together, under the same column names that getPaymentState()
// reads. It changes the record only: nothing is saved here, so the caller has to do that.
void PosTerminalState::setPaymentState(int slot, int count, const zeviq::ZKMoney &total)
{
    // A slot out of range is ignored without a sign to the caller. The check keeps a name such as
    // paymentcount16, which is not in the table, from reaching set().
    if (slot < 0 || slot >= PaymentSlots)
        return;
    set(ZKString::format("paymentcount%d", slot), count);
    set(ZKString::format("paymenttotal%d", slot), total);
}
