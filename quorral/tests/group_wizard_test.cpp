// The contact group sheet through the back office's group commands, on a SQLite file and on the
// MariaDB test server, offscreen and driven as an operator drives it: a new group stored by
// Apply under its record lock, its members picked, made primary and removed, a new member added
// through the member editor, the address slots and the postcode look-up, a link whose contact
// is gone, a refused rewrite of the links, and the lock seen by a second program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "ChildProcess.h"
#include "MemberSheetSupport.h"
#include "QMX.h"
#include "dabrik/Address.h"
#include "dabrik/Contact.h"
#include "dabrik/ContactGroup.h"
#include "dabrik/ContactGroupMap.h"
#include "dabrik/ContactGroupNotes.h"
#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "fennick/AppConfig.h"
#include "fennick/SelectContactByNumberDialog.h"
#include "members/ContactGroupWizard.h"
#include "members/ContactGroupWizardAddress.h"
#include "members/ContactGroupWizardMembers.h"
#include "members/ContactGroupWizardNotes.h"
#include "members/ContactGroupWizardOverview.h"
#include "members/MemberWizard.h"
#include "members/MemberWizardGeneral.h"
#include "zeviq/ZKQt.h"

using membertest::MemberSheetTest;
using membertest::Script;
using zeviq::ZKString;
using Overview = ContactGroupWizardOverview;
using Addresses = ContactGroupWizardAddress;
using Members = ContactGroupWizardMembers;

namespace {

constexpr int OverviewPage = 0;
constexpr int AddressPage = 1;
constexpr int MembersPage = 2;
constexpr int NotesPage = 3;

class GroupSheet : public MemberSheetTest {
protected:
    int contact(const char *name, const char *surname)
    {
        Contact c;
        c.name(name);
        c.surname(surname);
        EXPECT_TRUE(c.save(false));
        return c.id();
    }

    // The script answers the group sheet with the next step, and the contact picker with the
    // next id of picks (0: Cancel).
    void run(Script &script, std::vector<std::function<void(ContactGroupWizard &)>> steps,
             const std::function<void()> &command)
    {
        size_t step = 0;
        script.other = [&](QWidget *box) {
            if (auto *sheet = dynamic_cast<ContactGroupWizard *>(CWnd::FromHandlePermanent(box))) {
                if (step >= steps.size()) {
                    ADD_FAILURE() << "the group sheet showed once more than expected";
                    return true;
                }
                steps[step++](*sheet);
                return true;
            }
            auto *picker =
                dynamic_cast<SelectContactByNumberDialog *>(CWnd::FromHandlePermanent(box));
            if (!picker)
                return false;
            const int id = pickIndex < picks.size() ? picks[pickIndex] : 0;
            ++pickIndex;
            if (id == 0) {
                picker->EndDialog(IDCANCEL);
                return true;
            }
            qobject_cast<QLineEdit *>(
                picker->GetDlgItem(SelectContactByNumberDialog::IDC_CODE)->m_hWnd)
                ->setText(QString::number(id));
            qobject_cast<QAbstractButton *>(picker->GetDlgItem(IDOK)->m_hWnd)->click();
            return true;
        };
        membertest::drive(script, command);
        EXPECT_EQ(step, steps.size());
    }

    static void select(Members *members, int row)
    {
        members->m_list.SelectItem(row);
        members->UpdateData(FALSE);
    }

    static std::string cell(Members *members, int row, int column)
    {
        return members->m_list.GetItemText(row, column).toUtf8();
    }

    // The group's linked contacts in contact order, comma-separated.
    static std::string links(int group)
    {
        zeviq::ZKArray<ContactGroupMap> rows;
        ContactGroupMap::loadRecordsForGroup(rows, group);
        std::string ids;
        for (int i = 0; i < rows.size(); ++i)
            ids += (ids.empty() ? "" : ",") + std::to_string(rows[i].contact());
        return ids;
    }

