// The member sheet's membership, address and phone pages through the member editor, on a
// SQLite file and on the MariaDB test server: a new membership's defaults, its journal row and
// charge (once over both saves), a renewal, a cancelled membership; address kinds, the primary
// address and the postcode look-up on a real address file; phones and e-mails taken from the
// contact's group without ever being written into the contact's own columns.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSysInfo>

#include "MemberSheetSupport.h"
#include "QMX.h"
#include "dabrik/Contact.h"
#include "dabrik/ContactGroup.h"
#include "dabrik/Dabrik.h"
#include "dabrik/MemberType.h"
#include "dabrik/PendingTransaction.h"
#include "dabrik/TransactionCode.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "members/MemberWizard.h"
#include "members/MemberWizardAddress.h"
#include "members/MemberWizardGeneral.h"
#include "members/MemberWizardMembership.h"
#include "members/MemberWizardPhoneAndEMail.h"
#include "pellock/PLAddress.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKQt.h"

using membertest::MemberSheetTest;
using membertest::Script;
using zeviq::ZKDate;
using zeviq::ZKString;
using General = MemberWizardGeneral;
using Ship = MemberWizardMembership;
using AddressPage = MemberWizardAddress;
using Phone = MemberWizardPhoneAndEMail;

namespace {

// Page numbers passed to membertest::page. They follow the sheet's page order, and the tests of
// the Personal page use the same numbers (0, 2 and 3) as plain literals, so a change of order has
// to be made in both places.
constexpr int Personal = 0;
constexpr int Membership = 1;
constexpr int Addresses = 2;
constexpr int Phones = 3;

// Goes through the application's configured stored format, so expected dates match what the page
// shows whatever format the installation uses.
QString written(const ZKDate &date)
{
    return zeviq::toQString(
        date.toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored)));
}

// OK stays disabled while both names are empty, so a script that adds a member calls this before
// it presses IDOK.
void names(MemberWizard &sheet, const QString &forenames, const QString &surname)
{
    CWnd *p = membertest::page(sheet, Personal);
    membertest::type(p, General::IDC_FORENAMES, forenames);
    membertest::type(p, General::IDC_SURNAME, surname);
}

// Each test calls memberTypes() first; until then adultId and childId are 0. The parameter of the
// suite is the database engine, so every test here runs once for each engine listed at the end.
class MemberPages : public MemberSheetTest {
protected:
    // Adult: a priced joining and renewal fee, ten visits, expiring at the year's end; Child:
    // no fee, no expiry.
    void memberTypes()
    {
        // The tests choose a type by its position in the combo box, so types already in the table
        // would shift the positions. After this only Adult (index 0) and Child (index 1) are
        // there.
        exec("delete from membertype");
        // The first element spells out std::pair so that the list's type can be deduced; the
        // second is then converted to it. The 2500, the type 3 and the description "NEW fee" all
        // turn up again in the pending transaction that the first test checks.
        for (auto [code, amount] : {std::pair{"NEW", 2500LL}, {"RENEW", 1500LL}}) {
            TransactionCode fee;
            fee.code(code);
            fee.description(ZKString(code) + " fee");
            fee.amount(zeviq::ZKMoney(amount));
            fee.type(3);
            // ASSERT_TRUE returns from the function it stands in, which is why memberTypes() has
            // to return void.
            ASSERT_TRUE(fee.save(false));
        }
        MemberType adult;
        adult.name("Adult");
        // Gives the 31 December that the tests expect as expiry; the amount of 10 below is the
        // "10" expected in the quota field.
        adult.expiryType(MemberType::EndOfYear);
        adult.visitQuotaType(1);
        adult.visitQuotaAmount(10);
        adult.tcNewMembership("NEW");
        adult.tcRenewMembership("RENEW");
        ASSERT_TRUE(adult.save(false));
        adultId = adult.id();
        // Reads the type and its fee back from the database. If a code or an amount were lost on
        // saving, the failure shows up here and not later as a charge question that never came.
        MemberType stored;
        ASSERT_TRUE(stored.load(adultId));
        EXPECT_EQ(stored.tcNewMembership().toUtf8(), "NEW");
        TransactionCode fee;
        ASSERT_TRUE(fee.load(ZKString("NEW")));
        EXPECT_GT(fee.amountAsMoney(), zeviq::ZKMoney(0));
        MemberType child;
        // No transaction codes and no expiry type are set, which makes this the case of a
        // membership that costs nothing and does not run out.
        child.name("Child");
        ASSERT_TRUE(child.save(false));
        childId = child.id();
    }
    // Only builds the SQL; the caller passes it to count(). In the journal, type 2 is the row of a
    // new membership and type 3 that of a renewal.
    std::string journalOf(int member, int type)
    {
        return "select count(*) from journal where member = " + std::to_string(member) +
               " and type = " + std::to_string(type);
    }
    int adultId = 0, childId = 0;
};

