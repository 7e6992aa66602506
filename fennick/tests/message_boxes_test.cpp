// The application base's message boxes are HTML message boxes: buttons, default button, icon
// and the code of each button; HTML texts drawn as markup and plain texts as written; and the
// boxes of the start, of a failed open and of the busy receipt printer.
#include "FennickTestSupport.h"

#include <fstream>

#include "TempFolder.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "fennick/ReceiptPrinter.h"
#include "lintrel/CHtmlMessageBox.h"
#include "mfc/CDialog.h"

using fennicktest::Installation;
using fennicktest::ModalAnswerer;
using fennicktest::ShownBox;
using zeviq::ZKString;

namespace {

// Lets the program show real message boxes, answers each with a chosen button and compares the box
// and the code that comes back. A BoxAnswer has to exist before the call that shows the box,
// because that call returns only after the box is answered. The tests then expect exactly one
// recorded box, so a second one would be noticed too. The boxes come from Fennick::messageBox
// directly, from the start of theAppConfig and from the receipt printer.
constexpr int VisitLogger = 20002;

// Answers each message box with the button of that id and keeps what it showed.
struct BoxAnswer {
    // The callback captures this, so the object must stay in place while it answers boxes. It
    // records the box before pressing the button, since the press ends the box. The ASSERT leaves
    // only the callback and not the test.
    explicit BoxAnswer(int button)
        : answerer([this, button](QWidget *w) {
              CHtmlMessageBox *box = fennicktest::messageBoxOf(w);
              ASSERT_NE(nullptr, box) << "not an HTML message box";
              shown.push_back(fennicktest::shownBox(*box));
              EXPECT_TRUE(fennicktest::pressMessageBoxButton(w, button)) << button;
          })
    {
    }
    // Declared before answerer, so it is built first and destroyed last: the callback has a list
    // to write to for as long as the answerer lives.
    std::vector<ShownBox> shown;
    ModalAnswerer answerer;
};

TEST(ApplicationBaseBoxes, EachButtonOfEachSetGivesItsCode)
{
    // With no MB_DEFBUTTON flag the first button is the default; MB_DEFBUTTON2 moves it to the
    // second, here IDNO, and MB_DEFBUTTON3 to the third, here IDCANCEL.
    const struct {
        unsigned type;
        std::vector<int> buttons;
        int defaultButton;
        ShownBox::Icon icon;
    } cases[] = {
        {MB_OK | MB_ICONWARNING, {IDOK}, IDOK, ShownBox::Warning},
        {MB_YESNO | MB_ICONWARNING, {IDYES, IDNO}, IDYES, ShownBox::Warning},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, ShownBox::Question},
        {MB_RETRYCANCEL | MB_ICONSTOP, {IDRETRY, IDCANCEL}, IDRETRY, ShownBox::Error},
        {MB_OKCANCEL | MB_ICONINFORMATION, {IDOK, IDCANCEL}, IDOK, ShownBox::Information},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL, ShownBox::NoIcon},
        {MB_ABORTRETRYIGNORE | MB_ICONERROR,
         {IDABORT, IDRETRY, IDIGNORE},
         IDABORT,
         ShownBox::Error},
    };
    for (const auto &c : cases) {
        // A box can be answered once, so it is opened anew for each of its buttons: 15 boxes for
        // the seven sets.
        for (int button : c.buttons) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << ", button " << button);
            BoxAnswer answer(button);
            EXPECT_EQ(button, Fennick::messageBox("Go <b>on</b>?", c.type));
            ASSERT_EQ(1u, answer.shown.size());
            const ShownBox &shown = answer.shown[0];
            EXPECT_EQ(c.buttons, shown.buttons);
            EXPECT_EQ(c.defaultButton, shown.defaultButton);
            EXPECT_EQ(c.icon, shown.icon);
            // The bold tags of the text passed in are drawn and so are missing from the text
            // shown.
            EXPECT_EQ("Go on?", shown.text);
        }
    }
}