    std::vector<int> picks;
    size_t pickIndex = 0;
};

// A new group: "Unassigned" and today's date, OK only with a name, a name cut to 40 characters,
// Apply storing it under its lock; the first member picked becomes the primary contact, a
// cancelled pick adds nothing, removing the primary contact's row keeps it primary until
// another is made primary; OK stores the links, the contacts' primary group, the notes and the
// primary contact, and lets the lock go.
TEST_P(GroupSheet, ANewGroupIsStoredByApplyAndOkStoresItsMembersAndNotes)
{
    const int ann = contact("Ann", "Able");
    const int bob = contact("Bob", "Baker");
    picks = {ann, 0, bob};
    const std::string today =
        DabrikClock::today()
            .toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored))
            .toUtf8();
    const QString longName = QString(41, u'N');
    int group = 0;
    Script script;
    run(script, {[&](ContactGroupWizard &sheet) {
            CWnd *o = membertest::page(sheet, OverviewPage);
            EXPECT_EQ(membertest::shown(o, Overview::IDC_ID).toStdString(), "Unassigned");
            EXPECT_EQ(membertest::shown(o, Overview::IDC_CREATED).toStdString(), today);
            EXPECT_FALSE(membertest::sheetButtonEnabled(sheet, IDOK));
            membertest::paste(o, Overview::IDC_NAME, longName);
            EXPECT_EQ(membertest::shown(o, Overview::IDC_NAME), longName.left(40));
            EXPECT_TRUE(membertest::sheetButtonEnabled(sheet, IDOK));
            membertest::type(o, Overview::IDC_PHONE_FAX, "555 0199");
            membertest::press(sheet, ID_APPLY_NOW);
            group = sheet.m_group.id();
            ASSERT_GT(group, 0);
            EXPECT_EQ(membertest::shown(o, Overview::IDC_ID).toStdString(), std::to_string(group));
            EXPECT_EQ(count("select count(*) from dblock where locktype = 2 and lockkey = '" +
                            std::to_string(group) + "'"),
                      1);

            membertest::page(sheet, MembersPage);
            Members *m = sheet.m_members;
            EXPECT_FALSE(membertest::enabled(m, Members::IDC_REMOVE));
            membertest::click(m, Members::IDC_ADD_EXISTING);
            membertest::click(m, Members::IDC_ADD_EXISTING); // cancelled
            membertest::click(m, Members::IDC_ADD_EXISTING);
            ASSERT_EQ(m->m_list.GetItemCount(), 2);
            EXPECT_EQ(cell(m, 0, 0), std::to_string(ann));
            EXPECT_EQ(cell(m, 0, 1), "*");
            EXPECT_EQ(cell(m, 0, 2), "Ann Able");
            EXPECT_EQ(m->m_list.GetRow(0)->GetTextColor(true), RGB(0, 0, 255));
            EXPECT_EQ(cell(m, 1, 1), "");
            EXPECT_EQ(m->m_list.GetRow(1)->GetTextColor(true), RGB(0, 0, 0));
            EXPECT_EQ(sheet.m_group.primarycontact(), ann);

            select(m, 0);
            membertest::click(m, Members::IDC_REMOVE);
            ASSERT_EQ(m->m_list.GetItemCount(), 1);
            EXPECT_EQ(sheet.m_group.primarycontact(), ann);
            select(m, 0);
            membertest::click(m, Members::IDC_SET_PRIMARY);
            EXPECT_EQ(cell(m, 0, 1), "*");
            EXPECT_EQ(sheet.m_group.primarycontact(), bob);

            CWnd *n = membertest::page(sheet, NotesPage);
            membertest::type(n, ContactGroupWizardNotes::IDC_NOTES, "one\ntwo\nthree");
            membertest::press(sheet, IDOK);
        }},
        [] { theApp.NewContactGroup(); });
    ASSERT_GT(group, 0);
    const std::string id = std::to_string(group);
    EXPECT_EQ(text("select name from contactgroup where id = " + id),
              longName.left(40).toStdString());
    EXPECT_EQ(text("select phonefax from contactgroup where id = " + id), "555 0199");
    EXPECT_EQ(count("select primarycontact from contactgroup where id = " + id), bob);
    EXPECT_EQ(links(group), std::to_string(bob));
    EXPECT_EQ(count("select primarygroup from contact where id = " + std::to_string(bob)), group);
    EXPECT_EQ(count("select primarygroup from contact where id = " + std::to_string(ann)), 0);
    EXPECT_EQ(text("select notetext from contactgroupnotes where id = " + id), "one\ntwo\nthree");
    EXPECT_EQ(count("select count(*) from dblock where locktype = 2"), 0);
    EXPECT_TRUE(script.texts.empty());
}

