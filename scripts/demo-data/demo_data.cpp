// Fills a new, empty database of the installation the settings stores name with a demo club for
// the back office and the kiosk:
// an organisation, two facilities, member types, some three hundred members with card codes
// (a few cancelled, banned, expired, flagged, without visits left or without their cover),
// loyalty balances and a points rule, a session code and a few visitors, pass types with a few
// passes, and a member card and a pass card waiting to be printed; the modules the club
// does not use are switched off and operators do not log in. A database that already has
// members is left as it is. With --prepare <data folder> <resource folder> it
// first writes what the setup program writes into a machine store that has no installation.
#include <cstdio>

#include <QCoreApplication>

#include "dabrik/ContactFlag.h"
#include "dabrik/Dabrik.h"
#include "dabrik/Facility.h"
#include "dabrik/InsuranceCategory.h"
#include "dabrik/InsuranceRequirement.h"
#include "dabrik/LoyaltyPoints.h"
#include "dabrik/LoyaltyPointsRatio.h"
#include "dabrik/LoyaltyReward.h"
#include "dabrik/Member.h"
#include "dabrik/MemberInsurance.h"
#include "dabrik/MemberType.h"
#include "dabrik/Operator.h"
#include "dabrik/Organisation.h"
#include "dabrik/Pass.h"
#include "dabrik/PassType.h"
#include "dabrik/PendingPrint.h"
#include "dabrik/TransactionCode.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKLog.h"

using zeviq::ZKDate;
using zeviq::ZKString;