TEST(ApplicationBaseBoxes, APlainTextShowsAsWrittenWhateverMarkupItHolds)
{
    // The second text already holds "&lt;", which must show as these four characters, so the
    // ampersand has to be escaped as well as the angle brackets. The third one checks that a line
    // break survives.
    const char *const hostile[] = {
        "near \"<\": syntax error",
        "Table 'a<b>c' & \"R&D;\" <script>alert(1)</script> &lt; stays",
        "first line\nsecond <line> & third;",
        "<p>not a paragraph</p>",
    };
    for (const char *text : hostile) {
        SCOPED_TRACE(text);
        BoxAnswer answer(IDOK);
        EXPECT_EQ(IDOK, Fennick::messageBox(Fennick::plainTextToHtml(text), MB_OK));
        ASSERT_EQ(1u, answer.shown.size());
        EXPECT_EQ(text, answer.shown[0].text);
    }
}

TEST(ApplicationBaseBoxes, SetupNotRunAsksYesOrNoWithTheLibrarysOwnText)
{
    Installation install;
    // The zero marks the setup as not complete, which makes init() ask its question; IDNO leaves
    // the wizard unopened and init() returns false.
    install.setMachine("", "setupcomplete", 0);
    BoxAnswer answer(IDNO);
    EXPECT_FALSE(theAppConfig.init(VisitLogger, nullptr, false, true));
    ASSERT_EQ(1u, answer.shown.size());
    const ShownBox &shown = answer.shown[0];
    EXPECT_EQ((std::vector<int>{IDYES, IDNO}), shown.buttons);
    EXPECT_EQ(IDYES, shown.defaultButton);
    EXPECT_EQ(ShownBox::Warning, shown.icon);
    // Its markup is drawn, not shown: a paragraph break and "Yes" in bold.
    EXPECT_EQ("You have not yet run the setup wizard - please do so now and then re-start this "
              "program.\nPress Yes to run setup now or no to run setup later.",
              shown.text);
}

TEST(ApplicationBaseBoxes, AFailedOpenShowsItsTextAsWritten)
{
    Installation install;
    // The file exists but holds 4096 letters instead of a database, so the open fails on its
    // content and not on a missing file. The temporary stream closes it at the end of the
    // statement, before init() reads it.
    std::ofstream(install.dataDir() + "/KVRdatabase_V2.mdb") << std::string(4096, 'x');
    // An installation's wording with characters that would be markup.
    const std::string words = "The file <KVRdatabase_V2.mdb> can't be opened: R&D; \"data\" & co.";
    const std::string table = install.folder().file("words.ini");
    // Replaces the general text of the dberror section, so that the box has to show characters
    // which would vanish or change as markup.
    std::ofstream(table) << "[dberror]\ngeneral = " << words << "\n";
    const fennicktest::AddedStringTable wording(table, false);

    BoxAnswer answer(IDOK);
    EXPECT_FALSE(theAppConfig.init(VisitLogger, nullptr, false, true));
    // theAppConfig outlives the test, so it is closed even though init() failed.
    theAppConfig.closeDatabase();
    ASSERT_EQ(1u, answer.shown.size());
    EXPECT_EQ(words, answer.shown[0].text);
    EXPECT_EQ(std::vector<int>{IDOK}, answer.shown[0].buttons);
    EXPECT_EQ(ShownBox::Warning, answer.shown[0].icon);
}

TEST(ApplicationBaseBoxes, TheBusyReceiptPrinterAsksRetryOrCancelWithTheStopIcon)
{
    zktest::TempFolder folder;
    ReceiptPrinter printer;
    BoxAnswer answer(IDCANCEL);
    // The folder "missing" is never made, so the open fails without a printer being needed.
    // IDCANCEL then ends the attempt, and open() returns an error code.
    EXPECT_NE(0u, printer.open(ZKString(folder.file("missing") + "/receipt.pdf"), true, 0, 10));
    EXPECT_FALSE(printer.isOpen());
    ASSERT_EQ(1u, answer.shown.size());
    const ShownBox &shown = answer.shown[0];
    EXPECT_EQ((std::vector<int>{IDRETRY, IDCANCEL}), shown.buttons);
    EXPECT_EQ(IDRETRY, shown.defaultButton);
    EXPECT_EQ(ShownBox::Error, shown.icon);
    EXPECT_EQ("Can't open the receipt printer device - it may be in use by another "
              "application.\nPlease close any application using the printer and press retry, or "
              "press cancel to ignore the problem and have no receipt printed.",
              shown.text);
}

} // namespace
