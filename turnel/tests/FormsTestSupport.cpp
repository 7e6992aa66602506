// The screen tests' fixture.
#include "FormsTestSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include "DoorRelease.h"

#include "MainApp.h"
#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/MemberType.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "lintrel/XDC.h"
#include "screens/StateHandler.h"
#include "zeviq/ZKCrypt.h"
#include "zeviq/ZKResource.h"

using zeviq::ZKString;

namespace turneltest {

namespace {

// The program's own strings, which its start-up would put before the libraries'.
void loadProgramStrings()
{
    // Static, because insertModule is given its address and the strings must outlast the single
    // case; later cases find it loaded and don't insert it again.
    static zeviq::ZKResourceModule strings;
    if (strings.isLoaded())
        return;
    strings.load(ZKString(ZK_RESOURCE_DIR) + "/turnel/Turnel.strings");
    zeviq::ZKResource::insertModule(&strings, 0);
}

} // namespace

void ScreensTest::SetUp()
{
    loadProgramStrings();
    // The server settings must be in the store before init below opens the database.
    if (GetParam() == "mariadb") {
        ZK_NEED_MARIADB();
        scratch = std::make_unique<zktest::DbScratch>("mariadb");
        ASSERT_TRUE(scratch->problem().empty()) << scratch->problem();
        install.useServer(*scratch);
    }
    ASSERT_TRUE(theAppConfig.init(MainApp::ProgramId, nullptr, true, true))
        << db::DBDatabase::lastErrorText().toUtf8();
    // The date is given day first. The clock is fixed before the view exists, so screens never see
    // the real time.
    DabrikClock::set(zeviq::ZKLocalTime(zeviq::ZKDate(10, 3, 2026), 9, 0, 0));
    install.module(MainApp::ModuleVisitors, true);
    install.module(MainApp::ModuleSelfRegistration, true);
    install.module(MainApp::ModulePreRegistration, true);
    install.module(MainApp::ModuleDoorRelease, false);
    theApp.loadStyles();
    // theApp is global and keeps its values from one case to the next, so each option the screens
    // depend on is set here, directly and not through the settings store.
    theApp.m_interactiveMode = 0;
    theApp.m_displayOnScreenKeyboard = false;
    theApp.m_handleNonStdScanner = false;
    theApp.m_displayTimeout = 10000;
    theApp.m_visitorMode = 1;
    theApp.m_visitorMemberType = 0;
    theApp.m_doorReleaseOnEntry = true;
    theApp.m_doorReleaseOnExit = true;
    theApp.m_doorReleaseTimeMS = 2000;
    theApp.m_location = "Front desk";
    theApp.m_hostName = "kiosk1";
    theApp.m_organisation.clear();
    ASSERT_TRUE(theApp.m_organisation.load(theAppConfig.getDefaultOrganisationID()));
    theApp.m_facility.clear();
    // Only the id is set; no facility row is saved in the database.
    theApp.m_facility.id(Facility);
    ASSERT_TRUE(view.Create(nullptr, ZKString(), WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
}

// Runs even when SetUp stopped at a failed assertion, hence the window check. The door and the
// view are stopped before the database closes under them.
void ScreensTest::TearDown()
{
    theApp.m_doorRelease.stop(true);
    if (view.IsWindow())
        view.DestroyWindow();
    theAppConfig.closeDatabase();
    DabrikClock::reset();
}

void ScreensTest::draw()
{
    zktest::FixedMetricsDC dc(96, false, CSize(800, 600));
    XDC xdc(dc);
    // The screen takes the rectangle by reference and may change it, so it gets a copy and area
    // stays the same for the next draw.
    CRect r = area;
    screen()->draw(xdc, r);
}

// Goes straight to the screen's onClick, not through the view. A rectangle from 10 to 790 across
// and 100 to 560 down is touched at 400, 330.
bool ScreensTest::touch(const CRect &rect)
{
    return screen()->onClick((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// EXPECT_NE records the failure but lets the test run on, so a reference to something must still
// be returned; none is one shared button for that case.
TextButton &ScreensTest::button(int value)
{
    TextButton *b = screen()->findButton(value);
    EXPECT_NE(nullptr, b) << "no button " << value;
    static TextButton none;
    return b ? *b : none;
}

void ScreensTest::type(const std::string &text, bool enter)
{
    // Unsigned, so that bytes above 127 don't turn negative; a multi-byte UTF-8 character arrives
    // as several calls.
    for (unsigned char c : text)
        view.typeCharacter(c);
    if (enter)
        view.typeCharacter(13);
}

// A failed query gives -1, which no row count can equal.
long long ScreensTest::count(const std::string &sql)
{
    zeviq::ZKValue value;
    if (theAppDB.execute(ZKString(sql), value) != 0)
        return -1;
    return value.toInt64();
}

// A failed assertion leaves only this method; the calling test carries on unless it checks for the
// failure.
void ScreensTest::exec(const std::string &sql)
{
    ASSERT_EQ(0u, theAppDB.execute(ZKString(sql)))
        << sql << ": " << db::DBDatabase::lastErrorText().toUtf8();
}

// The id is read after the save, which gives the new row its number. EXPECT is used because ASSERT
// can't stand in a method that returns a value.
int ScreensTest::yearlyType(const std::string &name)
{
    MemberType type;
    type.name(ZKString(name));
    type.expiryType(MemberType::Period);
    type.expiryCount(1);
    type.expiryUnit(MemberType::Years);
    EXPECT_TRUE(type.save(false));
    return type.id();
}

// Call it after SetUp, which switches the module off.
void ScreensTest::doorOn()
{
    install.module(MainApp::ModuleDoorRelease, true);
    install.machine("common/doorrelease", "Enabled", 1);
    theApp.m_doorRelease.setState(DoorState::Locked);
}

// The trigger is made in the database itself, so the program's own code runs unchanged up to the
// refused insert.
void ScreensTest::refuseMembers()
{
    if (GetParam() == "mariadb") {
        exec("create trigger refuse_members before insert on member for each row signal "
             "sqlstate '45000' set message_text = 'refused'");
        return;
    }
    // A trigger's body holds statements of its own, which the database library never runs
    // as one text; Qt's driver reaches the file past it.
    {
        // A named connection of its own leaves Qt's default one alone. The block ends the lives of
        // query and file before removeDatabase, which needs the connection to be out of use.
        QSqlDatabase file = QSqlDatabase::addDatabase("QSQLITE", "refuse");
        file.setDatabaseName(QString::fromStdString(theAppDB.fileName().toUtf8()));
        ASSERT_TRUE(file.open());
        QSqlQuery query(file);
        ASSERT_TRUE(query.exec("create trigger refuse_members before insert on member "
                               "begin select raise(abort, 'refused'); end"));
    }
    QSqlDatabase::removeDatabase("refuse");
}

} // namespace turneltest
