// The labels as real widgets, rendered with grab(): the own text copy, colour markers, border
// styles measured on the picture, a transparent background, the disabled look, and the
// outlined and shadowed label's defaults, and the progress label.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include "lintrel/CColorStatic.h"
#include "lintrel/CProgressStatic.h"
#include "lintrel/XTextStatic.h"

namespace {

// The label's fill and the parent's fill differ, so a pixel tells which of the two shows.
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kParent = RGB(250, 200, 10);

// COLORREF keeps red in the low byte and QRgb keeps it higher up, so the channels are repacked
// before comparing. Alpha is dropped.
COLORREF at(const QImage &image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// Keeps a picture for a person to look at when ZK_TEST_OUTPUT names a folder.
void keep(const QImage &image, const char *name)
{
    if (const char *folder = std::getenv("ZK_TEST_OUTPUT")) {
        QDir().mkpath(folder);
        image.save(QDir(folder).filePath(QString::fromUtf8(name) + ".png"));
    }
}

// A shown top-level window with a known fill. Tests declare it before the label, so the label is
// destroyed first, while its parent still exists.
class ParentWindow {
public:
    ParentWindow()
    {
        wnd.Create(nullptr, CString(u"labels"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 220, 90), nullptr,
                   0);
        QPalette pal = wnd.m_hWnd->palette();
        pal.setColor(QPalette::Window,
                     QColor(GetRValue(kParent), GetGValue(kParent), GetBValue(kParent)));
        wnd.m_hWnd->setPalette(pal);
        // Has the widget fill itself from the palette's Window colour, the one a transparent label
        // must let through.
        wnd.m_hWnd->setAutoFillBackground(true);
        wnd.m_hWnd->show();
    }
    // Grabbing the parent renders its children too, so a label appears at its own position in the
    // parent's coordinates.
    QImage grab() const { return wnd.m_hWnd->grab().toImage(); }
    CWnd wnd;
};

// Pixels from the left edge at mid-height that differ from the label's background.
int borderOnPicture(const QImage &image, COLORREF background)
{
    // Gives 0 when the first pixel is already background. If the background never appears, the
    // count stops at the image width instead of reading outside the picture.
    int n = 0;
    while (n < image.width() && at(image, n, image.height() / 2) != background) {
        ++n;
    }
    return n;
}

TEST(ColorStaticTest, KeepsItsOwnTextCopy)
{
    ParentWindow parent;
    CColorStatic label;
    ASSERT_TRUE(label.Create(nullptr, CString(u"Before"), WS_CHILD | WS_VISIBLE,
                             CRect(10, 10, 200, 40), &parent.wnd, 100));
    // Before any text is set, the window answers.
    EXPECT_EQ(label.GetWindowText(), CString(u"Before"));
    // The new text goes into the label's own copy; the widget's title keeps the text given to
    // Create(), as the check after next shows.
    label.SetWindowText(CString(u"Visitor: Anna"));
    EXPECT_EQ(label.GetWindowText(), CString(u"Visitor: Anna"));
    EXPECT_EQ(label.m_hWnd->windowTitle(), QStringLiteral("Before"));
    char16_t buffer[8];
    // The size of 8 includes the terminating zero, so 7 of the 13 characters fit and 7 is
    // returned.
    EXPECT_EQ(label.SendMessage(WM_GETTEXT, 8, reinterpret_cast<LPARAM>(buffer)), 7);
    EXPECT_EQ(zeviq::ZKString(buffer), zeviq::ZKString(u"Visitor"));
    // With a size of 0 there is no room even for the terminator, and 0 is returned.
    EXPECT_EQ(label.SendMessage(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(label.SendMessage(WM_GETTEXTLENGTH), 13);
    EXPECT_EQ(label.SendMessage(0x0437, 1, 1), 0);
}

TEST(ColorStaticTest, ColourMarkersResolveWhenSet)
{
    // The label is never given a window, so the colour setters and getters have to work without
    // one.
    CColorStatic label;
    EXPECT_EQ(label.GetTextColor(), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(label.GetBackgroundColor(), GetSysColor(COLOR_BTNFACE));
    // The marker is turned into a real colour on the way in, so the getter returns the system's
    // text colour and not the marker.
    label.SetTextColor(CColorStatic::SystemColor);
    EXPECT_EQ(label.GetTextColor(), GetSysColor(COLOR_WINDOWTEXT));
    label.SetBackgroundColor(kGreen);
    EXPECT_EQ(label.GetBackgroundColor(), kGreen);
    // The default background set here is the transparent marker, which the getter returns as it
    // is. It is not the button face colour a new label starts with.
    label.UseDefaultBackgroundColor();
    EXPECT_EQ(label.GetBackgroundColor(), CColorStatic::Transparent);
}

TEST(ColorStaticTest, BorderStylesTakeTheirWidths)
{
    struct Case {
        CColorStatic::BorderStyle border;
        DWORD style;
        DWORD exStyle;
        int width;
    };
    // With FromWindowStyle the width is the sum of what the window styles ask for: SS_SUNKEN gives
    // 2 and WS_EX_CLIENTEDGE 2, together 4 in the last row.
    const Case cases[] = {
        {CColorStatic::FromWindowStyle, 0, 0, 0},
        {CColorStatic::None, 0, 0, 0},
        {CColorStatic::Flat, 0, 0, 1},
        {CColorStatic::Sunken, 0, 0, 1},
        {CColorStatic::Raised, 0, 0, 1},
        {CColorStatic::Etched, 0, 0, 2},
        {CColorStatic::Bump, 0, 0, 2},
        {CColorStatic::FromWindowStyle, SS_SUNKEN, 0, 2},
        {CColorStatic::FromWindowStyle, 0, WS_EX_CLIENTEDGE, 2},
        {CColorStatic::FromWindowStyle, 0, WS_EX_STATICEDGE, 1},
        {CColorStatic::FromWindowStyle, SS_SUNKEN, WS_EX_CLIENTEDGE, 4},
    };
    for (const Case &c : cases) {
        ParentWindow parent;
        CColorStatic label(0, kGreen, c.border);
        // Red for the flat border differs from the green fill; a border in the fill's colour would
        // be measured as 0 wide.
        label.SetBorderStyle(c.border, RGB(255, 0, 0));
        ASSERT_TRUE(label.Create(nullptr, CString(), WS_CHILD | WS_VISIBLE | c.style,
                                 CRect(10, 10, 110, 50), &parent.wnd, 100));
        // The extended style arrives after creation, so the border has to follow the window's
        // current style, not the one it was created with.
        label.ModifyStyleEx(0, c.exStyle);
        const QImage picture = label.m_hWnd->grab().toImage();
        // The width is checked on the picture and through the getter, so that painting and
        // reported width cannot drift apart.
        EXPECT_EQ(borderOnPicture(picture, kGreen), c.width) << c.border << " " << c.style;
        EXPECT_EQ(label.GetBorderWidth(), c.width) << c.border << " " << c.style;
        EXPECT_EQ(at(picture, 50, 20), kGreen);
        if (c.border == CColorStatic::Flat) {
            // One point on the left edge and the last pixel at the bottom right of the 100 x 40
            // label, so the border must reach opposite sides.
            EXPECT_EQ(at(picture, 0, 20), RGB(255, 0, 0));
            EXPECT_EQ(at(picture, 99, 39), RGB(255, 0, 0));
        }
    }
}

TEST(ColorStaticTest, TransparentBackgroundShowsTheParent)
{
    ParentWindow parent;
    CColorStatic label(RGB(0, 0, 0), CColorStatic::Transparent, CColorStatic::None);
    label.Create(nullptr, CString(u"Hi"), WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 50),
                 &parent.wnd, 1);
    label.SetFontInfo(u"Arial", 20, GFont::Bold);
    const QImage picture = parent.grab();
    keep(picture, "color-static-transparent");
    // The label covers x 10 to 109 and y 10 to 49 of the parent, so this point is inside it but
    // well to the right of the short text.
    EXPECT_EQ(at(picture, 100, 45), kParent);
    // The text itself is drawn.
    int dark = 0;
    for (int y = 10; y < 50; ++y) {
        for (int x = 10; x < 60; ++x) {
            // The comparison adds 1 for each fully black pixel. Smoothed glyph edges are not
            // counted, which is why the limit below is low.
            dark += at(picture, x, y) == RGB(0, 0, 0);
        }
    }
    EXPECT_GT(dark, 5);
}

// Solid grey text pixels whose neighbour one right and one down is the bare background.
int greyWithBareBackgroundBelowRight(const QImage &image, COLORREF background)
{
    int n = 0;
    // Stopping one short of the last row and column keeps the diagonal neighbour inside the image.
    for (int y = 0; y + 1 < image.height(); ++y) {
        for (int x = 0; x + 1 < image.width(); ++x) {
            if (at(image, x, y) == GetSysColor(COLOR_GRAYTEXT) &&
                at(image, x + 1, y + 1) == background) {
                ++n;
            }
        }
    }
    return n;
}

// Where the text's pixels of a colour lie: their count and bounding box.
QRect inkOf(const QImage &image, COLORREF colour, int *count = nullptr)
{
    // Uniting with a null rectangle gives the other one, so the first match sets the box, and
    // without a match it stays empty. The colour must match exactly, so smoothed edges are left
    // out and the box can be a little tighter than the glyphs.
    QRect b;
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (at(image, x, y) == colour) {
                b = b.united(QRect(x, y, 1, 1));
                ++n;
            }
        }
    }
    if (count) {
        *count = n;
    }
    return b;
}

TEST(ColorStaticTest, DisabledTextIsEmbossed)
{
    ParentWindow parent;
    CColorStatic label(RGB(0, 0, 0), kGreen, CColorStatic::None);
    label.Create(nullptr, CString(u"Closed"), WS_CHILD | WS_VISIBLE | WS_DISABLED,
                 CRect(10, 10, 150, 50), &parent.wnd, 1);
    label.SetFontInfo(u"Arial", 16, 0);
    const QImage picture = label.m_hWnd->grab().toImage();
    keep(picture, "color-static-disabled");
    const QRect grey = inkOf(picture, GetSysColor(COLOR_GRAYTEXT));
    const QRect light = inkOf(picture, GetSysColor(COLOR_BTNHIGHLIGHT));
    ASSERT_FALSE(grey.isEmpty());
    ASSERT_FALSE(light.isEmpty());
    // The normal text colour must be gone altogether: disabled text is painted in the grey and the
    // highlight instead of having them added.
    EXPECT_EQ(inkOf(picture, RGB(0, 0, 0)).isEmpty(), true);
    // The highlight copy lies one pixel right and down, under the grey text: below and right of
    // every solid grey pixel there is some of it, never the bare background.
    EXPECT_EQ(greyWithBareBackgroundBelowRight(picture, kGreen), 0);
}

TEST(ColorStaticTest, PaddingAndAlignmentMoveTheText)
{
    // The label is 200 x 40, so a padding of 10 leaves columns 10 to 189 for the text. The few
    // pixels of slack in the checks allow for the space fonts leave beside a glyph.
    for (DWORD style : {SS_LEFT, SS_RIGHT, SS_CENTER}) {
        ParentWindow parent;
        CColorStatic label(RGB(0, 0, 0), kGreen, CColorStatic::None);
        label.Create(nullptr, CString(u"Ab"), WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 210, 50),
                     &parent.wnd, 1);
        label.SetPadding(10);
        label.SetFontInfo(u"Arial", 14, 0);
        const QImage picture = label.m_hWnd->grab().toImage();
        const QRect ink = picture.isNull() ? QRect() : inkOf(picture, RGB(0, 0, 0));
        ASSERT_FALSE(ink.isEmpty()) << style;
        // Padding applies at the top as well, whatever the horizontal alignment.
        EXPECT_GE(ink.top(), 10) << style;
        if (style == SS_LEFT) {
            EXPECT_GE(ink.left(), 10);
            EXPECT_LT(ink.left(), 14);
        } else if (style == SS_RIGHT) {
            // QRect::right() is the last column inside the box, hence 200 - 10 - 1 = 189.
            EXPECT_LE(ink.right(), 189);
            EXPECT_GT(ink.right(), 184);
        } else {
            EXPECT_NEAR((ink.left() + ink.right()) / 2, 100, 3);
        }
    }
}

TEST(ColorStaticTest, FontSwitchesStartFromTheWindowFont)
{
    ParentWindow parent;
    CColorStatic label;
    label.Create(nullptr, CString(u"x"), WS_CHILD, CRect(0, 0, 50, 20), &parent.wnd, 1);
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPointSize(15);
    // Sets the font on the widget itself, which makes it the window font the label should start
    // from.
    label.m_hWnd->setFont(f);
    EXPECT_FALSE(label.usesOwnFont());
    // The first switch gives the label a font of its own: name and size are taken over from the
    // window's font and just the italic style is added. UseDefaultFont() drops it again.
    label.SetItalic(TRUE, FALSE);
    EXPECT_TRUE(label.usesOwnFont());
    EXPECT_EQ(label.font().name(), zeviq::ZKString(u"Liberation Serif"));
    EXPECT_EQ(label.font().size(), 15);
    EXPECT_EQ(label.font().style(), GFont::Italic);
    label.UseDefaultFont();
    EXPECT_FALSE(label.usesOwnFont());
}

TEST(TextStaticTest, DefaultLabelHasOutlineAndShadow)
{
    ParentWindow parent;
    XTextStatic label(RGB(255, 255, 255), kGreen, CColorStatic::None);
    label.Create(nullptr, CString(u"WELCOME"), WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 70),
                 &parent.wnd, 1);
    // Handing the label its own current text style back changes the font alone, so the default
    // effects stay in place for the checks.
    label.SetTextStyle(GFont(u"Arial", 20, GFont::Bold), label.GetTextStyle());
    const QImage picture = label.m_hWnd->grab().toImage();
    keep(picture, "text-static-default");
    int white = 0, outline = 0, shadow = 0;
    inkOf(picture, RGB(255, 255, 255), &white);
    const QRect black = inkOf(picture, RGB(0, 0, 0), &outline);
    // 0x646464 has three equal channels, so the order of the bytes in a COLORREF makes no
    // difference.
    const QRect grey = inkOf(picture, 0x646464, &shadow);
    EXPECT_GT(white, 20);
    EXPECT_GT(outline, 20) << "the one-pixel black outline";
    EXPECT_GT(shadow, 20) << "the grey shadow three pixels right and down";
    // The outline already reaches past the letters on all sides, so the shadow has to extend
    // beyond it to the right and below to show as one.
    EXPECT_GT(grey.right(), black.right());
    EXPECT_GT(grey.bottom(), black.bottom());
}

