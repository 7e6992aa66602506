// Direct printing into PDF files (states, text positions, margins) and the printer list with
// the printer selection kept in the configuration store.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <QMessageBox>
#include <QPrinterInfo>

#include "ModalAnswer.h"
#include "PdfFiles.h"
#include "TempFolder.h"
#include "lintrel/XEnumPrinters.h"
#include "lintrel/XPrinter.h"
#include "trevik/zk_status.h"
#include "zeviq/ZKQt.h"

namespace {

using zeviq::ZKString;

// Drives an XPrinter from open to close and reads the PDF back as words with page and position, so
// the checks look at the output and not just at return values. The fixture gives a test a closed
// printer and a file path of its own; output appears after open, startDoc, startPage, text and
// endDoc, and is read after that. The PrinterList tests do without the fixture: they add entries
// to an enumerated list, choose one into a PrinterSelection and take it through the store and
// back. A PDF path stands in for a printer name throughout.
class DirectPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file is named after the running test, so tests that share an output folder do not
        // overwrite each other's pages.
        pdf = zktest::printOutputFolder(folder) + "/" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf";
        // A PDF left by an earlier run would let the checks read old output. Removing a file that
        // is not there is no error.
        std::filesystem::remove(pdf);
    }

    // The words printed on a page, by text.
    zktest::PdfWord word(const std::string &text)
    {
        // The PDF is parsed again on each call and the first exact match wins, so a test should
        // ask for words that it prints once.
        for (const zktest::PdfWord &w : zktest::pdfWords(pdf)) {
            if (w.text == text) {
                return w;
            }
        }
        // The failure is not fatal: the caller goes on with page 0 and position -1, which its own
        // checks can compare without a crash.
        ADD_FAILURE() << text << " is not printed";
        return {0, text, -1, -1};
    }

    // Members are destroyed in reverse order, so the printer goes before the folder.
    zktest::TempFolder folder;
    std::string pdf;
    XPrinter printer;
};

TEST_F(DirectPrinting, OpeningTwiceIsRefusedAndAFailedOpenLeavesNothingHalfOpen)
{
    // Failures come back as errno values in an unsigned. The same printer object is opened again
    // below, so a failed open must leave it closed and usable.
    EXPECT_EQ(printer.open(u"no such printer", 1), unsigned(ENODEV));
    EXPECT_FALSE(printer.isOpen());
    EXPECT_EQ(printer.open(ZKString(pdf), 1), 0u);
    EXPECT_TRUE(printer.isOpen());
    // The second open is refused with a status of its own even for the same file, and the first
    // one stays in force until close.
    EXPECT_EQ(printer.open(ZKString(pdf), 1), ZK_STATUS_ALREADY_OPEN);
    EXPECT_EQ(printer.close(), 0u);
    EXPECT_FALSE(printer.isOpen());
    // Closing a closed printer counts as success, so callers need not ask isOpen first.
    EXPECT_EQ(printer.close(), 0u);
    EXPECT_EQ(printer.open(ZKString(pdf), 1), 0u);
}

TEST_F(DirectPrinting, APdfFileWhoseFolderDoesNotExistYetCannotBeOpenedUntilItDoes)
{
    // This is just a path at first; the folder is created further down, between the two attempts.
    const std::string later = folder.file("later");
    const ZKString target(later + "/receipt.pdf");
    // The missing folder is noticed in open already, before any document is started.
    EXPECT_EQ(printer.open(target, 0), unsigned(ENOENT));
    EXPECT_FALSE(printer.isOpen());
    std::filesystem::create_directory(later);
    ASSERT_EQ(printer.open(target, 0), 0u);
    EXPECT_TRUE(printer.startDoc(u"receipt"));
    EXPECT_TRUE(printer.startPage());
    printer.putline(u"Thank you", 0);
    EXPECT_TRUE(printer.endDoc());
    EXPECT_NE(zktest::pdfText(later + "/receipt.pdf").find("Thank you"), std::string::npos);
}