// Adding to a group not stored yet asks first: No adds nothing, Yes stores the group through
// Apply, and then a new member made in the member editor, given the group, is its first member
// and its primary contact.
TEST_P(GroupSheet, AddingToANewGroupStoresItFirstThenTheMemberEditorAddsTheMember)
{
    std::vector<std::string> answers = {"No", "Yes"};
    size_t answer = 0;
    Script script;
    script.box = [&](const std::string &) {
        return answer < answers.size() ? answers[answer++] : std::string("No");
    };
    script.showings = {[&](MemberWizard &member) {
        EXPECT_TRUE(member.m_groupGiven);
        CWnd *p = membertest::page(member, 0);
        membertest::type(p, MemberWizardGeneral::IDC_FORENAMES, "Cara");
        membertest::type(p, MemberWizardGeneral::IDC_SURNAME, "Cole");
        membertest::press(member, IDOK);
    }};
    int group = 0;
    run(script, {[&](ContactGroupWizard &sheet) {
            membertest::type(membertest::page(sheet, OverviewPage), Overview::IDC_NAME, "Coles");
            membertest::page(sheet, MembersPage);
            Members *m = sheet.m_members;
            membertest::click(m, Members::IDC_ADD_NEW);
            EXPECT_EQ(sheet.m_group.id(), 0);
            EXPECT_EQ(m->m_list.GetItemCount(), 0);
            membertest::click(m, Members::IDC_ADD_NEW);
            group = sheet.m_group.id();
            ASSERT_EQ(m->m_list.GetItemCount(), 1);
            EXPECT_EQ(cell(m, 0, 1), "*");
            EXPECT_EQ(cell(m, 0, 2), "Cara Cole");
            membertest::press(sheet, IDOK);
        }},
        [] { theApp.NewContactGroup(); });
    ASSERT_EQ(script.texts.size(), 2u);
    EXPECT_NE(script.texts[0].find("the group must first be created"), std::string::npos);
    EXPECT_EQ(script.shown, 1);
    ASSERT_GT(group, 0);
    const long long cara = count("select id from contact where name = 'Cara'");
    ASSERT_GT(cara, 0);
    EXPECT_EQ(links(group), std::to_string(cara));
    EXPECT_EQ(count("select primarygroup from contact where id = " + std::to_string(cara)), group);
    EXPECT_EQ(count("select primarycontact from contactgroup where id = " + std::to_string(group)),
              cara);
}