TEST(TextStaticTest, OneShadowOffsetMovesBothWaysAndDisabledIsEmbossed)
{
    ParentWindow parent;
    XTextStatic label(RGB(255, 255, 255), kGreen, CColorStatic::None);
    label.Create(nullptr, CString(u"WELCOME"), WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 70),
                 &parent.wnd, 1);
    label.SetTextStyle(GFont(u"Arial", 20, GFont::Bold), 0x040);
    label.SetShadowStyle(6, RGB(0, 0, 255));
    QImage picture = label.m_hWnd->grab().toImage();
    const QRect text = inkOf(picture, RGB(255, 255, 255));
    const QRect shadow = inkOf(picture, RGB(0, 0, 255));
    ASSERT_FALSE(text.isEmpty());
    // Text and shadow have the same shape, so their boxes differ by exactly the offset. Right and
    // bottom edges are compared because the text may cover the shadow's left and top ones.
    EXPECT_EQ(shadow.right() - text.right(), 6);
    EXPECT_EQ(shadow.bottom() - text.bottom(), 6);

    label.SetTextStyle(GFont(u"Arial", 20, GFont::Bold), 0x060);
    label.EnableWindow(FALSE);
    picture = label.m_hWnd->grab().toImage();
    keep(picture, "text-static-disabled");
    int grey = 0, light = 0;
    inkOf(picture, GetSysColor(COLOR_GRAYTEXT), &grey);
    inkOf(picture, GetSysColor(COLOR_BTNHIGHLIGHT), &light);
    EXPECT_GT(grey, 10);
    // The grey copy hides most of the highlight, so a single visible pixel is enough here.
    EXPECT_GT(light, 0) << "the highlight copy";
}

