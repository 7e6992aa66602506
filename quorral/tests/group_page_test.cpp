// The contact group page on a SQLite file and on the MariaDB test server, opened as the View
// Group command and the start page open it: its field grid over the loyalty module, the member
// list in order and in the members' status colours, printed into a real PDF read back with
// pdftotext and pdftoppm; the edit hint rebuilding only its own group's pages; and the delete
// command, off by default, asking first and taking the group with its links and notes and from
// its contacts, every page of it closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include <QImage>

#include "MemberSheetSupport.h"
#include "PdfFiles.h"
#include "QMX.h"
#include "StartPageDoc.h"
#include "dabrik/Contact.h"
#include "dabrik/ContactFlag.h"
#include "dabrik/ContactGroup.h"
#include "dabrik/ContactGroupMap.h"
#include "dabrik/ContactGroupNotes.h"
#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "lintrel/GGrid.h"
#include "members/ContactGroupDoc.h"
#include "members/ContactGroupView.h"
#include "members/ContactGroupWizard.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CPrintInfo.h"

using membertest::MemberSheetTest;
using membertest::Script;
using zeviq::ZKString;

namespace {

class GroupPage : public MemberSheetTest {
protected:
    int contact(const char *name, const char *surname, bool cancelled, int group)
    {
        Contact c;
        c.name(name);
        c.surname(surname);
        c.cancelled(cancelled);
        c.phone(0, "01224 100");
        c.primarygroup(group);
        EXPECT_TRUE(c.save(false));
        ContactGroupMap link;
        link.contact(c.id());
        link.group(group);
        EXPECT_TRUE(link.save(false));
        return c.id();
    }

    int group(const char *name)
    {
        ContactGroup g;
        g.name(name);
        g.phone(3, "555 0199");
        EXPECT_TRUE(g.save());
        return g.id();
    }

    static ContactGroupView *open(int id)
    {
        auto *doc = dynamic_cast<ContactGroupDoc *>(
            theApp.contactGroupTemplate()->OpenDocumentFile(nullptr, TRUE));
        if (!doc)
            return nullptr;
        doc->setContactGroup(id);
        return dynamic_cast<ContactGroupView *>(doc->views().front());
    }

    static int pagesOf(int id)
    {
        int n = 0;
        for (CDocument *doc : theApp.contactGroupTemplate()->documents())
            if (static_cast<ContactGroupDoc *>(doc)->groupId() == id)
                ++n;
        return n;
    }

    static void build(ContactGroupView *view) { view->rebuildAndFit(); }

