// The reference records of the stock catalogue on a real database: brands, categories and
// their look-ups, price bands, entries, and the shipping types with their costs and cache.
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "DabrikTestSupport.h"
#include "FailingStatements.h"

#include "dabrik/ShippingCost.h"
#include "dabrik/ShippingType.h"
#include "dabrik/StockBrand.h"
#include "dabrik/StockCategory.h"
#include "dabrik/StockCost.h"
#include "dabrik/StockEntry.h"

using dabriktest::AttachedEngineTest;
using zeviq::ZKString;

namespace {

// Serves two suites: the alias Shipping gives the shipping cases a suite name of their own on the
// same fixture.
class StockCatalogue : public AttachedEngineTest {
protected:
    void SetUp() override
    {
        AttachedEngineTest::SetUp();
        // The category lists and the shipping cache measure their age by this clock. With the time
        // fixed, a case can step to the exact moment at which they expire.
        DabrikClock::set(zeviq::ZKLocalTime(zeviq::ZKDate(1, 6, 2026), 12, 0, 0));
    }
    long long count(const std::string &table, const std::string &where = "")
    {
        return dabriktest::number(db, "select count(*) from " + table + " " + where);
    }
    // Returns an empty text once the refusal is in place. Column and value narrow it to the rows
    // holding that value, which is how a case lets the first rows pass and stops a later one.
    std::string failing(const std::string &table, const std::string &event,
                        const std::string &column = "", int value = 0)
    {
        return dabriktest::failStatements(db, *scratch, table, event, column, value);
    }
};

using Shipping = StockCatalogue;

TEST_P(StockCatalogue, BrandsAndCategories)
{
    // The index is the type number. The levels run from 1 to 6, and 0 and 7 test the numbers just
    // outside.
    const char *levels[] = {"????",         "Zone", "Department", "Category",
                            "Sub-Category", "Type", "Sub-Type",   "????"};
    for (int type = 0; type <= 7; ++type)
        EXPECT_EQ(levels[type], StockCategory::typeAsString(type)) << type;

    StockCategory fresh;
    EXPECT_FALSE(fresh.hidden());
    EXPECT_EQ(1, fresh.multiple());
    EXPECT_EQ(1, fresh.minorder());
    EXPECT_EQ(0, fresh.maxorder());
    fresh.scanCode().code("SCAN");
    StockCategory copy = fresh;
    EXPECT_EQ("", copy.scanCode().code()) << "a copy has a scan code of its own";

    ASSERT_EQ(0u, db.setNextID(StockCategory::IdCounter, "", 20));
    StockCategory zone;
    zone.type(StockCategory::Zone);
    zone.title("Front");
    ASSERT_TRUE(zone.save());
    EXPECT_EQ(20, zone.id());
    // The code made from an id is the plain number, without leading zeros.
    EXPECT_EQ("20", zone.code());
    StockCategory given;
    // A category keeps an id and a code given before its first save and takes nothing from the
    // counter, so the next id is still 21.
    given.id(5);
    given.code("DEP");
    given.type(StockCategory::Department);
    ASSERT_TRUE(given.save());
    EXPECT_EQ(1, count("stockcategory", "where id = 5 and code = 'DEP'"));

    StockCategory loaded;
    ASSERT_TRUE(loaded.load("DEP"));
    EXPECT_EQ(5, loaded.id());
    // The object still counts as loaded. With its id cleared, save takes 21 from the counter and
    // then tries an update, which finds no row 21, so the call fails although an id was taken.
    loaded.id(0);
    EXPECT_FALSE(loaded.save()) << "the new id matches no row";
    EXPECT_EQ(21, loaded.id());
    ASSERT_TRUE(loaded.load(20));
    ASSERT_TRUE(loaded.remove());
    EXPECT_FALSE(loaded.isLoaded());
    EXPECT_EQ("Front", loaded.title()) << "the values stay";
    EXPECT_EQ(0, count("stockcategory", "where id = 20"));

    StockBrand brand;
    brand.code("ACME");
    brand.name("Acme");
    ASSERT_TRUE(brand.save());
    const int first = brand.id();
    EXPECT_NE(0, first);
    brand.name("Acme Ltd");
    ASSERT_TRUE(brand.save()) << "a saved brand updates its row";
    StockBrand read;
    ASSERT_TRUE(read.load("ACME"));
    EXPECT_EQ("Acme Ltd", read.name());
    // The removed brand keeps its values but no longer counts as stored, so the following save
    // inserts it again.
    ASSERT_TRUE(read.remove());
    EXPECT_EQ("Acme Ltd", read.name());
    ASSERT_TRUE(read.save());
    EXPECT_NE(first, read.id()) << "saved again under a new id";
    EXPECT_EQ(1, count("stockbrand"));
}

TEST_P(StockCatalogue, CategoryLookUpsByLevel)
{
    // The rows cover the odd cases as well: number 3 has an empty title, and number 4 has a type
    // outside the six levels.
    exec("insert into stockcategory (id, code, title, type) values (1, 'Z1', 'Front', 1)");
    exec("insert into stockcategory (id, code, title, type) values (2, 'D2', 'Clothes', 2)");
    exec("insert into stockcategory (id, code, title, type) values (3, 'D3', '', 2)");
    exec("insert into stockcategory (id, code, title, type) values (4, 'X4', 'Odd', 9)");
    // An id of 0 stands for no category and gives an empty name, not a text with a number.
    EXPECT_EQ("", theDabrik.getZoneName(0));
    EXPECT_EQ("Front", theDabrik.getZoneName(1));
    // A look-up by level returns the title only for a row of that level. Otherwise it falls back
    // to the level's word and the id, which also covers an empty title and an unknown type.
    EXPECT_EQ("Zone #2", theDabrik.getZoneName(2)) << "a department is no zone";
    EXPECT_EQ("Clothes", theDabrik.getDepartmentName(2));
    EXPECT_EQ("Department #3", theDabrik.getDepartmentName(3)) << "an empty title";
    EXPECT_EQ("Category #4", theDabrik.getCategoryName(4));
    EXPECT_EQ("SubCategory #4", theDabrik.getSubCategoryName(4));
    EXPECT_EQ("Type #4", theDabrik.getTypeName(4));
    EXPECT_EQ("SubType #4", theDabrik.getSubTypeName(4));
    zeviq::ZKArray<StockCategory> list;
    theDabrik.getDepartmentList(list);
    ASSERT_EQ(2, list.size());
    EXPECT_EQ(2, list[0].id());
    EXPECT_EQ(3, list[1].id());
    // The list still holds the two departments from the call above. It must be emptied even when
    // the level has no rows.
    theDabrik.getSubTypeList(list);
    EXPECT_EQ(0, list.size());

    // A change made by plain SQL is not noticed by the lists in memory, so the old title stays
    // until they are read again.
    exec("update stockcategory set title = 'Back' where id = 1");
    // At exactly 30000 ms the lists still count as fresh; one millisecond more makes the next
    // look-up read them again.
    DabrikClock::advance(30000);
    EXPECT_EQ("Front", theDabrik.getZoneName(1)) << "not older than 30 s";
    DabrikClock::advance(1);
    EXPECT_EQ("Back", theDabrik.getZoneName(1));
    exec("update stockcategory set title = 'Side' where id = 1");
    // This reads the lists again at once, without the clock moving.
    theDabrik.updateCategoryLists();
    theDabrik.getZoneList(list);
    ASSERT_EQ(1, list.size());
    EXPECT_EQ("Side", list[0].title());
}

TEST_P(StockCatalogue, PriceBandsEntriesAndMoney)
{
    StockCost band;
    band.qtyFrom(1);
    band.price(2.5);
    band.shipping(2.5);
    EXPECT_EQ("1", band.qtyFromAsString());
    // A band whose upper quantity is 0 has no upper end, and it is shown as an empty text, not as
    // "0".
    EXPECT_EQ("", band.qtyToAsString()) << "an open band";
    band.qtyTo(9);
    EXPECT_EQ("9", band.qtyToAsString());
    // Prices are shown with three decimals and shipping with two, although both hold the same 2.5.
    EXPECT_EQ("2.500", band.priceAsString());
    EXPECT_EQ("2.50", band.shippingAsString());
    StockCost same = band;
    same.type(4);
    same.price(9.0);
    EXPECT_TRUE(same == band) << "type and prices are not compared";
    // The quantities do count in the comparison: 1 to 9 and 1 to 10 are different bands.
    same.qtyTo(10);
    EXPECT_FALSE(same == band);

    // Money rounds to the nearest hundredth and saturates; truncation would make 19.99 19.98.
    struct Money {
        double value;
        int64_t hundredths;
    };
    // The last two rows are values that C++ does not define a conversion to an integer for: a NaN
    // becomes 0, and 1e300 stops at the largest 64-bit number.
    const Money money[] = {
        {19.99, 1999},
        {4.35, 435},
        {0.29, 29},
        {2.5, 250},
        {-2.5, -250},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e300, std::numeric_limits<int64_t>::max()},
    };
    for (const Money &m : money) {
        SCOPED_TRACE(m.value);
        StockCost c;
        c.price(m.value);
        c.shipping(m.value);
        EXPECT_EQ(m.hundredths, c.priceAsMoney().value());
        EXPECT_EQ(m.hundredths, c.shippingAsMoney().value());
        ShippingCost s;
        s.price(m.value);
        s.priceStep(m.value);
        EXPECT_EQ(m.hundredths, s.priceAsMoney().value());
        EXPECT_EQ(m.hundredths, s.priceStepAsMoney().value());
    }
    // Each amount from 0.00 to 99.99 is tried. The misses are counted and checked once, so a
    // failure gives one message and not thousands.
    int wrong = 0;
    for (int cents = 0; cents < 10000; ++cents) {
        StockCost c;
        c.price(cents / 100.0);
        wrong += c.priceAsMoney().value() != cents ? 1 : 0;
    }
    EXPECT_EQ(0, wrong);

