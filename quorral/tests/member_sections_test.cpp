// The member record page's membership and activity sections on a real database (SQLite and
// the test server), with the test clock: memberships of two organisations and one of an
// organisation that is gone, a cancelled one left out, the quota colours; 25 visits giving 20
// rows and a summary of all 25 around the week boundary; 30 points entries giving 21 rows with
// "????" for an unknown action; five monitoring rows in two column pairs; the date boundaries
// at the ends of months; the frame with all modules off; and Edit Points Balance when another
// connection books points while the amount is being entered.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "OfficeTestSupport.h"
#include "QMX.h"
#include "dabrik/Contact.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/History.h"
#include "dabrik/LoyaltyPoints.h"
#include "dabrik/LoyaltyPointsEntry.h"
#include "dabrik/Member.h"
#include "dabrik/Organisation.h"
#include "dabrik/QDXMonitorLog.h"
#include "dabrik/VisitLog.h"
#include "dorvex/DBGeneralDatabase.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "members/MemberDoc.h"

using zeviq::ZKDate;
using zeviq::ZKLocalTime;
using zeviq::ZKString;

namespace {

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The part of the page from a heading to the next h2 (or the end).
std::string section(const std::string &html, const std::string &heading)
{
    const size_t start = html.find(heading);
    if (start == std::string::npos)
        return {};
    const size_t end = html.find("<h2", start + heading.size());
    return html.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int count(const std::string &text, const std::string &what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class MemberSections : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (GetParam() == "mariadb") {
            ZK_NEED_MARIADB();
            scratch = std::make_unique<zktest::DbScratch>("mariadb");
            ASSERT_TRUE(scratch->problem().empty()) << scratch->problem();
            install.useServer(*scratch);
        }
        office = std::make_unique<quorraltest::RunningOffice>();
        ASSERT_TRUE(office->started());
        strings = ZKString(ZK_RESOURCE_DIR "/quorral/messages.ini");
        theFennick.addStringTable(strings, false);
        DabrikClock::set(ZKLocalTime(ZKDate(31, 3, 2026), 12, 0, 0));
    }
    void TearDown() override
    {
        DabrikClock::reset();
        theFennick.removeStringTable(strings);
        office.reset();
    }
    void modules(std::initializer_list<int> on)
    {
        for (int id : {10001, 10005, 10008, 10011, 10013, 10014, 10015, 10016, 10019, 10020, 10031,
                       10032, 10033, 10034, 20007, 20026, 25000})
            install.module(id, std::find(on.begin(), on.end(), id) != on.end());
    }
    int contact(const char *surname)
    {
        Contact c;
        c.surname(surname);
        EXPECT_TRUE(c.save(false));
        return c.id();
    }
    void membership(int id, int organisation, int quota, bool cancelled = false)
    {
        Contact c;
        ASSERT_TRUE(c.load(id));
        Member m;
        m.contact() = c;
        m.contact().setLoaded(true);
        m.id(id);
        m.organisation(organisation);
        m.visitquota(quota);
        m.cancelled(cancelled);
        ASSERT_TRUE(m.save(false));
    }
    std::string page(int id)
    {
        MemberDoc doc;
        doc.setContactId(id);
        // The writers put two blanks before the first attribute; one reads more easily here.
        return std::regex_replace(readAll(doc.reportPath().toUtf8()), std::regex("  "), " ");
    }

    quorraltest::Installation install;
    std::unique_ptr<zktest::DbScratch> scratch;
    std::unique_ptr<quorraltest::RunningOffice> office;
    ZKString strings;
    std::string told;
};

TEST_P(MemberSections, MembershipsShowTheirOrganisationsQuotasAndLeaveOutCancelledOnes)
{
    modules({10019, 10020, 10033});
    const int id = contact("Quota");
    Organisation second;
    second.name("Riverside <Club>");
    ASSERT_TRUE(second.save(false));
    const int home = theAppConfig.getDefaultOrganisationID();
    membership(id, home, -1);
    membership(id, second.id(), 0);
    membership(id, 9999, 1);
    const int cancelledOnly = contact("Cancelled");
    membership(cancelledOnly, home, 7, true);

    const std::string html = section(page(id), "<h2>Membership</h2>");
    EXPECT_NE(html.find("<td class=\"reportParam\">Riverside &lt;Club&gt;</td>"), std::string::npos)
        << html;
    EXPECT_NE(html.find("<td class=\"reportParam\">Organisation #9999</td>"), std::string::npos);
    EXPECT_NE(html.find("<span style=\"color: #008000\">Unlimited</span>"), std::string::npos);
    EXPECT_NE(html.find("<span style=\"color: #ff0000\">0</span>"), std::string::npos);
    EXPECT_NE(html.find("<span style=\"color: #ff8000\">1</span>"), std::string::npos);
    EXPECT_NE(html.find("<td class=\"reportParam\">Member Type</td>"), std::string::npos);
    // The header row and six rows, even first.
    EXPECT_EQ(count(html, "<tr class=\"even\">"), 3);
    EXPECT_EQ(count(html, "<tr class=\"odd\">"), 3);

    EXPECT_NE(page(cancelledOnly).find("<p>Not a member of any organisation</p>"),
              std::string::npos);
    // Multi-membership off: only the default organisation's.
    install.module(10020, false);
    const std::string single = section(page(id), "<h2>Membership</h2>");
    EXPECT_EQ(single.find("Riverside"), std::string::npos);
    EXPECT_EQ(single.find("Organisation #9999"), std::string::npos);
    EXPECT_NE(single.find("Unlimited"), std::string::npos);
}

TEST_P(MemberSections, VisitsShowTheNewestTwentyAndCountAllAroundTheBoundaries)
{
    modules({10019, 10008});
    const int id = contact("Visitor");
    membership(id, theAppConfig.getDefaultOrganisationID(), -1);
    const ZKDate today = DabrikClock::today();
    // 7 days ago, 8 days ago, 20 days ago, then 22 older entries, an exit and a refusal.
    std::vector<std::pair<int, int>> visits = {{7, 1}, {8, 1}, {20, 1}, {1, 2}, {2, 3}};
    for (int i = 0; i < 20; ++i)
        visits.emplace_back(400 + i, 1);
    for (const auto &[daysAgo, code] : visits) {
        ZKDate day = today;
        day.addDays(-daysAgo);
        DabrikClock::set(ZKLocalTime(day, 10, 0, 0));
        VisitLog visit;
        visit.member(id);
        visit.set("organisation", theAppConfig.getDefaultOrganisationID());
        visit.logtime(ZKLocalTime(day, 10, 0, 0));
        visit.logcode(code);
        ASSERT_TRUE(visit.save(false));
    }
    DabrikClock::set(ZKLocalTime(today, 12, 0, 0));
    const std::string html = page(id);
    const std::string visitsPart = html.substr(html.find("Recent Visit Activity"));
    EXPECT_EQ(count(visitsPart.substr(0, visitsPart.find("Visit Summary")), "<tr class=\""),
              21); // the header and 20 rows
    auto summary = [&](const char *label) {
        const std::regex row(std::string("<td class=\"reportParam\">") + label +
                             "</td>\\n<td>([0-9]+)</td>");
        std::smatch m;
        return std::regex_search(visitsPart, m, row) ? std::stoi(m[1]) : -1;
    };
    EXPECT_EQ(summary("Entries in the Last Week"), 1);
    EXPECT_EQ(summary("Entries in the Last Month"), 2);
    EXPECT_EQ(summary("Entries in the Last Year"), 0);
    EXPECT_EQ(summary("Older Entries"), 20);
    EXPECT_EQ(summary("Total entry records"), 23);
    EXPECT_EQ(summary("Total exit records"), 1);
    EXPECT_EQ(summary("Total denied records"), 1);
    EXPECT_EQ(summary("Total entry/exit records"), 25);
    EXPECT_NE(visitsPart.find("<span style=\"color: #000080\">Exit</span>"), std::string::npos);
    EXPECT_NE(visitsPart.find("<span style=\"color: #800000\">Denied</span>"), std::string::npos);

    // Membership off hides the visits too.
    install.module(10019, false);
    EXPECT_EQ(page(id).find("Recent Visit Activity"), std::string::npos);
}

TEST_P(MemberSections, PointsShowTheNewestTwentyOneEntriesAndMonitoringRunsDownColumnPairs)
{
    modules({10005, 25000});
    const int id = contact("Points");
    for (int i = 0; i < 30; ++i) {
        DabrikClock::set(ZKLocalTime(ZKDate(1, 3, 2026), 8, i, 0));
        LoyaltyPointsEntry entry;
        entry.member(id);
        entry.action(i == 29 ? 7 : 1);
        entry.amount(i + 1);
        entry.info("visit <" + std::to_string(i) + ">");
        ASSERT_TRUE(entry.save());
    }
    for (int i = 0; i < 5; ++i) {
        DabrikClock::set(ZKLocalTime(ZKDate(2, 3, 2026), 9, i, 0));
        QDXMonitorLog row;
        row.member(id);
        row.logtime(ZKLocalTime(ZKDate(2, 3, 2026), 9, i, 0));
        ASSERT_TRUE(row.save(false));
    }
    const std::string html = page(id);
    const std::string points = section(html, "<h2>Loyalty Points</h2>");
    EXPECT_EQ(count(points, "<tr class=\"reportRow"), 21);
    // The newest entry has the unknown action.
    EXPECT_NE(points.find("<tr class=\"reportRowErrorEven\">\n<td>01/03/2026</td>\n"
                          "<td>08:29:00</td>"),
              std::string::npos)
        << points;
    EXPECT_NE(points.find("<td>????</td>\n<td class=\"right\">30</td>\n"
                          "<td>visit &lt;29&gt;</td>"),
              std::string::npos);
    EXPECT_EQ(points.find("visit &lt;8&gt;"), std::string::npos);
    EXPECT_NE(points.find("visit &lt;9&gt;"), std::string::npos);

    const std::string monitoring = section(html, "<h2>QDX Monitoring Activity</h2>");
    EXPECT_EQ(count(monitoring, "<td>Date</td>"), 2);
    EXPECT_EQ(count(monitoring, "<tr class=\"header\">"), 1);
    EXPECT_EQ(count(monitoring, "<tr>"), 3);
    // Three log rows down the first pair, two down the second.
    EXPECT_EQ(count(monitoring, "<td class=\"even\">"), 6);
    EXPECT_EQ(count(monitoring, "<td class=\"odd\">"), 4);
}

TEST_P(MemberSections, WithEveryModuleOffThePageHoldsTheFrameOnly)
{
    modules({});
    const int id = contact("Plain");
    const std::string html = page(id);
    EXPECT_NE(html.find("<p class=\"reportTitle\">Contact ID " + std::to_string(id) + " - "),
              std::string::npos);
    const std::string today =
        ZKDate(31, 3, 2026)
            .toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored))
            .toUtf8();
    EXPECT_NE(html.find("<br><span class=\"reportSubtitle\">" + today + "</span></p>"),
              std::string::npos)
        << html;
    EXPECT_EQ(count(html, "<h2>"), 1);
    EXPECT_NE(html.find("<p>No addresses on file for this contact</p>"), std::string::npos);
    EXPECT_NE(html.find("<p>No phone numbers on file for this contact</p>"), std::string::npos);
    EXPECT_EQ(html.find("&nbsp;"), std::string::npos);
    EXPECT_EQ(count(html, "<tr>"), 7);
}

