// The suite's application base on a real configuration: start-up, the main-object rule,
// single-instance names and the pump for long loops.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>

#include "TempFolder.h"
#include "brisco/ZKAppConfig.h"
#include "lintrel/CZeviqApp.h"
#include "lintrel/LintrelBase.h"
#include "mfc/CWnd.h"

using zeviq::ZKString;

namespace {

// A configuration whose product file defines neither the company nor the title.
class BareConfig : public util::ZKAppConfig {
public:
    using ZKAppConfig::ZKAppConfig;
    zeviq::ZKValue getProductValue(const ZKString &name) const override
    {
        if (name == ZKString("PRODUCT_COMPANY") || name == ZKString("PRODUCT_TITLE")) {
            return zeviq::ZKValue();
        }
        return ZKAppConfig::getProductValue(name);
    }
    bool isProductValue(const ZKString &name) const override
    {
        return !getProductValue(name).toString().isEmpty();
    }
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        config.setProgramInfo(util::ZKAppInfo(7, 0, "Kiosk", 2, 5));
        config.setProductInfo(util::ZKAppInfo(1, 0, "Suite", 1, 0));
        bare.setProgramInfo(config.program());
        bare.setProductInfo(config.product());
    }
    zktest::TempFolder folder;
    zktest::MovedRegistry registry{folder};
    util::ZKAppConfig config{"turnel"};
    BareConfig bare{"turnel"};
};

class TemplatesApp : public CZeviqApp {
public:
    TemplatesApp(util::ZKAppConfig *c, BOOL result) : CZeviqApp(c, true), result(result) {}
    BOOL CreateDocTemplates() override
    {
        ++calls;
        return result;
    }
    BOOL result;
    int calls = 0;
};

TEST_F(AppTest, WithoutProductValuesTheIdStartsWithTwoDotsAndTheTitleFallsBack)
{
    CZeviqApp app(&bare, true);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.m_pszAppID, CString("..Kiosk.") + bare.getVersionString());
    EXPECT_EQ(app.m_pszAppID.left(2), ZKString(".."));
    EXPECT_EQ(app.m_pszAppName, CString(ZK_MAKER_NAME " KioskSuite"));
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), app.m_pszAppID.toUtf8());
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), ZK_MAKER_NAME " KioskSuite");
    EXPECT_TRUE(app.m_pszRegistryKey.isEmpty());
    EXPECT_EQ(app.m_eHelpType, afxHTMLHelp);
}

TEST_F(AppTest, ProductValuesNameTheIdTitleAndSettingsKey)
{
    config.setProductValue("PRODUCT_COMPANY", zeviq::ZKValue(ZKString("Acme")));
    config.setProductValue("PRODUCT_TITLE", zeviq::ZKValue(ZKString("Visits")));
    CZeviqApp app(&config, true);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.m_pszAppID, CString("Acme.Visits.Kiosk.") + config.getVersionString());
    EXPECT_EQ(app.m_pszAppName, CString("Visits"));
    EXPECT_EQ(app.m_pszRegistryKey, CString("Acme"));
}

TEST_F(AppTest, StartFailsWithoutAConfigurationOrWhenTheTemplatesFail)
{
    {
        CZeviqApp app(nullptr, true);
        EXPECT_FALSE(app.InitInstance());
    }
    TemplatesApp failing(&config, FALSE);
    EXPECT_FALSE(failing.InitInstance());
    EXPECT_EQ(failing.calls, 1);
}

TEST_F(AppTest, TheFirstMainObjectStaysMainUntilItGoes)
{
    ASSERT_EQ(CZeviqApp::m_pMainApp, nullptr);
    auto first = std::make_unique<CZeviqApp>(&config, true);
    EXPECT_EQ(CZeviqApp::m_pMainApp, first.get());
    auto second = std::make_unique<CZeviqApp>(&config, true);
    EXPECT_EQ(CZeviqApp::m_pMainApp, first.get());
    EXPECT_FALSE(second->isMainApp());
    second.reset();
    EXPECT_EQ(CZeviqApp::m_pMainApp, first.get());
    first.reset();
    EXPECT_EQ(CZeviqApp::m_pMainApp, nullptr);
}