    // Bands of one owner are replaced whole, or not at all.
    zeviq::ZKArray<StockCost> bands(3);
    for (int from : {1, 10, 20}) {
        StockCost b;
        b.qtyFrom(from);
        // This gives the bands 1 to 9, 10 to 19 and 20 upwards, where the 0 leaves the last one
        // open.
        b.qtyTo(from == 20 ? 0 : (from == 1 ? 9 : 19));
        b.price(from);
        bands.add(b);
    }
    ASSERT_TRUE(StockCost::saveRecordsForTypeAndItem(bands, 3, 8));
    EXPECT_EQ(3, count("stockcost", "where type = 3 and item = 8"));
    // Only the band starting at 20 is refused, so two bands could already have been written when
    // the save fails.
    ASSERT_EQ("", failing("stockcost", "insert", "qtyfrom", 20));
    EXPECT_FALSE(StockCost::saveRecordsForTypeAndItem(bands, 3, 8));
    zeviq::ZKArray<StockCost> stored;
    ASSERT_TRUE(StockCost::loadRecordsForTypeAndItem(stored, 3, 8));
    ASSERT_EQ(3, stored.size()) << "the third band refused: the stored bands stay";
    // The refused save changes neither the stored ids nor those in the caller's array, so the two
    // still agree.
    EXPECT_EQ(bands[0].id(), stored[0].id());
    zeviq::ZKArray<StockCost> none;
    // An empty array deletes the owner's bands and inserts nothing, so the trigger on inserts does
    // not stop it.
    EXPECT_TRUE(StockCost::saveRecordsForTypeAndItem(none, 3, 8));
    EXPECT_EQ(0, count("stockcost"));