TEST_P(MemberPages, ANewMembershipHasItsTypesDefaultsOneJournalRowAndItsCharge)
{
    memberTypes();
    // Filled while the sheet is showing and compared after drive() has returned, when the page's
    // controls can no longer be asked.
    QString joined, expires, quota;
    bool member = false;
    Script script;
    // Answers each message box by its text. "Yes" accepts the charge, which creates the pending
    // transaction checked below. Another box would get "OK", but it would still add to
    // script.texts and break the check for a single question.
    script.box = [](const std::string &text) {
        return text.find("new membership charge") != std::string::npos ? "Yes" : "OK";
    };
    script.showings = {[&](MemberWizard &sheet) {
        // The type is left alone on purpose: the checks for adultId below then show that a new
        // member starts as a member of the first type.
        names(sheet, "Jo", "Joiner");
        CWnd *p = membertest::page(sheet, Membership);
        member = membertest::checked(p, Ship::IDC_MEMBER);
        joined = membertest::shown(p, Ship::IDC_JOINED);
        expires = membertest::shown(p, Ship::IDC_EXPIRES);
        quota = membertest::shown(p, Ship::IDC_QUOTA);
        membertest::press(sheet, IDOK);
    }};
    int id = 0;
    membertest::drive(script, [&] { id = theApp.AddMember(nullptr); });
    ASSERT_GT(id, 0);
    EXPECT_TRUE(member);
    EXPECT_EQ(joined, written(ZKDate::today()));
    EXPECT_EQ(expires, written(ZKDate(31, 12, ZKDate::today().year())));
    EXPECT_EQ(quota, "10");
    // Asked once, though the page saved on OK and again in the sheet's final save.
    ASSERT_EQ(script.texts.size(), 1u);
    // A template for column(), which puts a column's name in place of %s. With id 7,
    // column("facility") runs "select facility from journal where type = 2 and member = 7".
    const std::string row =
        "select %s from journal where type = 2 and member = " + std::to_string(id);
    const auto column = [&](const char *name) {
        std::string sql = row;
        sql.replace(sql.find("%s"), 2, name);
        return text(sql);
    };
    // The column checks that follow read one value without saying which row, so they mean
    // something only if there is exactly one.
    EXPECT_EQ(count(journalOf(id, 2)), 1);
    EXPECT_EQ(column("subtype"), std::to_string(adultId));
    EXPECT_EQ(column("organisation"), std::to_string(theAppConfig.getDefaultOrganisationID()));
    EXPECT_EQ(column("facility"), "0");
    EXPECT_EQ(column("hostname"), QSysInfo::machineHostName().toStdString());
    EXPECT_EQ(column("software"), std::to_string(QMX::ProgramId));
    // Puts all conditions into one query: the count is 1 only if the type and the quota were both
    // stored for this member.
    EXPECT_EQ(count("select count(*) from member where id = " + std::to_string(id) +
                    " and type = " + std::to_string(adultId) + " and visitquota = 10"),
              1);
    zeviq::ZKArray<PendingTransaction> pending;
    ASSERT_TRUE(PendingTransaction::loadRecordsForMember(pending, id));
    // Fatal on purpose, since pending[0] must not be read from an empty array.
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].code().toUtf8(), "NEW");
    EXPECT_EQ(pending[0].description().toUtf8(), "NEW fee");
    EXPECT_EQ(pending[0].amount(), zeviq::ZKMoney(2500));
    EXPECT_EQ(pending[0].type(), 3);

    // A type without a fee asks nothing.
    Script child;
    child.showings = {[&](MemberWizard &sheet) {
        names(sheet, "Kit", "Kid");
        CWnd *p = membertest::page(sheet, Membership);
        auto *combo = qobject_cast<QComboBox *>(membertest::control(p, Ship::IDC_TYPE));
        // QComboBox emits activated only when a user picks an entry, not when code sets the index.
        // The signal is sent by hand so that the page reacts as it would to a real choice; without
        // it the combo would show Child while the page kept Adult's values.
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        expires = membertest::shown(p, Ship::IDC_EXPIRES);
        membertest::press(sheet, IDOK);
    }};
    int kid = 0;
    membertest::drive(child, [&] { kid = theApp.AddMember(nullptr); });
    ASSERT_GT(kid, 0);
    EXPECT_TRUE(child.texts.empty());
    EXPECT_EQ(expires, "Does not expire");
    // The journal row does not depend on the charge: a free membership is recorded too, with
    // nothing pending.
    EXPECT_EQ(count(journalOf(kid, 2)), 1);
    EXPECT_EQ(
        count("select count(*) from pendingtransaction where memberid = " + std::to_string(kid)),
        0);
}

