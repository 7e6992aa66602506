// The member record page on a real database (SQLite and the test server), opened through the
// application as the View Member command opens it: stored texts that hold markup, an e-mail
// address that tries to end its link and a file name with folder parts show as text, with no
// element or link but the page's own; the "open" link hands the desktop's opener a private
// copy of the attachment that goes with the page; bad file numbers give the message and leave
// the page; Delete asks, deletes softly and closes the page.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include "ModalAnswer.h"
#include "OfficeTestSupport.h"
#include "QMX.h"
#include "dabrik/Contact.h"
#include "dabrik/ContactFile.h"
#include "dabrik/History.h"
#include "fennick/Fennick.h"
#include "fennick/SelectContactByNumberDialog.h"
#include "lintrel/HtmlReportView.h"
#include "members/MemberDoc.h"
#include "zeviq/ZKDate.h"

using zeviq::ZKString;

namespace {

// Holds an element, an end tag that would close a table early, an ampersand and both kinds of
// quote. The tests look for its escaped form, so a change here must be followed in the strings
// they search for.
constexpr const char *Hostile = "<b>bold</b> </table> & \"quoted\" 'single'";

// A file that can't be opened gives an empty string, in which every "is not there" check would
// pass. The tests therefore pair such checks with a text that must be found or with an asserted
// save.
std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every link target of the page, as Qt's HTML parser reads it, and whether any text is bold.
std::set<std::string> linksOf(const std::string &html, bool *bold)
{
    // Qt parses the page instead of a text search, so what counts is what a reader of the HTML
    // would take for a link. The set drops repeats: two links with the same target count as one.
    QTextDocument doc;
    doc.setHtml(QString::fromStdString(html));
    std::set<std::string> links;
    *bold = false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor())
                links.insert(format.anchorHref().toStdString());
            // Only bold text containing "evil" counts, because the page may have bold text of its
            // own. The word comes from the e-mail address in hostileContact().
            if (format.fontWeight() >= QFont::Bold && it.fragment().text().contains("evil"))
                *bold = true;
        }
    }
    return links;
}

// Runs each test once per engine named by the parameter. SetUp prepares the installation, then
// starts the office on it, then adds the message texts; the tests make their records and open
// pages only after that.
class MemberPage : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        // For "sqlite" the installation is used as it stands. The server settings, like the
        // modules below, go in before the office is started.
        if (GetParam() == "mariadb") {
            ZK_NEED_MARIADB();
            scratch = std::make_unique<zktest::DbScratch>("mariadb");
            ASSERT_TRUE(scratch->problem().empty()) << scratch->problem();
            install.useServer(*scratch);
        }
        for (int module : {10014, 10016, 10034})
            install.module(module, true);
        office = std::make_unique<quorraltest::RunningOffice>();
        ASSERT_TRUE(office->started());
        strings = ZKString(ZK_RESOURCE_DIR "/quorral/messages.ini");
        theFennick.addStringTable(strings, false);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse. The path is kept in a member so that the table removed is the
        // one that was added.
        theFennick.removeStringTable(strings);
        office.reset();
    }

    // Saves a contact with one history entry and one attached file, and returns its id. It checks
    // with EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
    int hostileContact()
    {
        Contact contact;
        contact.name("<b>An</b> \"Q\" &");
        contact.surname("Smith <i>Sons</i>");
        contact.set("notes", ZKString(Hostile));
        // Put raw into an href, the leading quote and bracket would end the attribute and the tag,
        // and "evil" would show in bold, which linksOf() reports.
        contact.email(0, "\"><b>evil</b>@b.c");
        EXPECT_TRUE(contact.save(false));
        // The entry and the file below belong to the contact through its id, so the contact is
        // saved first.
        History entry;
        entry.memberid(contact.id());
        entry.objtype(2);
        entry.text(ZKString(Hostile));
        entry.date(zeviq::ZKDate(1, 3, 2026));
        EXPECT_TRUE(entry.save(false));
        const std::string source = install.folder().file("src/notes.txt");
        std::filesystem::create_directories(install.folder().file("src"));
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before setFile() is given its path.
        std::ofstream(source) << "attachment bytes\n";
        ContactFile file;
        file.id(contact.id());
        EXPECT_TRUE(file.setFile(ZKString(source.c_str())));
        // Set after setFile(), so the attachment has the bytes of notes.txt but goes by this name.
        // The slash in the end tag also counts as a folder separator.
        file.filename("../../<b>x</b>.sh");
        EXPECT_TRUE(file.save(false));
        return contact.id();
    }

    // Opens the page through the application and returns the newest document of the template. The
    // result is null unless exactly one document was added and it is a MemberDoc, so callers
    // assert on it first.
    MemberDoc *openPage(int id)
    {
        const size_t before = theApp.memberPageTemplate()->documents().size();
        theApp.OpenMemberPage(id);
        const auto docs = theApp.memberPageTemplate()->documents();
        if (docs.size() != before + 1)
            return nullptr;
        return dynamic_cast<MemberDoc *>(docs.back());
    }

    // Members are destroyed from the last to the first, so the office is gone before the scratch
    // database, and the installation goes last.
    quorraltest::Installation install;
    std::unique_ptr<zktest::DbScratch> scratch;
    std::unique_ptr<quorraltest::RunningOffice> office;
    ZKString strings;
};

