// Card sections drawn: boxes, images, fills, texts at every angle, shadows, barcodes on the
// screen and on paper, drawing order, the designer's handles, and sections that draw nothing.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

#include "FixedMetricsDC.h"
#include "PdfFiles.h"
#include "TempFolder.h"
#include "dorvex/DBGenericDataObject.h"
#include "lintrel/XImage.h"
#include "mfc/CDC.h"
#include "pellum/Card.h"
#include "pellum/CardTemplate.h"
#include "pellum/PellumConfig.h"

using zeviq::ZKString;

namespace {

// A white picture of the given size and resolution with a device context on it.
struct Canvas {
    // The resolution is set before the painter and the device context are made, since sizes in
    // millimetres are turned into pixels by it. QImage keeps it in dots per metre: 254 dpi is
    // 10,000, or 10 pixels a millimetre.
    Canvas(int width, int height, int dpi) : image(width, height, QImage::Format_RGB32)
    {
        image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
        image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
        image.fill(Qt::white);
        painter = std::make_unique<QPainter>(&image);
        dc = std::make_unique<CDC>(painter.get());
    }
    // Ends the drawing and hands out the picture. The context goes before the painter it draws
    // with, and the painter before the image is used; nothing can be drawn on the canvas
    // afterwards.
    QImage done()
    {
        dc.reset();
        painter.reset();
        return image;
    }
    // The order of these members matters when done() was not called: they are destroyed from the
    // last to the first, so the image outlives the painter and the painter the context.
    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<CDC> dc;
};

// The bounds of the pixels of one colour, empty when there are none.
QRect pixelsOf(const QImage &image, QRgb colour)
{
    // Starts as a null rectangle, which a union ignores, so the first hit sets the bounds. The
    // mask drops the alpha byte, leaving red, green and blue to compare.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int countDark(const QImage &image, const QRect &area)
{
    // The area is cut to the picture first, so callers may pass one that reaches beyond it.
    // right() and bottom() of a QRect are the last pixels inside, hence <= in the loops.
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

std::string png(const zktest::TempFolder &tmp, const std::string &name, int w, int h, QColor c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    const std::string path = tmp.file(name);
    image.save(QString::fromStdString(path), "PNG");
    return path;
}

// Adds a section to the front side, with position and size in millimetres. The template keeps the
// section; the reference is for setting it up further.
CardSection &section(CardTemplate &t, const char *name, int type, double x, double y, double w,
                     double h)
{
    CardSection &s = *t.layout(0).addSection(name);
    s.type(type);
    s.xpos(x);
    s.ypos(y);
    s.width(w);
    s.height(h);
    return s;
}

std::string zbar(const std::string &file)
{
    std::string out;
    if (FILE *p = ::popen(("zbarimg --quiet --raw '" + file + "' 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, p))
            out.append(buffer, n);
        ::pclose(p);
    }
    // The reader ends each code with a line break. It is cut off so that the result compares
    // directly with the expected digits.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

TEST(CardRender, TheBoxAndItsFrameAtTheDevicesResolution)
{
    struct Case {
        int dpi;
        // At 96 dpi the edges are 37.8, 18.9, 151.2 and 56.7, each cut to a whole pixel. The right
        // edge comes from 10 + 30 = 40 mm; adding the cut width of 113 to 37 would give 150.
        CRect box;
    } cases[] = {{96, CRect(37, 18, 151, 56)}, {254, CRect(100, 50, 400, 150)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dpi);
        CardTemplate t;
        // The card's own border is switched off, as its lines would mix with the pixels under
        // test.
        t.layout(0).getMainSection().border(false);
        CardSection &s = section(t, "s", CardSection::Text, 10, 5, 30, 10);
        s.border(true);
        s.bdColor(RGB(255, 0, 0));
        Canvas canvas(500, 300, c.dpi);
        t.Render(nullptr, 0, *canvas.dc, CRect(0, 0, 500, 300), 1.0);
        EXPECT_EQ(c.box, s.lastRect());
        const QImage image = canvas.done();
        // The red pixels must reach exactly to the box, whose right and bottom edges are not part
        // of it. The next check finds white one pixel inside, so the frame is one pixel wide.
        EXPECT_EQ(QRect(c.box.left, c.box.top, c.box.Width(), c.box.Height()),
                  pixelsOf(image, qRgb(255, 0, 0)));
        EXPECT_EQ(qRgb(255, 255, 255), image.pixel(c.box.left + 1, c.box.top + 1));
    }
}

TEST(CardRender, ImagesArePlacedByTheirProportionsAndAlignment)
{
    zktest::TempFolder tmp;
    struct Case {
        int w, h, halign, valign;
        bool proportional;
        // A proportional image is scaled until it fits the box of 100 x 100 pixels. 400 x 200
        // becomes 100 x 50, and centring leaves (100 - 50) / 2 = 25 above it; 300 x 100 becomes 33
        // high and at the bottom starts at 67.
        QRect expected; // relative to the box
    } cases[] = {
        {400, 200, 1, 1, true, QRect(0, 25, 100, 50)},
        {300, 100, 2, 2, true, QRect(0, 67, 100, 33)},
        {100, 300, 0, 0, true, QRect(0, 0, 33, 100)},
        {100, 300, 2, 1, true, QRect(67, 0, 33, 100)},
        {400, 200, 1, 1, false, QRect(0, 0, 100, 100)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        CardTemplate t;
        t.layout(0).getMainSection().border(false);
        // 10 pixels a millimetre at 254 dpi: the box is (50, 50) to (150, 150).
        CardSection &s = section(t, "i", CardSection::Image, 5, 5, 10, 10);
        s.setImageFile(ZKString(png(tmp, "i.png", c.w, c.h, QColor(0, 0, 255))));
        // The image is read as soon as its file is set. Each case writes the same file name again,
        // so a picture kept from the case before would show in the bounds.
        s.loadImage();
        s.proportional(c.proportional);
        s.hAlign(c.halign);
        s.vAlign(c.valign);
        Canvas canvas(200, 200, 254);
        t.Render(nullptr, 0, *canvas.dc, CRect(0, 0, 200, 200), 1.0);
        EXPECT_EQ(c.expected.translated(50, 50), pixelsOf(canvas.done(), qRgb(0, 0, 255)));
    }
}

TEST(CardRender, FillOpaqueTextAndDrawingOrder)
{
    CardTemplate t;
    t.layout(0).getMainSection().border(false);
    // In pixels the green square covers 0 to 100 and the red one 50 to 150, so they overlap from
    // 50 to 100. The label lies below, from 120 down.
    CardSection &back = section(t, "back", CardSection::Text, 0, 0, 10, 10);
    back.fill(true);
    back.bgColor(RGB(0, 255, 0));
    CardSection &front = section(t, "front", CardSection::Text, 5, 5, 10, 10);
    front.fill(true);
    front.bgColor(RGB(255, 0, 0));
    CardSection &label = section(t, "label", CardSection::Text, 0, 12, 19, 6);
    label.text("WWWW");
    label.size(20);
    label.opaque(true);
    label.bgColor(RGB(0, 0, 255));
    label.hAlign(0);
    label.vAlign(0);
    Canvas canvas(200, 200, 254);
    t.Render(nullptr, 0, *canvas.dc, CRect(0, 0, 200, 200), 1.0);
    const QImage image = canvas.done();
    EXPECT_EQ(qRgb(0, 255, 0), image.pixel(20, 20) | 0xFF000000);
    // This pixel and (60, 60) belong to both squares, so their colour tells which section was
    // drawn last; (20, 20) belongs to the green one alone.
    EXPECT_EQ(qRgb(255, 0, 0), image.pixel(80, 80) | 0xFF000000) << "later sections on top";
    EXPECT_EQ(qRgb(255, 0, 0), image.pixel(60, 60) | 0xFF000000);
    const QRect blue = pixelsOf(image, qRgb(0, 0, 255));
    EXPECT_FALSE(blue.isEmpty()) << "the opaque text background";
    // The text's background may not start above the label's box, whose top is 12 mm = 120 pixels.
    EXPECT_GE(blue.top(), 120);
    EXPECT_GT(countDark(image, QRect(0, 120, 190, 60)), 0) << "the text itself";
}

TEST(CardRender, TextIsPlacedByItsAngleAndAlignment)
{
    // On the fixed-metrics device at 254 dpi an 8-point text has character height 28 and
    // advance 14: "ABCD" is 56 wide and 35 high. The box is (100, 50) to (400, 250).
    struct Case {
        // A turned text starts at the corner from which it runs: bottom left at 90 degrees, bottom
        // right at 180, top right at 270. Centred at 90 degrees, the 35-pixel height counts
        // across, 100 + (300 - 35) / 2 = 232, and the 56-pixel width upward, 250 - (200 - 56) / 2
        // = 178.
        int angle, halign, valign;
        CPoint start; // the point the text turns about
    } cases[] = {
        {0, 0, 0, CPoint(100, 50)},    {0, 1, 1, CPoint(100, 132)},   {0, 2, 2, CPoint(100, 215)},
        {90, 0, 0, CPoint(100, 250)},  {90, 1, 1, CPoint(232, 178)},  {90, 2, 2, CPoint(365, 106)},
        {180, 0, 0, CPoint(400, 250)}, {180, 1, 1, CPoint(278, 168)}, {180, 2, 2, CPoint(156, 85)},
        {270, 0, 0, CPoint(400, 50)},  {270, 1, 1, CPoint(268, 122)}, {270, 2, 2, CPoint(135, 194)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.angle) + " " + std::to_string(c.halign));
        CardTemplate t;
        t.layout(0).getMainSection().border(false);
        CardSection &s = section(t, "t", CardSection::Text, 10, 5, 30, 20);
        s.text("ABCD");
        s.angle(c.angle);
        s.hAlign(c.halign);
        s.vAlign(c.valign);
        zktest::FixedMetricsDC dc(254, false, CSize(500, 300));
        t.Render(nullptr, 0, dc, CRect(0, 0, 500, 300), 1.0);
        const auto texts = dc.texts();
        ASSERT_EQ(1u, texts.size());
        // A LOGFONT gives its escapement in tenths of a degree, so 90 degrees is 900.
        EXPECT_EQ(c.angle * 10, texts[0].font.lfEscapement);
        if (c.angle == 0) {
            // Horizontal alignment is the text's own: its cell moves, not the start.
            const int x = c.halign == 0 ? 100 : (c.halign == 1 ? 100 + (300 - 56) / 2 : 400 - 56);
            EXPECT_EQ(CPoint(x, c.start.y), texts[0].rect.TopLeft());
        } else {
            // For a turned text the start point already includes both alignments, so it is
            // compared directly.
            EXPECT_EQ(c.start, texts[0].rect.TopLeft());
        }
    }

    // With a real font a turned text is taller than wide.
    CardTemplate t;
    t.layout(0).getMainSection().border(false);
    CardSection &s = section(t, "t", CardSection::Text, 2, 2, 16, 16);
    s.text("Turned text");
    s.size(10);
    s.angle(90);
    Canvas canvas(200, 200, 254);
    t.Render(nullptr, 0, *canvas.dc, CRect(0, 0, 200, 200), 1.0);
    const QImage image = canvas.done();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    // The font is real here, so just the proportions are checked: text turned by 90 degrees must
    // be more than twice as high as wide. The box runs from 2 to 18 mm, which is 20 to 180 pixels.
    EXPECT_GT(ink.height(), 2 * ink.width());
    EXPECT_TRUE(QRect(20, 20, 160, 160).contains(ink)) << "inside the box";
}

TEST(CardRender, ShadowsWrappingAndLongTexts)
{
    for (const bool printing : {false, true}) {
        SCOPED_TRACE(printing ? "printer" : "screen");
        const int dpi = printing ? 600 : 96;
        CardTemplate t;
        t.layout(0).getMainSection().border(false);
        CardSection &s = section(t, "t", CardSection::Text, 0, 0, 20, 20);
        s.text("one two three four five six");
        s.shadow(true);
        s.wraptext(true);
        s.fgColor(RGB(255, 0, 0));
        s.hAlign(0);
        s.vAlign(0);
        zktest::FixedMetricsDC dc(dpi, printing, CSize(800, 800));
        t.Render(nullptr, 0, dc, CRect(0, 0, 800, 800), 1.0);
        const auto texts = dc.texts();
        ASSERT_EQ(2u, texts.size()) << "a shadowed text stays on one line";
        // The black shadow is drawn first, so the text in its own colour lies on top of it.
        EXPECT_EQ(0u, texts[0].color);
        EXPECT_EQ(static_cast<COLORREF>(RGB(255, 0, 0)), texts[1].color);
        // A quarter millimetre is 5.9 pixels at 600 dpi, cut to 5. At 96 dpi it is 0.9, which
        // would be cut to 0 and hide the shadow, so one pixel is the least.
        const int offset = printing ? 5 : 1; // a quarter millimetre at 600 dpi, else a pixel
        EXPECT_EQ(texts[1].rect.left + offset, texts[0].rect.left);
        EXPECT_EQ(texts[1].rect.top + offset, texts[0].rect.top);

        // The same section without its shadow: the 20 mm box is 75 pixels wide at 96 dpi and 472
        // at 600, too narrow for the text, so it now takes several lines.
        s.shadow(false);
        dc.clearRecord();
        t.Render(nullptr, 0, dc, CRect(0, 0, 800, 800), 1.0);
        EXPECT_GT(dc.texts().size(), 1u) << "wrapped without a shadow";
    }

    // 100,000 characters in a 5 mm box: wrapped, clipped to the box.
    CardTemplate t;
    t.layout(0).getMainSection().border(false);
    CardSection &s = section(t, "t", CardSection::Text, 5, 5, 5, 5);
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "word ";
    s.text(ZKString(text));
    s.wraptext(true);
    Canvas canvas(200, 200, 254);
    t.Render(nullptr, 0, *canvas.dc, CRect(0, 0, 200, 200), 1.0);
    const QImage image = canvas.done();
    EXPECT_GT(countDark(image, QRect(50, 50, 50, 50)), 0);
    // Equal counts for the whole picture and for the box mean that no dark pixel lies outside the
    // box.
    EXPECT_EQ(countDark(image, QRect(0, 0, 200, 200)), countDark(image, QRect(50, 50, 50, 50)));
}

TEST(CardRender, BarcodesOnTheScreenAndOnPaper)
{
    zktest::TempFolder tmp;
    // Sets up one barcode section on an empty template. "${id:5}" fills the field up to five
    // digits, so the id 4711 is encoded as 04711.
    auto design = [](CardTemplate &t, bool overlay) -> CardSection & {
        t.layout(0).getMainSection().border(false);
        CardSection &s = section(t, "b", CardSection::Barcode, 5, 5, 60, 14);
        s.text("${id:5}");
        s.overlay(overlay);
        return s;
    };
    Card card;
    auto *record = new db::DBGenericDataObject;
    record->set("id", ZKString("4711"));
    card.setData(record, true);

    // On the screen: the stretched bitmap, read back from the picture.
    for (const bool overlay : {false, true}) {
        SCOPED_TRACE(overlay);
        design(*card.getTemplate(), overlay);
        Canvas canvas(800, 250, 254);
        card.Render(0, *canvas.dc, CRect(0, 0, 800, 250), 1.0);
        const std::string file = tmp.file(overlay ? "overlay.png" : "bars.png");
        canvas.done().save(QString::fromStdString(file), "PNG");
        // The plain barcode is read back from the picture. The one with an overlay is checked
        // below by its text instead: the digits are written once, and without an overlay not at
        // all.
        if (!overlay) {
            EXPECT_EQ("04711", zbar(file));
        }
        zktest::FixedMetricsDC dc(254, false, CSize(800, 250));
        card.Render(0, dc, CRect(0, 0, 800, 250), 1.0);
        EXPECT_EQ(overlay ? 1u : 0u, dc.texts().size());
        if (overlay) {
            EXPECT_EQ(QString("04711"), dc.texts()[0].text);
        }
        // The card's template is used again in the next round and for the PDF. Without clearing
        // it, a second barcode section would be added to the first.
        card.getTemplate()->clear();
    }

    // On paper: bars drawn straight onto a 600-dpi PDF page.
    const std::string pdf = zktest::printOutputFolder(tmp) + "/card-barcode.pdf";
    {
        // The block matters: at its end the painter and the writer are destroyed, which completes
        // the PDF before it is read back.
        design(*card.getTemplate(), false);
        QPdfWriter writer(QString::fromStdString(pdf));
        writer.setResolution(600);
        QPainter painter(&writer);
        CDC dc(&painter);
        // Marks the context as a printer's, so the bars are drawn as filled rectangles and not as
        // a stretched bitmap.
        dc.m_bPrinting = TRUE;
        card.Render(0, dc, CRect(600, 600, 3000, 2000), 1.0);
    }
    const QImage page = zktest::pdfPageImage(pdf, 1, 300);
    ASSERT_FALSE(page.isNull());
    const std::string pagePng = tmp.file("pdf-page.png");
    page.save(QString::fromStdString(pagePng), "PNG");
    EXPECT_EQ("04711", zbar(pagePng));
}

TEST(CardRender, ABarcodeAsLargeAsADesignMayAskForStaysInItsBox)
{
    // 1000 mm square at 600 dpi: a box of 23,622 pixels either way.
    Card card;
    CardTemplate &t = *card.getTemplate();
    t.layout(0).getMainSection().border(false);
    section(t, "b", CardSection::Barcode, 0, 0, 1000, 1000).text("4711");
    // 1000 / 25.4 x 600 = 23,622. The box comes from the design's millimetres; the rectangle of 10
    // x 10 pixels passed to Render does not make it smaller.
    const CRect box(0, 0, 23622, 23622);
    for (const bool printing : {false, true}) {
        SCOPED_TRACE(printing ? "printer" : "screen");
        zktest::FixedMetricsDC dc(600, printing, CSize(10, 10));
        card.Render(0, dc, CRect(0, 0, 10, 10), 1.0);
        if (!printing) {
            // The screen gets a single bitmap stretched over the whole box, however large the box
            // is.
            const auto blits = dc.drawn(CDC::Drawn::Blit);
            ASSERT_EQ(1u, blits.size());
            EXPECT_EQ(box, blits[0].rect);
            continue;
        }
        // On paper each bar is a fill of its own, so each one is checked against the box. The
        // count makes sure that the loop has bars to look at.
        const auto bars = dc.drawn(CDC::Drawn::Fill);
        ASSERT_GT(bars.size(), 10u);
        for (const auto &bar : bars) {
            EXPECT_GE(bar.rect.left, box.left);
            EXPECT_GE(bar.rect.top, box.top);
            EXPECT_LE(bar.rect.right, box.right);
            EXPECT_LE(bar.rect.bottom, box.bottom);
        }
    }
}

TEST(CardRender, WhatCannotBeDrawnIsLeftOutAndTheRestIsDrawn)
{
    zktest::TempFolder tmp;
    tmp.write("not-a-picture.png", "no picture here");
    // A bitmap header of 30,000 x 30,000 pixels: more than Qt reads into one picture.
    {
        std::string bmp(54, '\0');
        // Writes a number with its lowest byte first, the byte order of a bitmap file. The 54
        // bytes are the two headers alone; the size is only claimed, and no pixels follow.
        auto put = [&](size_t at, uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i)
                bmp[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        bmp[0] = 'B';
        bmp[1] = 'M';
        put(2, 54, 4);
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, 30000, 4);
        put(22, 30000, 4);
        put(26, 1, 2);
        put(28, 24, 2);
        tmp.write("huge.bmp", bmp);
    }
    // Each entry turns the first section into something that cannot be drawn: an image that is
    // missing, unreadable or too large, a photo without a file, or a barcode text with a character
    // that Code 39 lacks.
    struct Case {
        const char *what;
        std::function<void(CardSection &)> arrange;
    } cases[] = {
        {"missing image",
         [&](CardSection &s) {
             s.type(CardSection::Image);
             s.setImageFile(ZKString(tmp.file("missing.png")));
             s.loadImage();
         }},
        {"no picture",
         [&](CardSection &s) {
             s.type(CardSection::Image);
             s.setImageFile(ZKString(tmp.file("not-a-picture.png")));
             s.loadImage();
         }},
        {"larger than Qt reads",
         [&](CardSection &s) {
             s.type(CardSection::Image);
             s.setImageFile(ZKString(tmp.file("huge.bmp")));
             s.loadImage();
         }},
        {"photo without a file", [&](CardSection &s) { s.type(CardSection::Photo); }},
        {"barcode with an accent",
         [&](CardSection &s) {
             s.type(CardSection::Barcode);
             s.text(ZKString(u"\u00e9"));
         }},
        {"barcode with an at",
         [&](CardSection &s) {
             s.type(CardSection::Barcode);
             s.text("a@b");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Card card;
        CardTemplate &t = *card.getTemplate();
        t.layout(0).getMainSection().border(false);
        CardSection &bad = section(t, "bad", CardSection::Text, 0, 0, 10, 10);
        c.arrange(bad);
        // The good section is added after the bad one and so drawn after it: a failure that ended
        // the drawing of the card would leave it out.
        CardSection &good = section(t, "good", CardSection::Text, 10, 0, 10, 10);
        good.fill(true);
        good.bgColor(RGB(0, 255, 0));
        good.border(true);
        Canvas canvas(300, 150, 254);
        card.Render(0, *canvas.dc, CRect(0, 0, 300, 150), 1.0);
        const QImage image = canvas.done();
        // The area ends at pixel 99, just before the good section starts at 100. That matters, as
        // pure green has a gray value of 127 and would count as dark.
        EXPECT_EQ(0, countDark(image, QRect(0, 0, 100, 100)));
        EXPECT_EQ(qRgb(0, 255, 0), image.pixel(150, 50) | 0xFF000000);
    }
}

TEST(CardRender, SelectionHandlesAndMoves)
{
    CardTemplate t;
    CardSection &s = section(t, "s", CardSection::Text, 10, 5, 30, 10);
    s.selected(true);
    zktest::FixedMetricsDC dc(96, false, CSize(400, 300));
    // Rendering stores the section's rectangle in pixels, which the handles are then drawn and
    // found by. Without it there would be no current position to test against.
    t.Render(nullptr, 0, dc, CRect(0, 0, 400, 300), 1.0);
    dc.clearRecord();
    t.RenderSelectionHandles(0, dc);
    EXPECT_EQ(8u, dc.drawn(CDC::Drawn::Fill).size());
    // (37, 18, 151, 56): the top left square covers 34..39 and 15..20.
    EXPECT_EQ(0, s.getSelectedHandle(CPoint(34, 15)));
    EXPECT_EQ(-1, s.getSelectedHandle(CPoint(40, 18))) << "the right edge is outside";
    // The handles are numbered row by row from 0 at the top left to 8 at the bottom right, with 5
    // in the middle of the right edge. The middle of the section has no handle and gives -1.
    EXPECT_EQ(8, s.getSelectedHandle(CPoint(151, 56)));
    EXPECT_EQ(5, s.getSelectedHandle(CPoint(150, 37)));
    EXPECT_EQ(-1, s.getSelectedHandle(CPoint(94, 37)));

    // A section narrower than 6 pixels: the overlapping top squares give handle 0.
    s.lastRect(CRect(100, 100, 104, 120));
    // The three top squares cover 97 to 102, 99 to 104 and 101 to 106 across, so the point lies in
    // all of them and the lowest number wins.
    EXPECT_EQ(0, s.getSelectedHandle(CPoint(101, 99)));

    // Handle 0 moved right of the right edge: width 0 at the old right edge.
    t.Render(nullptr, 0, dc, CRect(0, 0, 400, 300), 1.0);
    // The right edge stays at 10 + 30 = 40 mm while the left one is dragged, and the left edge
    // stops there instead of passing it. The top moves too, so the height is no longer 10 mm and
    // is asked for below.
    s.moveHandleTo(dc, 0, CPoint(300, 10), 1.0);
    EXPECT_DOUBLE_EQ(0, s.width());
    EXPECT_DOUBLE_EQ(40, s.xpos());
    // Moving keeps the section on the side.
    s.width(30);
    s.moveTo(dc, CPoint(1000, 1000), 1.0);
    // Points are in pixels, results in millimetres. The section keeps its size, so the furthest it
    // can go is 86 - 30 = 56 mm across and the card's 54 mm less its height down.
    EXPECT_DOUBLE_EQ(86 - 30, s.xpos());
    EXPECT_DOUBLE_EQ(54 - s.height(), s.ypos());
    s.moveTo(dc, CPoint(-50, -50), 1.0);
    EXPECT_DOUBLE_EQ(0, s.xpos());
    s.moveHandleTo(dc, 8, CPoint(1000, 1000), 1.0);
    // The section starts at 0 after the last move, so dragging its bottom right corner far out
    // widens it to the card's full 86 mm and no further.
    EXPECT_DOUBLE_EQ(86, s.width());
    EXPECT_DOUBLE_EQ(54, s.ypos() + s.height());
    // There is no handle 9, so nothing may change.
    s.moveHandleTo(dc, 9, CPoint(0, 0), 1.0);
    EXPECT_DOUBLE_EQ(86, s.width());
}

} // namespace