// Renewing twice before saving writes one renewal row and asks about its charge once; a type
// change of a stored membership leaves its expiry alone without "AutoUpdateMemberExpiryDate";
// unticking the membership cancels it and keeps its dates.
TEST_P(MemberPages, ARenewalIsJournalledOnceAndUntickingCancelsTheMembership)
{
    memberTypes();
    Script add;
    // The Adult type still asks about its joining fee. Answering "No" gets past the question, as
    // this test looks only at journal rows, dates and the questions of the later scripts.
    add.box = [](const std::string &) { return std::string("No"); };
    add.showings = {[](MemberWizard &sheet) {
        names(sheet, "Ren", "Renewer");
        membertest::press(sheet, IDOK);
    }};
    int id = 0;
    membertest::drive(add, [&] { id = theApp.AddMember(nullptr); });
    ASSERT_GT(id, 0);

    Script renew;
    renew.box = [](const std::string &) { return std::string("No"); };
    QString afterTypeChange;
    renew.showings = {[&](MemberWizard &sheet) {
        CWnd *p = membertest::page(sheet, Membership);
        auto *combo = qobject_cast<QComboBox *>(membertest::control(p, Ship::IDC_TYPE));
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        // Read before the renewals, so that it shows the effect of the type change alone.
        afterTypeChange = membertest::shown(p, Ship::IDC_EXPIRES);
        membertest::click(p, Ship::IDC_RENEW);
        membertest::click(p, Ship::IDC_RENEW);
        membertest::press(sheet, IDOK);
    }};
    membertest::drive(renew, [&] { theApp.EditMember(id, nullptr); });
    // Both clicks reached the renewal, so the single journal row checked below comes from the
    // saving and not from a click that was lost.
    EXPECT_EQ(renew.renewals, 2);
    EXPECT_EQ(afterTypeChange, written(ZKDate(31, 12, ZKDate::today().year())));
    // The Child type has no renewal fee.
    EXPECT_TRUE(renew.texts.empty());
    EXPECT_EQ(count(journalOf(id, 3)), 1);
    // The row from adding the member is still the only one of type 2; editing and renewing must
    // not write another.
    EXPECT_EQ(count(journalOf(id, 2)), 1);
    // Joining and renewing happen on the same day here. Comparing the two columns with each other
    // avoids depending on how each engine writes a date as text.
    EXPECT_EQ(text("select renewed from member where id = " + std::to_string(id)),
              text("select joined from member where id = " + std::to_string(id)));

    Script cancel;
    cancel.showings = {[](MemberWizard &sheet) {
        CWnd *p = membertest::page(sheet, Membership);
        membertest::click(p, Ship::IDC_MEMBER);
        EXPECT_FALSE(membertest::enabled(p, Ship::IDC_TYPE));
        membertest::press(sheet, IDOK);
    }};
    membertest::drive(cancel, [&] { theApp.EditMember(id, nullptr); });
    EXPECT_EQ(
        count("select count(*) from member where cancelled = 1 and id = " + std::to_string(id)), 1);
    // The last renewal was made as Child, a type that does not expire, so no expiry date is
    // expected in the row.
    EXPECT_EQ(text("select expires from member where id = " + std::to_string(id)), "");
    // The cancellation has to show in two tables: cancelled is set in member, and the member
    // column of contact goes back to 0.
    EXPECT_EQ(count("select member from contact where id = " + std::to_string(id)), 0);
    EXPECT_EQ(count(journalOf(id, 3)), 1);
}

