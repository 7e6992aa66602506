// The member editor through the back office's commands, on a SQLite file and on the MariaDB
// test server, with the real member sheet offscreen driven as an operator drives it: what adding
// stores, a refused duplicate, a save the database refuses, the print queue and the group link,
// the record lock, and the pages the modules choose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChildFrame.h"
#include "MemberSheetSupport.h"
#include "QMX.h"
#include "dabrik/Contact.h"
#include "dabrik/ContactGroup.h"
#include "dabrik/MemberType.h"
#include "dabrik/TransactionCode.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "members/MemberEditor.h"
#include "members/MemberWizard.h"
#include "members/MemberWizardAddress.h"
#include "members/MemberWizardGeneral.h"
#include "members/MemberWizardMembership.h"
#include "members/MemberWizardMultiMembership.h"
#include "members/MemberWizardPhoneAndEMail.h"
#include "mfc/CDocument.h"
#include "mfc/CView.h"

using membertest::MemberSheetTest;
using membertest::Script;
using zeviq::ZKString;
using General = MemberWizardGeneral;

namespace {

constexpr int Personal = 0;
constexpr int Membership = 1;
constexpr int Addresses = 2;
constexpr int Phones = 3;

class HintDoc : public CDocument {
    DECLARE_DYNCREATE(HintDoc)
};
IMPLEMENT_DYNCREATE(HintDoc, CDocument)

// Keeps the member hints it is given.
class HintView : public CView {
    DECLARE_DYNCREATE(HintView)

public:
    std::vector<long long> members;

protected:
    void OnDraw(CDC *) override {}
    void OnUpdate(CView *, LPARAM hint, CObject *object) override
    {
        if (hint == MemberEditor::HintMemberChanged)
            members.push_back(reinterpret_cast<intptr_t>(object));
    }
};
IMPLEMENT_DYNCREATE(HintView, CView)

HintView *openHintView()
{
    static CMultiDocTemplate *t =
        theApp.RegisterTemplate(QMX::IdResource, RUNTIME_CLASS(HintDoc), RUNTIME_CLASS(ChildFrame),
                                RUNTIME_CLASS(HintView));
    CDocument *doc = t->OpenDocumentFile(nullptr, TRUE);
    if (!doc || doc->views().empty())
        return nullptr;
    auto *view = dynamic_cast<HintView *>(doc->views().front());
    if (view)
        view->members.clear();
    return view;
}

void names(MemberWizard &sheet, const QString &forenames, const QString &surname)
{
    CWnd *p = membertest::page(sheet, Personal);
    membertest::type(p, General::IDC_FORENAMES, forenames);
    membertest::type(p, General::IDC_SURNAME, surname);
}

using MemberEditorFlow = MemberSheetTest;

// Cancel stores nothing and still tells the views (object 0); OK stores the member once with
// what every page took, the Personal page first, so that the later pages have its id.
TEST_P(MemberEditorFlow, AddingStoresEveryPageOnceAndCancelStoresNothing)
{
    HintView *view = openHintView();
    ASSERT_NE(view, nullptr);
    Script cancel;
    cancel.showings = {[](MemberWizard &sheet) {
        names(sheet, "Ann", "Lee");
        membertest::press(sheet, IDCANCEL);
    }};
    int id = -1;
    membertest::drive(cancel, [&] { id = theApp.AddMember(nullptr); });
    EXPECT_EQ(id, 0);
    EXPECT_EQ(cancel.shown, 1);
    EXPECT_EQ(count("select count(*) from contact"), 0);
    EXPECT_EQ(view->members, std::vector<long long>{0});

    const QString forenames = QString::fromUtf8("Zo\xc3\xab \"Jo\"");
    const QString surname = QString::fromUtf8("O'Brien; 100% \xf0\x9f\x8e\x89");
    Script add;
    add.showings = {[&](MemberWizard &sheet) {
        names(sheet, forenames, surname);
        CWnd *address = membertest::page(sheet, Addresses);
        membertest::type(address, MemberWizardAddress::IDC_STREET, "1 High Street\nOld Quarter");
        membertest::type(address, MemberWizardAddress::IDC_TOWN, "Emtown");
        CWnd *phones = membertest::page(sheet, Phones);
        membertest::type(phones, MemberWizardPhoneAndEMail::IDC_PHONEHOME, "0100 200");
        membertest::type(phones, MemberWizardPhoneAndEMail::IDC_PHONEMOBILE, "0700 800");
        membertest::type(phones, MemberWizardPhoneAndEMail::IDC_EMAILHOME, "zoe@example.org");
        membertest::click(phones, MemberWizardPhoneAndEMail::IDC_MSGEMAILHOME);
        membertest::page(sheet, Membership);
        membertest::press(sheet, IDOK);
    }};
    membertest::drive(add, [&] { id = theApp.AddMember(nullptr); });
    ASSERT_GT(id, 0);
    EXPECT_EQ(add.shown, 1);
    EXPECT_EQ(view->members, (std::vector<long long>{0, id}));
    const std::string where = " where id = " + std::to_string(id);
    EXPECT_EQ(count("select count(*) from contact"), 1);
    EXPECT_EQ(text("select name from contact" + where), forenames.toStdString());
    EXPECT_EQ(text("select surname from contact" + where), surname.toStdString());
    EXPECT_EQ(text("select phonehome from contact" + where), "0100 200");
    EXPECT_EQ(text("select phonemobile from contact" + where), "0700 800");
    EXPECT_EQ(text("select emailhome from contact" + where), "zoe@example.org");
    EXPECT_EQ(count("select mt_emailhome from contact" + where), 1);
    EXPECT_EQ(count("select count(*) from address"), 1);
    EXPECT_EQ(text("select a.street from address a, contact c where a.id = c.addresshome"),
              "1 High Street\nOld Quarter");
    EXPECT_EQ(count("select count(*) from member where id = " + std::to_string(id)), 1);
    EXPECT_EQ(
        count("select count(*) from journal where type = 2 and member = " + std::to_string(id)), 1);
    // The sheet's new contact is locked only while the sheet lives.
    EXPECT_EQ(count("select count(*) from dblock where locktype = 1"), 0);

    // The same odd names count as a possible duplicate: found again exactly.
    Script again;
    again.showings = {[&](MemberWizard &sheet) {
        names(sheet, forenames, surname);
        membertest::press(sheet, IDOK);
    }};
    again.duplicate = IDOK;
    membertest::drive(again, [&] { id = theApp.AddMember(nullptr); });
    EXPECT_EQ(again.duplicates, 1);
    EXPECT_GT(id, 0);
    EXPECT_EQ(count("select count(*) from contact"), 2);
}

// A possible duplicate that the operator refuses stops the whole OK: no page stores anything,
// the sheet shows again with what was typed, and Cancel then leaves no row at all.
TEST_P(MemberEditorFlow, ARefusedDuplicateShowsTheSheetAgainAndCancelStoresNothing)
{
    Contact existing;
    existing.name("Sam");
    existing.surname("Hill");
    ASSERT_TRUE(existing.save(false));
    // A new membership would ask about a priced charge: no question may come.
    exec("delete from membertype");
    TransactionCode fee;
    fee.code("NEW");
    fee.description("Joining fee");
    fee.amount(zeviq::ZKMoney(2500LL));
    fee.type(1);
    ASSERT_TRUE(fee.save(false));
    MemberType adult;
    adult.name("Adult");
    adult.tcNewMembership("NEW");
    ASSERT_TRUE(adult.save(false));
    Script script;
    QString again;
    script.showings = {
        [](MemberWizard &sheet) {
            names(sheet, "Sam", "Hill");
            CWnd *phones = membertest::page(sheet, Phones);
            membertest::type(phones, MemberWizardPhoneAndEMail::IDC_PHONEHOME, "0100");
            membertest::page(sheet, Membership);
            membertest::press(sheet, IDOK);
        },
        [&](MemberWizard &sheet) {
            again = membertest::shown(membertest::page(sheet, Personal), General::IDC_SURNAME);
            EXPECT_EQ(membertest::shown(membertest::page(sheet, Phones),
                                        MemberWizardPhoneAndEMail::IDC_PHONEHOME),
                      "0100");
            membertest::press(sheet, IDCANCEL);
        }};
    int id = -1;
    membertest::drive(script, [&] { id = theApp.AddMember(nullptr); });
    EXPECT_EQ(id, 0);
    EXPECT_EQ(script.duplicates, 1);
    EXPECT_EQ(script.shown, 2);
    EXPECT_EQ(again, "Hill");
    EXPECT_TRUE(script.texts.empty());
    EXPECT_EQ(count("select count(*) from contact"), 1);
    EXPECT_EQ(count("select count(*) from member"), 0);
    EXPECT_EQ(count("select count(*) from journal"), 0);
    EXPECT_EQ(count("select count(*) from pendingtransaction"), 0);
}

// A save the database refuses is never taken for done: the operator is told, the sheet shows
// again with what was typed, nothing of it is half written, and OK once the database takes
// writes again stores the member once.
TEST_P(MemberEditorFlow, ARefusedSaveIsReportedAndOkAgainStoresTheMemberOnce)
{
    const struct {
        const char *name;
        const char *when;
        const char *table;
        bool existing;
    } cases[] = {
        {"a new contact the Personal page cannot store", "insert", "contact", false},
        {"the final save of an existing member", "insert", "address", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int member = 0;
        if (c.existing) {
            Contact stored;
            stored.name("Kim");
            stored.surname("Old");
            ASSERT_TRUE(stored.save(false));
            member = stored.id();
        }
        refuse(c.when, c.table);
        Script script;
        QString kept, street;
        script.showings = {[&](MemberWizard &sheet) {
                               names(sheet, "Kim", "New");
                               membertest::type(membertest::page(sheet, Addresses),
                                                MemberWizardAddress::IDC_TOWN, "Emtown");
                               membertest::press(sheet, IDOK);
                           },
                           [&](MemberWizard &sheet) {
                               kept = membertest::shown(membertest::page(sheet, Personal),
                                                        General::IDC_SURNAME);
                               street = membertest::shown(membertest::page(sheet, Addresses),
                                                          MemberWizardAddress::IDC_TOWN);
                               allow();
                               membertest::press(sheet, IDOK);
                           }};
        int id = -1;
        membertest::drive(script, [&] {
            if (c.existing)
                theApp.EditMember(member, nullptr);
            else
                id = theApp.AddMember(nullptr);
        });
        EXPECT_EQ(script.shown, 2);
        ASSERT_EQ(script.texts.size(), 1u);
        EXPECT_NE(script.texts[0].find("could not be saved"), std::string::npos) << script.texts[0];
        EXPECT_EQ(kept, "New");
        EXPECT_EQ(street, "Emtown");
        if (!c.existing)
            member = id;
        ASSERT_GT(member, 0);
        EXPECT_EQ(count("select count(*) from contact where surname = 'New'"), 1);
        EXPECT_EQ(count("select count(*) from address where town = 'Emtown'"), 1);
        EXPECT_EQ(count("select count(*) from contact c, address a where c.addresshome = a.id "
                        "and c.id = " +
                        std::to_string(member)),
                  1);
        exec("delete from contact");
        exec("delete from address");
        exec("delete from member");
        exec("delete from journal");
    }
}

// With "AddNewMembersToPrintList" a new member and a renamed one are queued for card printing
// once; another edit queues nothing. A group change replaces the contact's link; a group that
// is gone leaves no link; a member added for a given group gets no link from the sheet.
TEST_P(MemberEditorFlow, ThePrintQueueAndTheGroupLinkFollowTheSave)
{
    ASSERT_EQ(theAppDB.setOptionInteger("options", "AddNewMembersToPrintList", 1), 0u);
    ASSERT_EQ(theAppDB.getOptionInteger("options", "AddNewMembersToPrintList", 0), 1);
    ContactGroup first, second;
    first.name("First");
    second.name("Second");
    ASSERT_TRUE(first.save());
    ASSERT_TRUE(second.save());

    Script add;
    add.showings = {[](MemberWizard &sheet) {
        names(sheet, "Pat", "Queue");
        membertest::press(sheet, IDOK);
    }};
    int id = 0;
    membertest::drive(add, [&] { id = theApp.AddMember(nullptr); });
    ASSERT_GT(id, 0);
    const std::string queued =
        "select count(*) from pendingprint where type = 2 and objid = " + std::to_string(id);
    const std::string links =
        "select count(*) from contactgroupmap where contactid = " + std::to_string(id);
    const auto linked = [&](int group) {
        return count(links + " and groupid = " + std::to_string(group));
    };
    EXPECT_EQ(count(queued), 1);
    EXPECT_EQ(count(links), 0);

    const struct {
        const char *name;
        const char *surname; // null: the company changes
        int assign;          // the group picked, 0: none
        bool dropSecond;     // the contact's group is deleted first
        long long queuedAfter;
        int linkedTo; // the one link after the save, 0: none
    } cases[] = {
        {"another edit", nullptr, 0, false, 0, 0},
        {"a new name", "Renamed", 0, false, 1, 0},
        {"into a group", nullptr, first.id(), false, 0, first.id()},
        {"into another group", nullptr, second.id(), false, 0, second.id()},
        {"its group gone", nullptr, 0, true, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from pendingprint");
        if (c.dropSecond)
            exec("delete from contactgroup where id = " + std::to_string(second.id()));
        Script edit;
        edit.group = c.assign;
        edit.showings = {[&](MemberWizard &sheet) {
            CWnd *p = membertest::page(sheet, Personal);
            if (c.surname)
                membertest::type(p, General::IDC_SURNAME, c.surname);
            else
                membertest::type(p, General::IDC_COMPANY, "Works");
            if (c.assign != 0)
                membertest::click(p, General::IDC_ASSIGNGROUP);
            membertest::press(sheet, IDOK);
        }};
        membertest::drive(edit, [&] { theApp.EditMember(id, nullptr); });
        EXPECT_EQ(edit.pickers, c.assign != 0 ? 1 : 0);
        EXPECT_EQ(count(queued), c.queuedAfter);
        EXPECT_EQ(count(links), c.linkedTo != 0 ? 1 : 0);
        if (c.linkedTo != 0)
            EXPECT_EQ(linked(c.linkedTo), 1);
    }

    // Added for a given group: the sheet neither offers another nor links it.
    bool assignable = true;
    Script forGroup;
    forGroup.showings = {[&](MemberWizard &sheet) {
        names(sheet, "Gil", "Grouped");
        assignable =
            membertest::enabled(membertest::page(sheet, Personal), General::IDC_ASSIGNGROUP);
        membertest::press(sheet, IDOK);
    }};
    int grouped = 0;
    membertest::drive(forGroup, [&] { grouped = theApp.AddMember(&first); });
    ASSERT_GT(grouped, 0);
    EXPECT_FALSE(assignable);
    EXPECT_EQ(
        count("select count(*) from contactgroupmap where contactid = " + std::to_string(grouped)),
        0);
}

INSTANTIATE_TEST_SUITE_P(Engines, MemberEditorFlow, ::testing::Values("sqlite", "mariadb", "odbc"),
                         zktest::dbEngineName);

} // namespace