    zeviq::ZKArray<StockEntry> entries(2);
    for (int zone : {1, 2}) {
        StockEntry e;
        e.zone(zone);
        e.subtype(zone * 10);
        entries.add(e);
    }
    ASSERT_TRUE(StockEntry::saveRecordsForItem(entries, 12));
    const int kept = entries[1].id();
    // Only the entry of zone 2 is given again. The one of zone 1 is deleted because it is missing
    // from the array.
    zeviq::ZKArray<StockEntry> next{entries[1]};
    next[0].department(7);
    ASSERT_TRUE(StockEntry::saveRecordsForItem(next, 12));
    zeviq::ZKArray<StockEntry> read;
    ASSERT_TRUE(StockEntry::loadRecordsForItem(read, 12));
    ASSERT_EQ(1, read.size());
    EXPECT_EQ(kept, read[0].id()) << "an entry given again keeps its id";
    EXPECT_EQ(7, read[0].department());
    zeviq::ZKArray<StockEntry> empty;
    ASSERT_TRUE(StockEntry::saveRecordsForItem(empty, 12));
    EXPECT_EQ(0, count("stockentry"));
}

TEST_P(Shipping, TypesAndCostsKeepTheirLinks)
{
    ShippingType type;
    type.weightTo(0);
    // An upper limit of 0 means no limit, and so does a negative one further down. Both are shown
    // as an empty text.
    type.valueTo(0);
    EXPECT_EQ("", type.weightToAsString());
    EXPECT_EQ("", type.valueToAsString());
    type.weightTo(150);
    type.valueTo(-1);
    EXPECT_EQ("150", type.weightToAsString());
    EXPECT_EQ("", type.valueToAsString());
    type.valueTo(12.5);
    type.valueFrom(1);
    EXPECT_EQ("12.50", type.valueToAsString());
    EXPECT_EQ("1.00", type.valueFromAsString());

    zeviq::ZKArray<ShippingType> types(3);
    for (const char *title : {"Post", "Courier", "Pallet"}) {
        ShippingType t;
        t.title(title);
        types.add(t);
    }
    // The save writes the new ids into the array. The costs saved below need them, since a cost
    // refers to its type by id.
    ASSERT_TRUE(ShippingType::saveRecordsForCountry(types, 44));
    for (int i = 0; i < 3; ++i) {
        zeviq::ZKArray<ShippingCost> costs(2);
        for (int from : {0, 1000}) {
            ShippingCost c;
            c.weightFrom(from);
            c.price(from / 100.0 + i);
            costs.add(c);
        }
        ASSERT_TRUE(ShippingCost::saveRecordsForType(costs, types[i].id()));
    }
    // Saved again, changed, less one, plus one: every cost still finds its type.
    const int courier = types[1].id();
    const int pallet = types[2].id();
    types.remove(2);
    types[0].title("Letter post");
    ShippingType more;
    more.title("Express");
    types.add(more);
    ASSERT_TRUE(ShippingType::saveRecordsForCountry(types, 44));
    EXPECT_EQ(courier, types[1].id());
    // Pallet is left out of this check because its type has just been deleted, while its two costs
    // are still in the table. They are part of the six loaded further down.
    EXPECT_EQ(0, count("shippingcost c", "where c.type <> " + std::to_string(pallet) +
                                             " and not exists (select 1 from shippingtype t "
                                             "where t.id = c.type)"));
    EXPECT_EQ(2, count("shippingcost", "where type = " + std::to_string(courier)));

    // The trigger refuses the added type with weightFrom 3. The new title given to the first type
    // must then be undone with it.
    ASSERT_EQ("", failing("shippingtype", "insert", "weightfrom", 3));
    zeviq::ZKArray<ShippingType> refused = types;
    refused[0].title("Changed");
    ShippingType bad;
    bad.weightFrom(3);
    refused.add(bad);
    EXPECT_FALSE(ShippingType::saveRecordsForCountry(refused, 44));
    zeviq::ZKArray<ShippingType> stored;
    ASSERT_TRUE(ShippingType::loadRecordsForCountry(stored, 44));
    ASSERT_EQ(3, stored.size()) << "the country's types stay whole";
    EXPECT_EQ("Letter post", stored[0].title());

    zeviq::ZKArray<ShippingCost> all;
    ASSERT_TRUE(ShippingCost::loadRecords(all, "", ""));
    ASSERT_EQ(6, all.size());
    // Without an order from the caller, the costs come sorted by type and then by the weight they
    // start from.
    for (int i = 1; i < all.size(); ++i)
        EXPECT_TRUE(
            all[i - 1].type() < all[i].type() ||
            (all[i - 1].type() == all[i].type() && all[i - 1].weightFrom() <= all[i].weightFrom()));
    zeviq::ZKArray<ShippingCost> two;
    ASSERT_TRUE(ShippingCost::loadRecordsForType(two, courier));
    const int oldId = two[0].id();
    ASSERT_TRUE(ShippingCost::saveRecordsForType(two, courier));
    // No other code should hold on to a cost's id across a save. Types behave differently and keep
    // theirs, because costs point to them.
    EXPECT_NE(oldId, two[0].id()) << "costs are inserted again under new ids";
    EXPECT_EQ(2, count("shippingcost", "where type = " + std::to_string(courier)));
    zeviq::ZKArray<ShippingCost> none;
    EXPECT_TRUE(ShippingCost::saveRecordsForType(none, courier));
    EXPECT_EQ(0, count("shippingcost", "where type = " + std::to_string(courier)));
}

