// The member sheet's Personal page offscreen: OK follows the names, the date of birth is checked
// as it is left (message 20141 with the typed text as text), the age in the installation's unit
// words, what edits take when long texts are typed or pasted, and the colours the page draws.
#include <gtest/gtest.h>

#include <string>

#include <QImage>
#include <QLabel>

#include "MemberSheetSupport.h"
#include "QMX.h"
#include "dabrik/Contact.h"
#include "dabrik/ContactFlag.h"
#include "fennick/AppConfig.h"
#include "members/MemberWizard.h"
#include "members/MemberWizardAddress.h"
#include "members/MemberWizardGeneral.h"
#include "members/MemberWizardPhoneAndEMail.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKQt.h"

using membertest::MemberSheetTest;
using membertest::Script;
using zeviq::ZKDate;
using zeviq::ZKString;
using General = MemberWizardGeneral;

namespace {

// The bare format, not a date written in it: the message about an invalid date quotes it to show
// what should be typed.
QString pattern()
{
    return zeviq::toQString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored));
}

QString written(const ZKDate &date)
{
    return zeviq::toQString(
        date.toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored)));
}

// Today moved back by whole years and months, on a day every month has.
ZKDate before(int years, int months)
{
    // Months are taken off first and borrowed from the year if they run below January. On 15 March
    // 2024, before(1, 4) starts with month -1 of 2023, and one turn of the loop makes that
    // November 2022.
    const ZKDate today = ZKDate::today();
    int month = today.month() - months;
    int year = today.year() - years;
    while (month < 1) {
        month += 12;
        --year;
    }
    // Stopping at day 28 keeps the date valid in February. It can only make the person a few days
    // older, which does not change an age given in years and months: on 31 March, before(1, 1)
    // gives 28 February of the year before, still 1 year 1 month.
    return ZKDate(std::min(today.day(), 28), month, year);
}

