// The log-visit screen with the option "DisplayMembershipCard": the member's card, found by the
// member type's design, is drawn in the picture area instead of the photo.
#include <fstream>
#include <string>

#include <QImage>
#include <QWidget>

#include "MainApp.h"
#include "ScreensTestSupport.h"
#include "dabrik/Member.h"
#include "pellum/CardType.h"
#include "pellum/PellumConfig.h"

using turneltest::KioskScreens;
using zeviq::ZKString;

namespace {

class MembershipCard : public KioskScreens {
public:
    // Scans a member whose member type's design fills the card magenta under the name; the
    // window as it is painted then.
    QImage scanned(int option)
    {
        install.option("DisplayMembershipCard", option);
        start();
        if (HasFatalFailure())
            return QImage();
        const int id = addMember("CARD1", 8);
        Member member;
        EXPECT_TRUE(member.load(id, 1));
        zeviq::ZKValue name;
        EXPECT_TRUE(member.get("CARDNAME", name));
        const std::string file =
            (CardType::folderForType(1) + "/" + CardType::fileNameOf(name.toString()) + ".card")
                .toUtf8();
        std::ofstream(file) << "[card]\nwidth=86\nheight=54\nfill=1\nbgcolor=#ff00ff\n"
                               "sections=name\n[name]\ntext=${fullname}\nsize=14\nbold=1\n"
                               "xpos=2\nypos=2\nwidth=80\nheight=10\n";
        view.m_mode = 0;
        view.setState(CChildView::StateScanCard, 0, ZKString(), 0, 0, 0);
        scan("CARD1");
        EXPECT_EQ("Member Entry Accepted", text());
        view.m_hWnd->repaint();
        return view.m_hWnd->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// The bounds of the magenta pixels, and how many dark pixels lie inside them.
QRect magenta(const QImage &image, int *dark)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFF00FF)
                bounds |= QRect(x, y, 1, 1);
    *dark = 0;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y)
        for (int x = bounds.left(); x <= bounds.right(); ++x)
            *dark += qGray(image.pixel(x, y)) < 80 ? 1 : 0;
    return bounds;
}

TEST_F(MembershipCard, WithTheOptionTheCardIsDrawnInThePictureArea)
{
    const QImage shot = scanned(1);
    ASSERT_FALSE(shot.isNull());
    int dark = 0;
    const QRect card = magenta(shot, &dark);
    // A picture area 100 pixels high at the screen's 96 dpi: the card's top, clipped there.
    EXPECT_GT(card.width(), 300);
    EXPECT_GE(card.height(), 90);
    EXPECT_LE(card.height(), 101);
    EXPECT_GT(dark, 50) << "the member's name drawn on the card";
}

TEST_F(MembershipCard, WithoutItThePhotoAreaShowsNoCard)
{
    const QImage shot = scanned(0);
    ASSERT_FALSE(shot.isNull());
    int dark = 0;
    EXPECT_TRUE(magenta(shot, &dark).isEmpty());
}

} // namespace