namespace {

constexpr int KioskFacility = 1;
constexpr int PoolFacility = 2;
// Member types, as indexes of typeIds.
enum { Adult, Junior, TenVisits, Visitor, TypeCount };
int typeIds[TypeCount] = {};
constexpr int WarningFlag = 2; // the bit of each flag is its id
constexpr int ErrorFlag = 3;
constexpr int FacilityUnit = 12;
constexpr int Members = 300;

const char *const Forenames[] = {"Ann",  "Ben",   "Carla", "David", "Erin",  "Frank",
                                 "Gita", "Hamid", "Ines",  "Jonas", "Kira",  "Liam",
                                 "Maya", "Noah",  "Olga",  "Pavel", "Quinn", "Rosa"};
const char *const Surnames[] = {"Adams",  "Baker", "Clarke", "Dunn",  "Evans", "Fischer",
                                "Garcia", "Hill",  "Ivanov", "Jones", "Khan",  "Lopez",
                                "Murphy", "Novak", "Owens",  "Patel", "Reyes"};

// The members a demo shows, with what the kiosk says of them.
struct Special {
    const char *code;
    int type;
    int quota;     // -1: no limit
    int expiresIn; // days from today; 0: does not expire
    bool cancelled, banned;
    unsigned flags;
    bool covered;
};
const Special Specials[] = {
    {"ADULT001", Adult, -1, 0, false, false, 0, true},
    {"JUNIOR01", Junior, -1, 200, false, false, 0, true},
    {"TENVISIT", TenVisits, 10, 90, false, false, 0, true},
    {"NOVISITS", TenVisits, 0, 90, false, false, 0, true},
    {"CANCEL01", Adult, -1, 0, true, false, 0, true},
    {"BANNED01", Adult, -1, 0, false, true, 0, true},
    {"EXPIRED1", Adult, -1, -10, false, false, 0, true},
    {"WARNING1", Adult, -1, 0, false, false, 1u << WarningFlag, true},
    {"ERROR001", Adult, -1, 0, false, false, 1u << ErrorFlag, true},
    {"NOCOVER1", Adult, -1, 0, false, false, 0, false},
};

bool save(bool ok, const char *what)
{
    if (!ok)
        std::fprintf(stderr, "demo data: could not save %s\n", what);
    return ok;
}

bool fillReferenceData(int organisation, int &coverCategory)
{
    Organisation org;
    if (org.load(organisation)) {
        org.name("Riverside Leisure Club");
        if (!save(org.save(false), "the organisation"))
            return false;
    }
    Facility entrance;
    entrance.id(KioskFacility);
    entrance.name("Main Entrance");
    entrance.maxVisitors(150);
    Facility pool;
    pool.id(PoolFacility);
    pool.name("Swimming Pool");
    if (!save(entrance.save(false) && pool.save(false), "the facilities"))
        return false;

    const char *const types[TypeCount] = {"Adult", "Junior", "Ten Visits", "Visitor"};
    for (int i = 0; i < TypeCount; ++i) {
        MemberType type;
        type.name(types[i]);
        if (!save(type.save(false), "a member type"))
            return false;
        typeIds[i] = type.id();
    }

    ContactFlag warning;
    warning.id(WarningFlag);
    warning.type(ContactFlag::Warning);
    warning.text("See the front desk");
    ContactFlag error;
    error.id(ErrorFlag);
    error.type(ContactFlag::Error);
    error.text("Membership on hold");
    if (!save(warning.save(false) && error.save(false), "the contact flags"))
        return false;
    theDabrik.updateContactFlags();

    InsuranceCategory cover;
    cover.name("Swimming Cover");
    if (!save(cover.save(), "the insurance category"))
        return false;
    coverCategory = cover.id();
    InsuranceRequirement required;
    required.set("category", coverCategory);
    required.set("unittype", FacilityUnit);
    required.set("unitid", KioskFacility);
    if (!save(required.save(), "the insurance requirement"))
        return false;

    LoyaltyPointsRatio rule;
    rule.type(LoyaltyPointsRatio::PointsPerVisit);
    rule.organisation(0);
    rule.facility(0);
    rule.membertype(0);
    rule.amount(10);
    TransactionCode session;
    session.code("SWIM");
    session.description("Swimming session");
    session.type(TransactionCode::TypeSession);
    // A point for each 1.00 spent, and a reward to spend the points on.
    LoyaltyPointsRatio sales;
    sales.type(LoyaltyPointsRatio::AddSalesValue);
    sales.organisation(0);
    sales.facility(0);
    sales.membertype(0);
    sales.amount(100);
    LoyaltyReward mug;
    mug.description("Club mug");
    mug.pointsvalue(50);
    mug.moneyvalue(zeviq::ZKMoney(500));
    mug.code("MUG001");
    mug.stock()->level(20);
    return save(rule.save(false), "the points rule") &&
           save(sales.save(false), "the sales-value points rule") &&
           save(mug.save(), "the loyalty reward") && save(session.save(false), "the session code");
}

bool addMember(int organisation, int coverCategory, int n, const ZKString &code, int type,
               int quota, int expiresIn, bool cancelled, bool banned, unsigned flags, bool covered,
               bool visitor)
{
    const ZKDate today = ZKDate::today();
    Member m;
    Contact &c = m.contact();
    c.name(Forenames[n % std::size(Forenames)]);
    c.surname(Surnames[(n / std::size(Forenames) + n) % std::size(Surnames)]);
    c.code(code);
    c.flags(flags);
    c.member(true);
    m.organisation(organisation);
    m.type(typeIds[type]);
    m.visitquota(quota);
    m.joined(today - 400);
    if (expiresIn != 0)
        m.expires(today + expiresIn);
    m.cancelled(cancelled);
    m.banned(banned);
    m.visitor(visitor);
    if (!save(m.save(false), "a member"))
        return false;
    if (covered) {
        MemberInsurance insurance;
        insurance.member(m.id());
        insurance.category(coverCategory);
        insurance.validFrom(today - 30);
        insurance.validTo(today + 335);
        if (!save(insurance.save(false), "an insurance"))
            return false;
    }
    LoyaltyPoints balance;
    balance.id(m.id());
    balance.organisation(organisation);
    balance.amount((n * 37) % 500);
    return save(balance.save(), "a points balance");
}

// Two pass types with their prefixes, a few passes of each, and the first demo member's card
// and the first pass waiting to be printed (the member cards show the member's name).
bool addPassesAndCards()
{
    const struct {
        const char *description, *prefix;
        int entries, expiryCount;
        PassType::ExpiryUnit unit;
        int passes;
    } types[] = {{"Swim 10", "SW", 10, 3, PassType::Months, 3},
                 {"Gym Month", "GYM", -1, 1, PassType::Months, 2}};
    ZKString firstPass;
    for (const auto &t : types) {
        PassType type;
        type.description(t.description);
        type.prefix(t.prefix);
        type.entryCount(t.entries);
        type.expiryCount(t.expiryCount);
        type.expiryUnit(t.unit);
        if (!save(type.save(false), "a pass type"))
            return false;
        for (int i = 0; i < t.passes; ++i) {
            Pass pass;
            pass.code(type.getNextCode(true));
            pass.type(type.id());
            pass.total(t.entries);
            pass.expires(type.getExpiryDate());
            pass.active(true);
            if (!save(!pass.code().isEmpty() && pass.save(true), "a pass"))
                return false;
            if (firstPass.isEmpty())
                firstPass = pass.code();
        }
    }
    Contact first;
    return save(first.load(ZKString(Specials[0].code)) &&
                    PendingPrint::add(first.id(), PendingPrint::TypeMember) &&
                    PendingPrint::add(firstPass, PendingPrint::TypePass),
                "the cards waiting to be printed");
}

bool fill(int organisation)
{
    int cover = 0;
    if (!fillReferenceData(organisation, cover))
        return false;
    int n = 0;
    for (const Special &s : Specials) {
        if (!addMember(organisation, cover, n++, s.code, s.type, s.quota, s.expiresIn, s.cancelled,
                       s.banned, s.flags, s.covered, false))
            return false;
    }
    // The rest of the club: a few of them cancelled, expired or with a warning.
    for (int i = 1; n < Members; ++i, ++n) {
        const ZKString code = ZKString::format("M%05d", i);
        if (!addMember(organisation, cover, n, code, i % 4 == 0 ? Junior : Adult, -1,
                       i % 23 == 0 ? -i : 0, i % 41 == 0, false,
                       i % 37 == 0 ? 1u << WarningFlag : 0, true, false))
            return false;
    }
    for (int i = 1; i <= 3; ++i) {
        if (!addMember(organisation, cover, n++, ZKString::format("VISITOR%d", i), Visitor, -1, 0,
                       false, false, 0, true, true))
            return false;
    }
    return addPassesAndCards();
}

// Multi-Membership, the programs the club does not run, and operator login.
bool switchOffModules()
{
    for (int id : {10020, 20001, 20008, 20026, 25000, 10003}) {
        const util::ZKAppModuleDef *def = AppConfig::getModuleDef(id);
        if (!def)
            continue;
        if (theAppDB.setOptionInteger(ZKString("modules/") + def->name, "enabled", 0) != 0) {
            std::fprintf(stderr, "demo data: could not switch off the module %s\n", def->name);
            return false;
        }
    }
    return true;
}

} // namespace

