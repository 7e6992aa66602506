// The screens' test fixtures.
#include "ScreensTestSupport.h"

#include <QRegularExpression>
#include <QTest>

#include "DoorRelease.h"
#include "MainApp.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/Facility.h"
#include "dabrik/TransactionCode.h"
#include "dabrik/VisitSession.h"
#include "dorvex/DBRecordSet.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "screens/LogVisitHandler.h"
#include "zeviq/ZKCrypt.h"

using zeviq::ZKString;

namespace turneltest {

namespace {

// Qt's message handler is a plain function with no object passed to it, so it finds the current
// listener here; one SoundsAsked at a time is supported.
SoundsAsked *listening = nullptr;

} // namespace

// The handler is installed before listening is set, so a message in between finds null and touches
// no half-built member.
SoundsAsked::SoundsAsked() : m_previous(qInstallMessageHandler(&SoundsAsked::handler))
{
    listening = this;
}

SoundsAsked::~SoundsAsked()
{
    // Cleared first, so a message that comes before the earlier handler is back doesn't reach an
    // object being destroyed.
    listening = nullptr;
    qInstallMessageHandler(m_previous);
}

// A message about a sound not played is kept as a name and goes no further; any other text is
// stored as a line and passed on to the earlier handler.
void SoundsAsked::handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Takes the file name after the last slash: "The sound /res/beep.wav is not played" gives
    // beep.wav. Names are joined by spaces in the order they came.
    static const QRegularExpression line(QStringLiteral("^The sound .*/([^/ ]+) is not played"));
    const QRegularExpressionMatch match = line.match(text);
    if (listening && match.hasMatch()) {
        listening->m_names +=
            (listening->m_names.empty() ? "" : " ") + match.captured(1).toStdString();
        return;
    }
    if (listening) {
        {
            // The inner block releases the lock before the earlier handler is called, so that
            // handler doesn't run under it.
            std::lock_guard<std::mutex> guard(listening->m_linesMutex);
            listening->m_lines += text.toStdString() + "\n";
        }
        if (listening->m_previous)
            listening->m_previous(type, context, text);
    }
}

std::string SoundsAsked::names() const { return m_names; }

std::string SoundsAsked::errorOutput() const
{
    std::lock_guard<std::mutex> guard(m_linesMutex);
    return m_lines;
}

// The order matters: server settings, then the database, then the rows and options that need it,
// and the view last. A failed assertion returns from here only, so the caller must check before
// going on.
void KioskScreens::start(const std::string &engine)
{
    if (engine == "mariadb") {
        ZK_NEED_MARIADB();
        scratch = std::make_unique<zktest::DbScratch>("mariadb");
        ASSERT_TRUE(scratch->problem().empty()) << scratch->problem();
        install.useServer(*scratch);
    }
    ASSERT_TRUE(theAppConfig.init(MainApp::ProgramId, nullptr, true, true))
        << db::DBDatabase::lastErrorText().toUtf8();
    organisation = theAppConfig.getDefaultOrganisationID();
    // The table ends at a row whose name is null.
    for (const util::ZKAppModuleDef *row = AppConfig::moduleTable(); row->name; ++row)
        install.module(row->id, true);
    Facility facility;
    facility.id(FacilityId);
    facility.name("Pool");
    ASSERT_TRUE(facility.save(false));
    install.option("Facility", FacilityId);
    // option() writes only to the settings store; theApp sees the facility after this reload.
    reload();
    ASSERT_TRUE(view.Create(nullptr, ZKString(), WS_VISIBLE, CRect(0, 0, 1024, 768), nullptr, 0));
    view.m_hWnd->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.m_hWnd));
    ASSERT_EQ(CChildView::StateScanCard, view.stateIndex());
}

// Copes with a start() that stopped before the view was made. The database closes after the door
// and the view, which may still use it.
void KioskScreens::TearDown()
{
    theApp.m_doorRelease.stop(true);
    if (view.IsWindow())
        view.DestroyWindow();
    theAppConfig.closeDatabase();
    DabrikClock::reset();
}

