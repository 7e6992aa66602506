// The report document: every writer's exact output, the head, escaping, capturing, program
// links, and the report file's life in the temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

#include <QMessageBox>

#include "ModalAnswer.h"
#include "TempFolder.h"
#include "lintrel/HtmlReportDoc.h"

namespace {

using zeviq::ZKString;

// Runs a test's own function as the report's generation, so a test can state its writer calls in
// place instead of deriving a class, and keeps what the program link handler was given.
class TestReport : public HtmlReportDoc {
public:
    // The reports in these tests are local variables, so the document must not delete itself when
    // its last view goes, as an MFC document with m_bAutoDelete set does.
    TestReport() { m_bAutoDelete = FALSE; }
    // Without a body the report writes nothing and counts as generated, which suits the link
    // tests, where no report is made.
    std::function<unsigned(TestReport &)> body = [](TestReport &) { return 0u; };
    zeviq::ZKStringAssocArray parameters;
    int programLinks = 0;

    // The body's return value is the generation status: 0 lets OnNewDocument succeed, while the 5
    // in AReportThatFailsLeavesNoFileBehind makes it fail.
    unsigned generate() override { return body(*this); }
    int handleProgramLink(zeviq::ZKStringAssocArray &params, ZKString &url) override
    {
        ++programLinks;
        // Copied before the base class gets the same array by reference, so the test sees the
        // parameters as they came from the link. The base class still gives the answer, and the
        // "#" it puts into url is checked as well.
        parameters = params;
        return HtmlReportDoc::handleProgramLink(params, url);
    }
};

// The temporary folder moved into a folder of the test's own.
class Reports : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("TMPDIR", folder.path().c_str(), 1); }
    void TearDown() override { ::unsetenv("TMPDIR"); }

    // Lists whatever lies in the folder, not just names ending in .zkrpt, so an empty answer
    // proves that no file of another name was left either.
    std::vector<std::string> reportFiles() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(folder.path())) {
            names.push_back(entry.path().string());
        }
        return names;
    }

    zktest::TempFolder folder;
};

// Stops after the content type because the rest differs between tests: each adds the title, the
// styles if it has them and the closing head tag itself.
const char *const kHead =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
    "\"http://www.w3.org/TR/html4/loose.dtd\">\n"
    "<html>\n"
    "<head>\n"
    "<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\" />\n";