// Five kinds with their words, the primary address that moves but is never taken away, an
// emptied slot that goes, and an address found by its postcode in a real address file.
TEST_P(MemberPages, AddressSlotsThePrimaryAddressAndThePostcodeLookUp)
{
    // One tab-separated address. The first three parts come back as the lines of the street and
    // the fourth as the town. It is held by pointer so that it lasts through the look-up and can
    // be released by reset() once the sheet is closed.
    auto postcodes = std::make_unique<membertest::PostcodeFile>(
        *install, "Rose Cottage\tMill Lane\tCults\tAberdeen\t\tAB1 2CD");
    ASSERT_TRUE(postcodes->opened());
    QStringList words;
    // Each flag starts at the opposite of what is expected, so the test fails if the script never
    // gets as far as setting it.
    bool findEmpty = true, findTyped = false, primaryKept = false;
    QString street, town, country;
    Script script;
    script.showings = {[&](MemberWizard &sheet) {
        names(sheet, "Ad", "Dress");
        CWnd *p = membertest::page(sheet, Addresses);
        auto *kinds = qobject_cast<QComboBox *>(membertest::control(p, AddressPage::IDC_TYPE));
        for (int i = 0; i < kinds->count(); ++i)
            words << kinds->itemText(i);
        EXPECT_TRUE(membertest::checked(p, AddressPage::IDC_PRIMARY));
        // This town belongs to slot 0. It is not saved before the switch to slot 2, so finding it
        // under addresshome later shows that changing the kind keeps what was typed. With no
        // postcode yet, the find button must still be disabled.
        membertest::type(p, AddressPage::IDC_TOWN, "Hometown");
        findEmpty = membertest::enabled(p, AddressPage::IDC_FIND);
        // Slot 2 (invoice): found by its postcode, then made the primary address.
        kinds->setCurrentIndex(2);
        emit kinds->activated(2);
        EXPECT_FALSE(membertest::checked(p, AddressPage::IDC_PRIMARY));
        // Put there to be overwritten: the address found has no country, so the look-up has to
        // clear the field and not just fill in the parts it knows.
        membertest::type(p, AddressPage::IDC_COUNTRY, "Nowhere");
        // Lower case and without the space, while the file has "AB1 2CD"; the look-up must match
        // both spellings.
        membertest::type(p, AddressPage::IDC_POSTCODE, "ab12cd");
        findTyped = membertest::enabled(p, AddressPage::IDC_FIND);
        membertest::click(p, AddressPage::IDC_FIND);
        street = membertest::shown(p, AddressPage::IDC_STREET);
        town = membertest::shown(p, AddressPage::IDC_TOWN);
        country = membertest::shown(p, AddressPage::IDC_COUNTRY);
        membertest::click(p, AddressPage::IDC_PRIMARY);
        membertest::click(p, AddressPage::IDC_PRIMARY); // unticking is refused
        primaryKept = membertest::checked(p, AddressPage::IDC_PRIMARY);
        membertest::press(sheet, IDOK);
    }};
    int id = 0;
    membertest::drive(script, [&] { id = theApp.AddMember(nullptr); });
    postcodes.reset();
    ASSERT_GT(id, 0);
    // Comparing whole lists checks the words, their order and that there are exactly five kinds.
    QStringList expected;
    for (int i = 0; i < 5; ++i)
        expected << zeviq::toQString(::Address::typeAsString(i));
    EXPECT_EQ(words, expected);
    EXPECT_FALSE(findEmpty);
    EXPECT_TRUE(findTyped);
    EXPECT_EQ(street, "Rose Cottage\nMill Lane\nCults");
    EXPECT_EQ(town, "Aberdeen");
    EXPECT_EQ(country, "");
    EXPECT_TRUE(primaryKept);
    const std::string where = " where id = " + std::to_string(id);
    // The column holds the slot number, 2, and not the id of an address row.
    EXPECT_EQ(count("select primaryaddress from contact" + where), 2);
    // Slot 0 is reached through contact.addresshome and slot 2 through contact.addressother, each
    // holding the id of a row in address.
    EXPECT_EQ(text("select a.town from address a, contact c where a.id = c.addresshome and "
                   "c.id = " +
                   std::to_string(id)),
              "Hometown");
    EXPECT_EQ(text("select a.street from address a, contact c where a.id = c.addressother "
                   "and c.id = " +
                   std::to_string(id)),
              "Rose Cottage\nMill Lane\nCults");

    // Emptying every field of a slot removes that address from the contact.
    Script empty;
    empty.showings = {[](MemberWizard &sheet) {
        CWnd *p = membertest::page(sheet, Addresses);
        auto *kinds = qobject_cast<QComboBox *>(membertest::control(p, AddressPage::IDC_TYPE));
        // Slot 0 held nothing but its town, so clearing that one field leaves the whole slot
        // empty.
        kinds->setCurrentIndex(0);
        emit kinds->activated(0);
        membertest::type(p, AddressPage::IDC_TOWN, "");
        membertest::press(sheet, IDOK);
    }};
    membertest::drive(empty, [&] { theApp.EditMember(id, nullptr); });
    // 0 stands for no address. The primary address is slot 2, so removing slot 0 must leave it as
    // it is.
    EXPECT_EQ(count("select addresshome from contact" + where), 0);
    EXPECT_EQ(count("select primaryaddress from contact" + where), 2);
}

