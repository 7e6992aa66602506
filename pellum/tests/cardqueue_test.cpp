// Cards printed to a real print queue: the private scheduler the test command starts, with a
// capture backend whose files are read back. Each case makes queues of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>

#include <cstdlib>
#include <cups/cups.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "ChildProcess.h"
#include "Eventually.h"
#include "ModalAnswer.h"
#include "PdfFiles.h"
#include "TempFolder.h"
#include "dorvex/DBGenericDataObject.h"
#include "lintrel/XEnumPrinters.h"
#include "mfc/CPrintInfo.h"
#include "pellum/Card.h"
#include "pellum/CardPrintDoc.h"
#include "pellum/CardPrintView.h"
#include "pellum/CardTemplate.h"
#include "pellum/Pellum.h"
#include "pellum/PellumConfig.h"

using zeviq::ZKString;
namespace fs = std::filesystem;

namespace {

// An unset variable reads as "", the same as one set to nothing, so callers test with empty() and
// no string is built from a null pointer.
std::string env(const char *name)
{
    const char *v = std::getenv(name);
    return v ? v : "";
}

// Runs a command line tool against the private scheduler and returns its exit status, or -1 when
// it could not be started; callers compare with 0. argv must hold at least the program, because
// the server option goes in right after it.
int run(std::vector<std::string> argv)
{
    // {"/usr/sbin/cupsdisable", name} becomes cupsdisable -h server name. Without the option the
    // tool would talk to its default server.
    argv.insert(argv.begin() + 1, {"-h", env("ZK_TEST_CUPS_SERVER")});
    zktest::ChildProcess p(std::move(argv));
    return p.started() ? p.wait() : -1;
}

// A queue of the case's own on the capture backend; removed when the case ends.
class OwnQueue {
public:
    // The process id keeps two runs of the tests apart, and the tag keeps the queues of one run
    // apart.
    explicit OwnQueue(const std::string &tag)
        : m_name("zk-cards-" + std::to_string(::getpid()) + "-" + tag)
    {
        // lpadmin reads -E after -p as "enable the queue and accept jobs"; placed before -p it
        // would ask for encryption instead.
        m_made = run({"/usr/sbin/lpadmin", "-p", m_name, "-E", "-v",
                      "capture:" + env("ZK_TEST_CUPS_OUTPUT")}) == 0;
    }
    ~OwnQueue() { remove(); }
    bool made() const { return m_made; }
    const std::string &name() const { return m_name; }
    // The queue still exists after this, so m_made stays set and the destructor deletes it.
    bool stop() { return run({"/usr/sbin/cupsdisable", m_name}) == 0; }
    bool remove()
    {
        // Removing a queue that was never made, or is already gone, counts as success, so the
        // destructor may follow an explicit remove().
        if (!m_made)
            return true;
        // Cleared before the command runs, so a failed deletion is not tried again by the
        // destructor.
        m_made = false;
        return run({"/usr/sbin/lpadmin", "-x", m_name}) == 0;
    }
    // The files the backend captured for this queue.
    std::vector<std::string> captured() const
    {
        std::vector<std::string> files;
        // The folder is read anew on each call, so this can be polled. The hyphen after the name
        // keeps a queue tagged "a" from picking up the files of one tagged "ab".
        for (const auto &entry : fs::directory_iterator(env("ZK_TEST_CUPS_OUTPUT")))
            if (entry.path().filename().string().rfind(m_name + "-", 0) == 0 &&
                entry.path().extension() == ".prn")
                files.push_back(entry.path().string());
        return files;
    }

private:
    std::string m_name;
    bool m_made = false;
};

class CardQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(env("ZK_TEST_CUPS_SERVER").empty())
            << "the private print scheduler is not running (tests/support/services/cups.sh)";
        // This program's printing goes to the private scheduler from now on, never to the
        // system's; the print library reads the server name once, so it is told directly too.
        ::setenv("CUPS_SERVER", env("ZK_TEST_CUPS_SERVER").c_str(), 1);
        cupsSetServer(env("ZK_TEST_CUPS_SERVER").c_str());
        thePellumConfig.setDataDir(ZKString(tmp.file("data")));
        thePellumConfig.setCardsDir(ZKString(tmp.file("cards")));
        // ${name} is filled from each record's "name" field, giving "Queued 1" to "Queued 10". The
        // border draws the card outlines that the corner checks look for.
        tmp.write("cards/custom/Queue.card",
                  "[card]\nwidth=86\nheight=54\nborder=1\nsections=name\n"
                  "[name]\ntext=${name}\nxpos=5\nypos=4\nwidth=76\nheight=8\n");
        // thePellum outlives a case, so it may still hold this template from an earlier temporary
        // folder; the reload makes it read the file just written.
        if (CardTemplate *t = thePellum.findTemplate(3, "Queue"))
            t->reload();
        doc = new CardPrintDoc;
        // As in MFC, a document with this flag set deletes itself when its last view goes; here
        // TearDown removes the view and then deletes the document itself.
        doc->m_bAutoDelete = FALSE;
        view = new CardPrintView;
        doc->AddView(view);
        // Ten cards are more than one sheet of the grid holds, which gives the two pages the sheet
        // case expects.
        for (int i = 1; i <= 10; ++i) {
            auto *record = new db::DBGenericDataObject;
            record->set("CARDTYPE", 3);
            record->set("CARDNAME", ZKString("Queue"));
            record->set("name", ZKString::format("Queued %d", i));
            auto *card = new Card;
            card->load(record, true);
            doc->add(card);
        }
        view->printInfo().printType = CardPrintInfo::Grid;
        ASSERT_TRUE(
            view->Create(nullptr, CString("cards"), WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 1));
    }
    void TearDown() override
    {
        // The view leaves the document while both still exist, so the document is not left
        // pointing at a destroyed view.
        doc->RemoveView(view);
        view->DestroyWindow();
        delete doc;
        // The default printer and the cards folder are global state and would otherwise leak into
        // later tests.
        mfc::setDefaultPrinterName(CString());
        thePellumConfig.setCardsDir("");
    }
    // The direct print command shows no print dialog and takes the default printer, so naming the
    // queue as default is what chooses it.
    void printTo(const std::string &queue)
    {
        mfc::setDefaultPrinterName(CString(queue.c_str()));
        view->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr);
    }
    zktest::TempFolder tmp;
    CardPrintDoc *doc = nullptr;
    CardPrintView *view = nullptr;
};

