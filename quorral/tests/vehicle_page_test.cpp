// The vehicle page on a SQLite file and on the MariaDB test server: opened from the start
// page's pictures, printed into a real PDF file (the title, the two-sided grid row by row, the
// notes on three rows, the owner's details, the history, the user-defined value in green), its
// following of vehicle hints, and the delete command with the vehicle's related rows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include "../../fennick/tests/DialogAnswers.h"
#include "Eventually.h"
#include "MemberSheetSupport.h"
#include "ModalAnswer.h"
#include "PdfFiles.h"
#include "QMX.h"
#include "StartPageDoc.h"
#include "dabrik/Contact.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/History.h"
#include "dabrik/UDFData.h"
#include "dabrik/Vehicle.h"
#include "dabrik/VehicleNotes.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/SelectVehicleDialog.h"
#include "members/VehicleDoc.h"
#include "members/VehicleView.h"
#include "mfc/CPrintInfo.h"
#include "zeviq/ZKQt.h"
#include "zeviq/ZKValue.h"

using membertest::Script;
using zeviq::ZKString;

namespace {

namespace fs = std::filesystem;

// Each case starts with one vehicle that has an owner, three lines of notes, two history entries
// and a value in a user-defined field. The print test looks for these on paper and the delete test
// counts the vehicle's rows, so a change here changes what both expect.
class VehiclePage : public membertest::MemberSheetTest {
protected:
    void SetUp() override
    {
        MemberSheetTest::SetUp();
        // A fatal failure or a skip inside the base set-up only ends that function, so it is
        // checked here before anything below relies on it.
        if (HasFatalFailure() || IsSkipped())
            return;
        // The definition row is written before the attach call, and the vehicle's value for
        // udf_colour is set only after it.
        exec("insert into vehicleudf (fieldname, fieldtype, fieldsize, fielddesc) values "
             "('udf_colour', 11, 20, 'Colour')");
        ASSERT_EQ(VehicleData::onAttach(nullptr), 0u);
        Contact owner;
        owner.name("Olive");
        owner.surname("Owner");
        owner.phone(0, "0111 222");
        owner.phone(2, "0777 888");
        owner.email(0, "olive@example.org");
        ASSERT_TRUE(owner.save(false));
        ownerId = owner.id();
        Vehicle v;
        v.make("Riley");
        v.model("Elf");
        v.plate("RIL 1");
        v.vin("VIN123");
        v.owner(ownerId);
        v.engineCylinders(4);
        // The line break makes the value take two printed rows; the print test looks for
        // "metallic" on the row below "Sea".
        v.getData()->set(ZKString("udf_colour"), zeviq::ZKValue(ZKString("Sea green\nmetallic")));
        ASSERT_TRUE(v.save());
        id = v.id();
        VehicleNotes notes;
        notes.id(id);
        notes.text("one\ntwo\nthree");
        ASSERT_TRUE(notes.save(false));
        // Both entries get the same date, so the date cannot decide which comes first; the print
        // test expects them in the order they are saved here.
        for (const char *entry : {"Bought new", "Resprayed"}) {
            History h;
            h.text(entry);
            h.date(zeviq::ZKDate(1, 6, 2025));
            h.objtype(History::ObjectVehicle);
            h.objid(id);
            h.memberid(ownerId);
            ASSERT_TRUE(h.save(false));
        }
    }
    void TearDown() override
    {
        // The field definitions were attached through a static call and do not go away with the
        // fixture, so they are unloaded before the base class tears down.
        VehicleData::unloadUserDefinedFields();
        MemberSheetTest::TearDown();
    }

    // Opens the page as the start page's picture does: the vehicle picked by its plate.
    VehicleView *open(const char *plate)
    {
        // The handler must be ready before SelectAndViewVehicle runs, because the picker is
        // answered while that call is still under way. A box that is not the picker gets false.
        // The argument need not be a plate: one test passes the VIN BARE7 of a vehicle saved
        // without one.
        Script script;
        script.other = [plate](QWidget *box) {
            auto *picker = dynamic_cast<SelectVehicleDialog *>(CWnd::FromHandlePermanent(box));
            if (!picker)
                return false;
            membertest::type(picker, SelectVehicleDialog::IDC_TEXT, plate);
            membertest::click(picker, IDOK);
            return true;
        };
        membertest::drive(script, [] { theApp.SelectAndViewVehicle(); });
        CMultiDocTemplate *t = theApp.vehicleTemplate();
        if (!t || t->documents().empty() || t->documents().back()->views().empty())
            return nullptr;
        return dynamic_cast<VehicleView *>(t->documents().back()->views().front());
    }

