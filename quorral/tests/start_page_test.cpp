// The start page of a started back office: its background and logo as grabs of the real
// window, stored values it cannot draw taken as the defaults, and a click on each picture
// running its action, with stand-ins for the card designer and the administration program
// that record their arguments.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <QApplication>
#include <QTest>

#include "Eventually.h"
#include "ModalAnswer.h"
#include "OfficeTestSupport.h"
#include "QMX.h"
#include "StartPageDoc.h"
#include "dabrik/Operator.h"
#include "fennick/AppConfig.h"
#include "mfc/CPropertySheet.h"
#include "mfc/CView.h"
#include "options/OptionsWizard.h"
#include "zeviq/ZKRegistryKey.h"

namespace {

QWidget *viewOf(StartPageDoc *page)
{
    return page && !page->views().empty() ? page->views().front()->m_hWnd : nullptr;
}

QImage grab(StartPageDoc *page)
{
    QWidget *view = viewOf(page);
    if (!view)
        return {};
    view->repaint();
    return view->grab().toImage();
}

std::string readAll(const std::string &file)
{
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A program that writes its arguments, one a line, into record.
void standIn(const std::string &program, const std::string &record)
{
    std::filesystem::create_directories(std::filesystem::path(program).parent_path());
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                           << record << ".part && mv " << record << ".part " << record << "\n";
    ::chmod(program.c_str(), 0755);
}

TEST(StartPageGrab, PaintsTheBackgroundColourOrPictureAndATextLogoInItsColour)
{
    quorraltest::Installation install;
    const std::string picture = install.folder().file("green.png");
    QImage green(8, 8, QImage::Format_RGB32);
    green.fill(QColor(0, 200, 0));
    ASSERT_TRUE(green.save(QString::fromStdString(picture)));
    install.option("bgColor", 0x0080FF);
    install.option("logoMode", 1);
    install.option("logoTextFontColor", 0x0000FF);
    install.option("logoTextFontSize", 400);
    quorraltest::RunningOffice office;
    ASSERT_TRUE(office.started());
    StartPageDoc *page = office.startPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetLogoText().toUtf8(),
              theAppConfig.getProductString("PRODUCT_TITLE").toUtf8());
    const QImage plain = grab(page);
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(plain.pixelColor(1, plain.height() - 2), QColor(255, 128, 0));
    // The title drawn in red at the top: some pixel of the logo's band is the font's colour.
    bool red = false;
    for (int y = 0; y < plain.height() / 4 && !red; ++y) {
        for (int x = 0; x < plain.width() && !red; ++x)
            red = plain.pixelColor(x, y) == QColor(255, 0, 0);
    }
    EXPECT_TRUE(red) << "no logo text in the font's colour";

    install.option("bgFilename", picture);
    page->build();
    const QImage pictured = grab(page);
    EXPECT_EQ(pictured.pixelColor(1, pictured.height() - 2), QColor(0, 200, 0));
}

// Values of "qmx/options" of the wrong type or out of range: the page draws with the defaults.
TEST(StartPageBadOptions, DrawsWithTheDefaults)
{
    quorraltest::Installation install;
    const std::string text = install.folder().file("notes.png");
    std::ofstream(text) << "only some text, no picture\n";
    const std::string empty = install.folder().file("empty.png");
    std::ofstream{empty};
    struct Case {
        const char *name;
        const char *key;
        int number;
        const char *value; // a text value when not null
    };
    const Case cases[] = {
        {"font size 0", "logoTextFontSize", 0, nullptr},
        {"font size -5", "logoTextFontSize", -5, nullptr},
        {"font size 100000", "logoTextFontSize", 100000, nullptr},
        {"font size as text", "logoTextFontSize", 0, "large"},
        {"logo mode 7", "logoMode", 7, nullptr},
        {"logo align -1", "logoAlign", -1, nullptr},
        {"font style 99", "logoTextFontStyle", 99, nullptr},
        {"background a text file", "bgFilename", 0, text.c_str()},
        {"background missing", "bgFilename", 0, "/nonexistent/back.png"},
        {"background empty", "bgFilename", 0, empty.c_str()},
        {"logo picture a text file", "logoFilename", 0, text.c_str()},
    };
    quorraltest::RunningOffice office;
    ASSERT_TRUE(office.started());
    StartPageDoc *page = office.startPage();
    ASSERT_NE(page, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        install.option("logoMode", std::string(c.key) == "logoFilename" ? 2 : 1);
        if (c.value)
            install.option(c.key, std::string(c.value));
        else
            install.option(c.key, c.number);
        page->build();
        QWidget *view = viewOf(page);
        ASSERT_NE(view, nullptr);
        view->update();
        const QImage shown = grab(page);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.pixelColor(1, shown.height() - 2), QColor(255, 255, 255));
        EXPECT_GE(page->GetLogoType(), 0);
        EXPECT_LE(page->GetLogoType(), 2);
        EXPECT_GE(page->GetLogoPosition(), 0);
        EXPECT_LE(page->GetLogoPosition(), 2);
        EXPECT_GE(page->GetLogoFont().size(), 1.0);
        EXPECT_LE(page->GetLogoFont().size(), 500.0);
        EXPECT_LE(page->GetLogoFont().style(), 15);
        theAppConfig.setRegistryString("qmx/options", c.key, zeviq::ZKString(),
                                       zeviq::ZKRegistryCurrentUser);
        install.option("logoMode", 0);
        install.option("bgFilename", "");
        install.option("logoFilename", "");
        install.option("logoTextFontSize", 140);
        install.option("logoTextFontStyle", 1);
        install.option("logoAlign", 1);
    }
}

