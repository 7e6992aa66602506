// The update check of a started back office against the test support's local HTTP server:
// each answer of "versions.ini" gives its message, every failure the one same message, and Yes
// opens the composed address through a stand-in for the desktop's opener.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ChildProcess.h"
#include "OfficeTestSupport.h"
#include "QMX.h"
#include "fennick/AppConfig.h"

using zeviq::ZKString;

namespace {

constexpr const char *NoUpdate = "Can't check for updates at this time.";
constexpr const char *Current = "You have the most recent version of this software.";

// The section of this package and version.
std::string section()
{
    return "[" + theAppConfig.getProductString("PRODUCT_PACKAGE").toUtf8() + "-" +
           theAppConfig.getProductString("PRODUCT_MAJOR_VERSION").toUtf8() + "." +
           theAppConfig.getProductString("PRODUCT_MINOR_VERSION").toUtf8() + "]\n";
}

class UpdateCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(office.started());
        savedRevision = theAppConfig.getProductInteger("PRODUCT_REVISION");
        theAppConfig.setProductValue("PRODUCT_REVISION", 29);
        server = std::make_unique<zktest::ChildProcess>(std::vector<std::string>{
            "/usr/bin/python3", ZK_SOURCE_DIR "/tests/support/web/http_server.py", "--files",
            install.folder().file("site")});
        ASSERT_TRUE(server->started());
        const std::string line = server->readLine(120000);
        ASSERT_EQ(line.rfind("PORT ", 0), 0u) << line;
        port = line.substr(5);
        saved = theAppConfig.getProductString("PRODUCT_DOWNLOADS_URL");
        theApp.m_openUrl = [this](const ZKString &url) {
            opened.push_back(url.toUtf8());
            return true;
        };
    }
    void TearDown() override
    {
        theAppConfig.setProductValue("PRODUCT_DOWNLOADS_URL", saved);
        theAppConfig.setProductValue("PRODUCT_REVISION", savedRevision);
        if (server) {
            server->kill();
            server->wait();
        }
    }

    // The downloads address for a folder of the site holding that versions.ini.
    std::string site(const std::string &folder, const std::string *versions)
    {
        const std::string dir = install.folder().file("site/" + folder);
        std::filesystem::create_directories(dir);
        if (versions)
            std::ofstream(dir + "/versions.ini", std::ios::binary) << *versions;
        return "http://127.0.0.1:" + port + "/files/" + folder;
    }

    // Runs the check with the downloads address base; the message it showed, answered with
    // the button of that caption.
    std::string check(const std::string &base, const char *button = "OK")
    {
        theAppConfig.setProductValue("PRODUCT_DOWNLOADS_URL", ZKString::fromUtf8(base));
        std::string text;
        // The answer may come only after the web client's own time-out.
        quorraltest::answerBox(button, &text, 240);
        theApp.OnCheckForUpdates();
        return text;
    }

    quorraltest::Installation install;
    quorraltest::RunningOffice office;
    std::unique_ptr<zktest::ChildProcess> server;
    std::string port;
    ZKString saved;
    int savedRevision = 0;
    std::vector<std::string> opened;
};

TEST_F(UpdateCheck, AnswersOfTheVersionsFile)
{
    const std::string binary = [] {
        std::string bytes(10 * 1024 * 1024, '\0');
        unsigned v = 12345;
        for (char &c : bytes) {
            v = v * 1103515245u + 12345u;
            c = static_cast<char>(v >> 23);
        }
        return bytes;
    }();
    const struct {
        const char *name;
        std::string versions;
        const char *expected;
    } cases[] = {
        {"the same revision", section() + "revision=29\nversion=2.0\ndownload=kavera.deb\n",
         Current},
        {"another version's section",
         "[kavera-1.0]\nrevision=30\nversion=1.9\ndownload=kavera.deb\n", NoUpdate},
        {"revision -1", section() + "revision=-1\nversion=2.1\ndownload=kavera.deb\n", NoUpdate},
        {"empty version", section() + "revision=30\nversion=\ndownload=kavera.deb\n", NoUpdate},
        {"download ../x", section() + "revision=30\nversion=2.1\ndownload=../x\n", NoUpdate},
        {"download /x", section() + "revision=30\nversion=2.1\ndownload=/x\n", NoUpdate},
        {"download file:///etc/passwd",
         section() + "revision=30\nversion=2.1\ndownload=file:///etc/passwd\n", NoUpdate},
        {"10 MB of binary bytes", binary, NoUpdate},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check(site("case" + std::to_string(n++), &c.versions)), c.expected);
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(UpdateCheck, ANewerRevisionAsksAndYesOpensTheDownload)
{
    const std::string versions =
        section() + "revision=30\nversion=2.1 <b>beta</b>\ndownload=files/kavera-2.1.deb\n";
    const std::string base = site("newer", &versions);
    const std::string asked = check(base, "No");
    EXPECT_NE(asked.find("A newer version (v2.1 &lt;b&gt;beta&lt;/b&gt;) is available."),
              std::string::npos)
        << asked;
    EXPECT_TRUE(opened.empty());
    check(base, "Yes");
    EXPECT_EQ(opened, std::vector<std::string>{base + "/files/kavera-2.1.deb"});
}

// A missing file, an address that is not the web and a server that never answers (the web
// client's own time-out) all give the one message.
TEST_F(UpdateCheck, UnreachableAnswersGiveTheOneMessage)
{
    const struct {
        const char *name;
        std::string base;
    } cases[] = {
        {"404", site("none", nullptr)},
        {"not http", "file://" + install.folder().file("site")},
        {"a server that never answers", "http://127.0.0.1:" + port + "/silent"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check(c.base), NoUpdate);
    }
    EXPECT_TRUE(opened.empty());
}

} // namespace