TEST_F(Reports, EveryWriterWritesExactlyItsTextIntoTheFileAndTheCapture)
{
    struct Case {
        std::function<void(HtmlReportDoc &)> write;
        const char *text;
    };
    // The blanks are part of the expected text. Writers given class, id, style or extra text put
    // two blanks before the first attribute, as in "<td  class=", while the forms given ready
    // attribute text put one, as in "<div align=center>". Without attributes there is no blank at
    // all. Where a case turns the line end off, the newline is missing from its text.
    const std::vector<Case> cases = {
        {[](HtmlReportDoc &d) { d.td(u"5", u"num"); }, "<td  class=\"num\">5</td>\n"},
        {[](HtmlReportDoc &d) { d.td(u"5"); }, "<td>5</td>\n"},
        {[](HtmlReportDoc &d) { d.th(u"Name", u"", u"n1", u"", false); },
         "<th  id=\"n1\">Name</th>"},
        {[](HtmlReportDoc &d) { d.thSpanCols(3, u"Total"); }, "<th  colspan=\"3\">Total</th>\n"},
        {[](HtmlReportDoc &d) { d.tdSpanCols(2, u"x", u"c", u"i", u"s", false, false, u"nowrap"); },
         "<td  class=\"c\" id=\"i\" style=\"s\" colspan=\"2\" nowrap>x</td>"},
        {[](HtmlReportDoc &d) { d.tableCell(u"a<b", u"", u"", u"", false); }, "<td>a&lt;b</td>"},
        {[](HtmlReportDoc &d) { d.tableCell(u"<b>x</b>", u"", u"", u"", true, true); },
         "<td><b>x</b></td>\n"},
        {[](HtmlReportDoc &d) { d.p(u"x", u"", u"", u"", true, false, u"align=\"right\""); },
         "<p  align=\"right\">x</p>\n"},
        {[](HtmlReportDoc &d) { d.h1(u"One"); }, "<h1>One</h1>\n"},
        {[](HtmlReportDoc &d) { d.h6(u"Six", u"small", u"", u"", false); },
         "<h6  class=\"small\">Six</h6>"},
        {[](HtmlReportDoc &d) { d.bodyBegin(u"report"); }, "<body  class=\"report\">\n"},
        {[](HtmlReportDoc &d) { d.bodyEnd(); }, "</body>\n"},
        {[](HtmlReportDoc &d) { d.tableBegin(u"", u"t1"); }, "<table  id=\"t1\">\n"},
        {[](HtmlReportDoc &d) { d.tableEnd(); }, "</table>\n"},
        {[](HtmlReportDoc &d) { d.tableRowBegin(u"", u"", u"color: red"); },
         "<tr  style=\"color: red\">\n"},
        {[](HtmlReportDoc &d) { d.tableRowEnd(); }, "</tr>\n"},
        {[](HtmlReportDoc &d) { d.tableCellBegin(u"n"); }, "<td  class=\"n\">"},
        {[](HtmlReportDoc &d) { d.tableCellEnd(); }, "</td>\n"},
        {[](HtmlReportDoc &d) { d.htmlBegin(u"div", u"align=center", true); },
         "<div align=center>\n"},
        {[](HtmlReportDoc &d) { d.htmlBegin(u"div", u"", false); }, "<div>"},
        {[](HtmlReportDoc &d) { d.htmlBegin(u"div", u"c", u"", u"", false, u"x=1"); },
         "<div  class=\"c\" x=1>"},
        {[](HtmlReportDoc &d) { d.htmlEnd(u"div", true); }, "</div>\n"},
        {[](HtmlReportDoc &d) { d.htmlSection(u"span", u"c", u"", u"", u"a&b", false); },
         "<span  class=\"c\">a&amp;b</span>"},
        {[](HtmlReportDoc &d) { d.htmlSection(u"b", u"", u"x\ny", true); }, "<b>x<br>y</b>\n"},
        {[](HtmlReportDoc &d) { d.htmlSection(u"i", u"lang=en", u"<x>", false, true); },
         "<i lang=en><x></i>"},
        {[](HtmlReportDoc &d) { d.htmlPut(u"<hr>"); }, "<hr>"},
        {[](HtmlReportDoc &d) { d.putString(u"a&b"); }, "a&amp;b"},
        {[](HtmlReportDoc &d) { d.cssBegin(u"td.num"); }, "td.num\n\t{\n"},
        {[](HtmlReportDoc &d) { d.cssPut(u"text-align: right"); }, "\ttext-align: right;\n"},
        {[](HtmlReportDoc &d) { d.cssEnd(); }, "\t}\n"},
        // Attribute values keep their meaning whatever they hold; the extra text is markup.
        {[](HtmlReportDoc &d) { d.td(u"x", u"a\"b<c>&d", u"", u"", false, false, u"title=\"&\""); },
         "<td  class=\"a&quot;b&lt;c&gt;&amp;d\" title=\"&\">x</td>"},
    };

    TestReport report;
    std::string body;
    // The cases run one after another inside a single open report. Each is captured on its own,
    // and its text is also added to body, so the same table checks the capture case by case and
    // the file as a whole.
    report.body = [&](TestReport &d) {
        d.reportBegin(u"Members");
        for (size_t i = 0; i < cases.size(); ++i) {
            d.saveOutput(true);
            cases[i].write(d);
            // The call that ends the capture also returns it, so it must come straight after the
            // one writer under test.
            EXPECT_EQ(d.saveOutput(false).toUtf8(), cases[i].text) << "case " << i;
            body += cases[i].text;
        }
        d.reportEnd();
        return 0u;
    };
    // The body runs within this call, so body holds the text of the cases only from here on. The
    // expected file must be put together after it.
    ASSERT_TRUE(report.OnNewDocument());
    std::string expected =
        std::string(kHead) + "<title>Members</title>\n</head>\n" + body + "</html>\n";
    // The report gives its full path, while the folder reads by a name within itself, hence the
    // file name alone.
    EXPECT_EQ(folder.read(std::filesystem::path(report.reportPath().toUtf8()).filename()),
              expected);
}

