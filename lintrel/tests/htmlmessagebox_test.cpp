// The HTML message box: button sets, captions, icons and default buttons by type, Help, the
// answers of Escape and the close box, the layout on the fixed-metrics device and the real
// dialog under the offscreen platform, answered by the test; and the Help command.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "FixedMetricsDC.h"
#include "TempFolder.h"
#include "brisco/ZKAppConfig.h"
#include "lintrel/CHtmlMessageBox.h"
#include "lintrel/CZeviqApp.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

// Answers the next modal box once it shows: the action gets the dialog.
void answer(std::function<void(QDialog *)> action, int tries = 200)
{
    // The timer has to be queued before the box opens, because the modal call blocks and only its
    // own event loop runs this. With 200 retries 10 ms apart, the search lasts about two seconds
    // and then ends without calling the action.
    QTimer::singleShot(10, [action, tries] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            action(dialog);
        } else if (tries > 0) {
            answer(action, tries - 1);
        }
    });
}

// Matches the exact caption and returns the first hit, or nullptr, which press() turns into a test
// failure.
QPushButton *button(QDialog *dialog, const QString &caption)
{
    for (auto *b : dialog->findChildren<QPushButton *>()) {
        if (b->text() == caption) {
            return b;
        }
    }
    return nullptr;
}

// Keeps the box's own order, so comparing with an expected set checks the sequence of the buttons
// as well as their captions and ids.
std::vector<std::pair<std::string, UINT>> buttonsOf(const CHtmlMessageBox &box)
{
    std::vector<std::pair<std::string, UINT>> out;
    for (const auto &b : box.buttons()) {
        out.emplace_back(b->caption().toUtf8(), b->id());
    }
    return out;
}

// A configuration whose help is shown only into a list.
class HelpConfig : public util::ZKAppConfig {
public:
    using ZKAppConfig::ZKAppConfig;
    zeviq::ZKValue getProductValue(const ZKString &name) const override
    {
        // Only the package name is fixed here; it is the Suite that the help search falls back to.
        // Every other name goes to the base class.
        return name == ZKString("PRODUCT_PACKAGE") ? zeviq::ZKValue(ZKString("Suite"))
                                                   : ZKAppConfig::getProductValue(name);
    }
    bool isProductValue(const ZKString &name) const override
    {
        return !getProductValue(name).toString().isEmpty();
    }
    bool showHelp(const ZKString &topic) override
    {
        // Recorded before the result is given, so a test with succeed set to false can still see
        // which topic was asked for.
        shown.push_back(topic.toUtf8());
        return succeed;
    }
    ZKString getHelpPath(const ZKString &topic) override
    {
        // Folders are tried in list order and the first that holds the topic as a file wins; with
        // no match, or no folders, the path is empty.
        for (const auto &folder : folders) {
            ZKString path = ZKString(folder) + "/" + topic;
            if (zeviq::ZKFileInfo::isFile(path)) {
                return path;
            }
        }
        return ZKString();
    }
    std::vector<std::string> folders;
    std::vector<std::string> shown;
    bool succeed = true;
};

} // namespace

// The low four bits of the type choose the set: 7 and 15 name none and give no buttons, while icon
// and default-button flags leave the set alone. MB_HELP adds nothing in this table because the
// help id passed with it is 0.
TEST(HtmlMessageBox, ButtonSetsByType)
{
    using Set = std::vector<std::pair<std::string, UINT>>;
    struct Case {
        UINT type;
        Set buttons;
    } cases[] = {
        {0, {{"OK", 1}}},
        {1, {{"OK", 1}, {"Cancel", 2}}},
        {2, {{"Abort", 3}, {"Retry", 4}, {"Ignore", 5}}},
        {3, {{"Yes", 6}, {"No", 7}, {"Cancel", 2}}},
        {4, {{"Yes", 6}, {"No", 7}}},
        {5, {{"Retry", 4}, {"Cancel", 2}}},
        {6, {{"Cancel", 2}, {"Try Again", 10}, {"Continue", 11}}},
        {7, {}},
        {15, {}},
        {MB_YESNO | MB_HELP, {{"Yes", 6}, {"No", 7}}},
        {MB_OK | MB_ICONERROR | MB_DEFBUTTON2, {{"OK", 1}}},
    };
    for (const auto &c : cases) {
        CHtmlMessageBox box("text", c.type, 0, 10);
        EXPECT_EQ(buttonsOf(box), c.buttons) << c.type;
    }
    // Help only with the flag and a real help id.
    EXPECT_EQ(buttonsOf(CHtmlMessageBox("t", MB_OK | MB_HELP, 42, 10)),
              (Set{{"OK", 1}, {"Help", 9}}));
    // An id with all bits set counts as no help id, just as 0 does.
    EXPECT_EQ(buttonsOf(CHtmlMessageBox("t", MB_OK | MB_HELP, 0xFFFFFFFF, 10)), (Set{{"OK", 1}}));
    EXPECT_EQ(buttonsOf(CHtmlMessageBox("t", MB_OK, 42, 10)), (Set{{"OK", 1}}));
    // Help is added independently of the set, so it can be the only button of a type that
    // otherwise has none.
    EXPECT_EQ(buttonsOf(CHtmlMessageBox("t", 7 | MB_HELP, 42, 10)), (Set{{"Help", 9}}));
}