TEST_F(CardQueue, TheSheetReachesTheQueueWithItsPagesAtTheirCells)
{
    XEnumPrinters printers;
    printers.ReadLocalPrinters();
    // The standing test queue must show up in the enumeration, which shows that it asks the
    // private scheduler.
    bool listed = false;
    for (int i = 0; i < printers.GetPrinterCount(); ++i)
        listed =
            listed || printers.GetPrinterInfo(i)->name() == ZKString(env("ZK_TEST_CUPS_QUEUE"));
    EXPECT_TRUE(listed);

    OwnQueue queue("sheet");
    ASSERT_TRUE(queue.made());
    printTo(queue.name());
    EXPECT_EQ(2, view->printedPages());
    // The job is still on its way through the scheduler when the print command returns, so the
    // capture is waited for.
    ASSERT_TRUE(
        zktest::eventually([&] { return !queue.captured().empty(); }, std::chrono::seconds(240)));
    const std::string job = queue.captured()[0];
    const std::string pdf = tmp.file("captured.pdf");
    fs::copy_file(job, pdf);
    ASSERT_EQ(2, zktest::pdfPageCount(pdf));
    const std::string text = zktest::pdfText(pdf);
    // The line break ends the number, so "Queued 1" cannot be satisfied by "Queued 10".
    for (int i = 1; i <= 10; ++i)
        EXPECT_NE(std::string::npos, text.find("Queued " + std::to_string(i) + "\n")) << i;
    // The cells are measured from the paper's corner: the queue's unprintable border is taken
    // off the margins, not added to them.
    // Each corner read at 600 dpi (a whole page at that resolution is more than Qt reads).
    auto dark = [&](int x, int y) {
        // The 9 by 9 pixel window reaches 4 pixels, about 0.17 mm, to each side, which allows for
        // rounding and line width.
        const QImage area = zktest::pdfPageArea(pdf, 1, 600, QRect(x - 4, y - 4, 9, 9));
        for (int ay = 0; ay < area.height(); ++ay)
            for (int ax = 0; ax < area.width(); ++ax)
                if (qGray(area.pixel(ax, ay)) < 160)
                    return true;
        return false;
    };
    // At 600 dpi 472 pixels are 20 mm, and 2739 lies 96 mm further right: one card width of 86
    // plus a gap of 10. The points moved by 1000 pixels lie on the first card's top and left
    // edges, which are about 2031 and 1276 pixels long.
    for (const auto &[x, y] : std::vector<std::pair<int, int>>{
             {472, 472}, {2739, 472}, {472 + 1000, 472}, {472, 472 + 1000}}) {
        EXPECT_TRUE(dark(x, y)) << x << "," << y;
    }
    // About 1.7 mm outside the corner the paper must be blank, so a sheet shifted up and left
    // fails here.
    EXPECT_FALSE(dark(472 - 40, 472 - 40));
}

TEST_F(CardQueue, AStoppedOrRemovedQueuePrintsNothingAndSaysSo)
{
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "stopped");
        OwnQueue queue(removed ? "removed" : "stopped");
        ASSERT_TRUE(queue.made());
        ASSERT_TRUE(removed ? queue.remove() : queue.stop());
        QString said;
        // Set up before printing, because the message box blocks inside printTo until it is
        // closed. The label texts are collected first, then closing the box lets the command
        // return.
        zktest::answerModal([&](QWidget *box) {
            for (QWidget *w : box->findChildren<QWidget *>())
                if (auto *label = qobject_cast<QLabel *>(w))
                    said += label->text();
            box->close();
        });
        printTo(queue.name());
        EXPECT_EQ(0, view->printedPages());
        EXPECT_TRUE(said.contains("printer")) << said.toStdString();
        EXPECT_TRUE(queue.captured().empty());
    }
}

} // namespace