TEST_F(Reports, TheHeadCarriesTheTitleWithDashesAndTheStylesInTheirPlace)
{
    class Styled : public TestReport {
    public:
        // What this writes must land between the title and the closing head tag. The test never
        // calls it: reportBegin is the one writer called before the body, so the styles have to
        // come out with the head.
        void generateStyles() override
        {
            htmlBegin(u"style", u"type=\"text/css\"", true);
            cssBegin(u"td");
            cssPut(u"padding: 2px");
            cssEnd();
            htmlEnd(u"style", true);
        }
    } report;
    report.body = [](TestReport &d) {
        d.reportBegin(u"Members\nJanuary & February");
        d.bodyBegin();
        d.bodyEnd();
        d.reportEnd();
        return 0u;
    };
    ASSERT_TRUE(report.OnNewDocument());
    EXPECT_EQ(folder.read(std::filesystem::path(report.reportPath().toUtf8()).filename()),
              std::string(kHead) +
                  "<title>Members - January &amp; February</title>\n"
                  "<style type=\"text/css\">\ntd\n\t{\n\tpadding: 2px;\n\t}\n</style>\n"
                  "</head>\n<body>\n</body>\n</html>\n");
    // The same title has two forms: the document title shows the line break as " - ", with the
    // ampersand plain because escaping is for the file alone, and the report title keeps the line
    // break. Without a file name of its own, the report offers the unchanged title as its default
    // one.
    EXPECT_EQ(report.GetTitle(), CString("Members - January & February"));
    EXPECT_EQ(report.getReportTitle(), ZKString(u"Members\nJanuary & February"));
    EXPECT_EQ(report.getReportDefaultFilename(), ZKString(u"Members\nJanuary & February"));
    report.setReportTitle(u"A\nB", u"members.zkrpt");
    EXPECT_EQ(report.GetTitle(), CString("A - B"));
    EXPECT_EQ(report.getReportDefaultFilename(), ZKString(u"members.zkrpt"));
}

TEST(ReportText, SpansAndEscaping)
{
    // Unlike the writers, span returns its text instead of writing it, with one blank before the
    // attributes and no line end. The content goes in as markup, so a caller escapes plain text
    // first, but attribute values are escaped here.
    EXPECT_EQ(HtmlReportDoc::span(u"x", u"c", u"i", u"s"),
              ZKString(u"<span class=\"c\" id=\"i\" style=\"s\">x</span>"));
    EXPECT_EQ(HtmlReportDoc::span(u"<b>x</b>"), ZKString(u"<span><b>x</b></span>"));
    EXPECT_EQ(HtmlReportDoc::span(u"x", u"a\"b"), ZKString(u"<span class=\"a&quot;b\">x</span>"));
    // A COLORREF holds red in its lowest byte, so this one is the number 0x0110ff and the parts
    // must be turned round for HTML. The 1 also shows that each part gets two digits: ff, 10, 01.
    EXPECT_EQ(HtmlReportDoc::spanColor(u"late", RGB(255, 16, 1)),
              ZKString(u"<span style=\"color: #ff1001\">late</span>"));

    struct Case {
        const char16_t *text;
        const char16_t *escaped;
    };
    // An entity already in the text is escaped again, so fixString must be used once. A line feed,
    // with or without a carriage return before it, gives one <br>, but a lone carriage return
    // stays. The en dash turns into a hyphen, while the em dash, the no-break space and the soft
    // hyphen pass unchanged.
    for (const Case &c : {
             Case{u"a&amp;b", u"a&amp;amp;b"},
             Case{u"<b>\"it's\"</b>", u"&lt;b&gt;&quot;it&#39;s&quot;&lt;/b&gt;"},
             Case{u"1\r\n2\n3\r4\n\n", u"1<br>2<br>3\r4<br><br>"},
             Case{u"caf\u00e9 \u00c2\u00c5\u00f0 \u00a1\u00ff\u00d7\u00a3",
                  u"caf&eacute; &Acirc;&Aring;&eth; &iexcl;&yuml;&times;&pound;"},
             Case{u"\u2018q\u2019 a\u2013b", u"&#8216;q&#8217; a-b"},
             Case{u"em\u2014dash\u00a0nbsp\u00adsoft", u"em\u2014dash\u00a0nbsp\u00adsoft"},
             Case{u"", u""},
         }) {
        EXPECT_EQ(HtmlReportDoc::fixString(c.text), ZKString(c.escaped))
            << ZKString(c.text).toUtf8();
    }
}