TEST(HtmlMessageBox, IconsAndDefaultButtons)
{
    for (UINT icon : {MB_ICONERROR, MB_ICONQUESTION, MB_ICONWARNING, MB_ICONINFORMATION}) {
        EXPECT_FALSE(CHtmlMessageBox("t", icon, 0, 10).icon().isNull()) << icon;
    }
    // 0x50 and 0xF0 lie in the icon bits but match no icon, and have to give a null icon just like
    // 0.
    for (UINT none : {0x00u, 0x50u, 0xF0u}) {
        EXPECT_TRUE(CHtmlMessageBox("t", none, 0, 10).icon().isNull()) << none;
    }
    // The 0x100 digit counts buttons from zero: 0x203 is the third of Yes, No, Cancel, index 2. An
    // index past the end falls back to the first button: 0x303 asks for a fourth of three and
    // 0x204 for a third of two. Without any buttons, as in 0x107, the index is still 0.
    struct Case {
        UINT type;
        size_t index;
    } cases[] = {
        {0x101, 1}, {0x100, 0}, {0x000, 0}, {0x203, 2},
        {0x303, 0}, {0x204, 0}, {0x106, 1}, {0x107, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CHtmlMessageBox("t", c.type, 0, 10).defaultButton(), c.index) << c.type;
    }
}

TEST(HtmlMessageBox, LayoutOnTheFixedMetricsDevice)
{
    LOGFONT font;
    font.lfHeight = -13; // characters 6 wide, lines 16 high
    zktest::FixedMetricsDC dc;

    // A short text: a block as wide as the button row ("Try Again" sets the button width).
    CHtmlMessageBox shortBox("Saved.", MB_OKCANCEL, 0, 10);
    auto l = shortBox.layout(dc, font, 1024);
    // Nine characters of 6 make 54, plus 24 across; a line of 16 plus 12 down: 78 by 28 for every
    // button, whatever its own caption.
    EXPECT_EQ(l.button, CSize(54 + 24, 16 + 12));
    // Two buttons, the gap of 5 between them and 20 more: 181. The text "Saved." needs only 36 and
    // is widened to this.
    EXPECT_EQ(l.rowWidth, 2 * 78 + 5 + 20);
    EXPECT_EQ(l.text, CSize(l.rowWidth, 17 + 4));
    // Works out as 201 by 79.
    EXPECT_EQ(l.client, CSize(20 + l.rowWidth, 10 + 20 + 28 + 17 + 4));
    EXPECT_EQ(l.rounds, 0);

    // A text some fifteen icon heights long on one line wraps at ten icon heights into a
    // block about ten times as wide as the icon is high.
    CHtmlMessageBox probe("", MB_OK | MB_ICONINFORMATION, 0, 10);
    // The icon's size comes from the platform style, so it is measured first and the long text is
    // built from it. The screen width of 4000 keeps the screen limit out of play.
    const int icon = probe.layout(dc, font, 4000).icon.cy;
    ASSERT_GE(icon, 32);
    std::string words;
    // Each word with its space is 6 x 6 = 36 wide. An icon 48 high gives 20 words, about 720 on
    // one line, which is over the limit of 480 and has to wrap once.
    for (int i = 0; i < 15 * icon / 36; ++i) {
        words += (i ? " " : "") + std::string("wwwww");
    }
    CHtmlMessageBox longBox(ZKString(words), MB_OK | MB_ICONINFORMATION, 0, 10);
    l = longBox.layout(dc, font, 4000);
    EXPECT_EQ(l.rounds, 1);
    EXPECT_LE(l.text.cx, 10 * icon);
    // 34 is two lines' worth of the 17 that a single line takes; a taller icon sets the height
    // instead.
    EXPECT_EQ(l.text.cy, std::max(34, icon) + 4);
    double ratio = static_cast<double>(l.text.cx) / (l.text.cy - 4);
    EXPECT_GT(ratio, 8.0);
    EXPECT_LE(ratio, 10.0);
    EXPECT_EQ(l.client.cx, 20 + l.text.cx + icon + 10);

    // Never wider than the screen allows, however long.
    std::string members;
    // At least 2000 characters of 6 make some 12000 on one line, more than any screen below, so
    // each needs at least one round of wrapping.
    for (int i = 0; members.size() < 2000; ++i) {
        members += "member" + std::to_string(i) + " ";
    }
    CHtmlMessageBox wordsBox(ZKString(members), MB_OK | MB_ICONWARNING, 0, 10);
    for (int screen : {1920, 800, 400, 200}) {
        l = wordsBox.layout(dc, font, screen);
        EXPECT_GE(l.rounds, 1) << screen;
        // The margins, the icon and its gap come off the screen width first: 1920 with an icon 48
        // wide leaves 1826. On a narrow screen the button row may be the larger value, and the
        // text may then be as wide as the row.
        EXPECT_LE(l.text.cx, std::max(screen - 36 - icon - 10, l.rowWidth)) << screen;
    }

    // An icon takes its width and a margin.
    CHtmlMessageBox iconBox("Saved.", MB_OK | MB_ICONINFORMATION, 0, 10);
    l = iconBox.layout(dc, font, 1024);
    EXPECT_GT(l.icon.cx, 0);
    EXPECT_EQ(l.iconGap, 10);
    EXPECT_EQ(l.client.cx, 20 + l.text.cx + l.icon.cx + 10);
    // The icon and the text share one band, so only the taller of them counts towards the height.
    EXPECT_EQ(l.client.cy, 10 + 20 + 28 + std::max(17, static_cast<int>(l.icon.cy)) + 4);
}

