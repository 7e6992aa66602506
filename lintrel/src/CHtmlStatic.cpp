// The HTML label's one-pass renderer: text cut at tags into runs drawn at a pen position that
// moves right and down, a stack of fonts the tags push and pop, word wrapping and link regions.
#include "lintrel/CHtmlStatic.h"

#include <algorithm>

#include <QCursor>
#include <QWidget>

#include "lintrel/Colors.h"
#include "lintrel/HtmlLink.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

// Lays out a small set of HTML tags on a device context, either drawing or only measuring as
// m_mode says, so both follow one path. paintText walks the text, handing the stretches between
// tags to drawRun and the tags to applyTag; both work on one Pass, which holds the pen, the fonts
// and the open link. drawRun breaks a run into pieces chosen by cutPiece. measureText runs the
// same walk and reads the extents back from the m_measured members. A drawing pass rebuilds
// m_links, and the mouse handlers search those regions, so hits follow the last drawing.
constexpr char16_t NoBreak = 1;
// Bounds a size before applyTag casts it to int, since casting a double beyond the int range is
// undefined; at the limit the cast yields 10000 tenths of a point.
constexpr double MaxPoints = 1000;

// Wrapping tests for the plain blank alone, because trimString has already turned tabs and line
// ends into blanks and NoBreak must not count as one.
bool isBlank(char16_t ch) { return ch == u' '; }
bool isSeparator(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r'; }

std::u16string lower(std::u16string s)
{
    for (char16_t &ch : s) {
        // Only A to Z are changed, so names compare by ASCII rules whatever the locale.
        if (ch >= u'A' && ch <= u'Z') {
            ch = static_cast<char16_t>(ch - u'A' + u'a');
        }
    }
    return s;
}

// A tag's name and attributes: names lower-cased, values as written (a value in double
// quotes loses them and may hold blanks). Tokens without "=" are left out.
struct Tag {
    std::u16string name;
    std::vector<std::pair<std::u16string, std::u16string>> attributes;

    explicit Tag(const std::u16string &text)
    {
        size_t i = 0;
        while (i < text.size() && !isSeparator(text[i])) {
            ++i;
        }
        name = lower(text.substr(0, i));
        while (i < text.size()) {
            while (i < text.size() && isSeparator(text[i])) {
                ++i;
            }
            size_t start = i;
            // An equals sign ends the token unless it is the token's first character. The sign
            // must touch the name: "color = red" splits into three tokens and yields no attribute.
            while (i < text.size() && !isSeparator(text[i]) && (text[i] != u'=' || i == start)) {
                ++i;
            }
            if (i >= text.size() || text[i] != u'=') {
                continue;
            }
            std::u16string key = lower(text.substr(start, i - start));
            size_t from = ++i;
            // A quote without a partner leaves close at npos, so the value is then read up to the
            // next separator with its quote kept. With both quotes, face="Courier New" gives
            // Courier New, blank included.
            size_t close = text[from] == u'"' ? text.find(u'"', from + 1) : std::u16string::npos;
            if (from < text.size() && close != std::u16string::npos) {
                attributes.emplace_back(key, text.substr(from + 1, close - from - 1));
                i = close + 1;
            } else {
                while (i < text.size() && !isSeparator(text[i])) {
                    ++i;
                }
                attributes.emplace_back(key, text.substr(from, i - from));
            }
        }
    }

    const std::u16string *find(const char16_t *key) const
    {
        // The first of several attributes with the same name wins. The returned pointer refers
        // into this tag and lasts no longer than it.
        for (const auto &attribute : attributes) {
            if (attribute.first == key) {
                return &attribute.second;
            }
        }
        return nullptr;
    }
};

// The font sizes by number.
int sizePoints(int index)
{
    static const int points[] = {8, 9, 10, 11, 12, 14, 18, 24, 36, 48};
    // Indexes count from 0, so 3 gives 11 points; a number outside the table gives 10.
    return index >= 0 && index < 10 ? points[index] : 10;
}

// "#rgb" (each digit widened, so "#f00" is red), "#rrggbb" and the colour names, as the colour
// table reads them; a hash sign with another number of digits, or an unknown name, is black.
COLORREF parseColor(const std::u16string &value)
{
    // The lengths include the hash sign: "#f00" has 4 characters and "#ff0000" has 7.
    if (!value.empty() && value[0] == u'#' && value.size() != 4 && value.size() != 7) {
        return RGB(0, 0, 0);
    }
    return GetColorByName(ZKString(value), RGB(0, 0, 0));
}

} // namespace

