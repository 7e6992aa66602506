// The report document base on a small test report in the running back office: the Save As
// filter and proposed name, saving by extension, the stylesheet link and its inlining with
// and without css/reports.css, a CSV field with quotes and commas read back by Python's csv
// module, a failed save that leaves an existing file as it was, the member-type look-up, and
// the page-layout view printed into a real PDF file with and without header and footer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "OfficeTestSupport.h"
#include "PdfFiles.h"
#include "QMX.h"
#include "dabrik/DabrikClock.h"
#include "fennick/AppConfig.h"
#include "lintrel/GParagraph.h"
#include "mfc/CPrintInfo.h"
#include "reports/ReportDoc.h"
#include "reports/ReportView.h"
#include "zeviq/ZKFile.h"

using zeviq::ZKString;

namespace {

// Reads in binary, so line endings are compared as stored. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Supplies one small content for each way out: generate writes the HTML, exportCsv the CSV file
// and buildBody the printed page.
class SmallReport : public ReportDoc {
public:
    explicit SmallReport(int flags) : ReportDoc(flags, "smallreport") {}
    unsigned generate() override
    {
        reportBegin("Small Report", 1);
        bodyBegin();
        tableBegin();
        // Holds markup characters, quotes and a comma, which the stylesheet test expects to find
        // escaped in the saved file.
        htmlParamRow("Name", "Ann <b>\"Q\"</b>, & Co");
        htmlParamRow("Count", 7);
        tableEnd();
        // The marker stands inside a line here, unlike the one in front of the real link, so
        // saving has to leave it alone.
        htmlPut("not a marker: <!--STYLESHEET-LINK--> in the middle\n");
        bodyEnd();
        reportEnd();
        return 0;
    }
    // Fails when the file cannot be opened and also when closing it reports an error, so a write
    // that goes wrong at the end is not taken for a good export.
    bool exportCsv(const ZKString &path) override
    {
        zeviq::ZKTextFile file;
        if (file.open(path, zeviq::ZKTextFile::WriteNew) != 0)
            return false;
        csvWriteHeading(file, "Small Report", "");
        // The second argument asks for quotes around the field: false gives a, true gives "b".
        csvAdd("plain", false);
        csvAdd("He said \"hi\", then left", true);
        csvAdd(42);
        // The amount is in hundredths: -123456 is written as -1234.56.
        csvAdd(zeviq::ZKMoney(int64_t{-123456}));
        csvWriteLine(file);
        return file.close() == 0;
    }
    void buildBody(GPage *page) override { page->body()->addString("Body line of the report"); }
    // One switch for both header and footer. The printing test sets it before the view prints.
    bool header = true;
    bool showHeader() override { return header; }
    bool showFooter() override { return header; }
};

class ReportBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder setting, the date format and the css folder are all in place before the
        // office starts.
        install.machine("", "installdir", install.folder().file("install"));
        theAppConfig.setRegistryString("", "dateformat", "DD.MM.YYYY",
                                       zeviq::ZKRegistryCurrentUser);
        std::filesystem::create_directories(install.folder().file("install/css"));
        office = std::make_unique<quorraltest::RunningOffice>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can take a running
        // office for granted.
        ASSERT_TRUE(office->started());
    }
    void TearDown() override { office.reset(); }
    // Declared before the office, so the installation's folder is destroyed after it.
    quorraltest::Installation install;
    std::unique_ptr<quorraltest::RunningOffice> office;
};

TEST_F(ReportBase, OffersItsFormatsAndSavesByTheExtensionIgnoringCase)
{
    // The filter is a row of description and pattern pairs, each part ended by a bar, with one
    // more bar at the end. The CsvExport flag adds a third pair.
    SmallReport plain(0);
    EXPECT_EQ(plain.saveAsFilter().toUtf8(),
              "Report Files (*.zkrpt)|*.zkrpt|HTML Files (*.html)|*.html||");
    SmallReport csv(ReportDoc::CsvExport);
    EXPECT_EQ(csv.saveAsFilter().toUtf8(), "Report Files (*.zkrpt)|*.zkrpt|HTML Files "
                                           "(*.html)|*.html|CSV Files (*.csv)|*.csv||");
    // Carriage return and line feed each become a space, hence the two spaces after Visits, and
    // each slash becomes a hyphen, so 1/12/2026 turns into 1-12-2026.
    plain.setReportTitle("Visits\r\n1/12/2026 to 31/12/2026", "");
    EXPECT_EQ(plain.proposedFilename().toUtf8(), "Visits  1-12-2026 to 31-12-2026");

    // Generates the report file that the saves below are made from.
    ASSERT_TRUE(plain.OnNewDocument());
    const std::string upper = install.folder().file("A.ZKRPT");
    EXPECT_TRUE(plain.saveAs(ZKString(upper.c_str())));
    const std::string html = install.folder().file("a.html");
    EXPECT_TRUE(plain.saveAs(ZKString(html.c_str())));
    EXPECT_EQ(readAll(upper), readAll(html));

    // CSV is not offered by this report, and .txt by none.
    for (const char *name : {"a.csv", "a.txt"}) {
        std::string text;
        // The answer is arranged before the save, which shows the message box. If no box came up,
        // text would stay empty and the comparison would fail.
        quorraltest::answerBox("OK", &text);
        EXPECT_FALSE(plain.saveAs(ZKString(install.folder().file(name).c_str())));
        EXPECT_EQ(text, "The file failed to save correctly.") << name;
        EXPECT_FALSE(std::filesystem::exists(install.folder().file(name)));
    }
}

