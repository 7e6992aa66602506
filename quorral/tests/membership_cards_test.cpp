// The membership card window on a real database: Photo IDs offers the queued member cards when
// none is chosen and makes one card per chosen copy; a finished print run takes the printed
// contacts off the queue; a deleted contact's card goes and a changed member's is drawn anew.
// Five cards printed through the print dialog into a PDF file at their real size: the layout's
// page count, each member's name on the page, and each card's ink within 86 x 54 mm where the
// layout puts it, for the three print types, fronts and backs; the barcodes read back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>

#include <QPushButton>
#include <cstdio>

#include "CardTestSupport.h"
#include "PdfFiles.h"
#include "QMX.h"
#include "cards/PhotoDoc.h"
#include "cards/PhotoView.h"
#include "dabrik/Contact.h"
#include "dabrik/PendingPrint.h"
#include "fennick/SelectMultipleContactsDialog.h"
#include "members/MemberDoc.h"
#include "pellum/Card.h"

using zeviq::ZKString;
using Codes = std::vector<std::string>;

namespace {

class MembershipCards : public quorraltest::CardOffice {
protected:
    int contact(const char *name, const char *surname)
    {
        Contact c;
        c.name(name);
        c.surname(surname);
        EXPECT_TRUE(c.save(false));
        return c.id();
    }
    static std::vector<int> idsOf(const PhotoDoc *doc)
    {
        std::vector<int> ids;
        for (int i = 0; i < doc->idCount(); ++i)
            ids.push_back(doc->idAt(i));
        return ids;
    }
    static PhotoDoc *lastWindow()
    {
        const auto &docs = theApp.membershipCardTemplate()->documents();
        return docs.empty() ? nullptr : dynamic_cast<PhotoDoc *>(docs.back());
    }
};

void clickButton(CDialog *dialog, int id)
{
    qobject_cast<QAbstractButton *>(dialog->GetDlgItem(id)->m_hWnd)->click();
}

TEST_P(MembershipCards, PhotoIdsPrintsTheChosenCopiesAndTakesThemOffTheQueue)
{
    const int ann = contact("Ann", "Archer");
    const int ben = contact("Ben", "Baker");
    const int cat = contact("Cat", "Carter");
    ASSERT_TRUE(PendingPrint::add(ben, PendingPrint::TypeMember));
    ASSERT_TRUE(PendingPrint::add(ZKString("KEEP01"), PendingPrint::TypePass));

    // None chosen: the queued card is offered; Ann is chosen three times.
    int preselected = -1;
    quorraltest::answerDialog([&](QWidget *modal) {
        auto *dialog =
            dynamic_cast<SelectMultipleContactsDialog *>(CWnd::FromHandlePermanent(modal));
        ASSERT_NE(dialog, nullptr);
        preselected = dialog->selected().GetItemCount() == 1
                          ? dialog->selected().GetItemText(0, 0).toInt32()
                          : -1;
        for (int n = 0; n < 3; ++n) {
            dialog->available().UnselectAllItems();
            for (int row = 0; row < dialog->available().GetItemCount(); ++row)
                if (dialog->available().GetItemText(row, 0).toInt32() == ann)
                    dialog->available().SelectItem(row);
            clickButton(dialog, SelectMultipleContactsDialog::IDC_ADD);
        }
        clickButton(dialog, IDOK);
    });
    command(QMX::IdPhotoIds);
    EXPECT_EQ(preselected, ben);
    PhotoDoc *doc = lastWindow();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(idsOf(doc), (std::vector<int>{ann, ann, ann, ben}));
    EXPECT_EQ(doc->count(), 4);
    EXPECT_EQ(doc->GetTitle().toUtf8(), "Membership Cards");

    printTo("photo-ids-cancelled.pdf");
    quorraltest::answerPrintDialog(false);
    command(ID_FILE_PRINT);
    EXPECT_EQ(queued(PendingPrint::TypeMember), Codes{std::to_string(ben)});

    const std::string pdf = printTo("photo-ids.pdf");
    quorraltest::answerPrintDialog(true);
    command(ID_FILE_PRINT);
    EXPECT_EQ(zktest::pdfPageCount(pdf), 1);
    EXPECT_TRUE(queued(PendingPrint::TypeMember).empty());
    EXPECT_EQ(queued(PendingPrint::TypePass), Codes{"KEEP01"});

    // A changed member is drawn from its record as it now is; other hints change nothing.
    Contact changed;
    ASSERT_TRUE(changed.load(ben));
    changed.name("Bertram");
    ASSERT_TRUE(changed.save(false));
    theApp.UpdateAllViews(nullptr, 7, reinterpret_cast<CObject *>(static_cast<intptr_t>(ben)));
    EXPECT_EQ(doc->card(3)->getData()->getString("name").toUtf8(), "Ben");
    theApp.UpdateAllViews(nullptr, PhotoView::HintMemberChanged,
                          reinterpret_cast<CObject *>(static_cast<intptr_t>(ben)));
    EXPECT_EQ(doc->card(3)->getData()->getString("name").toUtf8(), "Bertram");
    // A contact deleted on its member record page loses its first card at once; one not on the
    // list changes nothing.
    theApp.OpenMemberPage(ann);
    quorraltest::answerBox("Yes");
    command(MemberDoc::IdDeleteCurrentMember);
    theApp.UpdateAllViews(nullptr, PhotoView::HintContactDeleted,
                          reinterpret_cast<CObject *>(static_cast<intptr_t>(cat)));
    EXPECT_EQ(idsOf(doc), (std::vector<int>{ann, ann, ben}));
    EXPECT_EQ(doc->count(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, MembershipCards, ::testing::Values("sqlite", "mariadb"),
                         [](const auto &info) { return info.param; });

// The ink of a page area at 600 dpi: the box of its dark pixels, in page pixels.
QRect inkIn(const std::string &pdf, int page, const QRect &area)
{
    const QImage image = zktest::pdfPageArea(pdf, page, 600, area);
    if (image.isNull())
        return {};
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    return QRect(area.left() + left, area.top() + top, right - left + 1, bottom - top + 1);
}

// The barcodes zbarimg reads on a page rendered at 300 dpi.
std::string barcodes(const std::string &pdf, int page, const std::string &png)
{
    const QImage image = zktest::pdfPageImage(pdf, page, 300);
    if (image.isNull() || !image.save(QString::fromStdString(png), "PNG"))
        return {};
    std::string out;
    if (FILE *p = ::popen(("zbarimg --quiet --raw '" + png + "' 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, p))
            out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

class MembershipCardsOnPaper : public MembershipCards {};

TEST_P(MembershipCardsOnPaper, FiveCardsPrintAtTheirRealSizeWhereTheLayoutPutsThem)
{
    const char *const names[][2] = {
        {"Ann", "Archer"}, {"Ben", "Baker"}, {"Cat", "Carter"}, {"Dan", "Dyer"}, {"Eve", "Evans"}};
    auto *doc =
        dynamic_cast<PhotoDoc *>(theApp.membershipCardTemplate()->OpenDocumentFile(nullptr, TRUE));
    ASSERT_NE(doc, nullptr);
    std::vector<int> ids;
    for (const auto &name : names) {
        ids.push_back(contact(name[0], name[1]));
        doc->addMember(ids.back());
    }
    auto *view = dynamic_cast<PhotoView *>(doc->views().front());
    ASSERT_NE(view, nullptr);
    // Refresh reads the designs again: another case's stay in the library's registry.
    command(PhotoView::IdRefresh);

    // 600 dpi: a card is 2031 x 1275 pixels, the gaps and the margins 236; ±0.3 mm is 7.
    constexpr int W = 2031, H = 1275, Gap = 236, Margin = 236, Slack = 7;
    const struct {
        int type;
        bool back;
        int pages;
        int origin; // the first card's corner
    } layouts[] = {{CardPrintInfo::Flow, false, 1, 0},
                   {CardPrintInfo::OnePerPage, true, 10, 0},
                   {CardPrintInfo::Grid, true, 2, Margin}};
    for (const auto &l : layouts) {
        SCOPED_TRACE(l.type);
        view->printInfo().printType = l.type;
        view->printInfo().back = l.back;
        const std::string pdf = printTo("membership-cards-" + std::to_string(l.type) + ".pdf");
        quorraltest::answerPrintDialog(true);
        command(ID_FILE_PRINT);
        ASSERT_EQ(zktest::pdfPageCount(pdf), l.pages);
        const std::string text = zktest::pdfText(pdf);
        for (const auto &name : names) {
            EXPECT_NE(text.find(name[0]), std::string::npos) << name[0];
            EXPECT_NE(text.find(name[1]), std::string::npos) << name[1];
        }
        // The design's barcode is the contact's id in five digits.
        if (l.type == CardPrintInfo::Flow) {
            const std::string codes = barcodes(pdf, 1, install.folder().file("flow.png"));
            for (int id : ids) {
                char code[16];
                std::snprintf(code, sizeof code, "%05d", id);
                EXPECT_NE(codes.find(code), std::string::npos) << code << " in " << codes;
            }
        }
        for (int card = 0; card < 5; ++card) {
            for (int side = 0; side < (l.back ? 2 : 1); ++side) {
                SCOPED_TRACE(card * 10 + side);
                int page = 1 + side, x = l.origin, y = l.origin;
                if (l.type == CardPrintInfo::OnePerPage) {
                    page = 1 + card * 2 + side;
                } else {
                    x += (card % 2) * (W + Gap);
                    y += (card / 2) * (H + Gap);
                }
                const QRect area(std::max(0, x - 60), std::max(0, y - 60), W + 120, H + 120);
                const QRect ink = inkIn(pdf, page, area);
                ASSERT_FALSE(ink.isNull());
                EXPECT_NEAR(ink.left(), x, Slack);
                EXPECT_NEAR(ink.top(), y, Slack);
                EXPECT_NEAR(ink.width(), W, Slack);
                EXPECT_NEAR(ink.height(), H, Slack);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, MembershipCardsOnPaper, ::testing::Values("sqlite"),
                         [](const auto &info) { return info.param; });

} // namespace
