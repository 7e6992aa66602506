// The web shop's records on a real database: baskets and their lines, orders with their
// lines and VAT lines, the payment notifications, and the texts the web site writes that are
// longer than their columns.
#include "DabrikTestSupport.h"

#include "dabrik/PaypalIpn.h"
#include "dabrik/ShopBasket.h"
#include "dabrik/ShopOrder.h"
#include "dabrik/WSForum.h"
#include "dabrik/WSPage.h"
#include "trevik/zk_status.h"

using dabriktest::AttachedEngineTest;
using zeviq::ZKMoney;
using zeviq::ZKString;

namespace {

class ShopRecords : public AttachedEngineTest {
protected:
    // The second argument is the whole clause, the word "where" included, and the empty default
    // counts the full table. Asking the database directly keeps the check apart from the records'
    // own load and save.
    long long count(const std::string &table, const std::string &where = "")
    {
        return dabriktest::number(db, "select count(*) from " + table + " " + where);
    }
};

// A text of n characters, each of the given code point.
ZKString repeated(int n, char32_t c)
{
    // The character is made from its code point once and appended n times, so n counts characters
    // even where one takes several bytes. An n of 0 or less gives an empty text.
    ZKString one = ZKString::fromUtf32(c), text;
    for (int i = 0; i < n; ++i)
        text += one;
    return text;
}

TEST_P(ShopRecords, BasketsTakeCodesFromTheirIdsAndLinesTheirKeys)
{
    // The next basket id is set to 123, which makes the code derived from it predictable: 123 in
    // eight digits is 00000123.
    ASSERT_EQ(0u, db.setNextID(ShopBasket::IdCounter, "", 123));
    ShopBasket basket;
    // An id given before the first save is not kept. The save replaces 5 with 123 from the
    // counter.
    basket.id(5);
    // The quote and the semicolon have to reach the column as plain characters. The text is
    // compared after a load below, and the table must still answer with its two rows.
    basket.authcode("x'; drop table shopbasket; --");
    ASSERT_TRUE(basket.save());
    EXPECT_EQ(123, basket.id());
    EXPECT_EQ("00000123", basket.code().toUtf8());
    basket.owner(4);
    ASSERT_TRUE(basket.save()) << "a saved basket updates its row";
    EXPECT_EQ(1, count("shopbasket", "where owner = 4"));
    // A code given by the caller stays as it is; a basket without one gets its id as the code.
    ShopBasket coded;
    coded.code("WEB-1");
    ASSERT_TRUE(coded.save());
    EXPECT_EQ("WEB-1", coded.code().toUtf8());
    ShopBasket read;
    ASSERT_TRUE(read.load(ZKString("00000123")));
    EXPECT_EQ("x'; drop table shopbasket; --", read.authcode().toUtf8());
    EXPECT_FALSE(ShopBasket().remove());
    EXPECT_EQ(2, count("shopbasket"));

    // The lines go in as 2, 1, 3 and must come back as 1, 2, 3, although the load is given an
    // empty last argument. Each quantity equals its line number, which tells the rows apart later.
    for (int line : {2, 1, 3}) {
        ShopBasketItem item;
        item.basket(7);
        item.line(line);
        item.quantity(line);
        ASSERT_TRUE(item.save());
    }
    ShopBasketItem other;
    other.basket(8);
    other.line(1);
    ASSERT_TRUE(other.save());
    zeviq::ZKArray<ShopBasketItem> lines;
    ASSERT_TRUE(ShopBasketItem::loadRecords(lines, "where basket = 7", ""));
    ASSERT_EQ(3, lines.size());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(i + 1, lines[i].line());

    // A loaded line saves to the row its key columns now name.
    ShopBasketItem moved;
    ASSERT_TRUE(moved.load(7, 1));
    moved.line(3);
    moved.quantity(30);
    ASSERT_TRUE(moved.save());
    EXPECT_EQ(1, count("shopbasketitem", "where basket = 7 and line = 3 and quantity = 30"));
    EXPECT_EQ(1, count("shopbasketitem", "where basket = 7 and line = 1 and quantity = 1"));
    EXPECT_FALSE(ShopBasketItem().remove());
    ASSERT_TRUE(moved.remove());
    EXPECT_EQ(0, count("shopbasketitem", "where basket = 7 and line = 3"));
}

TEST_P(ShopRecords, OrdersLinesAndVatLines)
{
    ASSERT_EQ(0u, db.setNextID(ShopOrder::IdCounter, "", 41));
    ShopOrder order;
    const ZKMoney big(30000000LL, 1);
    order.price(big);
    // A column can be set and read by its name as well as by its own method, and a negative amount
    // must come back with its sign.
    order.set("total", -big);
    order.billingname("O'Brien");
    ASSERT_TRUE(order.save());
    EXPECT_EQ("00000041", order.code().toUtf8());
    ShopOrder read;
    ASSERT_TRUE(read.load(41));
    EXPECT_EQ(big, read.price());
    EXPECT_EQ(-big, read.getMoney("total"));
    EXPECT_EQ("O'Brien", read.billingname().toUtf8());
    EXPECT_FALSE(ShopOrder().remove());

    // An order line's code need not be unique: two lines of types 1 and 2 are both stored as
    // SHARED.
    for (int i = 0; i < 2; ++i) {
        ShopOrderItem line;
        line.order(41);
        line.code("SHARED");
        line.itemtype(i + 1);
        ASSERT_TRUE(line.save());
    }
    ShopOrderItem line;
    ASSERT_TRUE(line.load(ZKString("SHARED"))) << "a shared code loads one of its lines";
    EXPECT_EQ("SHARED", line.code().toUtf8());
    // Either of the two lines may have been loaded, so the expected word follows the type that
    // came back.
    EXPECT_EQ(line.itemtype() == 1 ? "Stock" : "Non-stock", line.itemtypeAsString().toUtf8());
    line.itemtype(3);
    EXPECT_EQ("????", line.itemtypeAsString().toUtf8());
    ShopOrderItem empty;
    ASSERT_TRUE(empty.save());
    EXPECT_EQ(ZKString::format("%08d", empty.id()), empty.code());

    // A VAT line's code holds four characters: an empty one stays empty.
    ShopOrderVAT vat;
    vat.order(41);
    vat.set("amount", big);
    ASSERT_TRUE(vat.save());
    EXPECT_EQ("", vat.code().toUtf8());
    // An empty code may be stored as null or as an empty text, and the condition accepts both.
    EXPECT_EQ(1, count("shopordervat", "where code is null or code = ''"));
    ShopOrderVAT coded;
    coded.code("S");
    ASSERT_TRUE(coded.save());
    ShopOrderVAT readVat;
    ASSERT_TRUE(readVat.load(ZKString("S")));
    EXPECT_EQ(coded.id(), readVat.id());
}

TEST_P(ShopRecords, PaymentNotificationsKeepWhatTheCallerGives)
{
    PaypalIpnReceived received;
    received.text(ZKString(std::string(4096, 'n')));
    ASSERT_TRUE(received.save(false));
    EXPECT_NE(0, received.id());
    PaypalIpnReceived read;
    ASSERT_TRUE(read.load(received.id()));
    EXPECT_EQ(4096, read.text().length()) << "stored whole";
    EXPECT_TRUE(read.tstamp().isEmpty()) << "save stamps nothing";
    read.tstamp(zeviq::ZKLocalTime(zeviq::ZKDate(2, 3, 2026), 10, 11, 12));
    ASSERT_TRUE(read.save(false));
    ASSERT_TRUE(read.save(true)) << "forced: a second row";
    EXPECT_EQ(2, count("paypal_ipn_received"));
    PaypalIpnReceived stamped;
    // The first row carries the stamp, so the unforced save of a loaded notification updated that
    // row. The forced save after it inserted the second one.
    ASSERT_TRUE(stamped.load(received.id()));
    EXPECT_EQ(zeviq::ZKLocalTime(zeviq::ZKDate(2, 3, 2026), 10, 11, 12), stamped.tstamp());
    PaypalIpnResponse response;
    response.text("VERIFIED");
    ASSERT_TRUE(response.save(false));
    EXPECT_EQ(1, count("paypal_ipn_response"));
    EXPECT_EQ(0, count("paypal_ipn_response", "where tstamp is not null"));
}

// Every engine refuses a text longer than its column, counted in characters, before any
// statement: nothing is stored and no id is taken.
TEST_P(ShopRecords, TextsLongerThanTheirColumnsAreRefusedAndLoseNothing)
{
    // Each case names a column and its size in characters. Its function makes a fresh record on
    // each call, so the refused attempt leaves nothing behind for the accepted one.
    struct Case {
        const char *what;
        std::function<bool(int n)> save; // saves a new record with a text of n characters
        int size;
        const char *table;
        const char *column;
    };
    const auto smile = U'\U0001F600'; // four bytes in UTF-8, two code units
    const Case cases[] = {
        {"notification",
         [](int n) {
             PaypalIpnResponse r;
             r.text(ZKString(std::string(n, 'a')));
             return r.save(false);
         },
         4096, "paypal_ipn_response", "vtext"},
        {"order notification",
         [](int n) {
             ShopOrder o;
             o.set("paymentnotification", ZKString(std::string(n, 'p')));
             return o.save();
         },
         4096, "shoporder", "paymentnotification"},
        {"basket code",
         [](int n) {
             ShopBasket b;
             b.code(ZKString(std::string(n, 'c')));
             return b.save();
         },
         32, "shopbasket", "code"},
        {"VAT code",
         [](int n) {
             ShopOrderVAT v;
             v.code(ZKString(std::string(n, 'v')));
             return v.save();
         },
         4, "shopordervat", "code"},
        {"page of four-byte characters",
         [smile](int n) {
             WSPage p;
             p.site(1);
             // 60000 of these characters take 240000 bytes in UTF-8, so a limit counted in bytes
             // or code units would refuse a page that fits.
             p.set("contents", repeated(n, smile));
             return p.save();
         },
         60000, "wspage", "contents"},
        {"article",
         [smile](int n) {
             WSForumArticle a;
             a.set("message", repeated(n, smile));
             return a.save();
         },
         60000, "wsforumarticle", "message"},
        {"order line title",
         [](int n) {
             ShopOrderItem i;
             // This letter takes two bytes in UTF-8: a full title has 64 characters but 128 bytes.
             i.title(repeated(n, U'\u00e9'));
             return i.save();
         },
         64, "shoporderitem", "title"},
    };
    for (const Case &c : cases) {
        const long long before = count(c.table);
        // The limit is tested from both sides, first one character too many and then exactly full.
        // A basket code of 33 characters is refused and one of 32 is stored.
        EXPECT_FALSE(c.save(c.size + 1)) << c.what;
        EXPECT_EQ(ZK_STATUS_INVALID_ARGUMENT, zk_status_getLastError()) << c.what;
        // The error text has to name the column, as in shopbasket.code, so that a caller can tell
        // which of a record's texts was too long.
        EXPECT_NE(std::string::npos, db::DBDatabase::lastErrorText().toUtf8().find(
                                         std::string(c.table) + "." + c.column))
            << c.what << ": " << db::DBDatabase::lastErrorText().toUtf8();
        EXPECT_EQ(before, count(c.table)) << c.what;
        ASSERT_TRUE(c.save(c.size)) << c.what << ": " << db::DBDatabase::lastErrorText().toUtf8();
        EXPECT_EQ(before + 1, count(c.table)) << c.what;
    }
    // The longest page comes back whole.
    zeviq::ZKArray<WSPage> pages;
    ASSERT_TRUE(WSPage::loadRecords(pages, "", ""));
    ASSERT_EQ(1, pages.size());
    EXPECT_EQ(repeated(60000, smile), pages[0].getString("contents", ZKString()));
    // The counter gave no id to a refused record.
    ShopBasket next;
    ASSERT_TRUE(next.save());
    ShopBasket first;
    ASSERT_TRUE(first.load(ZKString(std::string(32, 'c'))));
    EXPECT_EQ(first.id() + 1, next.id());
}

// A TEST_P case runs only through an instantiation of its suite, so a new suite needs a line like
// this one.
DABRIK_ENGINE_TESTS(ShopRecords);

} // namespace