TEST_F(AppTest, TheLibraryObjectIsNeverTheProgramsApplication)
{
    EXPECT_NE(AfxGetApp(), static_cast<CWinApp *>(&theLintrelBase));
    CZeviqApp app(&config, true);
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_TRUE(theLintrelBase.startup());
    EXPECT_TRUE(theLintrelBase.shutdown());
}

struct Env {
    const char *name;
    const char *value; // null: unset
};

void setEnv(const std::vector<Env> &env)
{
    for (const auto &e : env) {
        if (e.value) {
            ::setenv(e.name, e.value, 1);
        } else {
            ::unsetenv(e.name);
        }
    }
}

TEST(ExclusionName, EachTypeNamesWhatTheNameIsUniqueTo)
{
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    struct Case {
        std::vector<Env> env;
        int type;
        std::string pattern;
    };
    const Case cases[] = {
        {{}, CZeviqApp::ExclusionSystem, "^Viewer$"},
        {{{"WAYLAND_DISPLAY", "wayland-1"}, {"DISPLAY", ":0"}}, 1, "^Viewer-wayland-1$"},
        {{{"WAYLAND_DISPLAY", nullptr}, {"DISPLAY", ":0"}}, 1, "^Viewer-:0$"},
        {{{"WAYLAND_DISPLAY", "/run/user/0/w"}, {"DISPLAY", nullptr}}, 1, "^Viewer-_run_user_0_w$"},
        {{{"WAYLAND_DISPLAY", nullptr}, {"DISPLAY", nullptr}}, 1, "^Viewer-Win9x$"},
        {{{"XDG_SESSION_ID", "42"}}, 2, "^Viewer-[0-9a-f]{16}$"},
        {{{"USERDOMAIN", "CLUB"}}, 3, "^Viewer-CLUB-[^-/]+$"},
        {{{"USERDOMAIN", nullptr}}, 3, "^Viewer-" + std::string(host) + "-[^/]+$"},
        {{}, 17, "^Viewer$"},
    };
    for (const auto &c : cases) {
        setEnv(c.env);
        std::string name =
            CZeviqApp::createExclusionName("Viewer", static_cast<CZeviqApp::ExclusionType>(c.type))
                .toUtf8();
        EXPECT_TRUE(QRegularExpression(QString::fromStdString(c.pattern))
                        .match(QString::fromStdString(name))
                        .hasMatch())
            << c.type << ": " << name;
        EXPECT_EQ(name.find('/'), std::string::npos);
    }
    setEnv({{"USERDOMAIN", nullptr}, {"XDG_SESSION_ID", nullptr}});
}

class PaintCounter : public CWnd {
public:
    int paints = 0;

protected:
    void OnPaint() override
    {
        ++paints;
        Default();
    }
};

class LoopApp : public CZeviqApp {
public:
    explicit LoopApp(util::ZKAppConfig *c) : CZeviqApp(c, true) {}
    int idleCalls = 0;
    BOOL OnIdle(LONG count) override
    {
        ++idleCalls;
        return count < 1;
    }
};

TEST_F(AppTest, ALongLoopKeepsPaintingAndAQuitMeanwhileStillEndsTheMainLoop)
{
    LoopApp app(&config);
    PaintCounter wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "work", WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 1));
    int before = wnd.paints;
    bool quitAsked = false;
    for (int record = 0; record < 50; ++record) {
        wnd.Invalidate();
        if (record == 10 && !quitAsked) {
            AfxPostQuitMessage(5);
            quitAsked = true;
        }
        app.DoMessageProcessing();
    }
    EXPECT_GT(wnd.paints, before + 10) << "the window kept painting";
    EXPECT_GE(app.idleCalls, 100);
    // The main loop still meets the quit asked for during the long loop.
    EXPECT_EQ(app.Run(), 5);
}

} // namespace