TEST_P(MemberSections, APointsAdjustmentIsAskedAgainWhenTheBalanceChangedMeanwhile)
{
    modules({10005});
    const int id = contact("Balance");
    const int organisation = theAppConfig.getDefaultOrganisationID();
    membership(id, organisation, -1);
    ASSERT_TRUE(theFennick.logMemberPoints(id, organisation, 0, "", "", 0, 0, 1, 50, "start"));

    db::DBGeneralDatabase desk;
    ASSERT_EQ(desk.open(theAppDB.type(), theAppDB.params()), 0u);
    MemberDoc doc;
    doc.setContactId(id);
    std::vector<int> presets;
    doc.m_askAmount = [&](int &value, const ZKString &) {
        presets.push_back(value);
        if (presets.size() == 1) {
            // Another workstation books 10 points while the dialog is open.
            EXPECT_EQ(desk.execute(ZKString::format(
                          "UPDATE loyaltypoints SET amount = amount + 10 WHERE id = %d", id)),
                      0u);
            quorraltest::answerBox("OK", &told);
        }
        value = 100;
        return true;
    };
    doc.OnEditPointsBalance();
    desk.close();
    EXPECT_EQ(presets, (std::vector<int>{50, 60}));
    EXPECT_NE(told.find("changed to 60"), std::string::npos) << told;
    LoyaltyPoints balance;
    ASSERT_TRUE(balance.load(id, organisation));
    EXPECT_EQ(balance.amount(), 100);
    zeviq::ZKArray<LoyaltyPointsEntry> entries;
    LoyaltyPointsEntry::loadRecords(
        entries, ZKString::format("where member = %d and action = 4", id), ZKString());
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.get(0).amount(), 40);
}