TEST_F(DirectPrinting, DocumentsAndPagesStartAndEndOnlyInTheirOrder)
{
    // On a closed printer neither a document nor a page can start.
    EXPECT_FALSE(printer.startDoc(u"receipt"));
    EXPECT_FALSE(printer.startPage());
    ASSERT_EQ(printer.open(ZKString(pdf), 1), 0u);
    // Open, but without a document: there is nothing to end yet.
    EXPECT_FALSE(printer.endDoc());
    EXPECT_FALSE(printer.endPage());
    EXPECT_TRUE(printer.startDoc(u"receipt"));
    // A refused call must leave the running document as it is; the page started next still belongs
    // to the first startDoc.
    EXPECT_FALSE(printer.startDoc(u"receipt"));
    EXPECT_TRUE(printer.startPage());
    EXPECT_FALSE(printer.startPage());
    EXPECT_TRUE(printer.endPage());
    EXPECT_FALSE(printer.endPage());
    EXPECT_TRUE(printer.startPage());
    // The open page ends with the document.
    EXPECT_TRUE(printer.endDoc());
    EXPECT_FALSE(printer.endPage());
    EXPECT_FALSE(printer.endDoc());
    // Two startPage calls were accepted and two refused, so a count of 2 shows that the refused
    // ones left no page behind.
    EXPECT_EQ(zktest::pdfPageCount(pdf), 2);
}

TEST_F(DirectPrinting, ADocumentThatCannotBeWrittenDoesNotStart)
{
    // The folder is there, but the file's name is taken by a folder.
    std::filesystem::create_directory(folder.file("taken.pdf"));
    // open succeeds because the folder exists. That the file cannot be written shows up in
    // startDoc, which then leaves no document for endDoc to end.
    ASSERT_EQ(printer.open(ZKString(folder.file("taken.pdf")), 1), 0u);
    EXPECT_FALSE(printer.startDoc(u"receipt"));
    EXPECT_FALSE(printer.endDoc());
}

TEST_F(DirectPrinting, TwoPagesOfLinesAndStringsArePrintedInTheirOrder)
{
    ASSERT_EQ(printer.open(ZKString(pdf), 1), 0u);
    printer.setFont(u"Arial", 10, 0, RGB(0, 0, 0));
    ASSERT_TRUE(printer.startDoc(u"receipt"));
    ASSERT_TRUE(printer.startPage());
    // The second argument of putline is the alignment: 1 centres the text, 0 starts it at the left
    // edge.
    printer.putline(u"Harbour Swimming Club", 1);
    // putstring leaves the position behind its text, so the two pieces form one line, which putnl
    // ends.
    printer.putstring(u"Member: ");
    printer.putstring(u"Jane Doe");
    printer.putnl();
    // Far wider than the page: every word goes on as long as the line has room for it.
    ZKString many;
    for (int i = 1; i <= 60; ++i) {
        many += ZKString::format("w%02d ", i);
    }
    printer.putstring(many);
    printer.putnl();
    // A line break inside the string starts a new line at the left edge, so both words must be
    // found at x = 0.
    printer.putstring(u"first\r\nsecond");
    ASSERT_TRUE(printer.endPage());
    ASSERT_TRUE(printer.startPage());
    printer.putline(u"Thank you", 0);
    ASSERT_TRUE(printer.endDoc());
    ASSERT_TRUE(printer.close() == 0);

    EXPECT_EQ(zktest::pdfPageCount(pdf), 2);
    std::string text = zktest::pdfText(pdf);
    // The form feed stands for the page break in the extracted text, so "Thank you" has to come
    // after it, on page 2.
    std::vector<std::string> order = {
        "Harbour Swimming Club", "Member: Jane Doe", "first", "second", "\f", "Thank you"};
    size_t at = 0;
    for (const std::string &part : order) {
        // The search resumes behind the previous match, so the parts must occur in this order. The
        // assertion stops the test before npos could be used in the next start position.
        size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << " in order in:\n" << text;
        at = found + part.size();
    }
    auto head = word("Harbour");
    auto member = word("Member:");
    auto first = word("first");
    auto second = word("second");
    auto thanks = word("Thank");
    EXPECT_EQ(head.page, 1);
    EXPECT_EQ(thanks.page, 2);
    EXPECT_GT(head.x, 100) << "centred";
    EXPECT_NEAR(member.x, 0, 1);
    EXPECT_GT(member.y, head.y);
    EXPECT_NEAR(second.x, 0, 1);
    EXPECT_GT(second.y, first.y);
    EXPECT_NEAR(thanks.y, head.y, 1) << "a page starts at the top";
    // The long string is cut into lines that each fit the printable width (595 points), and
    // none of its words is left off the page.
    EXPECT_NEAR(word("w01").x, 0, 1) << "a piece wider than the room left starts a new line";
    for (const zktest::PdfWord &w : zktest::pdfWords(pdf)) {
        EXPECT_LT(w.x, 595) << w.text;
    }
    for (int i = 1; i < 60; ++i) {
        char one[8];
        char next[8];
        std::snprintf(one, sizeof one, "w%02d", i);
        std::snprintf(next, sizeof next, "w%02d", i + 1);
        // A word missing from the middle gives npos on the left side and fails here. A missing
        // last word would give npos on the right side and pass, which is why w60 is looked up
        // separately below.
        EXPECT_LT(text.find(one), text.find(next)) << one;
    }
    EXPECT_NE(text.find("w60"), std::string::npos);
}