// The address slots of an edited group: switching the type shows that slot's texts and keeps
// what was typed for the slot before; a slot emptied of all five texts leaves the group (its
// address row stays); an address found by its postcode in a real address file fills a third
// slot, stored with the slot as its type.
TEST_P(GroupSheet, AddressSlotsKeepTheirTextsAnEmptiedSlotGoesAndAPostcodeFindsAnAddress)
{
    auto postcodes = std::make_unique<membertest::PostcodeFile>(
        *install, "Rose Cottage\tMill Lane\tCults\tAberdeen\t\tAB1 2CD");
    ASSERT_TRUE(postcodes->opened());
    ContactGroup stored;
    stored.name("Slots");
    stored.getAddress(0, false)->street("1 High St\nFlat 2");
    stored.getAddress(0, false)->town("Hometown");
    stored.getAddress(1, false)->town("Worktown");
    ASSERT_TRUE(stored.save());
    const int business = stored.address(1);
    ASSERT_GT(business, 0);

    QStringList words;
    QString street0, town1, kept, found;
    bool findEmpty = true, findTyped = false;
    Script script;
    run(script, {[&](ContactGroupWizard &sheet) {
            CWnd *a = membertest::page(sheet, AddressPage);
            auto *kinds = qobject_cast<QComboBox *>(membertest::control(a, Addresses::IDC_TYPE));
            for (int i = 0; i < kinds->count(); ++i)
                words << kinds->itemText(i);
            street0 = membertest::shown(a, Addresses::IDC_STREET);
            const auto show = [&](int slot) {
                kinds->setCurrentIndex(slot);
                emit kinds->activated(slot);
            };
            membertest::type(a, Addresses::IDC_COUNTY, "Shire");
            show(1);
            town1 = membertest::shown(a, Addresses::IDC_TOWN);
            membertest::type(a, Addresses::IDC_TOWN, "");
            show(0);
            kept = membertest::shown(a, Addresses::IDC_COUNTY);
            show(2);
            findEmpty = membertest::enabled(a, Addresses::IDC_FIND);
            membertest::type(a, Addresses::IDC_COUNTRY, "Nowhere");
            membertest::type(a, Addresses::IDC_POSTCODE, "ab12cd");
            findTyped = membertest::enabled(a, Addresses::IDC_FIND);
            membertest::click(a, Addresses::IDC_FIND);
            found = membertest::shown(a, Addresses::IDC_STREET) + "|" +
                    membertest::shown(a, Addresses::IDC_TOWN) + "|" +
                    membertest::shown(a, Addresses::IDC_POSTCODE) + "|" +
                    membertest::shown(a, Addresses::IDC_COUNTRY);
            membertest::press(sheet, IDOK);
        }},
        [&] { theApp.EditContactGroup(stored.id()); });
    postcodes.reset();
    QStringList expected;
    for (int i = 0; i < 5; ++i)
        expected << zeviq::toQString(Address::typeAsString(i));
    EXPECT_EQ(words, expected);
    EXPECT_EQ(street0, "1 High St\nFlat 2");
    EXPECT_EQ(town1, "Worktown");
    EXPECT_EQ(kept, "Shire");
    EXPECT_FALSE(findEmpty);
    EXPECT_TRUE(findTyped);
    EXPECT_EQ(found, "Rose Cottage\nMill Lane\nCults|Aberdeen|AB1 2CD|");

    ContactGroup after;
    ASSERT_TRUE(after.load(stored.id()));
    EXPECT_EQ(after.address(1), 0);
    EXPECT_EQ(count("select count(*) from address where id = " + std::to_string(business)), 1);
    ASSERT_NE(after.getAddress(0, true), nullptr);
    EXPECT_EQ(after.getAddress(0, true)->county().toUtf8(), "Shire");
    const Address *third = after.getAddress(2, true);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->street().toUtf8(), "Rose Cottage\nMill Lane\nCults");
    EXPECT_EQ(third->town().toUtf8(), "Aberdeen");
    EXPECT_EQ(third->type(), 2);
}