TEST_P(MemberSections, ContactSectionsFollowTheirRecords)
{
    modules({10001, 10016, 10031});
    Contact c;
    c.surname("Sections");
    c.phone(2, "07700 900123");
    ASSERT_TRUE(c.save(false));
    const int id = c.id();
    for (int i = 0; i < 2; ++i) {
        History entry;
        entry.memberid(id);
        entry.objtype(2);
        entry.text(ZKString::format("Entry %d", i));
        entry.date(ZKDate(1 + i, 3, 2026));
        ASSERT_TRUE(entry.save(false));
    }
    ASSERT_EQ(theAppDB.execute("insert into insurancecategory (id, name) values (1, 'Cover <A>')"),
              0u);
    for (int category : {1, 99})
        ASSERT_EQ(theAppDB.execute(ZKString::format(
                      "insert into memberinsurance (member, category, validfrom, validto) values "
                      "(%d, %d, '2026-01-01', '2026-12-31')",
                      id, category)),
                  0u);
    const std::string html = page(id);
    // Only a mobile number: a one-column table headed "Mobile".
    EXPECT_NE(html.find("<h4>Phone</h4>\n<table class=\"leftTable\">\n<tr class=\"header\">\n"
                        "<th>Mobile</th>\n</tr>\n<tr>\n<td>07700 900123</td>\n</tr>"),
              std::string::npos)
        << html;
    // The Contact Groups module without a primary group: the spacer row only.
    EXPECT_EQ(count(html, "<tr>\n<td>&nbsp;</td><td>&nbsp;</td></tr>"), 1);
    EXPECT_EQ(html.find("Group ID"), std::string::npos);
    const std::string history = section(html, "<h2>History Entries</h2>");
    EXPECT_NE(history.find("<tr class=\"even\">"), std::string::npos);
    EXPECT_NE(history.find("<tr class=\"odd\">"), std::string::npos);
    EXPECT_NE(history.find("<td>Entry 1</td>"), std::string::npos);
    const std::string insurance = section(html, "<h2>Member Insurance</h2>");
    EXPECT_NE(insurance.find("<td>Cover &lt;A&gt;</td>"), std::string::npos) << insurance;
    // The row whose category is gone has an empty name cell.
    EXPECT_EQ(count(insurance, "<tr class=\"even\">\n<td></td>") +
                  count(insurance, "<tr class=\"odd\">\n<td></td>"),
              1)
        << insurance;

    // Two pages of one contact are two documents, each with its own file.
    const size_t before = theApp.memberPageTemplate()->documents().size();
    theApp.OpenMemberPage(id);
    theApp.OpenMemberPage(id);
    const auto docs = theApp.memberPageTemplate()->documents();
    ASSERT_EQ(docs.size(), before + 2);
    auto *first = dynamic_cast<MemberDoc *>(docs[docs.size() - 2]);
    auto *second = dynamic_cast<MemberDoc *>(docs.back());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->reportPath(), second->reportPath());
    first->OnCloseDocument();
    EXPECT_EQ(theApp.memberPageTemplate()->documents().size(), before + 1);
    second->OnCloseDocument();
}

INSTANTIATE_TEST_SUITE_P(Engines, MemberSections, ::testing::Values("sqlite", "mariadb"));

TEST(MemberPageDates, BoundariesAtTheEndsOfMonths)
{
    struct Case {
        ZKDate day, month, year;
    };
    const Case cases[] = {
        {ZKDate(31, 3, 2026), ZKDate(28, 2, 2026), ZKDate(31, 3, 2025)},
        {ZKDate(31, 3, 2024), ZKDate(29, 2, 2024), ZKDate(31, 3, 2023)},
        {ZKDate(29, 2, 2024), ZKDate(29, 1, 2024), ZKDate(28, 2, 2023)},
        {ZKDate(15, 1, 2026), ZKDate(15, 12, 2025), ZKDate(15, 1, 2025)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MemberDoc::monthBefore(c.day), c.month) << c.day.toString().toUtf8();
        EXPECT_EQ(MemberDoc::yearBefore(c.day), c.year) << c.day.toString().toUtf8();
    }
    EXPECT_EQ(MemberDoc::weekBefore(ZKDate(3, 1, 2026)), ZKDate(27, 12, 2025));
}

} // namespace