// Login off: every right holds. The pictures of the windows the program has (the vehicles'
// have a test of their own): Add, Edit and View Member, the four pass and card pictures, the card designer (only while its file is there), the
// administration program and the options; a click on each runs it, and on the designer's after
// its file is gone nothing.
TEST(StartPagePictures, ClicksRunTheProgramsAndTheOptions)
{
    quorraltest::Installation install;
    const std::string installDir = install.folder().file("install");
    const std::string designerDir = install.folder().file("designer");
    const std::string designerRecord = install.folder().file("designer.args");
    const std::string adminRecord = install.folder().file("admin.args");
    standIn(designerDir + "/embrel", designerRecord);
    standIn(installDir + "/ovrast", adminRecord);
    install.machine("", "installdir", installDir);
    // The designer's own installation, an absolute key of the machine-wide store.
    zeviq::ZKRegistryKey(zeviq::ZKRegistryLocalMachine, "Software/Halvern/Embrel")
        .setString("InstallDir", designerDir);
    quorraltest::RunningOffice office;
    ASSERT_TRUE(office.started());
    StartPageDoc *page = office.startPage();
    ASSERT_NE(page, nullptr);
    // The visit desk's picture has a test of its own; the points and reward desks' pictures,
    // which come before the programs', are left out.
    install.module(QMX::ModuleVisitLog, false);
    install.module(QMX::ModuleLoyaltyPoints, false);
    install.module(QMX::ModuleLoyaltyRewards, false);
    install.module(QMX::ModuleContactGroups, false);
    install.module(QMX::ModuleVehicles, false);
    theApp.UpdateAllViews(nullptr, 13, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(QMX::IsCommandEnabled(QMX::IdDesigner));
    ASSERT_EQ(page->GetLayout().getImageCount(), 10);

    // Add Member opens the member sheet; Edit and View Member the contact picker first.
    const struct {
        int picture;
        const char *title;
    } opened[] = {{0, "Member Information"}, {1, "Select Customer"}, {2, "Select Customer"}};
    for (const auto &o : opened) {
        SCOPED_TRACE(o.title);
        QString title;
        zktest::answerModal(
            [&](QWidget *modal) {
                title = modal->windowTitle();
                if (auto *sheet = dynamic_cast<CPropertySheet *>(CWnd::FromHandlePermanent(modal)))
                    sheet->PressButton(IDCANCEL);
                else if (auto *dialog = dynamic_cast<CDialog *>(CWnd::FromHandlePermanent(modal)))
                    dialog->EndDialog(IDCANCEL);
                else
                    modal->close();
            },
            120);
        quorraltest::clickPicture(page, o.picture);
        EXPECT_EQ(title.toStdString(), o.title);
    }

    bool cards = false;
    zktest::answerModal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<CDialog *>(CWnd::FromHandlePermanent(modal));
        cards = dialog && modal->windowTitle() == "Select Multiple Contacts";
        if (dialog)
            dialog->EndDialog(IDCANCEL);
        else
            modal->close();
    });
    quorraltest::clickPicture(page, quorraltest::pictureOf(page, QMX::IdPhotoIds));
    EXPECT_TRUE(cards);

    const int designer = quorraltest::pictureOf(page, QMX::IdDesigner);
    quorraltest::clickPicture(page, designer);
    ASSERT_TRUE(zktest::eventually([&] { return std::filesystem::exists(designerRecord); },
                                   std::chrono::seconds(120)));
    const std::string args = readAll(designerRecord);
    EXPECT_EQ(args.rfind("--dbtype\n1\n--dbparams\n", 0), 0u) << args;
    EXPECT_NE(args.find("\n--cardsfolder\n"), std::string::npos) << args;
    EXPECT_EQ(args.find("passwd"), std::string::npos) << args;

    quorraltest::clickPicture(page, quorraltest::pictureOf(page, QMX::IdAdmin));
    ASSERT_TRUE(zktest::eventually([&] { return std::filesystem::exists(adminRecord); },
                                   std::chrono::seconds(120)));
    EXPECT_EQ(readAll(adminRecord), "");

    bool sheet = false;
    zktest::answerModal([&](QWidget *modal) {
        auto *options = dynamic_cast<OptionsWizard *>(CWnd::FromHandlePermanent(modal));
        sheet = options != nullptr;
        if (options)
            options->PressButton(IDCANCEL);
        else
            modal->close();
    });
    quorraltest::clickPicture(page, quorraltest::pictureOf(page, QMX::IdOptions));
    EXPECT_TRUE(sheet);

    // The designer gone: its picture stays until the page is rebuilt, and does nothing.
    std::filesystem::remove(designerRecord);
    std::filesystem::remove(designerDir + "/embrel");
    quorraltest::clickPicture(page, designer);
    EXPECT_FALSE(QMX::IsCommandEnabled(QMX::IdDesigner));
    page->build();
    EXPECT_EQ(page->GetLayout().getImageCount(), 9);
    // With its file gone there is nothing to start.
    EXPECT_FALSE(theApp.RunProgram(designerDir + "/embrel", {}, true));
    EXPECT_FALSE(std::filesystem::exists(designerRecord));

    // In the install folder it is found again.
    standIn(installDir + "/embrel", designerRecord);
    EXPECT_EQ(QMX::designerPath().toUtf8(), installDir + "/embrel");
    page->build();
    EXPECT_EQ(page->GetLayout().getImageCount(), 10);
}

