// The club web site's records on a real database: pages, menus and forms of a site; forums
// and mailing lists with their shared counters; conferences with coded bookings and
// delegates; web logins with hashed passwords; and the member-flag columns that flags
// defined on the web site add to the logins' table.
#include "DabrikTestSupport.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include "dabrik/PreRegMember.h"
#include "dabrik/ScanCode.h"
#include "dabrik/WSConference.h"
#include "dabrik/WSForum.h"
#include "dabrik/WSMailingList.h"
#include "dabrik/WSMember.h"
#include "dabrik/WSPage.h"
#include "trevik/zk_status.h"
#include "zeviq/ZKLog.h"

using dabriktest::AttachedEngineTest;
using zeviq::ZKString;

namespace {

// Saves and reloads the web site's records against a real database, then checks the result through
// a second object or by counting rows directly, so that a record's own memory cannot hide a failed
// write. Attaching the database makes the tables, and the columns for the flag rows found at that
// moment, which is why the flag tests insert rows first and attach or check tables afterwards. Two
// further suites reuse the fixture under other names, so that each can be bound to a single
// engine.
class WebSite : public AttachedEngineTest {
protected:
    // The condition is pasted behind the table name as it stands, so the caller writes the word
    // "where" and does the quoting; left empty, it counts the whole table.
    long long count(const std::string &table, const std::string &where = "")
    {
        return dabriktest::number(db, "select count(*) from " + table + " " + where);
    }
};

TEST_P(WebSite, PagesAndMenuEntriesShareOneCounterOnEverySite)
{
    WSPage page;
    page.site(2);
    page.code("home");
    ASSERT_TRUE(page.save());
    WSMenu menu;
    menu.site(5);
    ASSERT_TRUE(menu.save());
    EXPECT_EQ(page.id() + 1, menu.id()) << "one counter for both";
    WSPage other;
    other.site(1);
    other.code("home");
    ASSERT_TRUE(other.save()) << "another site may use the code";

    WSPage read;
    EXPECT_FALSE(read.load(3, ZKString("home"))) << "a code of other sites only";
    ASSERT_TRUE(read.load(2, ZKString("home")));
    EXPECT_EQ(page.id(), read.id());
    // The site is part of the page's key. Saving a loaded record under a changed key must move its
    // row, not add one: the row from site 2 now counts for site 4, and the table still holds two
    // pages.
    read.site(4);
    ASSERT_TRUE(read.save());
    EXPECT_EQ(1,
              count("wspage", ZKString::format("where site = 4 and id = %d", page.id()).toUtf8()));
    EXPECT_EQ(2, count("wspage"));
    // Equality of pages rests on the key: the same site and id are enough, although the titles
    // differ.
    WSPage same;
    same.site(4);
    same.id(page.id());
    same.title("different");
    EXPECT_TRUE(same == read);

    WSForm form;
    EXPECT_TRUE(form.preview());
    EXPECT_FALSE(form.remove()) << "never saved";
    ASSERT_TRUE(form.save());
    ASSERT_TRUE(form.remove());
    // Removing deletes the row but leaves the object marked as loaded, so that mark is no proof of
    // a row; the count below is.
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(0, count("wsform"));

    // Workstations adding pages and menu entries at once get distinct ids.
    std::vector<std::vector<int>> ids(8);
    std::vector<std::thread> workstations;
    // Each thread appends to its own element of ids, and the outer vector has its final size
    // before the first thread starts, so no lock is needed.
    for (int w = 0; w < 8; ++w)
        workstations.emplace_back([w, &ids] {
            for (int i = 0; i < 4; ++i) {
                // Odd turns add a menu entry and even turns a page, so both record types compete
                // for the shared counter at the same time.
                if (i % 2) {
                    WSMenu entry;
                    entry.site(w);
                    if (entry.save())
                        ids[w].push_back(entry.id());
                } else {
                    WSPage added;
                    added.site(w);
                    added.code(ZKString::format("p%d-%d", w, i));
                    if (added.save())
                        ids[w].push_back(added.id());
                }
            }
        });
    // All threads must have ended before ids is read and before the vector and the lambda's
    // reference to it go away.
    for (std::thread &t : workstations)
        t.join();
    std::set<int> distinct;
    for (const std::vector<int> &mine : ids) {
        // An id is noted only after a successful save, so a failed save shows here as a short list
        // and not as a missing id in the set.
        EXPECT_EQ(4u, mine.size());
        distinct.insert(mine.begin(), mine.end());
    }
    // 8 threads times 4 records give 32 ids; an id handed out twice would collapse in the set and
    // make it smaller.
    EXPECT_EQ(32u, distinct.size());
    EXPECT_EQ(0u, distinct.count(page.id()));
}

TEST_P(WebSite, ForumsAndMailingLists)
{
    WSForumGroup group;
    EXPECT_TRUE(group.active());
    ASSERT_TRUE(group.save());
    WSForumTopic topic;
    EXPECT_TRUE(topic.active());
    topic.groupid(group.id());
    ASSERT_TRUE(topic.save());
    WSForumArticle article;
    EXPECT_TRUE(article.active());
    article.topicid(topic.id());
    ASSERT_TRUE(article.save());
    EXPECT_EQ(topic.id() + 1, article.id()) << "topics and articles share a counter";

    WSMailingList list;
    EXPECT_EQ(0, list.id());
    EXPECT_EQ(1, list.count()) << "only the id is set";
    ASSERT_TRUE(list.save());
    WSMailingListMember subscriber;
    EXPECT_FALSE(subscriber.remove());
    subscriber.listid(list.id());
    subscriber.email("a@b.example");
    ASSERT_TRUE(subscriber.save());
    EXPECT_EQ(list.id() + 1, subscriber.id()) << "lists and subscribers share a counter";

    WSForumArticle moved;
    ASSERT_TRUE(moved.load(article.id()));
    // Changing the id of a loaded article and saving renames its row: still one row, now under
    // 5000, and the remembered id follows, so a later save addresses the new key.
    moved.id(5000);
    ASSERT_TRUE(moved.save());
    EXPECT_EQ(1, count("wsforumarticle", "where id = 5000"));
    EXPECT_EQ(1, count("wsforumarticle"));
    EXPECT_EQ(5000, moved.rememberedId());

    // Both indexes of the subscribers' table, though their definitions share a name.
    EXPECT_TRUE(dabriktest::hasIndex(db, "wsmailinglistmember", "primary"));
    EXPECT_TRUE(dabriktest::hasIndex(db, "wsmailinglistmember", "primary_2"));
    const std::string before = dabriktest::snapshot(db);
    theDabrik.attachDB(&db, false);
    EXPECT_EQ(before, dabriktest::snapshot(db)) << "a second attach makes neither again";
}

TEST_P(WebSite, ConferencesBookingsAndDelegates)
{
    zeviq::ZKArray<db::DBTableField> fields;
    ASSERT_TRUE(WSConference().getTableFieldDefs(fields));
    // The number and the last name pin the definition list: index 75 is the last of 76 fields.
    // Adding or reordering conference fields means changing both lines.
    EXPECT_EQ(76, fields.size());
    EXPECT_EQ("title_custom8", fields[75].name.toUtf8());
    for (const db::DBTableField &f : fields)
        EXPECT_TRUE(db.tableHasField("wsconference", f.name)) << f.name.toUtf8();

    WSConference first;
    first.site(1);
    first.code("AGM");
    ASSERT_TRUE(first.save());
    WSConference second;
    second.site(2);
    second.code("AGM");
    ASSERT_TRUE(second.save()) << "another site's code";
    WSConference clash;
    clash.site(1);
    clash.code("AGM");
    EXPECT_FALSE(clash.save()) << "unique on its site";
    WSConference read;
    EXPECT_FALSE(read.load(3, ZKString("AGM")));
    ASSERT_TRUE(read.load(2, ZKString("AGM")));
    EXPECT_EQ(second.id(), read.id());

    // With false as its last argument the call only looks at the counter. The booking saved below
    // still receives this very number.
    const int next = db.getNextID(WSConferenceBooking::IdCounter, "", false);
    WSConferenceBooking booking;
    // A code set by hand does not survive the first save: it is replaced by one made from the id,
    // so id 12 gives CBK00012.
    booking.code("MINE");
    booking.conference(first.id());
    EXPECT_FALSE(booking.remove());
    ASSERT_TRUE(booking.save());
    EXPECT_EQ(next, booking.id());
    EXPECT_EQ(ZKString::format("CBK%05d", next), booking.code());
    WSConferenceBooking byCode;
    ASSERT_TRUE(byCode.load(booking.code()));
    EXPECT_EQ(booking.id(), byCode.id());

    // Without a prefix row for type 16 the delegate's code is the bare id padded to six digits, so
    // id 12 gives 000012.
    exec("delete from scancodeprefix where type = 16");
    WSConferenceDelegate delegate;
    ASSERT_TRUE(delegate.save());
    EXPECT_EQ(ZKString::format("%06d", delegate.id()), delegate.code());
}

TEST_P(WebSite, LoginsKeepTheirKeyAndStoreOnlyPasswordHashes)
{
    WSMember login;
    login.username("someone");
    // A failed load also resets the object: the user name set before is gone and active is back at
    // its default of true.
    EXPECT_FALSE(login.load(42, 0));
    EXPECT_TRUE(login.active());
    EXPECT_EQ("", login.username().toUtf8()) << "cleared";
    EXPECT_FALSE(login.remove());
    // A login's id comes from the caller and is kept on saving, unlike the ids of pages or
    // bookings, which a counter supplies.
    login.id(42);
    login.username("someone");
    ASSERT_TRUE(login.password("Secret pass"));
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with the hash's marker.
    EXPECT_EQ(0, login.password().toUtf8().rfind("$argon2id$", 0));
    ASSERT_TRUE(login.save());
    EXPECT_TRUE(login.checkPassword("Secret pass"));
    EXPECT_FALSE(login.checkPassword("secret pass")) << "letter case counts";

    WSMember moved;
    ASSERT_TRUE(moved.load(42, 0));
    // Site and id together form the login's key, so this save moves the row from site 0 to site 3
    // and the count stays at one.
    moved.site(3);
    ASSERT_TRUE(moved.save());
    EXPECT_EQ(1, count("wsmember", "where id = 42 and site = 3"));
    EXPECT_EQ(1, count("wsmember"));

    // A password the web site stored in clear logs in once and is a hash from then on.
    exec("insert into wsmember (id, site, username, password, active) values (7, 1, 'old', "
         "'Plain', 1)");
    WSMember old;
    ASSERT_TRUE(old.load(7, 1));
    // A wrong password must leave the stored text alone; the row is rewritten only by the
    // successful check below, and without a call to save().
    EXPECT_FALSE(old.checkPassword("plain"));
    EXPECT_EQ(1, count("wsmember", "where password = 'Plain'"));
    EXPECT_TRUE(old.checkPassword("Plain"));
    EXPECT_EQ(0, count("wsmember", "where password = 'Plain'"));
    WSMember again;
    ASSERT_TRUE(again.load(7, 1));
    EXPECT_EQ(0, again.password().toUtf8().rfind("$argon2id$", 0));
    EXPECT_TRUE(again.checkPassword("Plain"));

    // The pre-registration's password is the web site's: stored as it is.
    PreRegMember prereg;
    prereg.id(3);
    prereg.set("code", "PR3");
    prereg.set("password", "as given");
    ASSERT_TRUE(prereg.save());
    PreRegMember byCode;
    ASSERT_TRUE(byCode.load(ZKString("PR3")));
    // Saved a second time after loading, because a conversion on either the first write or the
    // rewrite would change the stored text.
    ASSERT_TRUE(byCode.save());
    EXPECT_EQ(1, count("prereg_member", "where password = 'as given'"));

    WSMemberFlag a, b;
    a.name("news");
    a.title("A");
    b.name("news");
    b.title("B");
    EXPECT_TRUE(a == b) << "names only";
}

TEST_P(WebSite, FlagsOfTheWebSiteBecomeColumnsOnlyWhenTheyAreNames)
{
    zktest::TempFolder tmp;
    dabriktest::TestConfig cfg(tmp);
    zeviq::ZKLog log(ZKString("file:" + tmp.file("dabrik.log")));
    cfg.config->setLog(&log);
    theDabrik.attachAppConfig(cfg.config.get());
    zeviq::ZKLocalTime start(zeviq::ZKDate(1, 6, 2026), 12, 0, 0);
    // The clock is fixed before the attach so that the age of the flag list read there is known
    // exactly in the steps below.
    DabrikClock::set(start);
    theDabrik.attachDB(&db, false); // read at the clock's time
    // Taken before the hostile names go in, so the comparison at the end shows a table made or
    // dropped through one of them.
    const std::vector<std::string> tables = dabriktest::tableNames(db);

    const char *const refused[] = {"with blank", "it's", "a;b", "a-b",
                                   "x\"y",       "",     "é",   "drop table contact;--"};
    for (const char *name : refused)
        exec("insert into wsmemberflag (name, title) values (" +
             db.sqlQuote(ZKString(name)).toUtf8() + ", 'z')");
    // With "flag_" in front, 60 letters make a column name of 65 characters and are refused, while
    // the 59 letters inserted below make 64 and are accepted.
    exec("insert into wsmemberflag (name, title) values ('" + std::string(60, 'n') + "', 'z')");
    exec("insert into wsmemberflag (name, title) values ('News', 'a')");
    // Column names are compared without regard to case, so News and NEWS cannot both have a
    // column; one of the two rows is skipped.
    exec("insert into wsmemberflag (name, title) values ('NEWS', 'b')");
    exec("insert into wsmemberflag (name, title) values ('" + std::string(59, 'm') + "', 'c')");

    DabrikClock::advance(60 * 1000);
    ASSERT_EQ(0u, theDabrik.checkTables());
    EXPECT_FALSE(db.tableHasField("wsmember", "flag_News")) << "the list is 60 s old";

    // One more second makes the list 61 s old, past the limit, so this check reads the flag rows
    // again and adds the columns.
    DabrikClock::advance(1000);
    ASSERT_EQ(0u, theDabrik.checkTables());
    EXPECT_TRUE(db.tableHasField("wsmember", "flag_News"));
    EXPECT_TRUE(db.tableHasField("wsmember", ZKString("flag_" + std::string(59, 'm'))));
    zeviq::ZKArray<db::DBTableField> fields;
    ASSERT_TRUE(WSMember().getTableFieldDefs(fields));
    int flagColumns = 0;
    for (const db::DBTableField &f : fields)
        if (f.name.toUtf8().rfind("flag_", 0) == 0) {
            ++flagColumns;
            EXPECT_EQ(db::DB_TYPE_BOOLEAN, f.type);
        }
    EXPECT_EQ(2, flagColumns) << "News once, the 59 letters; no other row";
    EXPECT_EQ(tables, dabriktest::tableNames(db)) << "no other table";
    // A line for each row skipped: the eight, the 60 letters and one spelling of News.
    const std::string logged = tmp.read("dabrik.log");
    size_t lines = 0;
    for (size_t at = logged.find("makes no column"); at != std::string::npos;
         at = logged.find("makes no column", at + 1))
        ++lines;
    // 8 refused names, the 60 letters and the second spelling of News make 10.
    EXPECT_EQ(10u, lines) << logged;
    EXPECT_NE(std::string::npos, logged.find("it's")) << logged;

    // A login reads and writes its flag columns by name.
    WSMember login;
    login.id(1);
    login.set("flag_News", true);
    ASSERT_TRUE(login.save());
    WSMember read;
    ASSERT_TRUE(read.load(1, 0));
    EXPECT_TRUE(read.getBoolean("flag_News", false));
    read.set("flag_News", false);
    ASSERT_TRUE(read.save());
    ASSERT_TRUE(read.load(1, 0));
    EXPECT_FALSE(read.getBoolean("flag_News", true));

    zeviq::ZKArray<WSMemberFlag> flags;
    WSMember::loadMemberFlags(flags);
    // The list is not filtered like the columns: 8 refused names, the 60 letters, two spellings of
    // News and the 59 letters make 12 rows.
    EXPECT_EQ(12, flags.size()) << "every row, as the web site wrote it";
    EXPECT_EQ("News", flags[0].name().toUtf8()) << "in title order";

    // Readers of the list while another program adds flags and attaches again.
    std::atomic<bool> failed{false};
    std::vector<std::thread> readers;
    for (int r = 0; r < 8; ++r)
        readers.emplace_back([&failed] {
            for (int i = 0; i < 20; ++i) {
                zeviq::ZKArray<WSMemberFlag> copy;
                WSMember::loadMemberFlags(copy);
                // A reader may see 12 flags or already 13; fewer would mean that it caught the
                // list while it was being refilled.
                if (copy.size() < 12)
                    failed = true;
            }
        });
    std::thread writer([this] {
        exec("insert into wsmemberflag (name, title) values ('later', 'z')");
        // The attach reads the flags afresh whatever the list's age: the clock has not moved since
        // the last check, yet the new column exists afterwards.
        theDabrik.attachDB(&db, false);
    });
    for (std::thread &t : readers)
        t.join();
    writer.join();
    EXPECT_FALSE(failed);
    // The array still holds the 12 flags of the earlier call; a size of 13 and not 25 shows that
    // loading replaces its content.
    WSMember::loadMemberFlags(flags);
    EXPECT_EQ(13, flags.size());
    EXPECT_TRUE(db.tableHasField("wsmember", "flag_later"));
}

DABRIK_ENGINE_TESTS(WebSite);

// The server counts the statements of the calling thread's session, on which an attach runs.
using WebSiteStatements = WebSite;

// The flag columns are checked with the rest of the logins' table: a second attach finding many
// flag columns runs as many statements as one finding two.
TEST_P(WebSiteStatements, ASecondAttachRunsAsManyStatementsForManyFlagsAsForFew)
{
    // The first attach does the one-time work of adding columns, so that only the second, which
    // finds everything in place, is measured.
    const auto secondAttach = [&] {
        theDabrik.attachDB(&db, false); // makes the columns of the flags added
        const long long before = zktest::serverStatements(db);
        theDabrik.attachDB(&db, false);
        return zktest::serverStatements(db) - before;
    };
    // Adds the flags from "from" up to but not including "to" in one insert: 0 and 2 give f0 and
    // f1, and the later call continues with f2 to f49.
    const auto addFlags = [this](int from, int to) {
        std::string values;
        for (int i = from; i < to; ++i)
            values += (values.empty() ? "('f" : ", ('f") + std::to_string(i) + "', 't')";
        exec("insert into wsmemberflag (name, title) values " + values);
    };
    addFlags(0, 2);
    const long long few = secondAttach();
    ASSERT_TRUE(db.tableHasField("wsmember", "flag_f1"));
    constexpr int Many = 50;
    addFlags(2, Many);
    const long long many = secondAttach();
    ASSERT_TRUE(db.tableHasField("wsmember", ZKString("flag_f" + std::to_string(Many - 1))));
    // Guards the comparison below: a counter that counted nothing would make 0 equal to 0 and the
    // test would pass without proving anything.
    EXPECT_GT(few, 0);
    EXPECT_EQ(few, many);
}

INSTANTIATE_TEST_SUITE_P(Engines, WebSiteStatements, ::testing::Values(std::string("mariadb")),
                         ::dabriktest::engineName);

} // namespace