    // The PDF path serves as the printer name and is cleared afterwards, so that a later print
    // does not go to this file. An old file is removed first; otherwise a print that wrote nothing
    // could pass on the output of an earlier run.
    std::string print(VehicleView *view, const std::string &name)
    {
        const std::string pdf = zktest::printOutputFolder(out) + "/" + name;
        std::remove(pdf.c_str());
        mfc::setDefaultPrinterName(CString(pdf.c_str()));
        EXPECT_TRUE(view->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr));
        mfc::setDefaultPrinterName(CString());
        return pdf;
    }

    static void closeAll()
    {
        if (CMultiDocTemplate *t = theApp.vehicleTemplate()) {
            // The list is copied because closing a document can take it out of the template's own
            // list while the loop runs.
            const auto docs = t->documents();
            for (CDocument *doc : docs)
                doc->OnCloseDocument();
        }
    }

    int ownerId = 0;
    int id = 0;
    zktest::TempFolder out;
};

// Gives the first word that matches exactly, or null. The pointer leads into the caller's vector
// and is good only as long as that vector is unchanged.
const zktest::PdfWord *wordOf(const std::vector<zktest::PdfWord> &words, const std::string &text)
{
    for (const zktest::PdfWord &w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

// A missing word gives -1, so sameRow fails without a crash when a label's partner is not on the
// page.
double wordY(const std::vector<zktest::PdfWord> &words, const std::string &text)
{
    const zktest::PdfWord *w = wordOf(words, text);
    return w ? w->y : -1;
}

int occurrences(const std::string &text, const std::string &word)
{
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

TEST_P(VehiclePage, PrintsTitleGridRowsNotesOwnerAndHistoryWithTheUserValueInGreen)
{
    VehicleView *view = open("RIL 1");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument()->GetTitle().toUtf8(),
              "Vehicle " + std::to_string(id) + " Riley Elf");
    // The page is closed as soon as the file is written; everything below reads the PDF alone,
    // first as text, then as words with positions and last as a picture.
    const std::string pdf = print(view, "vehicle-page.pdf");
    closeAll();
    const std::string text = zktest::pdfText(pdf);
    EXPECT_NE(text.find("Vehicle " + std::to_string(id) + " - Riley Elf (RIL 1)"),
              std::string::npos)
        << text;
    const std::string today =
        DabrikClock::today()
            .toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored))
            .toUtf8();
    EXPECT_NE(text.find(today), std::string::npos) << text;
    EXPECT_EQ(occurrences(text, "NOTES"), 1) << text;
    for (const char *shown : {"Owner Details", "MEMBER_NAME", "Olive Owner", "0111 222", "0777 888",
                              "olive@example.org", "Vehicle History", "Bought new", "Resprayed",
                              "Colour:", "Sea green", "VIN123"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;

    // Row by row: the left labels downwards with the right ones beside them, the notes' three
    // lines on the rows of the engine, the user-defined field after the engine's.
    const std::vector<zktest::PdfWord> words = zktest::pdfWords(pdf);
    const char *left[] = {
        "VEHICLE_ID",    "VEHICLE_NAME",        "VEHICLE_MANUFACTURED",     "VEHICLE_VIN",
        "VEHICLE_PLATE", "VEHICLE_ENGINE_SIZE", "VEHICLE_ENGINE_CYLINDERS", "VEHICLE_FUEL",
        "Colour:"};
    // y grows down the page. Starting at -1 also catches a first label that is missing, since its
    // own -1 is not greater.
    double last = -1;
    for (const char *label : left) {
        const double y = wordY(words, label);
        EXPECT_GT(y, last) << label;
        last = y;
    }
    // One point of difference is allowed. The loop above has already required the left-hand labels
    // to be found, so a missing partner, at -1, cannot match them.
    const auto sameRow = [&](const std::string &a, const std::string &b) {
        EXPECT_NEAR(wordY(words, a), wordY(words, b), 1.0) << a << " / " << b;
    };
    sameRow("VEHICLE_ID", "VEHICLE_LS_DATE");
    sameRow("VEHICLE_NAME", "VEHICLE_LS_MILEAGE");
    sameRow("VEHICLE_VIN", "VEHICLE_NS_DATE");
    sameRow("VEHICLE_PLATE", "VEHICLE_NS_MILEAGE");
    sameRow("VEHICLE_ENGINE_SIZE", "NOTES");
    sameRow("VEHICLE_ENGINE_SIZE", "one");
    sameRow("VEHICLE_ENGINE_CYLINDERS", "two");
    sameRow("VEHICLE_FUEL", "three");
    // The last user-defined value's second line continues on the next row, in its value cell.
    EXPECT_GT(wordY(words, "metallic"), wordY(words, "Colour:") + 5);
    ASSERT_TRUE(wordOf(words, "metallic") && wordOf(words, "Sea"));
    EXPECT_NEAR(wordOf(words, "metallic")->x, wordOf(words, "Sea")->x, 1.0);
    EXPECT_LT(wordY(words, "Bought"), wordY(words, "Resprayed"));
    EXPECT_LT(wordY(words, "Colour:"), wordY(words, "Owner"));
    EXPECT_LT(wordY(words, "Owner"), wordY(words, "History"));

    // In colour, the value's glyphs are green (0, 128, 0), and only on its two rows.
    const std::string png = out.file("page");
    // Needs pdftoppm on the path: if it cannot be started, execute returns a negative value and
    // the test stops. With -singlefile the picture is named after the prefix with .png added and
    // no page number.
    ASSERT_EQ(
        QProcess::execute("pdftoppm", {"-png", "-r", "216", "-f", "1", "-l", "1", "-singlefile",
                                       QString::fromStdString(pdf), QString::fromStdString(png)}),
        0);
    const QImage page =
        QImage(QString::fromStdString(png + ".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    // 216 dpi is three pixels a point, so a word at 100 points is looked for at pixel row 300.
    const double rowY = wordY(words, "Sea") * 3; // points at 216 dpi
    const QRgb wanted = qRgb(0, 128, 0);
    int green = 0, elsewhere = 0;
    for (int y = 0; y < page.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        // Only pixels of exactly the wanted colour count, the alpha byte masked off. A hit belongs
        // to the value when its row lies less than 45 pixels above rowY or less than 105 below it,
        // that is 15 and 35 points, which leaves room for the second line.
        for (int x = 0; x < page.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (wanted & 0xFFFFFF))
                ++(std::abs(y - rowY - 30) < 75 ? green : elsewhere);
    }
    EXPECT_GT(green, 10);
    EXPECT_EQ(elsewhere, 0);
}

TEST_P(VehiclePage, WithoutAPlateTheTitleHasNoParentheses)
{
    Vehicle bare;
    bare.make("Austin");
    bare.model("Seven");
    bare.vin("BARE7");
    ASSERT_TRUE(bare.save());
    VehicleView *view = open("BARE7");
    ASSERT_NE(view, nullptr);
    const std::string pdf = print(view, "vehicle-bare.pdf");
    closeAll();
    const std::string text = zktest::pdfText(pdf);
    // The line break in the searched text is the check: an empty pair of parentheses after the
    // name would come before it, and the text would not be found.
    EXPECT_NE(text.find("Vehicle " + std::to_string(bare.id()) + " - Austin Seven\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Owner Details"), std::string::npos) << text;
    EXPECT_EQ(text.find("Vehicle History"), std::string::npos) << text;
}

// Hints for another vehicle change nothing; a change of this one rebuilds the page; delete is
// off by default, and on it asks, No keeps everything and Yes takes the vehicle's related rows
// with it and closes the page.
TEST_P(VehiclePage, FollowsItsVehiclesHintsAndDeletesItWithItsRelatedRows)
{
    // A hint carries the vehicle's id in the pointer itself; it points to no object and must not
    // be dereferenced.
    const auto object = [](int n) { return reinterpret_cast<CObject *>(static_cast<intptr_t>(n)); };
    VehicleView *view = open("RIL 1");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->deleteAllowed());
    view->OnDelete(); // nothing asked, nothing deleted
    // The row is changed behind the page's back, so the page goes on holding Elf until a hint with
    // its own id makes it read again.
    exec("update vehicle set model = 'Kestrel' where id = " + std::to_string(id));
    theApp.UpdateAllViews(nullptr, VehicleView::HintChanged, object(id + 1));
    theApp.UpdateAllViews(nullptr, VehicleView::HintDeleted, object(id + 1));
    QApplication::processEvents();
    ASSERT_EQ(theApp.vehicleTemplate()->documents().size(), 1u);
    EXPECT_EQ(view->GetDocument()->vehicle().model().toUtf8(), "Elf");
    theApp.UpdateAllViews(nullptr, VehicleView::HintChanged, object(id));
    EXPECT_EQ(view->GetDocument()->vehicle().model().toUtf8(), "Kestrel");
    closeAll();

    ASSERT_EQ(theAppDB.setOptionInteger("flags", "EnableDeleteVehicle", 1), 0u);
    const std::string of = std::to_string(id);
    const std::vector<std::string> related = {
        "select count(*) from vehicle where id = " + of,
        "select count(*) from vehiclenotes where id = " + of,
        "select count(*) from vehicledata where id = " + of,
        "select count(*) from history where objtype = 1 and objid = " + of,
        "select count(*) from scancode where type = 5 and objid = " + of};
    const std::vector<long long> before = {1, 1, 1, 2, 1};
    // No has to come first: Yes removes the vehicle that both rounds pick.
    for (const char *answer : {"No", "Yes"}) {
        SCOPED_TRACE(answer);
        view = open("RIL 1");
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->deleteAllowed());
        std::string question;
        // Arranged before OnDelete, which does not return until its question is answered.
        quorraltest::answerBox(answer, &question, 120);
        view->OnDelete();
        EXPECT_NE(question.find("Deleting a vehicle is a permanent operation"), std::string::npos)
            << question;
        const bool yes = std::string(answer) == "Yes";
        for (size_t i = 0; i < related.size(); ++i)
            EXPECT_EQ(count(related[i]), yes ? 0 : before[i]) << related[i];
        // The page may close only when later events run, so the count is asked again while events
        // are processed. After No it must be 1, after Yes it must fall to 0.
        EXPECT_TRUE(zktest::eventually(
            [&] {
                QApplication::processEvents();
                return theApp.vehicleTemplate()->documents().size() == (yes ? 0u : 1u);
            },
            std::chrono::seconds(120)));
        closeAll();
    }
}

TEST_P(VehiclePage, TheStartPagesVehiclePicturesPickAVehicleFirst)
{
    StartPageDoc *start = office->startPage();
    ASSERT_NE(start, nullptr);
    install->module(QMX::ModuleVehicles, true);
    theApp.UpdateAllViews(nullptr, 13, nullptr);
    QApplication::processEvents();
    for (unsigned command : {QMX::IdViewVehicle, QMX::IdEditVehicle}) {
        SCOPED_TRACE(command);
        const int picture = quorraltest::pictureOf(start, command);
        ASSERT_GE(picture, 0);
        QString title;
        // Cancelling the picker must leave no page behind, which the last line checks after both
        // pictures.
        zktest::answerModal(
            [&](QWidget *modal) {
                title = modal->windowTitle();
                fennicktest::DialogAnswers::cancel(modal);
            },
            120);
        quorraltest::clickPicture(start, picture);
        EXPECT_EQ(title.toStdString(), "Select Vehicle");
    }
    EXPECT_TRUE(theApp.vehicleTemplate()->documents().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, VehiclePage, ::testing::Values("sqlite", "mariadb"),
                         zktest::dbEngineName);

} // namespace