TEST(HtmlMessageBox, AWrapThatGainsNothingEndsTheLoop)
{
    LOGFONT font;
    font.lfHeight = -13;
    zktest::FixedMetricsDC dc;
    // One word far wider than any width the loop can ask for: no round makes it narrower.
    CHtmlMessageBox box(ZKString(std::string(3000, 'x')), MB_OK, 0, 10);
    // The word is 3000 x 6 = 18000 wide and has no place to break. The loop has to stop when a
    // round brings no gain, and the block is still held to the screen's 300.
    auto l = box.layout(dc, font, 300);
    EXPECT_LE(l.rounds, 2);
    EXPECT_LE(l.text.cx, 300);
}

namespace {

// Runs a box and answers it with action once shown; returns what the box returned.
int runBox(const ZKString &text, UINT type, std::function<void(QDialog *)> action, UINT help = 0)
{
    // Queued first, since the next call returns only after the box has been closed.
    answer(action);
    return HtmlMessageBox(text, type, help, 10);
}

// Returns void because ASSERT_NE can only leave such a function; it leaves before a null button is
// clicked.
void press(QDialog *dialog, const char *caption)
{
    QPushButton *b = button(dialog, caption);
    ASSERT_NE(b, nullptr) << caption;
    b->click();
}

void escape(QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }

void closeBox(QDialog *dialog) { dialog->close(); }

} // namespace

TEST(HtmlMessageBoxDialog, ButtonsAnswerWithTheirIds)
{
    struct Case {
        UINT type;
        const char *caption;
        int result;
    } cases[] = {
        {MB_OK, "OK", IDOK},
        {MB_OKCANCEL, "Cancel", IDCANCEL},
        {2, "Abort", IDABORT},
        {2, "Retry", IDRETRY},
        {2, "Ignore", IDIGNORE},
        {3, "Yes", IDYES},
        {3, "No", IDNO},
        {4, "No", IDNO},
        {5, "Retry", IDRETRY},
        {6, "Try Again", IDTRYAGAIN},
        {6, "Continue", IDCONTINUE},
        {MB_YESNO | MB_ICONQUESTION, "Yes", IDYES},
    };
    // The caption is looked up in the real dialog and clicked, so this ties each visible text to
    // the id the call returns, through markup in the message as well.
    for (const auto &c : cases) {
        EXPECT_EQ(runBox("Renew <b>now</b>?", c.type, [&](QDialog *d) { press(d, c.caption); }),
                  c.result)
            << c.type << " " << c.caption;
    }
}