// The machine-wide values of a fresh installation on the embedded database.
int prepare(const char *dataDir, const char *resourceDir)
{
    constexpr auto Machine = zeviq::ZKRegistryLocalMachine;
    if (theAppConfig.getRegistryInteger(ZKString(), "setupcomplete", 0, Machine) != 0) {
        std::printf("demo data: the installation is kept as it is\n");
        return 0;
    }
    theAppConfig.setRegistryInteger(ZKString(), "databasetype", 1, Machine);
    theAppConfig.setRegistryString(ZKString(), "datadir", ZKString::fromUtf8(dataDir), Machine);
    theAppConfig.setRegistryString(ZKString(), "resourcedir", ZKString::fromUtf8(resourceDir),
                                   Machine);
    theAppConfig.setRegistryInteger(ZKString(), "setupcomplete", 1, Machine);
    // The demo's operator "admin" is made with the password the README names.
    theAppConfig.setRegistryEncryptedString(ZKString(), Operator::InitialPasswordValue, "demo",
                                            Machine);
    std::printf("demo data: a demo installation was prepared in %s\n", dataDir);
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication qt(argc, argv);
    if (argc == 4 && ZKString(argv[1]) == "--prepare")
        return prepare(argv[2], argv[3]);
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--prepare <data folder> <resource folder>]\n", argv[0]);
        return 2;
    }
    zeviq::ZKLog log("file:/dev/stderr", zeviq::ZKLog::Warn);
    if (!theAppConfig.init(20002, &log, true, true)) {
        std::fprintf(stderr, "demo data: the installation is not set up or its database cannot "
                             "be opened or made\n");
        return 1;
    }
    const int organisation = theAppConfig.getDefaultOrganisationID();
    if (theAppDB.getRecordCount(Member::TableName, ZKString()) != 0) {
        std::printf("demo data: the database has members already; nothing was added\n");
        theAppConfig.closeDatabase();
        return 0;
    }
    const bool ok = theAppDB.beginTransaction() == 0 && fill(organisation) && switchOffModules() &&
                    theAppDB.commitTransaction() == 0;
    // The kiosk logs its visits at the entrance unless it was given a facility.
    if (ok && theAppConfig.getRegistryInteger("turnel/options", "Facility", 0,
                                              zeviq::ZKRegistryCurrentUser) == 0)
        theAppConfig.setRegistryInteger("turnel/options", "Facility", KioskFacility,
                                        zeviq::ZKRegistryCurrentUser);
    // The demo kiosk is unattended with a door: a typed member number must not let anybody in.
    const ZKString codesOnly("\x01unset");
    if (ok && theAppConfig.getRegistryString("turnel/options", "OnlyAcceptMemberCodes", codesOnly,
                                             zeviq::ZKRegistryCurrentUser) == codesOnly)
        theAppConfig.setRegistryInteger("turnel/options", "OnlyAcceptMemberCodes", 1,
                                        zeviq::ZKRegistryCurrentUser);
    if (!ok)
        theAppDB.rollbackTransaction();
    theAppConfig.closeDatabase();
    if (!ok)
        return 1;
    std::printf("demo data: %d members added\n", Members + 3);
    return 0;
}