void CHtmlHyperlink::addRect(const CRect &rect)
{
    CRgn piece;
    piece.CreateRectRgnIndirect(&rect);
    // CombineRgn needs a destination region that exists, so the first rectangle creates it and
    // later ones are merged in. A link wrapped over two lines thus covers two boxes, not the area
    // around both.
    if (m_rects++ == 0) {
        m_region.CreateRectRgnIndirect(&rect);
    } else {
        m_region.CombineRgn(&m_region, &piece, RGN_OR);
    }
}

// One pass of the renderer over a text.
struct CHtmlStatic::Pass {
    struct Font {
        LOGFONT lf;
        COLORREF color;
    };

    Pass(CDC &dc, CRect &rect) : dc(dc), rect(rect) {}

    // Selects the current font when a tag changed it since the last run.
    void select()
    {
        if (changed) {
            auto font = std::make_unique<CFont>();
            font->CreateFontIndirect(&current.lf);
            dc.SelectObject(font.get());
            // The old font is destroyed here, after the new one has taken its place in the device
            // context; the other order would delete a font still selected.
            selected = std::move(font);
            changed = false;
        }
        dc.SetTextColor(current.color);
    }
    void push()
    {
        // The caller has already altered current, so the top of the stack equals the font in force
        // and the entry beneath is what pop returns to.
        stack.push_back(current);
        changed = true;
    }
    void pop()
    {
        // The bottom entry is the label's base font and stays, so a stray closing tag changes
        // nothing. The stack does not record which tag pushed an entry: a closing tag takes off
        // the latest one.
        if (stack.size() > 1) {
            stack.pop_back();
            current = stack.back();
            changed = true;
        }
    }

    CDC &dc;
    CRect &rect;
    Font current{};
    std::vector<Font> stack;
    std::unique_ptr<CFont> selected;
    bool changed = true;
    int x = 0;
    int y = 0;
    CHtmlHyperlink *link = nullptr;
};

CHtmlStatic::CHtmlStatic(COLORREF textColor, COLORREF backColor, BorderStyle border)
    : CColorStatic(textColor, backColor, border)
{
}

CHtmlStatic::~CHtmlStatic() = default;

// Replaces one character by one, so the result has the same length and an index into it is valid
// in the raw text too; cutPiece depends on that.
ZKString CHtmlStatic::normalizeString(ZKString text)
{
    for (char16_t &ch : text.u16()) {
        if (ch == NoBreak) {
            ch = u' ';
        }
    }
    return text;
}

ZKString CHtmlStatic::trimString(ZKString text)
{
    std::u16string out;
    out.reserve(static_cast<size_t>(text.length()));
    for (char16_t ch : text.u16()) {
        ch = isSeparator(ch) ? u' ' : ch;
        // Blanks are collapsed, not stripped: "  a \n b " becomes " a b ". The blank kept at
        // either end holds words apart where a tag splits the text between them.
        if (ch != u' ' || out.empty() || out.back() != u' ') {
            out.push_back(ch);
        }
    }
    return ZKString(std::move(out));
}

void CHtmlStatic::clearLinks() { m_links.clear(); }

// The pointer stays good until the next drawing pass, which clears the links. Where regions
// overlap, the earlier link is returned.
CHtmlHyperlink *CHtmlStatic::findLink(CPoint point) const
{
    for (const auto &link : m_links) {
        if (link->contains(point)) {
            return link.get();
        }
    }
    return nullptr;
}