TEST_F(DirectPrinting, LinesMoveDownByTheirLineFeedsAndEmptyOnesByOneBlank)
{
    ASSERT_EQ(printer.open(ZKString(pdf), 1), 0u);
    printer.setFont(u"Arial", 12, 0, RGB(0, 0, 0));
    ASSERT_TRUE(printer.startDoc(u"lines"));
    ASSERT_TRUE(printer.startPage());
    printer.putline(u"one", 0);
    // The first feed ends the line itself and the second adds a blank one: two lines down, not
    // three.
    printer.putline(u"two\n\n", 0);
    printer.putline(u"three", 0);
    // An empty text still moves down one line, so "four" lies two lines below "three": one for
    // "three" itself and one blank.
    printer.putline(u"", 0);
    printer.putline(u"four", 0);
    printer.putnl();
    printer.putline(u"five", 0);
    printer.putstring(u"six ");
    printer.putstring(u"seven");
    ASSERT_TRUE(printer.endDoc());

    // The step after a text without line feeds is the unit, in points, for the distances below.
    double line = word("two").y - word("one").y;
    EXPECT_GT(line, 10);
    EXPECT_NEAR(word("three").y - word("two").y, 2 * line, 0.5);
    EXPECT_NEAR(word("four").y - word("three").y, 2 * line, 0.5);
    EXPECT_NEAR(word("five").y - word("four").y, 2 * line, 0.5);
    // putline leaves the position along the line alone.
    EXPECT_NEAR(word("six").y - word("five").y, line, 0.5);
    auto six = word("six");
    auto seven = word("seven");
    EXPECT_NEAR(seven.y, six.y, 0.5);
    EXPECT_GT(seven.x, six.x + 10);
}

TEST_F(DirectPrinting, TextWithoutAnOpenPageOrOnAClosedPrinterDrawsNothing)
{
    // The stray words cover four states: printer closed, document without a page, between two
    // pages, and after the document. In each the call must be ignored without spoiling the page
    // printed in between.
    printer.putline(u"closed", 0);
    printer.putstring(u"closed");
    printer.putnl();
    ASSERT_EQ(printer.open(ZKString(pdf), 1), 0u);
    ASSERT_TRUE(printer.startDoc(u"pages"));
    printer.putline(u"beforepage", 0);
    ASSERT_TRUE(printer.startPage());
    printer.putline(u"inside", 0);
    ASSERT_TRUE(printer.endPage());
    printer.putstring(u"betweenpages");
    ASSERT_TRUE(printer.endDoc());
    printer.putline(u"afterdoc", 0);

    std::string text = zktest::pdfText(pdf);
    EXPECT_NE(text.find("inside"), std::string::npos);
    for (const char *stray : {"closed", "beforepage", "betweenpages", "afterdoc"}) {
        EXPECT_EQ(text.find(stray), std::string::npos) << stray;
    }
    // The printer is still open here, with its document ended, and escape reports -1.
    EXPECT_EQ(printer.escape(1, 0, nullptr, 0, nullptr), -1);
}