// A lone OK answers with its own id, and a set with Cancel answers IDCANCEL, as does the empty set
// 7. Abort/Retry/Ignore and Yes/No have neither, so the box has to stay open; there the expected
// result is that of the button named in after.
TEST(HtmlMessageBoxDialog, EscapeAndTheCloseBoxAnswerOnlyWhereTheSystemBoxWould)
{
    struct Case {
        UINT type;
        int result;        // what Escape or the close box gives
        const char *after; // the button that ends a box they leave open
    } cases[] = {
        {MB_OK, IDOK, nullptr},
        {MB_OKCANCEL, IDCANCEL, nullptr},
        {2, IDABORT, "Abort"},
        {3, IDCANCEL, nullptr},
        {4, IDNO, "No"},
        {5, IDCANCEL, nullptr},
        {6, IDCANCEL, nullptr},
        {7, IDCANCEL, nullptr},
        {MB_YESNO | MB_ICONQUESTION, IDYES, "Yes"},
    };
    for (const auto &c : cases) {
        for (auto how : {escape, closeBox}) {
            int result = runBox("Leave?", c.type, [&](QDialog *d) {
                how(d);
                if (c.after) {
                    // Lets any closing that was only posted take effect, so that the visibility
                    // check sees the final state.
                    QApplication::processEvents();
                    EXPECT_TRUE(d->isVisible()) << c.type;
                    press(d, c.after);
                }
            });
            EXPECT_EQ(result, c.result) << c.type;
        }
    }
}

TEST(HtmlMessageBoxDialog, DefaultButtonHasTheFocus)
{
    struct Case {
        UINT type;
        const char *focused;
    } cases[] = {{0x101, "Cancel"}, {0x100, "OK"}, {0x203, "Cancel"}, {0x004, "Yes"}};
    for (const auto &c : cases) {
        std::string focused;
        bool isDefault = false;
        // Focus is read before Escape, which may close the box. Yes/No ignores Escape and stays
        // visible, so it is ended by its button; otherwise the modal call would not return.
        runBox("Focus", c.type, [&](QDialog *d) {
            auto *b = qobject_cast<QPushButton *>(d->focusWidget());
            focused = b ? b->text().toStdString() : "";
            isDefault = b && b->isDefault();
            escape(d);
            if (d->isVisible()) {
                press(d, c.focused);
            }
        });
        EXPECT_EQ(focused, c.focused) << c.type;
        EXPECT_TRUE(isDefault) << c.type;
    }
}

TEST(HtmlMessageBoxDialog, TheDialogTakesItsLayout)
{
    CHtmlMessageBox box("Your card <b>0042</b> is ready.", MB_OKCANCEL | MB_ICONINFORMATION, 0, 10);
    ASSERT_TRUE(box.Create());
    QSize size;
    QRect text;
    std::vector<QRect> buttons;
    bool icon = false;
    // Geometry is collected while the dialog is open and compared after DoModal with the layout
    // the box kept.
    answer([&](QDialog *d) {
        size = d->size();
        text = box.textControl().m_hWnd->geometry();
        for (auto *b : d->findChildren<QPushButton *>()) {
            buttons.push_back(b->geometry());
        }
        icon = !d->findChildren<QLabel *>().isEmpty();
        press(d, "OK");
    });
    EXPECT_EQ(box.DoModal(), IDOK);
    const auto &l = box.shownLayout();
    EXPECT_EQ(size, QSize(l.client.cx, l.client.cy));
    // The text starts after the margin of 10 and, where there is an icon, after the icon and its
    // gap.
    EXPECT_EQ(text, QRect(10 + l.icon.cx + l.iconGap, 10, l.text.cx, l.text.cy));
    EXPECT_TRUE(icon);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].top(), l.client.cy - 10 - l.button.cy);
    // QRect::right() is the last pixel inside the rectangle, hence the extra 1 to get the true gap
    // of 5.
    EXPECT_EQ(buttons[1].left() - buttons[0].right() - 1, 5);
    // The row is centred.
    EXPECT_NEAR(buttons[0].left(), l.client.cx - 1 - buttons[1].right(), 1);
}

