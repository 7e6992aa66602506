// The receipt printer on PDF files standing for printers: the patient open with its pauses and
// the operator's Retry/Cancel box, a printer that appears while it is tried, one owner for one
// printer, and the lines read back from the printed file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>
#include <type_traits>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include "PdfFiles.h"
#include "TempFolder.h"
#include "fennick/ReceiptPrinter.h"
#include "trevik/zk_status.h"

using zeviq::ZKString;
using Clock = std::chrono::steady_clock;

namespace {

// An open printer has one owner. Ownership can be moved, as a later test does, but not copied.
static_assert(!std::is_copy_constructible_v<ReceiptPrinter>);
static_assert(!std::is_copy_assignable_v<ReceiptPrinter>);

// Uses the steady clock, which a change of the system time does not disturb, and cuts the result
// down to whole milliseconds.
long long msSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Answers the boxes that come up, one caption per box in turn, and notes when each came.
class BoxAnswers {
public:
    // Must be constructed before the call that opens the boxes, since that call blocks and only
    // the box's event loop delivers the ticks.
    explicit BoxAnswers(std::vector<QString> captions) : m_captions(std::move(captions))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start();
    }
    int asked() const { return static_cast<int>(m_times.size()); }
    const std::vector<Clock::time_point> &times() const { return m_times; }
    // Turns false for good as soon as one answered box lacks either button.
    bool hadRetryAndCancel = true;

private:
    void look()
    {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // The mark is kept on the box itself, so later ticks skip a box already answered but still
        // take a new one. Once the captions are used up, further boxes are left alone.
        if (!box || !box->isVisible() || box->property("answered").toBool() ||
            m_times.size() == m_captions.size()) {
            return;
        }
        box->setProperty("answered", true);
        // Noted before the caption is looked up, because the index is the size less one: the first
        // box makes the size 1 and takes caption 0.
        m_times.push_back(Clock::now());
        QPushButton *chosen = nullptr;
        int known = 0;
        for (QPushButton *b : box->findChildren<QPushButton *>()) {
            // Removes the mark of the keyboard shortcut, so that "&Retry" compares equal to
            // "Retry".
            const QString caption = b->text().remove(u'&');
            known += caption == "Retry" || caption == "Cancel";
            if (caption == m_captions[m_times.size() - 1]) {
                chosen = b;
            }
        }
        hadRetryAndCancel = hadRetryAndCancel && known == 2;
        if (chosen) {
            chosen->click();
        } else {
            // Without the wanted button the box is still closed, otherwise the call under test
            // would never return.
            box->reject();
        }
    }

    std::vector<QString> m_captions;
    std::vector<Clock::time_point> m_times;
    QTimer m_timer;
};

class ReceiptPrinting : public ::testing::Test {
protected:
    // A printer that cannot be opened yet: its folder does not exist.
    std::string later() const { return folder.file("later"); }
    ZKString laterTarget() const { return ZKString(later() + "/receipt.pdf"); }

    // Declared before the printer and therefore destroyed after it, so the folder outlasts
    // whatever the printer has open.
    zktest::TempFolder folder;
    ReceiptPrinter printer;
};

TEST_F(ReceiptPrinting, APrinterThatCannotBeOpenedIsTriedFourTimesOverAboutOneAndAHalfSeconds)
{
    const auto start = Clock::now();
    // Three pauses of 500 ms lie between four tries, which makes 1500 ms. A fourth pause would
    // bring it to 2000, so the upper bound of 1990 rules that out and leaves 490 ms for the tries
    // themselves.
    EXPECT_NE(printer.open(laterTarget(), false, 3, 500), 0u);
    const long long took = msSince(start);
    EXPECT_GE(took, 1500);
    EXPECT_LT(took, 1500 + 490) << "a fourth pause";
    EXPECT_FALSE(printer.isOpen());
    // Closed: output does nothing.
    GFont font(u"Arial", 10);
    printer.beginDoc(u"receipt");
    printer.beginPage();
    printer.putLine(u"nothing", font);
    printer.endDoc();
    EXPECT_FALSE(std::filesystem::exists(later()));
}

TEST_F(ReceiptPrinting, TheOperatorIsAskedAfterEachRoundAndRetryStartsTheCountAgain)
{
    // Retry starts a second round of three pauses, 3 x 200 = 600 ms, and Cancel then ends the call
    // with an error status.
    BoxAnswers answers({"Retry", "Cancel"});
    const auto start = Clock::now();
    EXPECT_NE(printer.open(laterTarget(), true, 3, 200), 0u);
    EXPECT_FALSE(printer.isOpen());
    // Fatal, because the times of both boxes are indexed below.
    ASSERT_EQ(answers.asked(), 2);
    EXPECT_TRUE(answers.hadRetryAndCancel);
    // Three pauses before each box.
    EXPECT_GE(answers.times()[0] - start, std::chrono::milliseconds(600));
    EXPECT_GE(answers.times()[1] - answers.times()[0], std::chrono::milliseconds(600));
}

TEST_F(ReceiptPrinting, APrinterThatAppearsWhileItIsTriedIsOpened)
{
    // The folder appears after about 700 ms. Tries come at about 0, 500 and 1000 ms, so the third
    // should succeed, well before the five pauses add up to 2500.
    std::thread appear([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        std::filesystem::create_directory(later());
    });
    const auto start = Clock::now();
    const unsigned status = printer.open(laterTarget(), false, 5, 500);
    const long long took = msSince(start);
    // The thread uses the fixture's folder, so it must have ended before the test does.
    appear.join();
    EXPECT_EQ(status, 0u);
    EXPECT_TRUE(printer.isOpen());
    EXPECT_GE(took, 700);
    EXPECT_LT(took, 2500) << "it was opened before the tries ran out";
}

TEST_F(ReceiptPrinting, OnePrinterHasOneOwnerAndItsLinesArePrintedApart)
{
    const std::string pdf = zktest::printOutputFolder(folder) + "/receipt-lines.pdf";
    // A file left by an earlier run could otherwise be read back as if it had just been printed.
    std::filesystem::remove(pdf);
    ASSERT_EQ(printer.open(ZKString(pdf), false, 0, 0), 0u);
    // The second open is refused with a status of its own and leaves the first one standing.
    EXPECT_EQ(printer.open(ZKString(pdf), false, 0, 0), ZK_STATUS_ALREADY_OPEN);
    EXPECT_TRUE(printer.isOpen());

    ReceiptPrinter owner(std::move(printer));
    EXPECT_FALSE(printer.isOpen());
    ASSERT_TRUE(owner.isOpen());
    GFont font(u"Arial", 12);
    owner.beginDoc(u"receipt");
    owner.beginPage();
    // One call prints three lines, since both a bare line feed and a carriage return with line
    // feed break the text.
    owner.putLine(u"Member 42\nPaid 10.00\r\nThank you", font);
    // putString does not end the line, so the two words come out joined as "VisitAgain" until
    // putNewLine.
    owner.putString(u"Visit", font);
    owner.putString(u"Again", font);
    owner.putNewLine();
    owner.putLine(u"End", font);
    owner.endPage();
    owner.endDoc();
    EXPECT_EQ(owner.close(), 0u);

    std::vector<std::string> lines;
    std::istringstream text(zktest::pdfText(pdf));
    for (std::string line; std::getline(text, line);) {
        // Empty lines and a form feed alone on its line come from the layout of the extracted text
        // and not from what was printed.
        if (!line.empty() && line != "\f") {
            lines.push_back(line);
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Member 42", "Paid 10.00", "Thank you", "VisitAgain",
                                               "End"}));
}

} // namespace