namespace {

using WebSiteRows = WebSite;

TEST_P(WebSiteRows, RowsOfWrongTypesOrHugeValuesAreRefusedAndLoseNothing)
{
    struct Case {
        const char *values; // of site, id, flags, brand, created
        const char *column; // the column the refusal names; empty: the row loads
    };
    // The second value of each case is its id and must follow the order of the list, since the
    // loop below finds a case by id - 1. The brand 99999999999 is beyond a 32-bit integer, whose
    // largest value is 2147483647, and the quoted '12' still loads because it reads as a whole
    // number.
    const Case cases[] = {
        {"1, 1, 3, 4, '2026-06-01 12:00:00'", ""}, {"1, 2, 'abc', 4, null", "flags"},
        {"1, 3, 3, 99999999999, null", "brand"},   {"1, 4, 1.5, 4, null", "flags"},
        {"1, 5, 3, 4, 'not a date'", "created"},   {"1, 6, '12', 4, null", ""},
    };
    for (const Case &c : cases)
        exec(std::string("insert into wspage (site, id, flags, brand, created) values (") +
             c.values + ")");
    // Moves the counter clear of ids 1 to 6, which were inserted past it, so that a page saved
    // below cannot be given the id of one of these rows.
    ASSERT_EQ(0u, db.setNextID(WSPage::IdCounter, "", 100));
    for (int id = 1; id <= 6; ++id) {
        const Case &c = cases[id - 1];
        WSPage page;
        const bool loaded = page.load(1, id);
        EXPECT_EQ(c.column[0] == 0, loaded) << c.values;
        if (loaded)
            continue;
        EXPECT_FALSE(page.isLoaded());
        EXPECT_EQ(ZK_STATUS_MALFORMED, zk_status_getLastError()) << c.values;
        // The error text must name table and column, for example "wspage.flags" for row 2, so that
        // the bad value can be found.
        EXPECT_NE(std::string::npos,
                  db::DBDatabase::lastErrorText().toUtf8().find(std::string("wspage.") + c.column))
            << db::DBDatabase::lastErrorText().toUtf8();
        page.site(1);
        // After a refused load the object counts as new, so save() takes an id from the counter
        // and ignores the one set here. Updating by this id would overwrite the row that could not
        // be read.
        page.id(id);
        page.title("over it");
        ASSERT_TRUE(page.save()) << "a new page, under an id of its own";
        EXPECT_NE(id, page.id());
    }
    EXPECT_EQ(1, count("wspage", "where id = 2 and flags = 'abc'"));
    EXPECT_EQ(1, count("wspage", "where id = 3 and brand = 99999999999"));
    EXPECT_EQ(1, count("wspage", "where id = 5 and created = 'not a date'"));
    // Rows 2 to 5 are the refused ones. Their titles were never set, so a title in one of them
    // would mean that a save above had reached it.
    for (int id = 2; id <= 5; ++id)
        EXPECT_EQ(0, count("wspage", "where id = " + std::to_string(id) + " and title is not null"))
            << id;
}

// Only a SQLite file holds such rows: the servers refuse them.
INSTANTIATE_TEST_SUITE_P(Engines, WebSiteRows, ::testing::Values(std::string("sqlite")),
                         ::dabriktest::engineName);

} // namespace