void CHtmlStatic::measureText(CDC &dc, const LOGFONT &font, const ZKString &text, CSize &size,
                              int &lineCount, MeasureMode mode)
{
    // Asking for Draw leaves size and lineCount untouched.
    if (mode == Draw) {
        return;
    }
    int saved = dc.SaveDC();
    m_mode = mode;
    m_measuredWidth = 0;
    m_measuredHeight = 0;
    // For MeasureWrapped, size.cx comes in as the line width and is overwritten with the result.
    // MeasureLine can use a zero width because drawRun does not wrap in that mode.
    CRect rect(0, 0, mode == MeasureWrapped ? size.cx : 0, 0);
    paintText(dc, rect, font, text);
    // Back to Draw before returning, as paintText relies on it: its centring step calls this
    // method in the middle of a drawing pass.
    m_mode = Draw;
    dc.RestoreDC(saved);
    size = CSize(m_measuredWidth, m_measuredHeight);
    lineCount = m_lineCount;
}

void CHtmlStatic::paintText(CDC &dc, CRect &rect, const LOGFONT &font, const ZKString &text)
{
    Pass pass(dc, rect);
    const int saved = dc.SaveDC();
    {
        pass.current.lf = font;
        pass.current.color = textColor();
        pass.stack.push_back(pass.current);
        if (m_mode == Draw) {
            clearLinks();
            // Centring needs the height first, so the text is laid out once in MeasureWrapped.
            // That inner call skips this block, which ends the recursion, and adds no links. In a
            // rectangle 100 high, text 40 high starts at 30; text taller than the rectangle starts
            // above its top.
            if (m_hWnd && (GetStyle() & SS_CENTERIMAGE)) {
                CSize size(rect.Width(), 0);
                int lines = 0;
                measureText(dc, font, text, size, lines, MeasureWrapped);
                pass.y = (rect.Height() - size.cy) / 2;
            }
        }
        dc.SetBkMode(TRANSPARENT);
        pass.select();

        // Blanks at both ends of the whole text are dropped.
        const std::u16string &all = text.u16();
        size_t begin = all.find_first_not_of(u' ');
        std::u16string s = begin == std::u16string::npos
                               ? std::u16string()
                               : all.substr(begin, all.find_last_not_of(u' ') + 1 - begin);
        // Set after the centring step, whose measuring pass counts in the same member.
        m_lineCount = 1;
        size_t pos = 0;
        while (pos < s.size()) {
            size_t open = s.find(u'<', pos);
            if (open == std::u16string::npos) {
                drawRun(pass, s.substr(pos));
                break;
            }
            drawRun(pass, s.substr(pos, open - pos));
            size_t close = s.find(u'>', open + 1);
            if (close == std::u16string::npos) {
                // An unclosed tag hides the rest.
                break;
            }
            applyTag(pass, s.substr(open + 1, close - open - 1));
            pos = close + 1;
        }
    }
    // Before the pass's fonts go.
    dc.RestoreDC(saved);
}