TEST_F(DirectPrinting, ThePrintableRectangleLiesInsideTheMarginsAndFollowsTheOrientation)
{
    CRect rect;
    printer.getPrintRect(rect);
    // Without an open printer there is no page to measure, so the rectangle is empty.
    EXPECT_EQ(rect, CRect());
    // The arguments are top, bottom, left and right in millimetres. The margins are set while the
    // printer is closed and must last through all the opens and closes below.
    printer.setPageMargin(GMargin(10, 10, 15, 15));
    GMargin margin;
    printer.getPageMargin(margin);
    EXPECT_EQ(margin.left, 15);
    EXPECT_EQ(margin.top, 10);

    struct Case {
        int orientation;
        CRect rect;
    };
    // 15 mm at 600 dpi are 354 device units, 10 mm 236; the page is 4958 x 7017.
    for (const Case &c : {Case{1, CRect(354, 236, 4958 - 354, 7017 - 236)},
                          Case{2, CRect(354, 236, 7017 - 354, 4958 - 236)},
                          Case{0, CRect(354, 236, 4958 - 354, 7017 - 236)}}) {
        SCOPED_TRACE(c.orientation);
        ASSERT_EQ(printer.open(ZKString(pdf), c.orientation), 0u);
        printer.getPrintRect(rect);
        EXPECT_EQ(rect, c.rect);
        EXPECT_TRUE(printer.getCDC().IsPrinting());
        EXPECT_EQ(printer.getCDC().GetDeviceCaps(LOGPIXELSY), 600);
        // The next case opens the same printer, which would be refused while it is still open.
        printer.close();
    }

    ASSERT_EQ(printer.open(ZKString(pdf), 1), 0u);
    ASSERT_TRUE(printer.startDoc(u"margins"));
    ASSERT_TRUE(printer.startPage());
    printer.putline(u"corner", 0);
    ASSERT_TRUE(printer.endDoc());
    auto corner = word("corner");
    // Device units become points by 72 / 600: 354 gives 42.48 across and 236 gives 28.32 down. The
    // text therefore starts at the corner of the printable rectangle.
    EXPECT_NEAR(corner.x, 354 * 72.0 / 600, 1);
    EXPECT_NEAR(corner.y, 236 * 72.0 / 600, 2);
}

// A printer list with printers of the test's own beside the system's.
class TestPrinters : public XEnumPrinters {
public:
    // Appends to the base class's own list, so the new entry has the last index and lasts until
    // the list is read again.
    void add(const XPrinterInfo &info) { m_printers.add(info); }
};

TEST(PrinterList, ListsWhatThePrintSystemHasAndForgetsPrintersThatAreGone)
{
    TestPrinters printers;
    QList<QPrinterInfo> system = QPrinterInfo::availablePrinters();
    // The list is filled without a call to ReadLocalPrinters. The assertion matters because the
    // loop dereferences an entry for each system printer; with no printers at all the loop is
    // skipped.
    ASSERT_EQ(printers.GetPrinterCount(), system.size());
    for (int i = 0; i < system.size(); ++i) {
        EXPECT_EQ(zeviq::toQString(printers.GetPrinterInfo(i)->name()), system[i].printerName());
    }
    // The indexes just outside both ends give null instead of an entry.
    EXPECT_EQ(printers.GetPrinterInfo(-1), nullptr);
    EXPECT_EQ(printers.GetPrinterInfo(printers.GetPrinterCount()), nullptr);

    printers.add(XPrinterInfo(u"gone", u"Office", u"Laser", u"socket://10.0.0.9"));
    ASSERT_NE(printers.GetPrinterInfo(system.size()), nullptr);
    EXPECT_EQ(printers.GetPrinterInfo(system.size())->port(), ZKString(u"socket://10.0.0.9"));
    // The copy carries the added entry too, and is counted before the original is read again.
    TestPrinters copy = printers;
    EXPECT_EQ(copy.GetPrinterCount(), system.size() + 1);
    printers.ReadLocalPrinters();
    EXPECT_EQ(printers.GetPrinterCount(), system.size());
}

TEST(PrinterList, SelectingAPrinterTakesItsOrientationAndRefusesWhatCannotBeOpened)
{
    zktest::TempFolder folder;
    TestPrinters printers;
    ZKString pdf(folder.file("selected.pdf"));
    PrinterSelection selection;
    // An empty selection has no printer whose orientation could be set.
    EXPECT_FALSE(printers.SetPrintOrientation(selection, 1));
    EXPECT_FALSE(printers.SetNewPrinter(selection, printers.GetPrinterCount()));
    EXPECT_FALSE(printers.SetNewPrinter(selection, u"no such printer", u"cups", u"usb://x"));
    EXPECT_TRUE(selection.empty());

    // This path was not added to the list: a printer chosen by name has to be one that can be
    // opened, not one that is listed.
    ASSERT_TRUE(printers.SetNewPrinter(selection, pdf, u"cups", pdf));
    EXPECT_EQ(selection.printer, pdf);
    EXPECT_EQ(selection.driver, ZKString(u"cups"));
    EXPECT_EQ(selection.port, pdf);
    EXPECT_EQ(selection.orientation, 1);
    struct Case {
        int orientation;
        bool taken;
        int result;
    };
    // The cases build on each other. 2 is taken, 0 and 3 are refused and leave 2 in place, then 1
    // is taken. Unlike XPrinter::open, the selection does not accept 0.
    for (const Case &c :
         {Case{2, true, 2}, Case{0, false, 2}, Case{3, false, 2}, Case{1, true, 1}}) {
        SCOPED_TRACE(c.orientation);
        EXPECT_EQ(printers.SetPrintOrientation(selection, c.orientation), c.taken);
        EXPECT_EQ(selection.orientation, c.result);
    }
    EXPECT_FALSE(printers.SetNewPrinter(selection, u"no such printer", u"cups", u"usb://x"));
    EXPECT_EQ(selection.printer, pdf) << "a failed selection keeps the old one";
}