// Whether the widget as drawn holds a pixel of exactly that colour.
bool drawnIn(QWidget *w, QRgb colour)
{
    // Drawing into an image works without a visible window. The fixed format gives every pixel the
    // same layout, and the masks below drop the alpha byte, which qRgb sets to 255. Blended pixels
    // at the edges of letters do not count, so at least one must have the pure colour.
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

using PersonalPage = MemberSheetTest;

TEST_P(PersonalPage, OkFollowsTheNamesAndTheBirthDateIsCheckedAsItIsLeft)
{
    // Besides dates that do not exist, the table has a real one in the future, which is refused as
    // a birthday, a text with markup that the message must show literally, and a two-digit year
    // that is read as 1930 and written back in full.
    const struct {
        const char *typed;
        bool valid;
        QString rewritten; // for a valid date
    } dates[] = {
        {"31/02/2019", false, {}}, {"13/13/13", false, {}},
        {"abc", false, {}},        {"<b>1</b>&", false, {}},
        {"1/1/2999", false, {}},   {"1/1/30", true, written(ZKDate(1, 1, 1930))},
    };
    Script script;
    std::vector<bool> okStates;
    std::vector<QString> afterwards;
    QString forenamesKept;
    const int ages = 3;
    std::vector<QString> ageTexts;
    script.showings = {[&](MemberWizard &sheet) {
        CWnd *p = membertest::page(sheet, 0);
        // Four states in turn: no name, surname only, none again, forenames only. The expected
        // false, true, false, true means that either name is enough and that OK is disabled again
        // when the last one goes.
        okStates.push_back(membertest::sheetButtonEnabled(sheet, IDOK));
        membertest::type(p, General::IDC_SURNAME, "L");
        okStates.push_back(membertest::sheetButtonEnabled(sheet, IDOK));
        membertest::type(p, General::IDC_SURNAME, "");
        okStates.push_back(membertest::sheetButtonEnabled(sheet, IDOK));
        membertest::type(p, General::IDC_FORENAMES, "Ada");
        okStates.push_back(membertest::sheetButtonEnabled(sheet, IDOK));
        for (const auto &d : dates) {
            membertest::type(p, General::IDC_BIRTHDAY, QString::fromUtf8(d.typed));
            // The date is checked when the field loses the focus, so typing alone would change
            // nothing.
            membertest::leave(p, General::IDC_BIRTHDAY);
            afterwards.push_back(membertest::shown(p, General::IDC_BIRTHDAY));
        }
        // Shows that refusing a date empties only the birthday and not what was typed elsewhere on
        // the page.
        forenamesKept = membertest::shown(p, General::IDC_FORENAMES);
        // One year and two years cover the singular and the plural of the unit words; the empty
        // date stands for an unknown birthday.
        for (const ZKDate &born : {before(1, 1), before(2, 1), ZKDate()}) {
            membertest::type(p, General::IDC_BIRTHDAY, written(born));
            membertest::leave(p, General::IDC_BIRTHDAY);
            ageTexts.push_back(membertest::shown(p, General::IDC_AGE));
        }
        // Nothing needs storing here, as all the checks use what was collected while the sheet was
        // up.
        membertest::press(sheet, IDCANCEL);
    }};
    membertest::drive(script, [] { theApp.AddMember(nullptr); });
    EXPECT_EQ(okStates, (std::vector<bool>{false, true, false, true}));
    ASSERT_EQ(afterwards.size(), std::size(dates));
    // Moves on only for invalid dates, since a valid one shows no message. A valid row can
    // therefore stand anywhere in the table without the texts getting out of step.
    size_t messages = 0;
    for (size_t i = 0; i < std::size(dates); ++i) {
        SCOPED_TRACE(dates[i].typed);
        if (dates[i].valid) {
            EXPECT_EQ(afterwards[i], dates[i].rewritten);
            continue;
        }
        EXPECT_EQ(afterwards[i], "");
        ASSERT_LT(messages, script.texts.size());
        const std::string &text = script.texts[messages++];
        // The message is rich text, so the typed text has to be escaped in it. Otherwise the
        // markup in the fourth row would be taken as formatting and not shown as typed.
        const QString typed = QString::fromUtf8(dates[i].typed).toHtmlEscaped();
        EXPECT_NE(text.find(QString("<b>%1</b> is not a valid date").arg(typed).toStdString()),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find(QString("<b>%1</b>.").arg(pattern()).toStdString()), std::string::npos)
            << text;
    }
    // No message is left over, so neither the valid date nor the three birthdays typed for the
    // ages caused one.
    EXPECT_EQ(messages, script.texts.size());
    EXPECT_EQ(forenamesKept, "Ada");
    ASSERT_EQ(ageTexts.size(), size_t(ages));
    EXPECT_EQ(ageTexts[0], "1 year 1 month");
    EXPECT_EQ(ageTexts[1], "2 years 1 month");
    EXPECT_EQ(ageTexts[2], "Unknown");
}

// Typed or pasted, no edit takes more than its column holds, so no engine refuses or cuts the
// value on saving; what was taken is stored whole.
TEST_P(PersonalPage, EditsTakeAtMostTheirColumnsAndTheValuesAreStoredWhole)
{
    using AddressPage = MemberWizardAddress;
    using Phone = MemberWizardPhoneAndEMail;
    // The letter is one QChar but two bytes in UTF-8, so the test tells a limit in characters from
    // one in bytes: the title must take 8 letters, which are 16 bytes when stored.
    const QString longText(300, u'\u00e9');
    // The column is one of the contact table. It is null for the address fields, which are stored
    // in the address table and are checked separately at the end.
    const struct {
        int page;
        int id;
        int most;
        const char *column;
    } edits[] = {
        {0, General::IDC_TITLE, 8, "title"},          {0, General::IDC_FORENAMES, 32, "name"},
        {0, General::IDC_SURNAME, 32, "surname"},     {0, General::IDC_COMPANY, 80, "company"},
        {3, Phone::IDC_PHONEHOME, 20, "phonehome"},   {3, Phone::IDC_PHONEFAX, 20, "phonefax"},
        {3, Phone::IDC_EMAILOTHER, 64, "emailother"}, {2, AddressPage::IDC_TOWN, 32, nullptr},
        {2, AddressPage::IDC_COUNTY, 32, nullptr},    {2, AddressPage::IDC_POSTCODE, 10, nullptr},
        {2, AddressPage::IDC_COUNTRY, 32, nullptr},
    };
    std::vector<int> taken;
    int street = 0;
    Script script;
    script.showings = {[&](MemberWizard &sheet) {
        for (const auto &e : edits) {
            CWnd *p = membertest::page(sheet, e.page);
            // The table's fields are filled by pasting and the street below by typing, so both
            // ways of entering text meet a limit.
            membertest::paste(p, e.id, longText);
            taken.push_back(static_cast<int>(membertest::shown(p, e.id).size()));
        }
        CWnd *address = membertest::page(sheet, 2);
        membertest::type(address, AddressPage::IDC_STREET, longText);
        street = static_cast<int>(membertest::shown(address, AddressPage::IDC_STREET).size());
        membertest::press(sheet, IDOK);
    }};
    int id = 0;
    membertest::drive(script, [&] { id = theApp.AddMember(nullptr); });
    ASSERT_GT(id, 0);
    ASSERT_EQ(taken.size(), std::size(edits));
    for (size_t i = 0; i < std::size(edits); ++i) {
        EXPECT_EQ(taken[i], edits[i].most) << edits[i].id;
        if (edits[i].column)
            EXPECT_EQ(text(std::string("select ") + edits[i].column +
                           " from contact where id = " + std::to_string(id)),
                      longText.left(edits[i].most).toStdString())
                << edits[i].column;
    }
    EXPECT_EQ(street, 250);
    // With a single row in the table, the queries below need no condition to find this member's
    // address.
    EXPECT_EQ(count("select count(*) from address"), 1);
    EXPECT_EQ(text("select town from address"), longText.left(32).toStdString())
        << text("select county from address") << "|" << text("select postcode from address");
    EXPECT_EQ(text("select street from address"), longText.left(250).toStdString());
}

// The id and code in blue (0, 0, 200), the important-info text in red for a member with an
// error flag; Set Code shows and stores the code typed into the scan-code editor.
TEST_P(PersonalPage, DrawsTheIdInBlueAndAnErrorFlagInRed)
{
    // A contact's flags are bits numbered by the ids of the contact flags: id 1 goes with 1u << 1,
    // so the flag must be saved under exactly this id.
    ContactFlag barred;
    barred.id(1);
    barred.type(ContactFlag::Error);
    barred.text("Barred");
    ASSERT_TRUE(barred.save(false));
    Contact flagged;
    flagged.name("Flo");
    flagged.surname("Flagged");
    flagged.flags(1u << 1);
    ASSERT_TRUE(flagged.save(false));
    bool blue = false, red = false;
    QString info, idText, newIdText;
    Script script;
    script.showings = {[&](MemberWizard &sheet) {
        CWnd *p = membertest::page(sheet, 0);
        // The texts and colours are taken before Set Code is pressed, because the click replaces
        // the code in the first field.
        idText = membertest::shown(p, General::IDC_IDCODE);
        info = membertest::shown(p, General::IDC_INFO);
        blue = drawnIn(membertest::control(p, General::IDC_IDCODE), qRgb(0, 0, 200));
        red = drawnIn(membertest::control(p, General::IDC_INFO), qRgb(255, 0, 0));
        membertest::click(p, General::IDC_SETCODE);
        newIdText = membertest::shown(p, General::IDC_IDCODE);
        membertest::press(sheet, IDOK);
    }};
    // The text that the script enters when Set Code opens the scan-code editor; it has to be set
    // before drive() starts.
    script.scanCode = "NEWCODE9";
    membertest::drive(script, [&] { theApp.EditMember(flagged.id(), nullptr); });
    // EditMember is given only the id, so this object still holds the code from before Set Code,
    // the one the page showed at first.
    EXPECT_EQ(idText.toStdString(), std::to_string(flagged.id()) + " / " + flagged.code().toUtf8());
    EXPECT_TRUE(info.contains("Barred")) << info.toStdString();
    EXPECT_TRUE(blue);
    EXPECT_TRUE(red);
    // Set Code: the new code shown beside the id and stored with the member.
    EXPECT_EQ(newIdText.toStdString(), std::to_string(flagged.id()) + " / NEWCODE9");
    // Read from the table for the same reason: the object was not loaded again and does not know
    // the new code.
    EXPECT_EQ(text("select code from contact where id = " + std::to_string(flagged.id())),
              "NEWCODE9");
}

INSTANTIATE_TEST_SUITE_P(Engines, PersonalPage, ::testing::Values("sqlite"), zktest::dbEngineName);

} // namespace