TEST_P(Shipping, TheCacheNamesTypesAndKeepsWhatItHandedOut)
{
    exec("insert into shippingtype (id, title) values (1, 'Post')");
    // Ids for new types start at 100, clear of the 1 and 9 that this case uses.
    ASSERT_EQ(0u, db.setNextID(ShippingType::IdCounter, "", 100));
    // The cache belongs to the class and not to the fixture, so it could still hold types from an
    // earlier case.
    ShippingType::forgetCachedRecords();
    EXPECT_EQ("", ShippingType::getName(0));
    EXPECT_EQ("Post", ShippingType::getName(1));
    ShippingType *missing = ShippingType::findOrCreate(9);
    EXPECT_EQ("ShippingType #9", missing->title());
    EXPECT_EQ(missing, ShippingType::findOrCreate(9));
    EXPECT_EQ("ShippingType #9", ShippingType::getName(9));

    ShippingType *post = ShippingType::findOrCreate(1);
    exec("update shippingtype set title = 'Mail' where id = 1");
    exec("insert into shippingtype (id, title) values (9, 'Nine')");
    zeviq::ZKArray<ShippingType> cached;
    ShippingType::loadCachedRecords(cached);
    DabrikClock::advance(30000);
    EXPECT_EQ("Post", ShippingType::getName(1)) << "not older than 30 s";
    DabrikClock::advance(1);
    EXPECT_EQ("Mail", ShippingType::getName(1));
    EXPECT_EQ("Nine", ShippingType::getName(9));
    // A changed row gets a new object and the old one is not written to. Pointers already handed
    // out stay readable, but a caller has to ask again to see the new title.
    EXPECT_EQ("Post", post->title()) << "an object handed out is left as it was";
    EXPECT_EQ("ShippingType #9", missing->title());

    ShippingType courier;
    courier.title("Courier");
    // Creating a type stores its row, sets the id in the object passed in and puts the type into
    // the cache.
    ShippingType *created = ShippingType::create(courier);
    EXPECT_EQ(100, created->id());
    EXPECT_EQ(1, count("shippingtype", "where id = 100 and title = 'Courier'"));
    EXPECT_EQ(created, ShippingType::findOrCreate(courier.id()));
    ShippingType::loadCachedRecords(cached);
    // Posts 1, 9 and 100 are cached: the new type is there without waiting for the cache to age.
    EXPECT_EQ(3, cached.size());
    ShippingType *mail = ShippingType::findOrCreate(1);
    DabrikClock::advance(30001);
    // The cache has expired and is read again, but a type whose row is unchanged keeps its object
    // and therefore its address.
    EXPECT_EQ(mail, ShippingType::findOrCreate(1)) << "an unchanged row makes nothing new";
}