// The designer's parameter string keeps every part but the password, however it is spelt.
TEST(DesignerParams, LeaveOutThePassword)
{
    const struct {
        const char *params;
        const char *expected;
    } cases[] = {
        {"host=db&user=clerk&passwd=s3cret&database=club", "host=db&user=clerk&database=club"},
        {"passwd=a&user=u", "user=u"},
        {"user=u& PASSWD =x=y", "user=u"},
        {"user=u&passwd", "user=u"},
        {"user=u&passwdx=kept", "user=u&passwdx=kept"},
        {"file=/data/club.db", "file=/data/club.db"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QMX::designerParams(c.params).toUtf8(), c.expected) << c.params;
}

// On the database server the designer's command line names the connection but not its
// password, which the designer reads from the machine-wide store.
TEST(DesignerOnTheServer, GetsNoPasswordOnItsCommandLine)
{
    ZK_NEED_MARIADB();
    quorraltest::Installation install;
    zktest::DbScratch scratch("mariadb");
    ASSERT_TRUE(scratch.problem().empty()) << scratch.problem();
    install.useServer(scratch);
    const std::string installDir = install.folder().file("install");
    const std::string record = install.folder().file("designer.args");
    standIn(installDir + "/embrel", record);
    install.machine("", "installdir", installDir);
    quorraltest::RunningOffice office;
    ASSERT_TRUE(office.started());
    theApp.OnAppCommand(QMX::IdDesigner);
    ASSERT_TRUE(zktest::eventually([&] { return std::filesystem::exists(record); },
                                   std::chrono::seconds(120)));
    const std::string args = readAll(record);
    EXPECT_EQ(args.rfind("--dbtype\n2\n--dbparams\n", 0), 0u) << args;
    EXPECT_NE(args.find(std::getenv("ZK_TEST_MYSQL_USER")), std::string::npos) << args;
    EXPECT_EQ(args.find("passwd"), std::string::npos) << args;
    // No part of the parameter string holds the password under another name.
    const size_t from = args.find("--dbparams\n") + 11;
    std::stringstream params(args.substr(from, args.find('\n', from) - from));
    for (std::string part; std::getline(params, part, '&');)
        EXPECT_NE(part.substr(part.find('=') + 1), std::getenv("ZK_TEST_MYSQL_PASSWORD")) << part;
}

// A real operator table with the Operators module on and an operator logged in: the pictures
// follow the module switches and the operator's rights and administrator mark.
TEST(StartPagePictures, FollowTheModulesAndTheLoggedInOperatorsRights)
{
    quorraltest::Installation install;
    const std::string installDir = install.folder().file("install");
    standIn(installDir + "/embrel", install.folder().file("designer.args"));
    install.machine("", "installdir", installDir);
    quorraltest::RunningOffice office;
    ASSERT_TRUE(office.started());
    StartPageDoc *page = office.startPage();
    ASSERT_NE(page, nullptr);
    install.module(QMX::ModuleVisitLog, false);
    constexpr int ModuleOperators = 10003;
    install.module(ModuleOperators, true);
    install.module(QMX::ModuleLoyaltyPoints, false);
    install.module(QMX::ModuleLoyaltyRewards, false);
    install.module(QMX::ModuleContactGroups, false);
    install.module(QMX::ModuleVehicles, false);
    struct LoggedOut {
        ~LoggedOut() { theAppConfig.doOperatorLogout(); }
    } loggedOut;

    const struct {
        const char *name;
        bool contacts;      // module 10036
        bool administrator; // the operator's mark
        bool adminRight;    // right 0
        // The pictures shown: Add and Edit Member's, View Member's, the designer's, the
        // administration program's, the options'.
        bool members, view, designer, admin, options;
    } cases[] = {
        {"no rights", true, false, false, false, false, true, false, false},
        {"the admin right", true, false, true, false, false, true, true, false},
        {"an administrator", true, true, false, true, true, true, true, true},
        {"an administrator without the contacts module", false, true, false, false, false, false,
         true, true},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        install.module(QMX::ModuleContacts, c.contacts);
        Operator op;
        const std::string name = "clerk" + std::to_string(n++);
        op.username(zeviq::ZKString::fromUtf8(name));
        ASSERT_TRUE(op.password("secret"));
        op.administrator(c.administrator);
        op.setFlag(1, true); // the back office's own right, to log in
        op.setFlag(0, c.adminRight);
        ASSERT_TRUE(op.save());
        ASSERT_EQ(
            theAppConfig.doOperatorLogin(zeviq::ZKString::fromUtf8(name), "secret", 1, nullptr), 0);
        EXPECT_EQ(QMX::IsCommandEnabled(QMX::IdAdmin), c.adminRight || c.administrator);
        EXPECT_EQ(QMX::IsCommandEnabled(QMX::IdOptions), c.administrator);
        page->build();
        // The pass and card pictures follow rights 82 to 85, which only the administrator has.
        EXPECT_EQ(page->GetLayout().getImageCount(), 2 * int(c.members) + int(c.view) +
                                                         int(c.designer) + int(c.admin) +
                                                         int(c.options) + 4 * int(c.administrator));
    }
}

} // namespace

