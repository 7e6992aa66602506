// Vehicles and history entries on a real database: the loads by VIN, plate, number and scan
// code, a new vehicle's stored scan code, display texts, and history by member and object.
#include "ContactTestSupport.h"

#include "dabrik/Contact.h"
#include "dabrik/History.h"
#include "dabrik/ScanCodePrefix.h"
#include "dabrik/Vehicle.h"
#include "dabrik/VehicleNotes.h"

using dabriktest::ContactTest;
using zeviq::ZKString;

namespace {

// Checks vehicles and history entries by saving records, changing some rows behind them with plain
// SQL, and reading the result through fresh or still living records. Saving a vehicle also writes
// its row in scancode, which the tests find under type 5 with the vehicle's id as objid. Ids
// matter throughout, as look-ups fall back on them and history rows point at them, so the tests
// give them by hand or set the counter first.
class Vehicles : public ContactTest {
protected:
    int addVehicle(int id, const char *vin, const char *plate, int owner = 5)
    {
        Vehicle v;
        v.id(id);
        v.vin(vin);
        v.plate(plate);
        v.owner(owner);
        v.make("Ford");
        v.model("Anglia");
        EXPECT_TRUE(v.save());
        return v.id();
    }
};

TEST_P(Vehicles, LoadsByVinPlateNumberAndScanCode)
{
    addVehicle(42, "VIN-A", "PL-A");
    addVehicle(7, "42", "PL-B"); // its VIN is the text 42
    addVehicle(9, "VIN-C", "PL-C");
    // Needs the scancode row that saving vehicle 9 wrote; without it the update would change
    // nothing and VEHSCAN9 would not be found.
    exec("update scancode set code = 'VEHSCAN9' where type = 5 and objid = 9");
    exec("insert into scancode (code, type, objid) values ('CONTACT9', 2, 9)");
    struct Case {
        const char *code;
        int found; // 0: none
    };
    // The text 42 is the VIN of vehicle 7 and the id of vehicle 42, and the VIN wins. 009 is not
    // taken for the number 9, CONTACT9 belongs to another type though its objid is 9, and the last
    // text must be compared as a value, not run as a condition.
    const Case cases[] = {
        {"VIN-A", 42}, {"PL-A", 42},    {"PL-B", 7},     {"42", 7},      {"9", 9},
        {"009", 0},    {"VEHSCAN9", 9}, {"CONTACT9", 0}, {"nothing", 0}, {"' OR '1'='1", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        Vehicle v;
        EXPECT_EQ(c.found != 0, v.load(ZKString(c.code)));
        if (c.found) {
            EXPECT_EQ(c.found, v.id());
        }
    }
    // The id tried as a number when no VIN or plate has it.
    Vehicle byNumber;
    ASSERT_TRUE(byNumber.load(ZKString("9")));
    EXPECT_EQ("VEHSCAN9", byNumber.code().toUtf8()) << "the scan code comes with it";
}

TEST_P(Vehicles, ANewVehiclesCodeIsStoredAndScans)
{
    const ZKString prefix = ScanCodePrefix::getTypePrefix(ScanCode::TypeVehicle, 0);
    ASSERT_EQ(0u, db.setNextID(Vehicle::IdCounter, "", 17));
    Vehicle v;
    v.make("Austin");
    ASSERT_TRUE(v.save());
    EXPECT_EQ(17, v.id());
    // The id is padded to five digits, 17 to 00017; a longer one such as 123456 below is kept
    // whole.
    EXPECT_EQ(prefix + "00017", v.code());
    Vehicle scanned;
    ASSERT_TRUE(scanned.load(prefix + "00017"));
    EXPECT_EQ(17, scanned.id());
    EXPECT_EQ(1, count("select count(*) from scancode where type = 5 and objid = 17"));

    Vehicle big;
    big.id(123456);
    ASSERT_TRUE(big.save());
    EXPECT_EQ(prefix + "123456", big.code());

    // A changed code renames the row.
    Vehicle loaded;
    ASSERT_TRUE(loaded.load(17));
    loaded.code("CAR17");
    ASSERT_TRUE(loaded.save());
    EXPECT_TRUE(Vehicle().load(ZKString("CAR17")));
    EXPECT_EQ(1, count("select count(*) from scancode where type = 5 and objid = 17"));

    // A second insert of the same vehicle stores no code either.
    Vehicle again;
    // Not loaded, so the save inserts, and id 17 is taken. The failed insert must not leave
    // OTHER17 behind pointing at the stored vehicle.
    again.id(17);
    again.code("OTHER17");
    EXPECT_FALSE(again.save());
    EXPECT_EQ(0, count("select count(*) from scancode where code = 'OTHER17'"));
}

TEST_P(Vehicles, DisplayTextsAndOwners)
{
    addVehicle(1, "V1", "P1", 5);
    addVehicle(3, "V3", "P3", 6);
    addVehicle(2, "V2", "P2", 5);
    Vehicle v;
    ASSERT_TRUE(v.load(1));
    EXPECT_EQ("Ford Anglia", v.getString("NAME").toUtf8());
    // With make and model both empty, the space between them remains.
    EXPECT_EQ(" ", Vehicle().getString("NAME").toUtf8());
    EXPECT_EQ("Unknown", v.getString("nextservice_date").toUtf8());
    v.nextServiceDate(zeviq::ZKDate(4, 5, 2027));
    EXPECT_EQ(
        zeviq::ZKDate(4, 5, 2027).toString(config->getDateFormat(util::ZKAppConfig::FormatStored)),
        v.getString("nextservice_date"));
    EXPECT_EQ("", v.getString("notes").toUtf8());
    VehicleNotes notes;
    notes.id(1);
    notes.text("Needs tyres");
    ASSERT_TRUE(notes.save(false));
    // v was loaded before the note was saved and had already answered without a text, so the notes
    // are looked up again here.
    EXPECT_EQ("Needs tyres", v.getString("notes").toUtf8());

    zeviq::ZKArray<Vehicle> owned;
    ASSERT_TRUE(Vehicle::loadRecordsForOwner(5, owned, ""));
    ASSERT_EQ(2, owned.size());
    EXPECT_EQ(1, owned[0].id());
    EXPECT_EQ(2, owned[1].id());
}

TEST_P(Vehicles, HistoryByMemberAndObject)
{
    Contact member;
    member.id(42);
    member.name("Ann");
    member.surname("Lee");
    ASSERT_TRUE(member.save(false));
    addVehicle(5, "V5", "AB12 CDE", 42);
    addVehicle(7, "V7", "P7", 42);
    ASSERT_EQ(0u, db.setNextID(History::IdCounter, "", 100));
    struct Entry {
        int memberid, objid, objtype;
    };
    // The counter starts at 100, so these become 100 to 103. Vehicle 7 matches 101 and 103,
    // objtype 1 whoever the member is; member 42 with objtype 2 matches 100 and 102; object 7 with
    // objtype 2 matches 102 alone.
    for (const Entry &e : {Entry{42, 0, 2}, Entry{42, 7, 1}, Entry{42, 7, 2}, Entry{43, 7, 1}}) {
        History h;
        h.id(99); // replaced by the counter's id
        h.memberid(e.memberid);
        h.objid(e.objid);
        h.objtype(e.objtype);
        h.text("note");
        ASSERT_TRUE(h.save(false));
    }
    EXPECT_EQ(100, count("select min(id) from history"));
    zeviq::ZKArray<History> found;
    ASSERT_TRUE(History::loadRecordsForVehicle(7, found, ""));
    EXPECT_EQ(2, found.size());
    for (const History &h : found)
        EXPECT_EQ(1, h.objtype());
    // found still holds two entries from the vehicle; the load has to replace them, since adding
    // would give four.
    ASSERT_TRUE(History::loadRecordsForMember(42, 2, found, ""));
    EXPECT_EQ(2, found.size());
    ASSERT_TRUE(History::loadRecordsForObjectAndType(7, 2, found, ""));
    EXPECT_EQ(1, found.size());

    History h;
    h.memberid(42);
    h.objid(5);
    h.objtype(1);
    EXPECT_EQ("Ann Lee", h.memberAsString().toUtf8());
    EXPECT_EQ("Ford Anglia AB12 CDE", h.objectAsString().toUtf8());
    exec("update contact set surname = 'Changed' where id = 42");
    EXPECT_EQ("Ann Lee", h.memberAsString().toUtf8()) << "worked out once";
    // Drops the kept texts as well. Vehicle 5 exists, but with objtype 2 the id is not looked up
    // among the vehicles.
    h.clear();
    h.objid(5);
    h.objtype(2);
    EXPECT_EQ("Unknown", h.objectAsString().toUtf8());
    EXPECT_EQ("", History().objectAsString().toUtf8());

    // The member remove() wants a loaded record, while the static one goes by the id alone.
    History notLoaded;
    notLoaded.id(100);
    EXPECT_FALSE(notLoaded.remove());
    EXPECT_TRUE(History::remove(100));
    EXPECT_EQ(3, count("select count(*) from history"));
    History loaded;
    ASSERT_TRUE(loaded.load(101));
    loaded.text("changed");
    ASSERT_TRUE(loaded.save(true));
    EXPECT_EQ(3, count("select count(*) from history"));
    ASSERT_TRUE(loaded.remove());
    EXPECT_EQ(2, count("select count(*) from history"));
}

DABRIK_ENGINE_TESTS(Vehicles);

} // namespace