void KioskScreens::reload() { theApp.loadOptions(); }

// True once the kiosk has opened the relay and written the lock bytes within three seconds; false
// as well when the pseudo-terminal could not be made.
bool KioskScreens::useRelay(RelayPty &relay)
{
    if (!relay.ok())
        return false;
    install.module(MainApp::ModuleDoorRelease, true);
    install.machine("common/doorrelease", "Enabled", 1);
    install.machine("common/doorrelease", "DeviceName", relay.name());
    install.option("DoorReleaseEnabled", 1);
    install.option("DoorReleaseTimeMS", 300);
    // The door's wanted state is the program object's and outlives a case: one that left the
    // door disabled or unlocked would have it written at the open in place of the lock.
    theApp.m_doorRelease.disableAccess(false);
    reload();
    const bool locked = relay.waitFor(LockBytes, 3000);
    // Drops the opening lock, or a later waitFor(LockBytes) would match it and not the lock under
    // test.
    relay.clear();
    return locked;
}

// adjust runs after the defaults and before the save, so it can override any of them, such as the
// name or the organisation.
int KioskScreens::addMember(const std::string &code, int quota,
                            const std::function<void(Member &)> &adjust)
{
    Member member;
    member.contact().name("Ann");
    member.contact().surname("Lee");
    member.contact().code(code);
    member.organisation(organisation);
    member.visitquota(quota);
    if (adjust)
        adjust(member);
    EXPECT_TRUE(member.save(false)) << db::DBDatabase::lastErrorText().toUtf8();
    return member.id();
}

void KioskScreens::addSession(int member, int guests, int minutesAgo, const std::string &session)
{
    VisitSession row;
    row.member(member);
    row.logcode(1);
    // Counted back from the DabrikClock time, which a test may have fixed: 30 minutes ago adds
    // -1800 seconds.
    row.logtime(DabrikClock::now().addSeconds(-60LL * minutesAgo));
    row.guests(guests);
    row.session(session);
    row.setStandardLoggingParams(organisation, FacilityId, "desk", "host", 0, 0,
                                 MainApp::ProgramId);
    ASSERT_TRUE(row.save());
}

void KioskScreens::addSessionCode(const std::string &code, int minutes, double price)
{
    TransactionCode row;
    row.code(code);
    row.description("Swim");
    row.type(TransactionCode::TypeSession);
    row.duration(minutes);
    row.amount(price);
    ASSERT_TRUE(row.save(false));
}

void KioskScreens::type(const std::string &text)
{
    for (const unsigned char c : text)
        view.typeCharacter(c);
}

// Ends with a carriage return, the Enter that type() leaves out.
void KioskScreens::scan(const std::string &text)
{
    type(text);
    view.typeCharacter(13);
}

// Fetches the handler by its state, whichever screen is current. The cast is unchecked and relies
// on that state being served by a LogVisitHandler.
LogVisitHandler &KioskScreens::logVisit()
{
    return *static_cast<LogVisitHandler *>(view.handler(CChildView::StateLogVisit));
}

long long KioskScreens::count(const std::string &sql)
{
    zeviq::ZKValue value;
    if (theAppDB.execute(sql, value) != 0)
        return -1;
    return value.toInt64();
}

// Two rows with code 1 and guests 0 and 2 give "1 0; 1 2". No rows give an empty string, which
// differs from "failed" for a query error.
std::string KioskScreens::visits()
{
    db::DBRecordSet rows;
    if (theAppDB.execute("select logcode, guests from visitlog order by id", rows) != 0)
        return "failed";
    std::string out;
    for (auto it = rows.iterator(); it.hasNext();) {
        const db::DBRecord &row = it.next();
        out +=
            (out.empty() ? "" : "; ") + row.getString(0).toUtf8() + " " + row.getString(1).toUtf8();
    }
    return out;
}

} // namespace turneltest