    static GGrid *grid(ContactGroupView *view, int index)
    {
        int n = 0;
        for (GObject *object : view->page().objects(GPage::SectionBody))
            if (auto *g = dynamic_cast<GGrid *>(object))
                if (n++ == index)
                    return g;
        return nullptr;
    }
};

// Whether some pixel of the area is clearly red, clearly the warning colour (orange), or dark,
// as printed text of those colours leaves them.
struct Inked {
    bool red = false;
    bool orange = false;
    bool dark = false;
};

Inked inkAt(const QImage &page, const zktest::PdfWord &word, int dpi)
{
    Inked ink;
    const int x0 = static_cast<int>(word.x * dpi / 72), y0 = static_cast<int>(word.y * dpi / 72);
    for (int y = y0; y < std::min(page.height(), y0 + dpi * 10 / 72); ++y)
        for (int x = x0; x < std::min(page.width(), x0 + dpi * 20 / 72); ++x) {
            const QColor c = page.pixelColor(x, y);
            ink.red = ink.red || (c.red() > 170 && c.green() < 90 && c.blue() < 90);
            ink.orange =
                ink.orange || (c.red() > 150 && c.green() > 80 && c.green() < 150 && c.blue() < 60);
            ink.dark = ink.dark || (c.red() < 90 && c.green() < 90 && c.blue() < 90);
        }
    return ink;
}

// The field grid has the points rows only with the loyalty module; the members are listed in
// contact order under their heading, a cancelled one in red, one with a warning flag in the
// warning colour; the print holds the title line, today's date, the fields, the members and the
// footer.
TEST_P(GroupPage, PrintsItsFieldsAndItsMembersInTheirStatusColours)
{
    ContactFlag watch;
    watch.id(3);
    watch.type(ContactFlag::Warning);
    watch.text("Watch");
    ASSERT_TRUE(watch.save(false));
    theDabrik.updateContactFlags();
    // The flag list is the process's: it goes with this test's database.
    struct Forget {
        ~Forget()
        {
            theAppDB.execute(ZKString("delete from contactflag"));
            theDabrik.updateContactFlags();
        }
    } forget;
    const int id = group("Hill Family");
    const int ann = contact("Ann", "Hill", false, id);
    contact("Carl", "Hill", true, id);
    const int wendy = contact("Wendy", "Hill", false, id);
    exec("update contact set flags = 8 where id = " + std::to_string(wendy));
    ContactGroup g;
    ASSERT_TRUE(g.load(id));
    g.primarycontact(ann);
    ASSERT_TRUE(g.save());
    const struct {
        bool points;
        int rows;
    } modules[] = {{false, 15}, {true, 17}};
    for (const auto &m : modules) {
        SCOPED_TRACE(m.points);
        install->module(QMX::ModuleLoyaltyPoints, m.points);
        ContactGroupView *view = open(id);
        ASSERT_NE(view, nullptr);
        build(view);
        ASSERT_NE(grid(view, 0), nullptr);
        EXPECT_EQ(grid(view, 0)->rowCount(), m.rows);
        ASSERT_NE(grid(view, 1), nullptr);
        EXPECT_EQ(grid(view, 1)->rowCount(), 4);
        EXPECT_EQ(view->GetDocument()->GetTitle().toUtf8().find(
                      "ContactGroup " + std::to_string(id) + " Hill Family"),
                  0u);
        if (!m.points) {
            view->GetParentFrame()->DestroyWindow();
            continue;
        }
        zktest::TempFolder out;
        const std::string pdf = zktest::printOutputFolder(out) + "/group-page.pdf";
        std::remove(pdf.c_str());
        mfc::setDefaultPrinterName(CString(pdf.c_str()));
        ASSERT_TRUE(view->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr));
        mfc::setDefaultPrinterName(CString());
        view->GetParentFrame()->DestroyWindow();

        const std::string text = zktest::pdfText(pdf);
        const std::string today =
            DabrikClock::today()
                .toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored))
                .toUtf8();
        size_t at = 0;
        for (const std::string &expected :
             {"ContactGroup " + std::to_string(id) + " - Hill Family", today,
              std::string("Group Name"), std::string("Hill Family"), std::string("Loyalty Points"),
              std::string("Primary Contact"), std::string("Ann Hill"), std::string("555 0199"),
              std::string("Group Members"), std::string("Name"), std::string("Ann Hill"),
              std::string("01224 100"), std::string("Carl Hill"), std::string("Cancelled"),
              std::string("Wendy Hill"), std::string("Watch")}) {
            const size_t found = text.find(expected, at);
            ASSERT_NE(found, std::string::npos) << expected << " after " << at << "\n" << text;
            at = found + expected.size();
        }
        EXPECT_NE(text.find(theAppConfig.getProductTitle().toUtf8()), std::string::npos);

        constexpr int Dpi = 200;
        const QImage page = zktest::pdfPageColourImage(pdf, 1, Dpi);
        ASSERT_FALSE(page.isNull());
        const auto words = zktest::pdfWords(pdf);
        std::vector<zktest::PdfWord> carl, wendyRow, annRow;
        for (const zktest::PdfWord &w : words) {
            if (w.text == "Carl")
                carl.push_back(w);
            if (w.text == "Wendy")
                wendyRow.push_back(w);
            if (w.text == "Ann")
                annRow.push_back(w);
        }
        // Ann is named twice, as the primary contact and in the list: the list's is the last.
        ASSERT_EQ(carl.size(), 1u);
        ASSERT_EQ(wendyRow.size(), 1u);
        ASSERT_EQ(annRow.size(), 2u);
        const Inked cancelled = inkAt(page, carl.front(), Dpi);
        const Inked normal = inkAt(page, annRow.back(), Dpi);
        const Inked warned = inkAt(page, wendyRow.front(), Dpi);
        EXPECT_TRUE(cancelled.red);
        EXPECT_FALSE(cancelled.dark);
        EXPECT_TRUE(warned.orange);
        EXPECT_FALSE(warned.red);
        EXPECT_FALSE(warned.dark);
        EXPECT_TRUE(normal.dark);
        EXPECT_FALSE(normal.red);
    }
}

// A link whose contact is gone gives no row; a group that does not load gives the empty page.
TEST_P(GroupPage, AGoneContactGivesNoRowAndAMissingGroupAnEmptyPage)
{
    const int id = group("Gone");
    contact("Ann", "Gone", false, id);
    const int gus = contact("Gus", "Gone", false, id);
    exec("delete from contact where id = " + std::to_string(gus));
    for (const auto &[group, rows] : {std::pair{id, 2}, std::pair{id + 1000, 1}}) {
        ContactGroupView *view = open(group);
        ASSERT_NE(view, nullptr);
        build(view);
        ASSERT_NE(grid(view, 1), nullptr);
        EXPECT_EQ(grid(view, 1)->rowCount(), rows) << group;
        view->GetParentFrame()->DestroyWindow();
    }
}