TEST_F(Reports, WritersOutsideTheOpenReportWriteAndCaptureNothing)
{
    TestReport report;
    ZKString before, after, fragment, emptied;
    report.body = [&](TestReport &d) {
        d.saveOutput(true);
        d.htmlPut(u"before");
        // No report is open yet, so there is nothing to hand back although htmlPut was called
        // after the capture began.
        before = d.saveOutput(true);
        d.reportBegin(u"T");
        d.saveOutput(true);
        d.htmlPut(u"<p>fragment</p>");
        fragment = d.saveOutput(false);
        // Taking the capture empties it: a second call without a new capture gives an empty
        // string, not the fragment again.
        emptied = d.saveOutput(false);
        d.reportEnd();
        d.saveOutput(true);
        d.td(u"after");
        after = d.saveOutput(false);
        return 0u;
    };
    ASSERT_TRUE(report.OnNewDocument());
    EXPECT_EQ(before, ZKString());
    EXPECT_EQ(fragment, ZKString(u"<p>fragment</p>"));
    EXPECT_EQ(emptied, ZKString());
    EXPECT_EQ(after, ZKString());
    std::string file = folder.read(std::filesystem::path(report.reportPath().toUtf8()).filename());
    EXPECT_EQ(file.find("before"), std::string::npos);
    EXPECT_EQ(file.find("after"), std::string::npos);
    // Capturing copies the output rather than diverting it, so the captured fragment stands in the
    // file too, directly before the closing tag.
    EXPECT_NE(file.find("<p>fragment</p></html>\n"), std::string::npos);
}

TEST(ReportLinks, ProgramLinksGoToTheDocumentWithTheirParameters)
{
    struct Case {
        const char16_t *url;
        int programLinks;
        std::vector<std::pair<std::string, std::string>> parameters;
        const char16_t *translated;
    };
    // The prefix is matched with its case, so "Program:" is left as an ordinary link. Pieces
    // without an equals sign or without a name are dropped. A value runs from the first equals
    // sign to the next ampersand, so "a=1=2" gives "1=2", and a repeated name keeps its last
    // value, here 2.
    for (const Case &c : {
             Case{u"program:action=openfile&fileno=12",
                  1,
                  {{"action", "openfile"}, {"fileno", "12"}},
                  u"#"},
             Case{u"program:", 1, {}, u"#"},
             Case{u"program:novalue&=x&a=1=2&b=", 1, {{"a", "1=2"}, {"b", ""}}, u"#"},
             Case{u"program:a=%20&a=2", 1, {{"a", "2"}}, u"#"},
             Case{u"Program:a=1", 0, {}, u"Program:a=1"},
             Case{u"http://example.org/x?a=1&b=2", 0, {}, u"http://example.org/x?a=1&b=2"},
         }) {
        SCOPED_TRACE(ZKString(c.url).toUtf8());
        TestReport report;
        // Starts with a text that no case expects, so a handler that left the address alone would
        // be noticed.
        ZKString translated(u"unchanged");
        EXPECT_EQ(report.handleLink(c.url, translated), 0);
        EXPECT_EQ(translated, ZKString(c.translated));
        EXPECT_EQ(report.programLinks, c.programLinks);
        // The lookups below find missing or wrong parameters; the count finds surplus ones, such
        // as an entry for "novalue".
        EXPECT_EQ(report.parameters.size(), static_cast<int>(c.parameters.size()));
        for (const auto &[key, value] : c.parameters) {
            EXPECT_EQ(report.parameters.get(ZKString(key)), ZKString(value)) << key;
        }
    }
}