TEST_F(ReportBase, LinksTheStylesheetAndInlinesItWhenSavedOrDropsTheLinkWithoutIt)
{
    const std::string css = install.folder().file("install/css/reports.css");
    SmallReport report(0);
    // The order matters little to the report, which is generated anew in each round, but the
    // second round needs the stylesheet of the first removed.
    for (bool withCss : {true, false}) {
        SCOPED_TRACE(withCss);
        if (withCss)
            std::ofstream(css) << "td.reportParam { font-weight: bold; }\n";
        else
            std::filesystem::remove(css);
        ASSERT_TRUE(report.OnNewDocument());
        // The generated file carries the link in both rounds, whether or not the stylesheet
        // exists. The choice between inlining and dropping it is made on saving.
        const std::string shown = readAll(report.reportPath().toUtf8());
        const std::string link = "<!--STYLESHEET-LINK--><link href=\"file:///" + css +
                                 "\" rel=\"stylesheet\" type=\"text/css\">\n";
        EXPECT_NE(shown.find("\n" + link), std::string::npos) << shown;

        // Both rounds save under the same name, so the second save also has to replace the file of
        // the first.
        const std::string saved = install.folder().file("saved.zkrpt");
        ASSERT_TRUE(report.saveReportFile(ZKString(saved.c_str())));
        const std::string file = readAll(saved);
        EXPECT_EQ(file.find("<link"), std::string::npos);
        // Compares the search result with withCss, so the style block must be there in the first
        // round and absent in the second.
        EXPECT_EQ(file.find("\n<style>\ntd.reportParam { font-weight: bold; }\n</style>\n") !=
                      std::string::npos,
                  withCss)
            << file;
        // Only a line that starts with the marker is replaced.
        EXPECT_NE(file.find("not a marker: <!--STYLESHEET-LINK--> in the middle"),
                  std::string::npos);
        EXPECT_NE(file.find("Ann &lt;b&gt;&quot;Q&quot;&lt;/b&gt;, &amp; Co"), std::string::npos)
            << file;
    }
}

TEST_F(ReportBase, WritesCsvFieldsThatPythonsCsvModuleReadsBackAsWritten)
{
    SmallReport report(ReportDoc::CsvExport);
    report.csvAdd("a", false);
    report.csvAdd("b", true);
    report.csvAdd(3);
    EXPECT_EQ(report.csvLine().toUtf8(), "a,\"b\",3");
    // Empties the line, so that these three fields do not run into the export made by the same
    // report below.
    report.csvClear();
    ASSERT_TRUE(report.OnNewDocument());
    const std::string path = install.folder().file("out.csv");
    ASSERT_TRUE(report.saveAs(ZKString(path.c_str())));
    // Opening with newline='' leaves line endings to the csv module, and repr shows the field
    // boundaries exactly.
    const std::string script = "import csv,sys\n"
                               "rows=list(csv.reader(open(sys.argv[1],newline='')))\n"
                               "print(repr(rows))\n";
    std::ofstream(install.folder().file("read.py")) << script;
    std::string output;
    // If the pipe cannot be opened, output stays empty and the comparison at the end fails.
    if (FILE *pipe =
            ::popen(("python3 " + install.folder().file("read.py") + " " + path).c_str(), "r")) {
        char buffer[512];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        // Zero means that the script ran to its end without an error.
        EXPECT_EQ(::pclose(pipe), 0);
    }
    // The empty list is the blank line after the heading. The quoted field comes back whole, with
    // its inner quotes single again and its comma not taken as a separator.
    EXPECT_EQ(output, "[['Small Report'], [], ['plain', 'He said \"hi\", then left', '42', "
                      "'-1234.56']]\n")
        << readAll(path);
}