TEST(ProgressStaticTest, SettersKeepThePositionWithinTheMaximum)
{
    CProgressStatic bar;
    EXPECT_EQ(bar.GetMaximum(), 100u);
    EXPECT_EQ(bar.GetPosition(), 0u);
    EXPECT_EQ(bar.GetProgressBarColour(), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(bar.GetProgressTextColour(), GetSysColor(COLOR_HIGHLIGHTTEXT));
    // A maximum of 0 is raised to 1, which keeps later divisions by it valid; position 5 is then
    // cut to 1.
    bar.SetMaximum(0);
    bar.SetPosition(5);
    EXPECT_EQ(bar.GetMaximum(), 1u);
    EXPECT_EQ(bar.GetPosition(), 1u);
    bar.SetMaximum(10);
    bar.SetPosition(7);
    // Lowering the maximum also pulls an existing position down with it, here from 7 to 4.
    bar.SetMaximum(4);
    EXPECT_EQ(bar.GetPosition(), 4u);
}

// The bar sits inside a four-pixel border and the text inside 16 pixels of padding, so a split
// or a centring measured from 0 instead of the rectangle's left edge shows.
struct ProgressLabel {
    // Four distinct colours, so a solid pixel shows whether it came from the fill, the bar, or the
    // text on or beside the bar.
    static constexpr COLORREF background = RGB(255, 255, 255);
    static constexpr COLORREF bar = RGB(0, 0, 255);
    static constexpr COLORREF text = RGB(255, 0, 0);
    static constexpr COLORREF barText = RGB(0, 255, 0);

    ProgressLabel()
    {
        label.SetBackgroundColor(background);
        label.SetTextColor(text);
        label.SetProgressBarColour(bar, FALSE);
        label.SetProgressTextColour(barText, FALSE);
        label.Create(nullptr, CString(u"Importing members"), WS_CHILD | WS_VISIBLE | SS_SUNKEN,
                     CRect(10, 10, 210, 70), &parent.wnd, 1);
        // The client edge adds 2 pixels to the 2 from SS_SUNKEN, which makes the four-pixel border
        // the tests below calculate with.
        label.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
        label.SetCentreAlign();
        label.SetPadding(16);
        label.SetFontInfo(u"Arial", 12, GFont::Bold);
    }
    QImage grab() const { return label.m_hWnd->grab().toImage(); }

    // Members are destroyed in reverse order, so the parent has to stay above the label to outlive
    // it.
    ParentWindow parent;
    CProgressStatic label;
};

TEST(ProgressStaticTest, TheBarSplitsTheInnerRectangleAndTheTextChangesColourAtItsEdge)
{
    struct Case {
        unsigned position;
        int split; // inside the 4-pixel border: 4 + 192 x position / 100
    };
    // The label is 200 wide, so 192 remain inside the border. Position 37 gives 192 x 37 / 100 =
    // 71.04, cut to 71, and a split at 4 + 71 = 75. The other two cases are the empty and the full
    // bar.
    for (const Case c : {Case{0, 4}, Case{37, 75}, Case{100, 196}}) {
        ProgressLabel p;
        p.label.SetPosition(c.position);
        const QImage picture = p.grab();
        ASSERT_EQ(p.label.GetBorderWidth(), 4);
        keep(picture, ("progress-static-" + std::to_string(c.position)).c_str());
        // A row above the text shows the bar alone.
        const int y = 6;
        // At position 0 there is no bar to sample, and at 100 there is no background beside it, so
        // each side is checked only where it exists.
        if (c.split > 4) {
            EXPECT_EQ(at(picture, 4, y), ProgressLabel::bar) << c.position;
            EXPECT_EQ(at(picture, c.split - 1, y), ProgressLabel::bar) << c.position;
        }
        if (c.split < 196) {
            EXPECT_EQ(at(picture, c.split, y), ProgressLabel::background) << c.position;
            EXPECT_EQ(at(picture, 195, y), ProgressLabel::background) << c.position;
        }
        // The picture is cut at the split and each part searched for the colour that belongs on
        // the other side. A cut part counts from 0 again, so just its emptiness is used.
        const QRect left =
            inkOf(picture.copy(0, 0, c.split, picture.height()), ProgressLabel::text);
        const QRect right =
            inkOf(picture.copy(c.split, 0, picture.width() - c.split, picture.height()),
                  ProgressLabel::barText);
        EXPECT_TRUE(left.isEmpty()) << "text colour on the bar at " << c.position;
        EXPECT_TRUE(right.isEmpty()) << "bar text colour beside the bar at " << c.position;
        int onBar = 0, beside = 0;
        const QRect green = inkOf(picture, ProgressLabel::barText, &onBar);
        const QRect red = inkOf(picture, ProgressLabel::text, &beside);
        // Only this position puts the split inside the text, so both colours must appear. At 0 or
        // 100 one of the two counts is 0.
        if (c.position == 37) {
            EXPECT_GT(onBar, 10);
            EXPECT_GT(beside, 10);
            EXPECT_LT(green.left(), c.split);
            EXPECT_GE(red.right(), c.split);
        }
        // The text is centred in the padded rectangle, whichever colours it is in.
        const QRect ink = green.united(red);
        ASSERT_FALSE(ink.isEmpty()) << c.position;
        // left + right + 1 is twice the centre of the ink, so 200 means the middle of the
        // 200-pixel label, and a tolerance of 4 allows two pixels either way.
        EXPECT_NEAR(ink.left() + ink.right() + 1, 200, 4) << c.position;
    }
}

TEST(ProgressStaticTest, AMaximumOfZeroOrAPositionPastItWrittenDirectlyStillPaints)
{
    ProgressLabel p;
    // Writing the fields directly goes round the setters' limits, so painting has to cope on its
    // own: a maximum of 0 must not be divided by, and no bar is drawn.
    p.label.m_maximum = 0;
    p.label.m_position = 5;
    QImage picture = p.grab();
    EXPECT_EQ(at(picture, 4, 6), ProgressLabel::background);
    p.label.m_maximum = 10;
    // Position 50 of 10 would make a bar five times too long. It has to stop at column 195, the
    // last one inside the border.
    p.label.m_position = 50;
    picture = p.grab();
    EXPECT_EQ(at(picture, 4, 6), ProgressLabel::bar);
    EXPECT_EQ(at(picture, 195, 6), ProgressLabel::bar);
    EXPECT_EQ(at(picture, 196, 6) == ProgressLabel::bar, false) << "the border is left alone";
}

TEST(ProgressStaticTest, DisabledBarIsTheBackgroundDarkened)
{
    ProgressLabel p;
    // Half of 192 is 96, so the bar ends at 4 + 96 = 100: x = 10 lies on it and x = 190 beside it.
    p.label.SetPosition(50);
    p.label.EnableWindow(FALSE);
    const QImage picture = p.grab();
    keep(picture, "progress-static-disabled");
    // On a disabled label the bar loses its blue: the white background is lowered equally in the
    // three channels, from 255 to 223, while the part beside the bar stays white.
    EXPECT_EQ(at(picture, 10, 6), RGB(223, 223, 223));
    EXPECT_EQ(at(picture, 190, 6), ProgressLabel::background);
    int grey = 0;
    // Disabled text uses the system's grey here too, in place of the two text colours set on the
    // label.
    inkOf(picture, GetSysColor(COLOR_GRAYTEXT), &grey);
    EXPECT_GT(grey, 10);
}

} // namespace