TEST_P(MemberPage, ViewMemberOpensThePageOfTheContactPickedByNumberAndCancelOpensNone)
{
    const int id = hostileContact();
    const auto pages = [] { return theApp.memberPageTemplate()->documents().size(); };
    const size_t before = pages();
    // Cancel comes first and must leave the count at its starting value; OK must then raise it by
    // one.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        bool asked = false;
        // The answer is set up before the command is sent, because the command does not return
        // while the dialog is open. The flag shows afterwards that the picker really came up.
        zktest::answerModal([&](QWidget *modal) {
            auto *picker =
                dynamic_cast<SelectContactByNumberDialog *>(CWnd::FromHandlePermanent(modal));
            // An unexpected window is closed so that the command can return and the test fails
            // instead of hanging.
            if (!picker) {
                ADD_FAILURE() << "no contact picker";
                modal->close();
                return;
            }
            asked = true;
            auto *code = qobject_cast<QLineEdit *>(
                picker->GetDlgItem(SelectContactByNumberDialog::IDC_CODE)->m_hWnd);
            ASSERT_NE(code, nullptr);
            // The number is entered in the Cancel run too, so that no page opens because of Cancel
            // and not because of an empty box.
            code->setText(QString::number(id));
            if (!ok) {
                picker->EndDialog(IDCANCEL);
                return;
            }
            auto *button = qobject_cast<QAbstractButton *>(picker->GetDlgItem(IDOK)->m_hWnd);
            ASSERT_NE(button, nullptr);
            button->click();
        });
        theApp.OnAppCommand(QMX::IdViewMember);
        EXPECT_TRUE(asked);
        ASSERT_EQ(pages(), before + (ok ? 1 : 0));
    }
    auto *page = dynamic_cast<MemberDoc *>(theApp.memberPageTemplate()->documents().back());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->contactId(), id);
}

TEST_P(MemberPage, StoredTextsShowAsTextAndTheOnlyLinksAreThePagesOwn)
{
    const int id = hostileContact();
    MemberDoc *page = openPage(id);
    ASSERT_NE(page, nullptr);
    const std::string html = readAll(page->reportPath().toUtf8());
    EXPECT_NE(html.find("Contact ID " + std::to_string(id) + " - "), std::string::npos);
    EXPECT_EQ(html.find("<b>bold"), std::string::npos);
    EXPECT_EQ(html.find("<i>Sons"), std::string::npos);
    // The escaped forms must be present as well, or a page that dropped the texts would pass the
    // checks above. The second search stops before the single quotes, so their form is left open.
    EXPECT_NE(html.find("&lt;b&gt;An&lt;/b&gt; &quot;Q&quot; &amp;"), std::string::npos);
    EXPECT_NE(html.find("&lt;b&gt;bold&lt;/b&gt; &lt;/table&gt; &amp; &quot;quoted&quot;"),
              std::string::npos);

    bool bold = true;
    const std::set<std::string> links = linksOf(html, &bold);
    EXPECT_FALSE(bold);
    const std::set<std::string> expected = {"mailto:%22%3E%3Cb%3Eevil%3C/b%3E@b.c",
                                            "program:action=openfile&fileno=1"};
    // Qt may decode the percent-encoding of the address; either way it stays one mailto link.
    ASSERT_EQ(links.size(), 2u) << html;
    // Of the two distinct targets one is compared in full. The other is checked by its scheme
    // alone, which allows for either spelling of the address.
    EXPECT_TRUE(links.count("program:action=openfile&fileno=1")) << html;
    for (const std::string &link : links)
        EXPECT_TRUE(link.rfind("mailto:", 0) == 0 || link.rfind("program:", 0) == 0) << link;

    // The saved report file holds the same texts.
    const std::string saved = install.folder().file("member.zkrpt");
    ASSERT_TRUE(page->saveReportFile(ZKString(saved.c_str())));
    // This searches the whole file for the bare tag, so it would also fail if the page's own
    // layout began to use it.
    EXPECT_EQ(readAll(saved).find("<b>"), std::string::npos);
    page->OnCloseDocument();
}

