// Cards: field markers filled from a record, templates shared or private across assignments,
// the holder's photo, and the library's About box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>

#include <filesystem>

#include "ModalAnswer.h"
#include "TempFolder.h"
#include "brisco/ZKAppInfo.h"
#include "dorvex/DBGenericDataObject.h"
#include "lintrel/CHtmlStatic.h"
#include "lintrel/XImage.h"
#include "mfc/CDialog.h"
#include "pellum/Card.h"
#include "pellum/CardTemplate.h"
#include "pellum/Pellum.h"
#include "pellum/PellumConfig.h"

using zeviq::ZKString;

namespace {

db::DBGenericDataObject *record(std::initializer_list<std::pair<const char *, const char *>> values)
{
    auto *r = new db::DBGenericDataObject;
    for (const auto &[name, value] : values)
        r->set(name, ZKString(value));
    return r;
}

TEST(Card, FieldMarkersAreFilledFromTheRecord)
{
    Card card;
    card.setData(record({{"id", "42"},
                         {"minus", "-1"},
                         {"email", ""},
                         {"name", "Ann ${id} \\n}"},
                         {"", "blank"},
                         {"word", "abc"}}),
                 true);
    const std::string many = [] {
        std::string text;
        for (int i = 0; i < 100000; ++i)
            text += "${id}";
        return text;
    }();
    struct Case {
        std::string text, expected;
    } cases[] = {
        {"${id:5}", "00042"},
        {"No. ${id-#}", "No. #42"},
        {"${id+ (member)}", "42 (member)"},
        {"${id:3-[+]}", "[042]"},
        {"${minus:5}", "4294967295"},
        {"${word:3}", "000"},
        {"Mail: ${email-at }", "Mail: "},
        {"abc${", "abc"},
        {"x${id", "x42"},
        {"${}", "blank"},
        {"one\\ntwo", "one\ntwo"},
        // Record values are never expanded again; their backslash and n still break the line.
        {"<${name}>", "<Ann ${id} \n}>"},
        {"${unknown-pre+post}|", "|"},
        // Widths above 32 count as 32.
        {"${id:2000000000}", std::string(30, '0') + "42"},
        {"${id:33}", std::string(30, '0') + "42"},
        // The prefix is split off first: "4" before the number of width 0.
        {"${id:-4}", "442"},
        {many, std::string(200000, ' ')},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        if (c.text.size() > 100000) {
            std::string expected;
            for (int i = 0; i < 100000; ++i)
                expected += "42";
            c.expected = expected;
        }
        EXPECT_EQ(c.expected, card.expandFields(ZKString(c.text)).toUtf8());
    }
    EXPECT_EQ("00042", card.fieldValue("id:5").toUtf8());

    // Without a record: numbers are 0, texts empty.
    Card empty;
    EXPECT_EQ("00000|", empty.expandFields("${id:5}|${name}").toUtf8());
}

TEST(Card, AssignmentSharesOrCopiesTheTemplateAndNeverTheRecord)
{
    {
        Card a(1, "AssignShared");
        CardTemplate *shared = a.getTemplate();
        ASSERT_NE(nullptr, shared);
        EXPECT_EQ(shared, thePellum.findTemplate(1, "AssignShared"));
        EXPECT_EQ(1, shared->useCount());

        Card b(1, "AssignShared");
        b.setData(record({{"id", "1"}}), true);
        EXPECT_EQ(2, shared->useCount());
        b = a;
        EXPECT_NE(nullptr, b.getData()) << "the same template: the record stays";
        EXPECT_EQ(2, shared->useCount());

        Card c;
        CardTemplate *own = c.getTemplate();
        EXPECT_TRUE(c.isPrivate());
        EXPECT_EQ(nullptr, thePellum.findTemplate(0, ""));
        own->layout(0).addSection("s");
        c.setData(record({{"id", "2"}}), true);
        c = a;
        EXPECT_EQ(nullptr, c.getData()) << "across templates the record is dropped";
        EXPECT_EQ(shared, c.getTemplate());
        EXPECT_EQ(3, shared->useCount());

        Card d;
        d.getTemplate()->layout(0).addSection("mine");
        Card e(d);
        EXPECT_TRUE(e.isPrivate());
        EXPECT_NE(d.getTemplate(), e.getTemplate());
        ASSERT_EQ(1u, e.getTemplate()->layout(0).sections().size());

        // A type with an empty name never touches the registry.
        const int before = thePellum.templateCount();
        Card f(1, "");
        EXPECT_TRUE(f.isPrivate());
        EXPECT_EQ(before, thePellum.templateCount());
    }
    EXPECT_EQ(0, thePellum.findTemplate(1, "AssignShared")->useCount());
}

TEST(Card, LoadTakesTheTemplateTheRecordNames)
{
    Card card;
    auto *r = record({{"CARDNAME", "LoadByRecord"}});
    r->set("CARDTYPE", 3);
    card.load(r, true);
    ASSERT_NE(nullptr, card.getTemplate());
    EXPECT_EQ(card.getTemplate(), thePellum.findTemplate(3, "LoadByRecord"));
    EXPECT_EQ(1, card.getTemplate()->useCount());
    card.reload();
    EXPECT_EQ(r, card.getData());
    EXPECT_EQ(1, card.getTemplate()->useCount());
    card.load(nullptr, false);
    EXPECT_EQ(nullptr, card.getTemplate());
    EXPECT_EQ(0, thePellum.findTemplate(3, "LoadByRecord")->useCount());
}

TEST(Card, ThePhotoComesFromTheRecordOrTheInstallationAndIsTriedAgain)
{
    zktest::TempFolder tmp;
    const std::string photo = tmp.file("holder.png");
    Card card;
    card.setData(record({{"CARDPHOTO", photo.c_str()}}), true);
    EXPECT_FALSE(card.getPhoto().isLoaded()) << "missing file";
    QImage image(30, 40, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QString::fromStdString(photo)));
    EXPECT_TRUE(card.getPhoto().isLoaded()) << "tried again";
    EXPECT_EQ(30, card.getPhoto().getImageSize().cx);

    Card without;
    without.setData(record({{"id", "1"}}), true);
    without.getPhoto();
    EXPECT_EQ(thePellumConfig.getInstallDir() + "/default-photo.jpg", without.photoPath());
}

TEST(Card, TheAboutBoxShowsTheVersionsAndTheLink)
{
    thePellumConfig.setProgramInfo(util::ZKAppInfo(3, 0, "Card Tests", 2, 5, 7, 1));
    thePellumConfig.setProductValue("PRODUCT_COMPANY_URL", ZKString("https://club.example/"));
    ZKString shown;
    bool flag = true;
    zktest::answerModal([&](QWidget *dialog) {
        for (QWidget *child : dialog->findChildren<QWidget *>()) {
            if (CWnd *wnd = CWnd::FromHandlePermanent(child); wnd && wnd->GetDlgCtrlID() == 1500)
                shown = wnd->GetWindowText();
        }
        dialog->close();
    });
    thePellum.dlgAbout(&flag);
    EXPECT_FALSE(flag);
    EXPECT_EQ(ZKString("Embrel v1.0.19 build 277<br>Card Tests v2.5.7<br>"
                       "<a href=\"https://club.example/\">https://club.example/</a>"),
              shown);
}

} // namespace