void CHtmlStatic::applyTag(Pass &pass, const std::u16string &text)
{
    Tag tag(text);
    // b, i, u, p, br and the closing tags stand alone; font and a carry attributes.
    bool alone = tag.name.size() == text.size();
    const std::u16string &name = tag.name;
    auto lineBreak = [&](int blanks, int lines) {
        // The tag before may have changed the font without any run selecting it yet, and the blank
        // must be measured in the font now in force.
        pass.select();
        int blank = pass.dc.GetTextExtent(u" ", 1).cy;
        pass.x = 0;
        // The extra pixel matches the gap newLine leaves in drawRun. With a blank 16 high, br
        // moves the pen down 17 and p 34.
        pass.y += blanks * (blank + 1);
        m_lineCount += lines;
    };
    if (alone && name == u"b") {
        pass.current.lf.lfWeight = FW_BOLD;
        pass.push();
    } else if (alone && name == u"i") {
        pass.current.lf.lfItalic = 1;
        pass.push();
    } else if (alone && name == u"u") {
        pass.current.lf.lfUnderline = 1;
        pass.push();
    } else if (alone && name == u"p") {
        lineBreak(2, 2);
    } else if (alone && name == u"br") {
        lineBreak(1, 1);
    } else if (!alone && name == u"font") {
        if (const std::u16string *color = tag.find(u"color")) {
            pass.current.color = parseColor(*color);
        }
        if (const std::u16string *face = tag.find(u"face")) {
            SetFaceName(pass.current.lf, ZKString(*face));
        }
        if (const std::u16string *size = tag.find(u"size")) {
            ZKString value(*size);
            double points = value.endsWith("pt") ? value.left(value.length() - 2).toDouble()
                                                 : sizePoints(value.toInt32());
            // A size in points is held to what a label can show (NaN becomes the least).
            points = points >= 1 ? std::min(points, MaxPoints) : 1.0;
            // The height is worked out in tenths of a point, 720 to the inch: "12pt" at 96 dpi is
            // 120 * 96 / 720 = 16, stored as -16. The minus sign asks for character height rather
            // than cell height.
            pass.current.lf.lfHeight = -MulDiv(static_cast<int>(points * 10 + 0.5),
                                               pass.dc.GetDeviceCaps(LOGPIXELSY), 720);
        }
        pass.push();
    } else if (alone && (name == u"/b" || name == u"/i" || name == u"/u" || name == u"/font")) {
        pass.pop();
    } else if (!alone && name == u"a") {
        pass.current.lf.lfUnderline = 1;
        pass.current.color = RGB(0, 0, 255);
        pass.push();
        // Measuring must leave the regions of the last drawing alone, so links are made only while
        // drawing. Without an href the target is empty, which OnMouseMove shows with the forbidden
        // cursor.
        if (m_mode == Draw) {
            const std::u16string *href = tag.find(u"href");
            m_links.push_back(
                std::make_unique<CHtmlHyperlink>(href ? ZKString(*href) : ZKString()));
            pass.link = m_links.back().get();
        }
    } else if (alone && name == u"/a") {
        pass.pop();
        pass.link = nullptr;
    }
}

namespace {

const struct {
    const char16_t *name;
    char16_t replacement;
} entities[] = {
    {u"quot", u'"'}, {u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"nbsp", NoBreak},
};

// Known entities replaced, unknown ones (an ampersand up to its semicolon) dropped; an
// ampersand without a semicolon after it stays as it is.
std::u16string replaceEntities(const std::u16string &run)
{
    std::u16string out;
    out.reserve(run.size());
    size_t pos = 0;
    while (pos < run.size()) {
        size_t amp = run.find(u'&', pos);
        size_t semi = amp == std::u16string::npos ? amp : run.find(u';', amp + 1);
        // Reached both when no ampersand is left and when one has no semicolon after it; the
        // remainder is copied whole.
        if (semi == std::u16string::npos) {
            out.append(run, pos);
            break;
        }
        out.append(run, pos, amp - pos);
        std::u16string name = lower(run.substr(amp + 1, semi - amp - 1));
        for (const auto &entity : entities) {
            if (name == entity.name) {
                out.push_back(entity.replacement);
            }
        }
        // Output is not scanned again, so "&amp;lt;" ends as the text "&lt;" and not as "<".
        pos = semi + 1;
    }
    return out;
}

// The longest prefix of text no wider than width (widths grow with the prefix): found by
// doubling, then halving, so that a long word costs few measurements.
size_t longestFitting(const CDC &dc, std::u16string_view text, int width)
{
    auto fits = [&](size_t count) {
        return dc.GetTextExtent(text.data(), static_cast<int>(count)).cx <= width;
    };
    size_t good = 0;
    size_t step = 1;
    while (step <= text.size() && fits(step)) {
        good = step;
        step *= 2;
    }
    // From here good characters fit and bad do not; size + 1 stands for a count that cannot fit.
    // If 37 of 100 characters fit, doubling stops with good 32 and bad 64, and halving tries 48,
    // 40, 36, 38 and 37.
    size_t bad = std::min(step, text.size() + 1);
    while (bad - good > 1) {
        size_t mid = good + (bad - good) / 2;
        (fits(mid) ? good : bad) = mid;
    }
    return good;
}

// A piece cut from the front of a run: its length, how many characters it takes from the
// run (a blank cut takes the blank too) and the width the pen advances.
struct Cut {
    size_t length = 0;
    size_t taken = 0;
    int advance = 0;
};

// raw keeps the no-break placeholders, which are never a place to cut; shown is the same
// text as measured.
bool cutPiece(const CDC &dc, std::u16string_view raw, std::u16string_view shown, int width,
              bool atBlanks, Cut &cut)
{
    // The pen can already stand beyond the right edge, which makes the remaining width negative.
    if (width < 0) {
        return false;
    }
    size_t fit = longestFitting(dc, shown, width);
    if (fit == shown.size()) {
        cut = {fit, fit, dc.GetTextExtent(shown.data(), static_cast<int>(fit)).cx};
        return true;
    }
    // The piece and the character after it must fit.
    size_t length = fit > 0 ? fit - 1 : 0;
    if (atBlanks) {
        // Steps back until the character after the piece is a blank. In "hello big world" with
        // room for 11 characters, length starts at 10 and stops at 9: "hello big" is drawn and 10
        // characters are taken.
        while (length > 0 && !isBlank(raw[length])) {
            --length;
        }
    }
    if (length == 0) {
        return false;
    }
    // The advance includes the character after the piece, so after a cut at a blank the pen stands
    // behind that blank.
    cut = {length, atBlanks ? length + 1 : length,
           dc.GetTextExtent(shown.data(), static_cast<int>(length + 1)).cx};
    return true;
}

} // namespace