// A phone or e-mail taken from the group shows the group's value, disabled; the contact's own
// column keeps the contact's own value. Unticking empties the field for a value of its own.
TEST_P(MemberPages, PhonesFromTheGroupAreShownButNeverWrittenIntoTheContact)
{
    ContactGroup group;
    // Group and contact get different values for the same phone and e-mail, so each later check
    // can tell whose value it sees. The group is saved first because the contact needs its id.
    group.name("Family");
    group.phone(0, "0200 GROUP");
    group.email(0, "family@example.org");
    ASSERT_TRUE(group.save());
    Contact own;
    own.name("Pip");
    own.surname("Phone");
    own.phone(0, "0100 OWN");
    own.email(0, "pip@example.org");
    own.primarygroup(group.id());
    ASSERT_TRUE(own.save(false));
    const std::string where = " where id = " + std::to_string(own.id());
    QString shownPhone, shownEmail;
    bool phoneEnabled = true;
    Script take;
    take.showings = {[&](MemberWizard &sheet) {
        CWnd *p = membertest::page(sheet, Phones);
        EXPECT_TRUE(membertest::enabled(p, Phone::IDC_GROUPFIRST));
        // The tick boxes have consecutive ids, and box IDC_GROUPFIRST + n goes with group flag 5 +
        // n: the home phone is box 0 and flag 5, the home e-mail box 4 and flag 9.
        membertest::click(p, Phone::IDC_GROUPFIRST);     // home phone
        membertest::click(p, Phone::IDC_GROUPFIRST + 4); // home e-mail
        shownPhone = membertest::shown(p, Phone::IDC_PHONEHOME);
        shownEmail = membertest::shown(p, Phone::IDC_EMAILHOME);
        phoneEnabled = membertest::enabled(p, Phone::IDC_PHONEHOME);
        membertest::press(sheet, IDOK);
    }};
    membertest::drive(take, [&] { theApp.EditMember(own.id(), nullptr); });
    EXPECT_EQ(shownPhone, "0200 GROUP");
    EXPECT_EQ(shownEmail, "family@example.org");
    EXPECT_FALSE(phoneEnabled);
    // The sheet was saved while showing the group's values, yet the columns keep the contact's
    // own. Only the flags checked below record that the group's value is to be shown.
    EXPECT_EQ(text("select phonehome from contact" + where), "0100 OWN");
    EXPECT_EQ(text("select emailhome from contact" + where), "pip@example.org");
    Contact stored;
    ASSERT_TRUE(stored.load(own.id()));
    EXPECT_TRUE(stored.isGroupFlagSet(5));
    EXPECT_TRUE(stored.isGroupFlagSet(9));

    // Shown again from the group; unticked, the field is empty and takes a value of its own.
    QString again, unticked;
    Script give;
    give.showings = {[&](MemberWizard &sheet) {
        CWnd *p = membertest::page(sheet, Phones);
        // The order matters: the group's value is read before the click, the emptied field after
        // it, and only then is the new value typed.
        again = membertest::shown(p, Phone::IDC_PHONEHOME);
        membertest::click(p, Phone::IDC_GROUPFIRST);
        unticked = membertest::shown(p, Phone::IDC_PHONEHOME);
        membertest::type(p, Phone::IDC_PHONEHOME, "0300 MINE");
        membertest::press(sheet, IDOK);
    }};
    membertest::drive(give, [&] { theApp.EditMember(own.id(), nullptr); });
    EXPECT_EQ(again, "0200 GROUP");
    EXPECT_EQ(unticked, "");
    EXPECT_EQ(text("select phonehome from contact" + where), "0300 MINE");
    // The e-mail's box was not touched, so it is still taken from the group and its column must
    // come through this second save unchanged.
    EXPECT_EQ(text("select emailhome from contact" + where), "pip@example.org");
    // Loaded again because the object still holds the flags from before the second edit.
    ASSERT_TRUE(stored.load(own.id()));
    EXPECT_FALSE(stored.isGroupFlagSet(5));
}

// The strings name the engines for the fixture, and dbEngineName turns them into the suffix of
// each test's name.
INSTANTIATE_TEST_SUITE_P(Engines, MemberPages, ::testing::Values("sqlite", "mariadb", "odbc"),
                         zktest::dbEngineName);

} // namespace