TEST_P(MemberPage, OpenHandsTheOpenerAPrivateCopyThatGoesWithThePage)
{
    const int id = hostileContact();
    MemberDoc *page = openPage(id);
    ASSERT_NE(page, nullptr);
    std::vector<std::string> opened;
    // Stands in for the desktop's opener: it records the path and reports success, so nothing is
    // launched.
    page->m_openFile = [&opened](const ZKString &path) {
        opened.push_back(path.toUtf8());
        return true;
    };
    ZKString target;
    page->handleLink("program:action=openfile&fileno=1", target);
    EXPECT_EQ(target.toUtf8(), "#");
    ASSERT_EQ(opened.size(), 1u);
    const std::filesystem::path copy(opened[0]);
    // The stored name is "../../<b>x</b>.sh". Its last slash is the one inside "</b>", so cutting
    // off the folder parts leaves "b>.sh".
    EXPECT_EQ(copy.filename().string(), "b>.sh");
    EXPECT_EQ(readAll(opened[0]), "attachment bytes\n");
    struct stat st {};
    // The copy lies two levels below the private folder, hence the double parent_path(). The mask
    // drops the file type bits, leaving 0700: access for the owner alone.
    ASSERT_EQ(::stat(copy.parent_path().parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(opened[0].c_str(), &st), 0);
    // No execute bit may be set for owner, group or others, although the name ends in ".sh".
    EXPECT_EQ(st.st_mode & 0111, 0u);

    // Numbers that are no file of this contact: the message, and the page stays.
    Contact other;
    other.surname("Other");
    ASSERT_TRUE(other.save(false));
    ContactFile theirs;
    theirs.id(other.id());
    std::ofstream(install.folder().file("t.txt")) << "theirs";
    ASSERT_TRUE(theirs.setFile(ZKString(install.folder().file("t.txt").c_str())));
    ASSERT_TRUE(theirs.save(false));
    // "abc" is no number, "-1" is negative, "99999999999" exceeds the 32-bit maximum of
    // 2147483647, and "2" is not on file for this contact, whose single file is number 1.
    for (const char *number : {"abc", "-1", "99999999999", "2"}) {
        std::string text;
        // The answer must be waiting before the link is followed, since the message box holds up
        // handleLink() until it is closed.
        quorraltest::answerBox("OK", &text);
        ZKString to;
        page->handleLink(ZKString("program:action=openfile&fileno=") + number, to);
        EXPECT_EQ(to.toUtf8(), "#");
        EXPECT_EQ(text, "The file could not be opened: it is no longer on file for this member.")
            << number;
    }
    // Any other program link does nothing.
    ZKString to;
    // File number 1 is valid, so only the action can be the reason that nothing happens. The count
    // of one below also shows that none of the bad numbers reached the opener.
    page->handleLink("program:action=delete&fileno=1", to);
    EXPECT_EQ(to.toUtf8(), "#");
    EXPECT_EQ(opened.size(), 1u);
    // The path was copied into a local variable, so the file and its private folder can still be
    // looked up once the page is closed.
    page->OnCloseDocument();
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_FALSE(std::filesystem::exists(copy.parent_path().parent_path()));
}

TEST_P(MemberPage, DeleteAsksThenDeletesTheContactSoftlyAndClosesThePage)
{
    Contact contact;
    contact.surname("Leaving");
    ASSERT_TRUE(contact.save(false));
    MemberDoc *page = openPage(contact.id());
    ASSERT_NE(page, nullptr);
    std::string question;
    quorraltest::answerBox("No", &question);
    page->OnDeleteMember();
    EXPECT_NE(question.find("Are you sure you want to delete this member?"), std::string::npos);
    // After "No" the page must still be open, as the same document is asked to delete again below.
    ASSERT_EQ(theApp.memberPageTemplate()->documents().size(), 1u);
    quorraltest::answerBox("Yes");
    page->OnDeleteMember();
    EXPECT_TRUE(theApp.memberPageTemplate()->documents().empty());
    Contact read;
    // The deletion is soft: the row can still be loaded and only its flag has changed.
    ASSERT_TRUE(read.load(contact.id()));
    EXPECT_TRUE(read.getBoolean("deleted"));
}

// How many pixels of the image are a strong red.
int redPixels(const QImage &image)
{
    int n = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor c = rgb.pixelColor(x, y);
            // Red must be high and the other two low: (220, 40, 40) counts, while white (255, 255,
            // 255) and a pale edge pixel such as (255, 120, 120) do not.
            n += c.red() > 200 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
        }
    return n;
}