// A link whose contact is gone is left out of the list and dropped by the next save; a rewrite
// of the links that the database refuses is reported, keeps the sheet open and leaves the links
// as they were, and OK once the database takes it again stores them.
TEST_P(GroupSheet, AGoneContactIsLeftOutAndARefusedRewriteKeepsTheLinks)
{
    const int ann = contact("Ann", "Able");
    const int gone = contact("Gus", "Gone");
    ContactGroup stored;
    stored.name("Links");
    ASSERT_TRUE(stored.save());
    const int group = stored.id();
    for (int id : {ann, gone}) {
        ContactGroupMap link;
        link.contact(id);
        link.group(group);
        ASSERT_TRUE(link.save(false));
    }
    exec("delete from contact where id = " + std::to_string(gone));
    const std::string before = links(group);
    std::string during;
    bool openAfterRefusal = false;
    Script script;
    run(script, {[&](ContactGroupWizard &sheet) {
            membertest::page(sheet, MembersPage);
            Members *m = sheet.m_members;
            ASSERT_EQ(m->m_list.GetItemCount(), 1);
            EXPECT_EQ(cell(m, 0, 0), std::to_string(ann));
            refuse("insert", "contactgroupmap");
            membertest::press(sheet, IDOK);
            openAfterRefusal = sheet.m_hWnd && sheet.m_hWnd->isVisible();
            during = links(group);
            allow();
            membertest::press(sheet, IDOK);
        }},
        [&] { theApp.EditContactGroup(group); });
    ASSERT_EQ(script.texts.size(), 1u);
    EXPECT_NE(script.texts[0].find("members could not be saved"), std::string::npos);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(during, before);
    EXPECT_EQ(links(group), std::to_string(ann));
}

INSTANTIATE_TEST_SUITE_P(Engines, GroupSheet, ::testing::Values("sqlite", "mariadb"),
                         [](const auto &info) { return info.param; });

// Two back offices on the test server: a group another one holds asks the lock question, No
// edits nothing and Yes takes the lock over for the edit; a new group's lock, taken by its
// overview page when Apply stores it, is refused to the other program.
class GroupLock : public GroupSheet {};

TEST_P(GroupLock, TheLockIsHeldAcrossTwoPrograms)
{
    ContactGroup stored;
    stored.name("Held");
    ASSERT_TRUE(stored.save());
    const std::string id = std::to_string(stored.id());
    const auto lockHolderPid = [&](const std::string &key) {
        return count("select pid from dblock where locktype = 2 and lockkey = '" + key + "'");
    };
    {
        zktest::ChildProcess other({QUORRAL_GROUP_LOCK, id});
        ASSERT_TRUE(other.started());
        ASSERT_EQ(other.readLine(240000), "locked");
        EXPECT_EQ(lockHolderPid(id), other.pid());

        std::vector<std::string> answers = {"No", "Yes"};
        size_t answer = 0;
        Script script;
        script.box = [&](const std::string &) {
            return answer < answers.size() ? answers[answer++] : std::string("No");
        };
        long long holderDuringEdit = 0;
        run(script, {[&](ContactGroupWizard &sheet) {
                holderDuringEdit = lockHolderPid(id);
                membertest::press(sheet, IDCANCEL);
            }},
            [&] {
                theApp.EditContactGroup(stored.id());
                theApp.EditContactGroup(stored.id());
            });
        ASSERT_EQ(script.texts.size(), 2u);
        EXPECT_NE(script.texts[0].find("The group with ID " + id +
                                       " is currently being edited by someone else"),
                  std::string::npos);
        EXPECT_EQ(holderDuringEdit, ::getpid());
        other.closeInput();
    }
    EXPECT_EQ(count("select count(*) from dblock where locktype = 2"), 0);

    std::string otherSays;
    Script script;
    run(script, {[&](ContactGroupWizard &sheet) {
            membertest::type(membertest::page(sheet, OverviewPage), Overview::IDC_NAME, "New");
            membertest::press(sheet, ID_APPLY_NOW);
            zktest::ChildProcess other({QUORRAL_GROUP_LOCK, std::to_string(sheet.m_group.id())});
            otherSays = other.readLine(240000);
            other.closeInput();
            membertest::press(sheet, IDOK);
        }},
        [] { theApp.NewContactGroup(); });
    EXPECT_EQ(otherSays, "refused");
    EXPECT_EQ(count("select count(*) from dblock where locktype = 2"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, GroupLock, ::testing::Values("mariadb"),
                         [](const auto &info) { return info.param; });

} // namespace