namespace {

// Sets up an application whose name, Club Kiosk, differs from its program name, Kiosk, so tests
// can tell which is used. The application holds a pointer to config, so it is reset in TearDown
// while config still exists; registry is built from folder and has to be declared after it.
class HelpApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        config.setProgramInfo(util::ZKAppInfo(7, 0, "Kiosk", 2, 5));
        app = std::make_unique<CZeviqApp>(&config, true);
        app->m_pszAppName = "Club Kiosk";
    }
    void TearDown() override { app.reset(); }

    zktest::TempFolder folder;
    zktest::MovedRegistry registry{folder};
    HelpConfig config{"turnel"};
    std::unique_ptr<CZeviqApp> app;
};

} // namespace

// runBox passes no title, so the one seen here can only come from the application set up by the
// fixture.
TEST_F(HelpApp, TheTitleIsTheMainApplicationsName)
{
    QString title;
    runBox("t", MB_OK, [&](QDialog *d) {
        title = d->windowTitle();
        press(d, "OK");
    });
    EXPECT_EQ(title, "Club Kiosk");
}

TEST_F(HelpApp, HelpOpensTheHelpAndTheBoxStays)
{
    folder.write("help/Kiosk/index.html", "<p>kiosk</p>");
    config.folders = {folder.file("help")};
    bool open = false;
    int result = runBox(
        "Need help?", MB_YESNO | MB_HELP,
        [&](QDialog *d) {
            // Help must not end the modal call: the box is checked while still open, and No then
            // gives the result. The id 4711 is there because without one there would be no Help
            // button.
            press(d, "Help");
            QApplication::processEvents();
            open = d->isVisible();
            press(d, "No");
        },
        4711);
    EXPECT_EQ(result, IDNO);
    EXPECT_TRUE(open);
    // The help is found under the program name Kiosk, not under the title Club Kiosk.
    EXPECT_EQ(config.shown, std::vector<std::string>{folder.file("help") + "/Kiosk/index.html"});
}

// Each case leaves out the winner of an earlier one, which shows the order: the program's folder,
// the program's single page, then the same two for the package. With no file at all the bare
// index.html is passed on, without a folder in front.
TEST_F(HelpApp, OnAppHelpFindsTheProgramsThenThePackagesHelp)
{
    struct Case {
        std::vector<std::string> files;
        std::string shown;
    } cases[] = {
        {{"Kiosk/index.html", "Kiosk.html", "Suite/index.html"}, "Kiosk/index.html"},
        {{"Kiosk.html", "Suite/index.html"}, "Kiosk.html"},
        {{"Suite/index.html", "Suite.html"}, "Suite/index.html"},
        {{"Suite.html"}, "Suite.html"},
        {{}, "index.html"},
    };
    for (const auto &c : cases) {
        // A new folder for each case, so that files written for an earlier one cannot be found.
        zktest::TempFolder help;
        for (const auto &f : c.files) {
            help.write(f, "<p>help</p>");
        }
        config.folders = {help.path()};
        config.shown.clear();
        app->OnAppHelp();
        ASSERT_EQ(config.shown.size(), 1u);
        EXPECT_EQ(config.shown[0], c.files.empty() ? c.shown : help.path() + "/" + c.shown);
    }
}

TEST_F(HelpApp, AFailedShowHelpSaysSo)
{
    config.succeed = false;
    QString text;
    bool warning = false;
    // OnAppHelp blocks in the message box when showing help fails, so the answer has to be waiting
    // beforehand.
    answer([&](QDialog *d) {
        for (auto *l : d->findChildren<QWidget *>()) {
            // Gives null for widgets that belong to no CWnd, so those are skipped; the text
            // control is recognised by its id, 999.
            CWnd *wnd = CWnd::FromHandlePermanent(l);
            if (wnd && wnd->GetDlgCtrlID() == 999) {
                text = zeviq::toQString(wnd->GetWindowText());
            }
        }
        warning = !d->findChildren<QLabel *>().isEmpty();
        escape(d);
    });
    app->OnAppHelp();
    // No folders are set in this test, so the search ends at the bare name, which is still tried
    // once before the message appears.
    EXPECT_EQ(config.shown, std::vector<std::string>{"index.html"});
    EXPECT_EQ(text, "Help file not found");
    EXPECT_TRUE(warning);
}

// No answer is queued, so a modal box opened here would never be closed: the test ends only if
// OnAppHelp returns without showing one.
TEST(HelpWithoutConfiguration, DoesNothing)
{
    CZeviqApp app(nullptr, false);
    app.OnAppHelp();
}