int CHtmlStatic::getLineCharCount(CDC &dc, const ZKString &text, int, int width, bool cutAtBlanks,
                                  CSize &size)
{
    std::u16string shown = normalizeString(text).u16();
    Cut cut;
    if (!cutPiece(dc, text.u16(), shown, width, cutAtBlanks, cut)) {
        // Nothing fits: the count is 0, but the size still carries a line's height.
        size = CSize(0, dc.GetTextExtent(u" ", 1).cy);
        return 0;
    }
    size = CSize(cut.advance, dc.GetTextExtent(shown.data(), static_cast<int>(cut.length)).cy);
    // A blank at the cut is not counted, though size.cx includes its width.
    return static_cast<int>(cut.length);
}

void CHtmlStatic::drawRun(Pass &pass, std::u16string run)
{
    // Order matters: blanks collapse before entities are replaced, and tags were split off
    // earlier, so a "<" made from "&lt;" is plain text.
    run = replaceEntities(trimString(ZKString(std::move(run))).u16());
    pass.select();
    std::u16string shown = normalizeString(ZKString(run)).u16();
    CSize extent = pass.dc.GetTextExtent(shown.data(), static_cast<int>(shown.size()));
    const int lineHeight = extent.cy;
    auto piece = [&](std::u16string_view text, int advance) {
        if (m_mode == Draw) {
            CRect box(pass.rect.left + pass.x, pass.rect.top + pass.y,
                      pass.rect.left + pass.x + advance, pass.rect.top + pass.y + lineHeight);
            if (!text.empty()) {
                constexpr UINT format = DT_NOPREFIX | DT_SINGLELINE | DT_NOCLIP;
                if (m_hWnd) {
                    // The label's own drawing, embossed while disabled; it may leave the
                    // background mode opaque.
                    CColorStatic::drawText(pass.dc, ZKString(std::u16string(text)), box, format, 0);
                    pass.dc.SetBkMode(TRANSPARENT);
                } else {
                    pass.dc.DrawText(text.data(), static_cast<int>(text.size()), &box, format);
                }
            }
            if (pass.link) {
                pass.link->addRect(box);
            }
        }
        // The pen moves in the measuring modes too, which keeps their line breaks the same as when
        // drawing.
        pass.x += advance;
    };
    auto measured = [&]() {
        if (m_mode != Draw) {
            m_measuredWidth = std::max(m_measuredWidth, pass.x);
            m_measuredHeight = std::max(m_measuredHeight, pass.y + lineHeight + 1);
        }
    };
    // A run that fits in the rest of the line needs no cutting.
    if (m_mode == MeasureLine || pass.rect.Width() >= pass.x + extent.cx) {
        piece(shown, extent.cx);
        measured();
        return;
    }
    const int lineWidth = pass.rect.Width();
    auto newLine = [&]() {
        pass.x = 0;
        pass.y += lineHeight + 1;
    };
    // What is left of the run, as it stands and as it is measured.
    std::u16string_view rest(run);
    std::u16string_view restShown(shown);
    bool first = true;
    while (!rest.empty()) {
        // A blank left at the front after a cut is skipped, so it does not indent the next line.
        // The run's first blank stays because it separates the run from the one before, and a lone
        // last blank stays as a piece of its own.
        if (!first && isBlank(rest[0]) && rest.size() > 1) {
            rest.remove_prefix(1);
            restShown.remove_prefix(1);
        }
        first = false;
        Cut cut;
        bool found = cutPiece(pass.dc, rest, restShown, lineWidth - pass.x, true, cut);
        // A word that does not fit here moves whole to a new line before any word is split. With
        // lines of 20 equal characters and the pen at 15, "wonderful" goes to the next line.
        if (!found && pass.x > 0 && cutPiece(pass.dc, rest, restShown, lineWidth, true, cut)) {
            newLine();
            found = true;
        }
        if (!found) {
            // A word longer than the line: cut it anywhere.
            found = cutPiece(pass.dc, rest, restShown, lineWidth - pass.x, false, cut);
            if (!found && pass.x > 0 && cutPiece(pass.dc, rest, restShown, lineWidth, false, cut)) {
                newLine();
                found = true;
            }
        }
        // Even an empty line has no room for a piece and the character after it. The rest of the
        // run is left out, since looping on would make no progress.
        if (!found) {
            break;
        }
        piece(restShown.substr(0, cut.length), cut.advance);
        if (m_mode == MeasureWrapped) {
            // newLine sets x back to 0, so each line's width has to be noted before the next one
            // starts.
            m_measuredWidth = std::max(m_measuredWidth, pass.x);
        }
        // Both views shrink by the same count to keep their indexes aligned.
        rest.remove_prefix(cut.taken);
        restShown.remove_prefix(cut.taken);
    }
    measured();
}