// A rebuild of the page reads a picture file again only when it changed: an unchanged one
// keeps its decoded pixels, and a replaced one shows, whether its length or only its time
// changed.
TEST(StartPagePictures, ARebuildShowsAReplacedPictureFileAndDecodesNoUnchangedOne)
{
    quorraltest::Installation install;
    const std::string resources = install.folder().file("resources");
    std::filesystem::copy(ZK_RESOURCE_DIR, resources, std::filesystem::copy_options::recursive);
    const std::string file = resources + "/quorral/add-contact.png";
    const auto write = [&file](const QColor &colour, const char *format) {
        QImage picture(200, 150, QImage::Format_RGB32);
        picture.fill(colour);
        return picture.save(QString::fromStdString(file), format);
    };
    ASSERT_TRUE(write(QColor(200, 0, 0), "PNG"));
    install.machine("", "resourcedir", resources);
    quorraltest::RunningOffice office;
    ASSERT_TRUE(office.started());
    StartPageDoc *page = office.startPage();
    ASSERT_NE(page, nullptr);
    const auto shown = [page] {
        const CStartPageImage *picture =
            page->GetLayout().getImage(quorraltest::pictureOf(page, QMX::IdAddMember));
        return picture ? picture->image().image() : nullptr;
    };
    ASSERT_NE(shown(), nullptr);
    const qint64 first = shown()->cacheKey();
    theApp.UpdateAllViews(nullptr, 13, nullptr);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->cacheKey(), first);
    EXPECT_EQ(shown()->pixelColor(100, 75), QColor(200, 0, 0));

    // Both replacements are BMP files, of the same length; the first one's differs from the PNG's.
    const struct {
        const char *name;
        QColor colour;
        bool sameLength;
    } replacements[] = {
        {"another length", QColor(0, 0, 200), false},
        {"the same length, written later", QColor(0, 200, 0), true},
    };
    for (const auto &r : replacements) {
        SCOPED_TRACE(r.name);
        const auto size = std::filesystem::file_size(file);
        const auto time = std::filesystem::last_write_time(file);
        ASSERT_TRUE(write(r.colour, "BMP"));
        // The file system's clock may not have moved on since the last write.
        std::filesystem::last_write_time(file, time + std::chrono::seconds(1));
        ASSERT_EQ(std::filesystem::file_size(file) == size, r.sameLength);
        theApp.UpdateAllViews(nullptr, 13, nullptr);
        ASSERT_NE(shown(), nullptr);
        EXPECT_EQ(shown()->pixelColor(100, 75), r.colour);
        CRect at;
        page->GetLayout()
            .getImage(quorraltest::pictureOf(page, QMX::IdAddMember))
            ->getImageRect(at);
        const QImage window = grab(page);
        ASSERT_FALSE(window.isNull());
        EXPECT_EQ(window.pixelColor(at.CenterPoint().x, at.CenterPoint().y), r.colour);
    }
}
