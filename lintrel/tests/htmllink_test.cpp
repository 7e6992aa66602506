// Which link targets of the HTML label are handed on, and as what address: web and mail
// addresses, files of the help folders and report files; nothing else.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <filesystem>

#include "TempFolder.h"
#include "lintrel/HtmlLink.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

// Gives each test a temporary help folder, allowed as the link folder, and an opener that records
// addresses in opened instead of launching anything. Both settings live outside the fixture, so
// SetUp changes them and TearDown has to put them back.
class Links : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write("help/Guide/Index.html", "<p>help</p>");
        folder.write("secret.txt", "not for links");
        // The link's own path lies under help while its target lies beside it, so refusing
        // outside.txt depends on where a path really leads, not on how it starts.
        std::filesystem::create_symlink(folder / "secret.txt", folder / "help/outside.txt");
        help = folder.file("help");
        setHtmlLinkFolders({ZKString(help)});
        // The lambda captures this and must not stay installed once the fixture is gone; the
        // setter returns the opener it replaces, which is kept for TearDown.
        previous = setHtmlLinkOpener([this](const QUrl &url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        // Restores the opener saved in SetUp even where a test has installed another one since.
        setHtmlLinkOpener(previous);
        setHtmlLinkFolders({});
    }

    zktest::TempFolder folder;
    std::string help;
    std::vector<QUrl> opened;
    HtmlLinkOpener previous;
};

} // namespace

TEST_F(Links, OnlyWebMailAndAllowedFilesHaveAnAddress)
{
    const std::string index = help + "/Guide/Index.html";
    // Qt builds the expected address, so any escaping of characters in the temporary path matches
    // whatever that path is.
    const QString indexUrl = QUrl::fromLocalFile(QString::fromStdString(index)).toString();
    struct Case {
        std::string target;
        QString url; // empty: refused
    } cases[] = {
        {"http://club.example/Members/List?Id=7", "http://club.example/Members/List?Id=7"},
        {"https://club.example/Join", "https://club.example/Join"},
        {"HTTPS://club.example/Join", "https://club.example/Join"},
        {"mailto:Desk@Club.example", "mailto:Desk@Club.example"},
        {index, indexUrl},
        {index + "#Fees", indexUrl + "#Fees"},
        {index + "?page=2", indexUrl + "?page=2"},
        {"file://" + index, indexUrl},
        {"javascript:alert(1)", ""},
        {"JavaScript:alert(1)", ""},
        {"ftp://club.example/file", ""},
        {"http:", ""},
        {"http:///no-host", ""},
        {"mailto:", ""},
        {"Guide/Index.html", ""},
        {"index.html", ""},
        {"cmd /c calc", ""},
        {"\"C:\\Program Files\\x.exe\" /q", ""},
        {help + "/Guide/Missing.html", ""},
        {help + "/Guide", ""},
        {help + "/../secret.txt", ""},
        {help + "/outside.txt", ""},
        {folder.file("secret.txt"), ""},
        {"file://" + folder.file("secret.txt"), ""},
        {"file://otherhost/etc/passwd", ""},
        {"/etc/passwd", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        // A refused target yields an empty QUrl, whose toString() is the empty string given in the
        // table.
        EXPECT_EQ(htmlLinkUrl(ZKString(c.target)).toString(), c.url) << c.target;
    }
}

TEST_F(Links, ReportFilesInTheTemporaryFolderMayBeOpened)
{
    // Named for this process: runs side by side share the temporary folder.
    const QString tag = QString::number(QCoreApplication::applicationPid());
    // Both files exist in the same folder with the same extension; only the start of the name
    // differs, so that alone decides which one is accepted.
    const QString report = QDir::tempPath() + "/reportLinkTest" + tag + ".zkrpt";
    const QString other = QDir::tempPath() + "/notareport" + tag + ".zkrpt";
    for (const QString &name : {report, other}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html></html>");
    }
    EXPECT_EQ(htmlLinkUrl(zeviq::fromQString(report)), QUrl::fromLocalFile(report));
    EXPECT_TRUE(htmlLinkUrl(zeviq::fromQString(other)).isEmpty());
    QFile::remove(report);
    QFile::remove(other);
    // The path accepted above is refused once its file is gone: a report has to exist when the
    // link is resolved.
    EXPECT_TRUE(htmlLinkUrl(zeviq::fromQString(report)).isEmpty());
}

TEST_F(Links, OpeningHandsExactlyTheAddressToTheOpener)
{
    EXPECT_TRUE(openHtmlLink("http://club.example/A?b=C"));
    EXPECT_FALSE(openHtmlLink("javascript:alert(1)"));
    EXPECT_FALSE(openHtmlLink("Index.html"));
    EXPECT_FALSE(openHtmlLink(""));
    EXPECT_TRUE(openHtmlLink(ZKString(help + "/Guide/Index.html")));
    // Of the five calls the three refused ones never reach the opener. The assertion stops the
    // test before opened is indexed with too few entries.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl("http://club.example/A?b=C"));
    EXPECT_TRUE(opened[1].isLocalFile());

    // The opener's refusal is the result.
    setHtmlLinkOpener([](const QUrl &) { return false; });
    EXPECT_FALSE(openHtmlLink("https://club.example/"));
}

TEST_F(Links, WithoutFoldersSetOnlyTheConfigurationsHelpFoldersCount)
{
    // An empty list withdraws the folder set by the fixture, so the same file that the first test
    // accepts is now refused.
    setHtmlLinkFolders({});
    EXPECT_TRUE(htmlLinkUrl(ZKString(help + "/Guide/Index.html")).isEmpty());
}