void CHtmlStatic::onClickLink(const ZKString &target) { openHtmlLink(target); }

void CHtmlStatic::paintText(CDC &dc, CRect &rect)
{
    paintText(dc, rect, labelFont(dc), GetWindowText());
}

void CHtmlStatic::OnMouseMove(UINT, CPoint point)
{
    if (!IsWindowEnabled()) {
        return;
    }
    CHtmlHyperlink *link = findLink(point);
    // No link gives the arrow, a link with an empty target the forbidden sign, any other the hand.
    m_hWnd->setCursor(!link                      ? Qt::ArrowCursor
                      : link->target().isEmpty() ? Qt::ForbiddenCursor
                                                 : Qt::PointingHandCursor);
}

void CHtmlStatic::OnLButtonUp(UINT, CPoint point)
{
    if (!IsWindowEnabled()) {
        return;
    }
    if (CHtmlHyperlink *link = findLink(point)) {
        onClickLink(link->target());
    }
}

void CHtmlStatic::setFont(const LOGFONT &font)
{
    m_font = font;
    m_ownFont = true;
    if (m_hWnd) {
        m_hWnd->update();
    }
}

LOGFONT CHtmlStatic::labelFont(CDC &dc) const
{
    // A font given to setFont comes first, then the one set on the base class, then the widget's
    // Qt font.
    if (m_ownFont || !m_hWnd) {
        return m_font;
    }
    if (usesOwnFont()) {
        CFont own;
        const LOGFONT &lf = font();
        // In point size mode lfHeight holds tenths of a point, which need the device context to
        // become pixels.
        font().pointSizeMode() ? own.CreatePointFontIndirect(&lf, &dc)
                               : own.CreateFontIndirect(&lf);
        return own.logFont();
    }
    const QFont font = m_hWnd->font();
    LOGFONT lf;
    // Qt reports a pixel size of -1 for a font set in points, so those are converted: 9 points at
    // 96 dpi is 90 * 96 / 720 = 12, stored as -12.
    lf.lfHeight = font.pixelSize() > 0
                      ? -font.pixelSize()
                      : -MulDiv(qRound(font.pointSizeF() * 10), m_hWnd->logicalDpiY(), 720);
    lf.lfWeight = font.bold() ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    SetFaceName(lf, zeviq::fromQString(font.family()));
    return lf;
}