TEST_F(ReportBase, AFailedSaveLeavesTheExistingFileAsItWas)
{
    SmallReport report(0);
    ASSERT_TRUE(report.OnNewDocument());
    // A target whose folder is missing, and one whose folder is a file.
    const std::string existing = install.folder().file("keep.zkrpt");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // saves begin.
    std::ofstream(existing) << "the old report";
    std::ofstream(install.folder().file("plainfile")) << "x";
    for (const std::string &target :
         {install.folder().file("missing/r.zkrpt"), install.folder().file("plainfile/r.zkrpt")}) {
        std::string text;
        quorraltest::answerBox("OK", &text);
        EXPECT_FALSE(report.saveAs(ZKString(target.c_str()))) << target;
        EXPECT_EQ(text, "The file failed to save correctly.");
    }
    // The report file it was to be made from has gone: the existing file stays.
    std::filesystem::remove(report.reportPath().toUtf8());
    std::string text;
    quorraltest::answerBox("OK", &text);
    EXPECT_FALSE(report.saveAs(ZKString(existing.c_str())));
    EXPECT_EQ(readAll(existing), "the old report");
    // Looks for names that start with the target's name and go on after a further dot, as a
    // half-written copy beside the target would.
    std::vector<std::string> left;
    for (const auto &entry : std::filesystem::directory_iterator(install.folder().path()))
        left.push_back(entry.path().filename().string());
    for (const std::string &name : left)
        EXPECT_EQ(name.find("keep.zkrpt."), std::string::npos) << name;
}

TEST_F(ReportBase, AMemberTypeNotOnFileIsAddedOnceUnderItsNumber)
{
    SmallReport report(0);
    const int count = report.getMemberTypeCount();
    // An unknown number is appended, so its index is the old count. Later look-ups find that entry
    // and the count stays at one more than before.
    const int index = report.findMemberTypeIndex(9876);
    EXPECT_EQ(index, count);
    EXPECT_EQ(report.getMemberTypeCount(), count + 1);
    EXPECT_EQ(report.getMemberTypeName(9876, false).toUtf8(), "MemberType #9876");
    EXPECT_EQ(report.findMemberTypeIndex(9876), index);
    EXPECT_EQ(report.getMemberTypeCount(), count + 1);
    // Zero gives an empty name, not a numbered one such as that for 9876. Facilities follow the
    // same rule.
    EXPECT_EQ(report.getMemberTypeName(0, false).toUtf8(), "");
    EXPECT_EQ(report.findFacilityName(0).toUtf8(), "");
    EXPECT_EQ(report.findFacilityName(4321).toUtf8(), "Facility #4321");
}

TEST_F(ReportBase, PrintsTitleDateBodyAndFooterOrOnlyTheBody)
{
    const std::string today =
        DabrikClock::today()
            .toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored))
            .toUtf8();
    for (bool header : {true, false}) {
        SCOPED_TRACE(header);
        // Made with new and not deleted here, because the view's end takes it along. Neither
        // pointer may be used after DestroyWindow.
        auto *doc = new SmallReport(0);
        doc->header = header;
        ASSERT_TRUE(doc->OnNewDocument());
        doc->setReportTitle("Pass Activity Report", "");
        zktest::TempFolder out;
        const std::string pdf = zktest::printOutputFolder(out) + "/report-view.pdf";
        // Clears a file left under this name, so that a print that writes nothing cannot pass on
        // old text.
        std::remove(pdf.c_str());
        // The PDF's path serves as the printer name, and the direct print command below sends its
        // output there.
        mfc::setDefaultPrinterName(CString(pdf.c_str()));
        auto *view = new ReportView;
        doc->AddView(view);
        ASSERT_TRUE(view->Create(nullptr, CString("report"), WS_VISIBLE, CRect(0, 0, 600, 400),
                                 nullptr, 1));
        ASSERT_TRUE(view->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr));
        // The document goes with its last view.
        view->DestroyWindow();
        mfc::setDefaultPrinterName(CString());
        const std::string text = zktest::pdfText(pdf);
        EXPECT_NE(text.find("Body line of the report"), std::string::npos) << text;
        const std::string footer = theAppConfig.getReportFooterText().toUtf8();
        // Each of these three compares presence with header, so the text must be found in the
        // first round and must be missing in the second.
        EXPECT_EQ(text.find("Pass Activity Report") != std::string::npos, header) << text;
        EXPECT_EQ(text.find(today) != std::string::npos, header) << text;
        EXPECT_EQ(text.find(footer) != std::string::npos, header) << text;
    }
}

} // namespace