TEST_F(Reports, EachNewReportIsAPrivateFileOfItsOwnThatTheDocumentDeletes)
{
    std::vector<std::string> paths;
    {
        // The inner block ends the report's life before the last check, because the files go with
        // the document.
        TestReport report;
        report.body = [](TestReport &d) {
            d.reportBegin(u"Members");
            d.reportEnd();
            return 0u;
        };
        // The second round makes a new report in the same document. It must get a new path, and
        // the first file stays until the document goes, so two files are counted after the loop.
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(report.OnNewDocument());
            std::string path = report.reportPath().toUtf8();
            EXPECT_EQ(report.GetPathName(), CString(path));
            std::string name = std::filesystem::path(path).filename();
            EXPECT_EQ(name.rfind("report", 0), 0u) << name;
            EXPECT_EQ(std::filesystem::path(path).extension(), ".zkrpt");
            EXPECT_EQ(std::filesystem::path(path).parent_path(), folder.path());
            struct stat info {};
            ASSERT_EQ(::stat(path.c_str(), &info), 0);
            // The mask removes the file type bits from st_mode. What remains must be exactly read
            // and write for the owner, with nothing for group and others.
            EXPECT_EQ(info.st_mode & 0777, 0600u);
            paths.push_back(path);
        }
        EXPECT_NE(paths[0], paths[1]);
        EXPECT_EQ(reportFiles().size(), 2u);
    }
    EXPECT_TRUE(reportFiles().empty());
}

TEST_F(Reports, AReportThatFailsLeavesNoFileBehind)
{
    TestReport report;
    report.body = [](TestReport &d) {
        d.reportBegin(u"Members");
        d.td(u"Jane Doe");
        d.reportEnd();
        // The status comes after a complete report was written, so there is a finished file to
        // remove when OnNewDocument fails.
        return 5u;
    };
    EXPECT_FALSE(report.OnNewDocument());
    // The report object still exists here, so it is the failure that removed the file and not the
    // destructor.
    EXPECT_TRUE(reportFiles().empty());
}

TEST_F(Reports, AReportThatCannotBeWrittenFailsWithAMessage)
{
    ::setenv("TMPDIR", "/proc", 1); // no file can be made there, not even by root
    TestReport report;
    // Shows that the file is made before the generation starts: if it can't be made, the body
    // isn't run at all.
    bool generated = false;
    report.body = [&](TestReport &d) {
        generated = true;
        d.reportBegin(u"Members");
        d.reportEnd();
        return 0u;
    };
    QString message;
    // Must be arranged before OnNewDocument, which does not return while its message box is open.
    // The answer closes whatever modal window comes, so a different one fails the check on the
    // text instead of hanging the test.
    zktest::answerModal([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            message = box->text();
        }
        modal->close();
    });
    EXPECT_FALSE(report.OnNewDocument());
    EXPECT_FALSE(generated);
    EXPECT_TRUE(message.contains("could not be made")) << message.toStdString();
}

TEST_F(Reports, ARefreshThatCannotWriteTheReportSaysSoAndReportsItsStatus)
{
    TestReport report;
    int generation = 0;
    report.body = [&](TestReport &d) {
        d.reportBegin(u"Members");
        // The number tells the runs apart: OnNewDocument writes 1 and the first refresh 2. The
        // counter lives outside the body, so it survives from run to run.
        d.p(ZKString::format("Generation %d", ++generation));
        d.reportEnd();
        return 0u;
    };
    ASSERT_TRUE(report.OnNewDocument());
    std::string path = report.reportPath().toUtf8();
    EXPECT_EQ(report.refresh(), 0u);
    // Reads the path taken before the refresh, so it also shows that a refresh writes into the
    // same file instead of making a new one.
    EXPECT_NE(folder.read(std::filesystem::path(path).filename()).find("Generation 2"),
              std::string::npos);

    // The report file's name is taken by a folder: nothing can be written to it.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    QString message;
    zktest::answerModal([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            message = box->text();
        }
        modal->close();
    });
    EXPECT_NE(report.refresh(), 0u);
    // The failed status is returned by refresh and is also kept in the document, where code that
    // did not make the call can ask for it.
    EXPECT_NE(report.reportStatus(), 0u);
    EXPECT_TRUE(message.contains("could not be written")) << message.toStdString();
    // The folder is empty, so remove takes it away as it would a file, and the name is free again
    // before the report is destroyed.
    std::filesystem::remove(path);
}

} // namespace
