// Invoices and their lines on a real database: numbers and generated codes, look-ups by code
// and by typed number, the invoice and its scan code written together or not at all, and
// lines moved between keys.
#include "DabrikTestSupport.h"
#include "FailingStatements.h"

#include "dabrik/Invoice.h"

using dabriktest::AttachedEngineTest;
using zeviq::ZKString;

namespace {

// Both helpers serve tests that start on empty tables: the first invoice saved must get number 1,
// and row counts are taken over a whole table unless a condition narrows them.
class Invoices : public AttachedEngineTest {
protected:
    // The condition is pasted in after a space, so the caller writes the word "where" itself; left
    // empty, it counts the whole table.
    long long count(const std::string &table, const std::string &where = "")
    {
        return dabriktest::number(db, "select count(*) from " + table + " " + where);
    }
    // Amounts are whole hundredths, so 12000 is 120.00, and the date reads day, month, year: 1
    // March 2026. The unpaid part equals the amount, and no code is set, so that saving has to
    // generate one.
    static Invoice bill(int contact, long long amount)
    {
        Invoice i;
        i.contact(contact);
        i.invoicedate(zeviq::ZKDate(1, 3, 2026));
        i.amount(zeviq::ZKMoney(amount));
        i.unpaid(zeviq::ZKMoney(amount));
        return i;
    }
};

TEST_P(Invoices, ANewInvoiceTakesANumberAndACodeFromTheInvoicePrefix)
{
    // The generated code is the prefix and the new id padded to six digits: id 1 gives INV000001,
    // and id 17 in the next test gives INV000017.
    Invoice invoice = bill(8, 12000);
    ASSERT_TRUE(invoice.save());
    EXPECT_EQ(1, invoice.id());
    EXPECT_EQ("INV000001", invoice.code().toUtf8());
    ScanCode scan;
    ASSERT_TRUE(scan.load("INV000001"));
    EXPECT_EQ(ScanCode::TypeInvoice, scan.type());
    EXPECT_EQ(1, scan.objid());

    Invoice second = bill(9, 500);
    ASSERT_TRUE(second.save());
    EXPECT_EQ("INV000002", second.code().toUtf8());

    Invoice read;
    ASSERT_TRUE(read.load(1));
    EXPECT_EQ("INV000001", read.code().toUtf8());
    EXPECT_EQ(12000, read.amount().value());
    EXPECT_EQ(zeviq::ZKDate(1, 3, 2026), read.invoicedate());
    zeviq::ZKValue code;
    ASSERT_TRUE(read.get("code", code)) << "the field code is the scan code's";
    EXPECT_EQ("INV000001", code.toString().toUtf8());

    // A loaded invoice given a new code renames its scan code, and saves again after.
    read.code("BILL-1");
    ASSERT_TRUE(read.save());
    // Renaming must not leave the old code beside the new one, or INV000001 would still lead to
    // this invoice.
    EXPECT_EQ(0, count("scancode", "where code = 'INV000001'"));
    ASSERT_TRUE(read.save()) << "a second save of the same code";
    Invoice byCode;
    // The code was stored as BILL-1 and is asked for in lower case, so the look-up has to ignore
    // case.
    ASSERT_TRUE(byCode.load(ZKString("bill-1")));
    EXPECT_EQ(1, byCode.id());

    // A copy has the columns; it fetches its code when asked.
    zeviq::ZKArray<Invoice> all;
    ASSERT_TRUE(Invoice::loadRecords(all, "", ""));
    ASSERT_EQ(2, all.size());
    EXPECT_EQ("BILL-1", all[0].code().toUtf8());
    EXPECT_EQ("INV000002", all[1].code().toUtf8());
}

TEST_P(Invoices, LoadByCodeOrTypedNumber)
{
    // Moves the counter so that the next invoice gets id 17, a number that cannot be confused with
    // the first id of an empty table. A result of 0 means success.
    ASSERT_EQ(0u, db.setNextID(Invoice::IdCounter, "", 17));
    ASSERT_TRUE(bill(8, 100).save());
    // This contact code points at object 17 as well. A look-up that took the object number without
    // checking the type would return invoice 17 for MBR000008.
    ScanCode member;
    member.code("MBR000008");
    member.type(ScanCode::TypeContact);
    member.objid(17);
    ASSERT_TRUE(member.save(false));
    struct Case {
        const char *text;
        bool number, found;
    };
    // Without the flag, text is tried as a code alone, so "17" finds nothing. With it, plain
    // digits count as an id and leading zeros are allowed: "017" is 17. A space, a trailing letter
    // or a minus sign spoils the number, and 18 and 0 have no row.
    const Case cases[] = {
        {"INV000017", false, true}, {"inv000017", false, true}, {"MBR000008", false, false},
        {"MBR000008", true, false}, {"17", false, false},       {"17", true, true},
        {"017", true, true},        {" 17", true, false},       {"17x", true, false},
        {"18", true, false},        {"0", true, false},         {"-17", true, false},
    };
    for (const Case &c : cases) {
        Invoice invoice;
        EXPECT_EQ(c.found, invoice.load(ZKString(c.text), c.number))
            << '"' << c.text << "\" " << c.number;
        // A failed load has to leave the object unloaded, since a later save depends on that
        // state.
        EXPECT_EQ(c.found, invoice.isLoaded());
        if (c.found) {
            EXPECT_EQ(17, invoice.id());
        }
    }
}

TEST_P(Invoices, TheInvoiceAndItsCodeAreSavedTogetherOrNotAtAll)
{
    // A code that another object holds: no invoice row either.
    ScanCode taken;
    // The counter is still at its start, so the invoice below would generate exactly this code and
    // collide with it.
    taken.code("INV000001");
    taken.type(ScanCode::TypeContact);
    taken.objid(3);
    ASSERT_TRUE(taken.save(false));
    Invoice invoice = bill(8, 100);
    EXPECT_FALSE(invoice.save());
    EXPECT_EQ(0, count("invoice"));
    EXPECT_EQ(0, invoice.id()) << "the invoice keeps the id it had";
    EXPECT_TRUE(invoice.code().isEmpty()) << "and the code";

    // A refused invoice row: no scan code is left behind.
    ASSERT_EQ("", dabriktest::failStatements(db, *scratch, "invoice", "insert"));
    Invoice refused = bill(8, 100);
    // A code set by hand can be searched for after the failure, and it has to stay in the object
    // so that the caller can try again.
    refused.code("MINE");
    EXPECT_FALSE(refused.save());
    EXPECT_EQ(0, count("scancode", "where code = 'MINE'"));
    EXPECT_EQ("MINE", refused.code().toUtf8());
    EXPECT_EQ(0, count("invoice"));
}

TEST_P(Invoices, PaidAndUnpaid)
{
    // Zero alone counts as paid. An overpaid invoice, here -1, is reported as unpaid just like one
    // with money owing.
    const std::pair<long long, const char *> cases[] = {
        {0, "Paid"}, {1, "Unpaid"}, {-1, "Unpaid"}, {12000, "Unpaid"}};
    for (const auto &[unpaid, state] : cases) {
        Invoice invoice;
        invoice.unpaid(zeviq::ZKMoney(unpaid));
        EXPECT_EQ(state, invoice.stateAsString().toUtf8()) << unpaid;
        EXPECT_EQ(unpaid == 0, invoice.isPaid());
    }
    Invoice fresh;
    EXPECT_TRUE(fresh.amount().isZero());
    EXPECT_EQ(0, fresh.cancelled());
    // The flag is normalised: setting 5 reads back as 1.
    fresh.cancelled(5);
    EXPECT_EQ(1, fresh.cancelled());
}

TEST_P(Invoices, LinesMoveBetweenKeysAndRemoveByTheSavedKey)
{
    InvoiceItem line;
    line.invoice(1);
    line.item(2);
    line.description("Hall hire");
    line.total(zeviq::ZKMoney(5000));
    ASSERT_TRUE(line.save(false));
    InvoiceItem other;
    other.invoice(1);
    other.item(1);
    ASSERT_TRUE(other.save(false));

    zeviq::ZKArray<InvoiceItem> lines;
    ASSERT_TRUE(InvoiceItem::loadRecords(lines, "", ""));
    ASSERT_EQ(2, lines.size());
    EXPECT_EQ(1, lines[0].item()) << "by invoice and line without an order";

    InvoiceItem loaded;
    ASSERT_TRUE(loaded.load(1, 2));
    EXPECT_EQ("Hall hire", loaded.description().toUtf8());
    // Changing the key fields of a loaded line moves its row: the save looks for the row under the
    // key it was loaded with, (1, 2), and writes (1, 3).
    loaded.item(3);
    ASSERT_TRUE(loaded.save(false));
    EXPECT_EQ(0, count("invoiceitem", "where item = 2"));
    EXPECT_EQ(1, count("invoiceitem", "where item = 3 and total = 5000"));
    loaded.item(1);
    EXPECT_FALSE(loaded.save(false)) << "onto the other line's key";
    loaded.item(4);
    // The row is still stored as (1, 3). Had the failed save remembered (1, 1) as the saved key,
    // this save would overwrite the other line instead of moving its own.
    ASSERT_TRUE(loaded.save(false)) << "the failure kept the saved key";
    EXPECT_EQ(1, count("invoiceitem", "where item = 4"));

    // A line that was never loaded or saved has the key (0, 0), so removing it deletes a row with
    // that key if there is one.
    exec("insert into invoiceitem (invoice, item) values (0, 0)");
    InvoiceItem never;
    ASSERT_TRUE(never.remove());
    EXPECT_EQ(0, count("invoiceitem", "where invoice = 0"));
    ASSERT_TRUE(loaded.remove());
    // The row (1, 4) is gone, and the other line, (1, 1), is the one that remains.
    EXPECT_EQ(1, count("invoiceitem"));
    loaded.clear();
    EXPECT_EQ(0, loaded.invoice());
    EXPECT_TRUE(loaded.total().isZero());
}

DABRIK_ENGINE_TESTS(Invoices);

} // namespace