// The edit hint rebuilds the pages of its own group only; with the option off the delete
// command is greyed and does nothing; with it on it asks (No keeps everything), and Yes deletes
// the group, its links and notes, clears it from its contacts and closes every page of it.
TEST_P(GroupPage, HintsRebuildOwnPagesAndDeletingTakesTheGroupAndClosesItsPages)
{
    const int id = group("Old Name");
    const int other = group("Other");
    const int ann = contact("Ann", "Deleted", false, id);
    ContactGroupNotes notes;
    notes.id(id);
    notes.text("notes of the group");
    ASSERT_TRUE(notes.save(false));

    ContactGroupView *off = open(id);
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->deleteEnabled());
    Script none;
    membertest::drive(none, [&] { off->OnDeleteGroup(); });
    EXPECT_TRUE(none.texts.empty());
    off->GetParentFrame()->DestroyWindow();

    ASSERT_EQ(theAppDB.setOptionInteger("flags", "EnableDeleteContactGroup", 1), 0u);
    ContactGroupView *first = open(id);
    ContactGroupView *second = open(id);
    ContactGroupView *elsewhere = open(other);
    ASSERT_TRUE(first && second && elsewhere);
    EXPECT_TRUE(first->deleteEnabled());

    exec("update contactgroup set name = 'New Name' where id = " + std::to_string(id));
    theApp.UpdateAllViews(nullptr, ContactGroupView::HintGroupChanged,
                          reinterpret_cast<CObject *>(static_cast<intptr_t>(other)));
    EXPECT_NE(second->GetDocument()->GetTitle().toUtf8().find("Old Name"), std::string::npos);
    theApp.UpdateAllViews(nullptr, ContactGroupView::HintGroupChanged,
                          reinterpret_cast<CObject *>(static_cast<intptr_t>(id)));
    EXPECT_NE(second->GetDocument()->GetTitle().toUtf8().find("New Name"), std::string::npos);

    std::vector<std::string> answers = {"No", "Yes"};
    size_t answer = 0;
    Script script;
    script.box = [&](const std::string &) {
        return answer < answers.size() ? answers[answer++] : std::string("No");
    };
    membertest::drive(script, [&] { first->OnDeleteGroup(); });
    EXPECT_EQ(pagesOf(id), 2);
    EXPECT_EQ(count("select count(*) from contactgroup where id = " + std::to_string(id)), 1);
    membertest::drive(script, [&] { first->OnDeleteGroup(); });
    ASSERT_EQ(script.texts.size(), 2u);
    EXPECT_NE(script.texts[0].find("Deleting a group is a permanent operation"), std::string::npos)
        << script.texts[0];
    EXPECT_NE(script.texts[0].find("Do you wish to delete this group?"), std::string::npos);
    EXPECT_EQ(pagesOf(id), 0);
    EXPECT_EQ(pagesOf(other), 1);
    const std::string key = std::to_string(id);
    EXPECT_EQ(count("select count(*) from contactgroup where id = " + key), 0);
    EXPECT_EQ(count("select count(*) from contactgroupmap where groupid = " + key), 0);
    EXPECT_EQ(count("select count(*) from contactgroupnotes where id = " + key), 0);
    EXPECT_EQ(count("select primarygroup from contact where id = " + std::to_string(ann)), 0);
    elsewhere->GetParentFrame()->DestroyWindow();
    theAppDB.setOptionInteger("flags", "EnableDeleteContactGroup", 0);
}

// The start page's group pictures: Add Group opens the group sheet, Edit Group and View Group
// the group picker, then the sheet or the group's page.
TEST_P(GroupPage, TheStartPagePicturesOpenTheSheetThePickerAndThePage)
{
    const int id = group("Pictured");
    StartPageDoc *start = office->startPage();
    ASSERT_NE(start, nullptr);
    theApp.UpdateAllViews(nullptr, 13, nullptr);
    for (UINT command : {QMX::IdAddGroup, QMX::IdEditGroup, QMX::IdViewGroup}) {
        SCOPED_TRACE(command);
        const int picture = quorraltest::pictureOf(start, command);
        ASSERT_GE(picture, 0);
        int sheets = 0;
        Script script;
        script.group = id;
        script.other = [&](QWidget *box) {
            auto *sheet = dynamic_cast<ContactGroupWizard *>(CWnd::FromHandlePermanent(box));
            if (!sheet)
                return false;
            ++sheets;
            EXPECT_EQ(sheet->m_group.id(), command == QMX::IdEditGroup ? id : 0);
            membertest::press(*sheet, IDCANCEL);
            return true;
        };
        membertest::drive(script, [&] { quorraltest::clickPicture(start, picture); });
        EXPECT_EQ(sheets, command == QMX::IdViewGroup ? 0 : 1);
        EXPECT_EQ(script.pickers, command == QMX::IdAddGroup ? 0 : 1);
    }
    ASSERT_EQ(pagesOf(id), 1);
    auto *doc = theApp.contactGroupTemplate()->documents().front();
    doc->views().front()->GetParentFrame()->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Engines, GroupPage, ::testing::Values("sqlite", "mariadb"),
                         [](const auto &info) { return info.param; });

} // namespace