TEST_P(Shipping, ReadersNeverSeeAFreedOrHalfReadType)
{
    // Each title contains its id, so a reader can tell a mixed-up or half-filled type from the
    // object alone.
    for (int id = 1; id <= 10; ++id)
        exec("insert into shippingtype (id, title) values (" + std::to_string(id) + ", 'Type" +
             std::to_string(id) + "')");
    DabrikClock::reset();
    ShippingType::forgetCachedRecords();
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 8; ++t)
        readers.emplace_back([&, t] {
            zeviq::ZKArray<ShippingType> all;
            for (int i = 0; !stop; ++i) {
                // Each thread starts at a different type and walks through all ten: thread 3 in
                // round 9 asks for 1 + 12 % 10 = 3.
                const int id = 1 + (i + t) % 10;
                const ShippingType *type = ShippingType::findOrCreate(id);
                const ZKString expected = ZKString("Type") + ZKString::valueOf(id);
                if (type->title() != expected || type->id() != id ||
                    ShippingType::getName(id) != expected)
                    ++bad;
                if (i % 16 == 0) {
                    // Every sixteenth round takes the whole list, which must hold ten types even
                    // while the cache is being rebuilt.
                    ShippingType::loadCachedRecords(all);
                    if (all.size() != 10)
                        ++bad;
                }
            }
        });
    for (int round = 0; round < 300; ++round) {
        // A reader arriving between these two calls finds the cache emptied and must still get
        // complete types. Another may be using a pointer it obtained before the records were
        // forgotten.
        ShippingType::forgetCachedRecords();
        ShippingType::updateCachedRecords();
    }
    // The flag must be set before the joins, since the readers loop until they see it. They use
    // this function's variables by reference, so they have to end before it returns.
    stop = true;
    for (std::thread &t : readers)
        t.join();
    EXPECT_EQ(0, bad.load());
}

DABRIK_ENGINE_TESTS(StockCatalogue);
DABRIK_ENGINE_TESTS(Shipping);

} // namespace