TEST(PrinterList, TheSelectionRoundTripsThroughTheConfigurationStore)
{
    zktest::TempFolder folder;
    // The registry object is given the folder, so it is declared after it and destroyed before it.
    zktest::MovedRegistry registry(folder);
    const ZKString key(u"Software/Halvern/Reports/Printer");
    ZKString pdf(folder.file("chosen.pdf"));
    TestPrinters printers;
    printers.add(XPrinterInfo(pdf, u"", u"PDF file", pdf));

    PrinterSelection none;
    // An empty selection is not saved, and the restore that follows finds nothing under the key.
    EXPECT_FALSE(printers.SavePrinterSelection(none, key, zeviq::ZKRegistryCurrentUser));
    EXPECT_FALSE(printers.RestorePrinterSelection(none, key, zeviq::ZKRegistryCurrentUser))
        << "nothing saved yet";

    PrinterSelection chosen;
    // The added printer is the last entry, whatever number of printers the system has.
    ASSERT_TRUE(printers.SetNewPrinter(chosen, printers.GetPrinterCount() - 1));
    ASSERT_TRUE(printers.SetPrintOrientation(chosen, 2));
    ASSERT_TRUE(printers.SavePrinterSelection(chosen, key, zeviq::ZKRegistryCurrentUser));
    // These value names are the stored format; renaming one would lose saved selections. The
    // driver is kept as "Spooler", and "Landscape" holds the orientation number, here 2, not a yes
    // or no.
    EXPECT_EQ(zeviq::zk_registry_getString(zeviq::ZKRegistryCurrentUser, key, u"PrinterName"), pdf);
    EXPECT_EQ(zeviq::zk_registry_getString(zeviq::ZKRegistryCurrentUser, key, u"Spooler"),
              ZKString(u"cups"));
    EXPECT_EQ(zeviq::zk_registry_getString(zeviq::ZKRegistryCurrentUser, key, u"Port"), pdf);
    EXPECT_EQ(zeviq::zk_registry_getInteger(zeviq::ZKRegistryCurrentUser, key, u"Landscape"), 2);

    PrinterSelection restored;
    ASSERT_TRUE(printers.RestorePrinterSelection(restored, key, zeviq::ZKRegistryCurrentUser));
    EXPECT_EQ(restored.printer, pdf);
    EXPECT_EQ(restored.driver, ZKString(u"cups"));
    EXPECT_EQ(restored.port, pdf);
    EXPECT_EQ(restored.orientation, 2);
}

TEST(PrinterList, ASavedPrinterThatIsGoneBringsAWarningAndNoSelection)
{
    zktest::TempFolder folder;
    zktest::MovedRegistry registry(folder);
    const ZKString key(u"Software/Halvern/Reports/Printer");
    TestPrinters printers;
    ZKString pdf(folder.file("chosen.pdf"));
    printers.add(XPrinterInfo(pdf, u"", u"PDF file", pdf));
    PrinterSelection chosen;
    ASSERT_TRUE(printers.SetNewPrinter(chosen, printers.GetPrinterCount() - 1));
    ASSERT_TRUE(printers.SavePrinterSelection(chosen, key, zeviq::ZKRegistryCurrentUser));

    printers.ReadLocalPrinters(); // the test's printer is no longer there
    QString warning;
    // The warning is modal and would block the restore, so the answer is set up beforehand. Any
    // modal widget is closed, but the text is taken from a message box alone; otherwise it stays
    // empty and the last check fails.
    zktest::answerModal([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            warning = box->text();
        }
        modal->close();
    });
    PrinterSelection restored;
    // The values are still in the store, but the printer they name is neither listed nor able to
    // be selected, so the selection stays empty.
    EXPECT_FALSE(printers.RestorePrinterSelection(restored, key, zeviq::ZKRegistryCurrentUser));
    EXPECT_TRUE(restored.empty());
    EXPECT_EQ(warning, "Warning : Unable to re-select your preferred printer\n"
                       "as it is no longer available. The system default printer\n"
                       "will be used.");
}

} // namespace