TEST_P(MemberPage, ItsViewShowsTheStatusInTheMembersStatusColour)
{
    Contact cancelled;
    cancelled.surname("Gone");
    cancelled.set("cancelled", true);
    ASSERT_TRUE(cancelled.save(false));
    // The contact without a status is the control: no red on its page means that the red on the
    // other comes from the status and not from the layout.
    Contact fine;
    fine.surname("Fine");
    ASSERT_TRUE(fine.save(false));
    std::map<int, int> red;
    for (int id : {cancelled.id(), fine.id()}) {
        MemberDoc *page = openPage(id);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->views().size(), 1u);
        auto *view = dynamic_cast<HtmlReportView *>(page->views().front());
        ASSERT_NE(view, nullptr);
        // Lets pending layout and paint events run before the view's picture is taken.
        QApplication::processEvents();
        EXPECT_NE(view->browser()->toPlainText().indexOf("Contact ID"), -1);
        red[id] = redPixels(view->browser()->viewport()->grab().toImage());
        page->OnCloseDocument();
    }
    EXPECT_GT(red[cancelled.id()], 10);
    EXPECT_EQ(red[fine.id()], 0);
}

TEST_P(MemberPage, AContactThatDoesNotExistGivesAPageOfTheEmptyRecord)
{
    MemberDoc *page = openPage(987654);
    ASSERT_NE(page, nullptr);
    const std::string html = readAll(page->reportPath().toUtf8());
    // The title shows 0, not the number asked for. Below, addresses and emergency contacts say
    // that there are none, while the history and file sections are left out altogether.
    EXPECT_NE(html.find("<title>Contact ID 0</title>"), std::string::npos) << html;
    EXPECT_NE(html.find("No addresses on file for this contact"), std::string::npos);
    EXPECT_EQ(html.find("History Entries"), std::string::npos);
    EXPECT_EQ(html.find("File Entries"), std::string::npos);
    EXPECT_NE(html.find("No emergency contacts on file for this member"), std::string::npos);
    page->OnCloseDocument();
}

INSTANTIATE_TEST_SUITE_P(Engines, MemberPage, ::testing::Values("sqlite", "mariadb"));

// The photo's path goes into the page percent-encoded, whatever its folder is called.
TEST(MemberPagePhoto, APathWithQuotesHashesAndBlanksStaysOnePictureElement)
{
    quorraltest::Installation install;
    // A raw double quote would end the src attribute and a raw hash would start a URL fragment,
    // cutting the path short.
    const std::string folder = install.folder().file("db \"q\" #1 'x'");
    std::filesystem::create_directories(folder);
    install.machine("", "databasedir", folder);
    install.module(10013, true);
    quorraltest::RunningOffice office;
    ASSERT_TRUE(office.started());
    const std::string png = install.folder().file("face.png");
    {
        QImage face(8, 8, QImage::Format_RGB32);
        face.fill(Qt::blue);
        ASSERT_TRUE(face.save(QString::fromStdString(png), "PNG"));
    }
    Contact contact;
    contact.surname("Pictured");
    contact.setPhoto(ZKString(png.c_str()));
    ASSERT_TRUE(contact.save(false));
    Contact read;
    ASSERT_TRUE(read.load(contact.id()));
    const std::string stored = read.getPhotoFilename().toUtf8();
    // rfind() from position 0 is a prefix test: the photo must now lie under the database folder,
    // not at the path it was taken from.
    EXPECT_EQ(stored.rfind(folder, 0), 0u) << stored;
    ASSERT_TRUE(std::filesystem::exists(stored)) << stored;

    // The page is built directly, without the template or a view. The contact is set before the
    // report path is asked for.
    MemberDoc page;
    page.setContactId(contact.id());
    const std::string html = readAll(page.reportPath().toUtf8());
    // Slashes are exempt so that the path keeps its folders; the folder name becomes
    // db%20%22q%22%20%231%20%27x%27.
    const std::string encoded =
        QUrl::toPercentEncoding(QString::fromStdString(stored), "/").toStdString();
    EXPECT_NE(html.find("<img src=\"file://" + encoded + "\" border=0 align=right width=320>"),
              std::string::npos)
        << html;
    QTextDocument doc;
    doc.setHtml(QString::fromStdString(html));
    int images = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                ++images;
                // Decoding the address as a URL must lead back to the stored path, so the encoding
                // is checked in both directions.
                EXPECT_EQ(QUrl(it.fragment().charFormat().toImageFormat().name()).toLocalFile(),
                          QString::fromStdString(stored));
            }
    EXPECT_EQ(images, 1);
}

} // namespace
