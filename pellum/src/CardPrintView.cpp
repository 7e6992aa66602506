// The card print view: the layout of the cards on the screen and on paper, the preview and
// the print run.
#include "pellum/CardPrintView.h"

#include <algorithm>

#include "mfc/CPrintInfo.h"
#include "pellum/Card.h"
#include "pellum/CardPrintDoc.h"
#include "pellum/CardTemplate.h"
#include "pellum/Pellum.h"

// Lays out the document's cards and draws them in the window or on printed pages.
// UpdateCardDrawInfo computes a rectangle and page for each card, and DrawPage draws from those
// results, so a layout for the same device has to come first. The window and the printer share
// this one set of results: OnBeginPrinting replaces the window's layout with the printer's,
// m_bPrinting keeps OnDraw away from it meanwhile, and OnEndPrinting restores the window's.
IMPLEMENT_DYNCREATE(CardPrintView, GScrollView)

namespace {

// The border around the cards in the window: left and right, top and bottom.
constexpr int BorderX = 12;
constexpr int BorderY = 6;

// Layouts are taken as typed: lengths far beyond any paper stay far beyond it, without
// overflowing the pixel arithmetic.
int toPixels(int dpi, double mm)
{
    constexpr double Far = 1 << 24;
    const double pixels = dpi * mm / 25.4;
    // True for NaN alone, which std::clamp would let through and which has no defined conversion
    // to int.
    if (pixels != pixels)
        return 0;
    return static_cast<int>(std::clamp(pixels, -Far, Far));
}

} // namespace

CardPrintView::CardPrintView()
{
    m_draw.reserve(8);
    AddCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    AddCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrintDirect(); });
    AddCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

CardPrintView::~CardPrintView() = default;

// Gives null when the view has no document or one of another class, so callers test it.
CardPrintDoc *CardPrintView::GetDocument() const
{
    return dynamic_cast<CardPrintDoc *>(CView::GetDocument());
}

// The layout is rebuilt last because it measures the cards, whose sizes may change with the
// reload.
void CardPrintView::Rebuild()
{
    thePellum.reloadAllTemplates();
    if (CardPrintDoc *doc = GetDocument())
        for (int i = 0; i < doc->count(); ++i)
            if (Card *card = doc->card(i))
                card->reload(); // keeps a record the card owns
    BuildPage();
    Invalidate();
}

void CardPrintView::BuildPage()
{
    CRect r = clientRect();
    r.DeflateRect(BorderX, BorderY);
    CClientDC dc(this);
    UpdateCardDrawInfo(&dc, r);
    m_bBuilt = true;
}

// Margins count from the paper's edge, but device coordinates start at the printable area, so the
// physical offset is taken off. With an offset of 40 pixels, a left margin of 100 starts at 60,
// while a margin of 20 lies in the unprintable strip and starts at 0. On the right, a paper 2100
// wide with 2020 printable and a margin of 100 gives min(2060, 2000) - 40 = 1960.
void CardPrintView::GetPrintRect(CDC *dc, CRect &rect) const
{
    const int dpiX = dc->GetDeviceCaps(LOGPIXELSX), dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    const int offX = dc->GetDeviceCaps(PHYSICALOFFSETX), offY = dc->GetDeviceCaps(PHYSICALOFFSETY);
    const int horz = dc->GetDeviceCaps(HORZRES), vert = dc->GetDeviceCaps(VERTRES);
    const int paperW = dc->GetDeviceCaps(PHYSICALWIDTH), paperH = dc->GetDeviceCaps(PHYSICALHEIGHT);
    rect.left = std::max(toPixels(dpiX, m_info.marginLeft), offX) - offX;
    rect.top = std::max(toPixels(dpiY, m_info.marginTop), offY) - offY;
    rect.right = std::min(horz + offX, paperW - toPixels(dpiX, m_info.marginRight)) - offX;
    rect.bottom = std::min(vert + offY, paperH - toPixels(dpiY, m_info.marginBottom)) - offY;
}

// Places the cards in document order in one of four ways: flowing rows in the window (type -1), a
// fixed grid, one card per page, or flowing rows broken into pages. All sizes come from the given
// device context, so the results fit that device alone.
void CardPrintView::UpdateCardDrawInfo(CDC *dc, const CRect &rect)
{
    CardPrintDoc *doc = GetDocument();
    const int cards = doc ? doc->count() : 0;
    const bool printing = dc->IsPrinting();
    const int dpiX = dc->GetDeviceCaps(LOGPIXELSX), dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    const int gapX = toPixels(dpiX, m_info.gapX), gapY = toPixels(dpiY, m_info.gapY);
    const int cellW = toPixels(dpiX, m_info.cardWidth), cellH = toPixels(dpiY, m_info.cardHeight);
    // Across and down are upper bounds; a cell past the printable area moves on.
    const int across = std::max(1, m_info.across), down = std::max(1, m_info.down);
    const int horz = dc->GetDeviceCaps(HORZRES), vert = dc->GetDeviceCaps(VERTRES);
    const int type = printing ? m_info.printType : -1;

    m_draw.assign(static_cast<size_t>(cards), CardDrawInfo());
    // Starts with one empty page, so an empty document still has a page.
    m_pages.assign(1, {});
    int x = 0, y = 0, rowHeight = 0, page = 0, column = 0, row = 0, widest = 0;
    auto cellLeft = [&](int c) { return rect.left + c * (cellW + gapX); };
    auto cellTop = [&](int r) { return rect.top + r * (cellH + gapY); };
    for (int i = 0; i < cards; ++i) {
        Card *card = doc->card(i);
        const CSize size = card ? card->GetSize(*dc, 1.0) : CSize(0, 0);
        CardDrawInfo &info = m_draw[static_cast<size_t>(i)];
        // With two across and two down, cards 0 to 3 fill the first page. Card 4 finds column 2,
        // nextRow raises row to 2, and that wraps to row 0 of page 1.
        if (type == CardPrintInfo::Grid) {
            auto nextRow = [&] {
                column = 0;
                if (++row >= down) {
                    row = 0;
                    ++page;
                }
            };
            if (column >= across)
                nextRow();
            // The first column is exempt, since a cell too wide for the area would fit no better
            // on another row. The limit is the device's printable width, not the right margin.
            if (column > 0 && cellLeft(column) + cellW > horz)
                nextRow();
            // Tested after the column checks, because they may just have moved to a new row. Row 0
            // is exempt, or a cell taller than the page would move on without end.
            if (row > 0 && cellTop(row) + cellH > vert) {
                row = 0;
                column = 0;
                ++page;
            }
            info.rect = CRect(cellLeft(column), cellTop(row), cellLeft(column) + cellW,
                              cellTop(row) + cellH);
            ++column;
        } else {
            if (type == -1) {
                // The window has no page to fill, so rows wrap at its width and grow downwards
                // without limit.
                if (x != 0 && x + size.cx > rect.right) {
                    x = 0;
                    y += rowHeight;
                    rowHeight = 0;
                }
            } else if (type == CardPrintInfo::OnePerPage) {
                x = y = 0;
                if (i > 0)
                    ++page;
            } else {
                // Taken before the gap is added, so a card that starts a row gets no gap in front
                // of it.
                const bool rowStarted = x != 0;
                if (rowStarted)
                    x += gapX;
                // A card alone on its row stays there, however wide, rather than leave an
                // empty row or page before it.
                if ((rowStarted && x + size.cx > rect.right) ||
                    (y != 0 && y + gapY + size.cy > rect.bottom)) {
                    x = 0;
                    // With cards of 100 by 100, gaps of 10, a right limit of 250 and a bottom of
                    // 230, the third card would start at 220 and end at 320, so it wraps. The test
                    // gives 0 + 100 + 20 + 100 = 220, which fits, and the row starts at y = 110.
                    // The fifth card wraps again, 330 is too much, and it opens a new page at y =
                    // 0.
                    if (y + rowHeight + 2 * gapY + size.cy > rect.bottom) {
                        y = 0;
                        ++page;
                    } else {
                        y += rowHeight + gapY;
                    }
                    rowHeight = 0;
                }
            }
            info.rect = CRect(x, y, x + size.cx, y + size.cy);
            x += size.cx;
            rowHeight = std::max(rowHeight, static_cast<int>(size.cy));
            widest = std::max(widest, x);
        }
        info.page = page;
        if (static_cast<size_t>(page) >= m_pages.size())
            m_pages.resize(static_cast<size_t>(page) + 1);
        m_pages[static_cast<size_t>(page)].push_back(i);
    }
    // The grid does not track these extents and leaves them at 0. They serve the window's
    // scrolling, and the window's layout is computed again after printing.
    m_contentWidth = widest;
    m_contentHeight = y + rowHeight;
    const bool twoSides = printing &&
                          (m_info.printType == CardPrintInfo::OnePerPage ||
                           m_info.printType == CardPrintInfo::Grid) &&
                          m_info.front && m_info.back;
    // Two-sided printing uses two pages for each sheet: three sheets make six pages.
    m_pageCount = (page + 1) * (twoSides ? 2 : 1);
}

// A negative page draws the window; otherwise the page counts from 0. The card rectangles are the
// ones UpdateCardDrawInfo left behind.
void CardPrintView::DrawPage(CDC *dc, const CRect &rect, int page)
{
    CardPrintDoc *doc = GetDocument();
    if (!doc)
        return;
    if (page < 0) {
        const CPoint scrolled = GetScrollPosition();
        const CRect client = clientRect();
        for (size_t i = 0; i < m_draw.size(); ++i) {
            CRect r = m_draw[i].rect;
            // Shifts a local copy, so the stored layout does not depend on the scroll position.
            // Cards wholly outside the window are skipped.
            r.OffsetRect(-scrolled.x, -scrolled.y);
            if (r.right <= client.left || r.left >= client.right || r.bottom <= client.top ||
                r.top >= client.bottom)
                continue;
            if (Card *card = doc->card(static_cast<int>(i)))
                card->Render(0, *dc, r, 1.0);
        }
        (void)rect;
        return;
    }
    const bool twoSides = (m_info.printType == CardPrintInfo::OnePerPage ||
                           m_info.printType == CardPrintInfo::Grid) &&
                          m_info.front && m_info.back;
    const int sides = twoSides ? 2 : 1;
    const size_t sheet = static_cast<size_t>(page / sides);
    // With both sides chosen, fronts and backs alternate: page 5 is side 1 of sheet 2. With the
    // back alone each page shows side 1. The flowing layout ignores this and draws side 0.
    int side = 0;
    if (m_info.back && m_info.front)
        side = page % 2 == 1 ? 1 : 0;
    else if (m_info.back)
        side = 1;
    if (sheet >= m_pages.size())
        return;
    for (int index : m_pages[sheet]) {
        Card *card = doc->card(index);
        // The document may have lost cards since the layout was made, and card() then gives null.
        if (!card || static_cast<size_t>(index) >= m_draw.size())
            continue;
        const CRect &cell = m_draw[static_cast<size_t>(index)].rect;
        switch (m_info.printType) {
        case CardPrintInfo::Grid: {
            // A card is centred in its cell and clipped to it. A card 120 wide in a cell 100 wide
            // starts 10 to the left, so both edges lose 10.
            const CSize size = card->GetSize(*dc, 1.0);
            const int left = cell.left + (cell.Width() - size.cx) / 2;
            const int top = cell.top + (cell.Height() - size.cy) / 2;
            const int saved = dc->SaveDC();
            // Clipping intersects with the region already set, so without the restore below the
            // next cell would be clipped away entirely.
            dc->IntersectClipRect(&cell);
            card->Render(side, *dc, CRect(left, top, left + size.cx, top + size.cy), 1.0);
            dc->RestoreDC(saved);
            break;
        }
        case CardPrintInfo::OnePerPage: card->Render(side, *dc, cell, 1.0); break;
        default: card->Render(0, *dc, cell, 1.0); break;
        }
        // A printed card's photo is not needed again until its next page.
        card->dropPhoto();
    }
}

void CardPrintView::OnDraw(CDC *dc)
{
    // During a print run m_draw holds printer coordinates, which mean nothing in the window.
    if (m_bPrinting)
        return;
    const CRect client = clientRect();
    dc->FillSolidRect(client, RGB(255, 255, 255));
    if (!m_bBuilt)
        BuildPage();
    // The scroll range has to be set before the scroll position is read below.
    SetScrollSizes(contentSize());
    CRect r = client;
    r.DeflateRect(BorderX, BorderY);
    const CPoint scrolled = GetScrollPosition();
    r.OffsetRect(-scrolled.x, -scrolled.y);
    DrawPage(dc, r, -1);
}

CSize CardPrintView::contentSize() const
{
    return CSize(m_contentWidth + 2 * BorderX, m_contentHeight + 2 * BorderY);
}

// OnDraw fills the whole client area itself, so erasing first would just add flicker.
BOOL CardPrintView::OnEraseBkgnd(CDC *) { return TRUE; }

BOOL CardPrintView::OnPreparePrinting(CPrintInfo *info)
{
    if (!m_bBuilt)
        BuildPage();
    m_printed = 0;
    return DoPreparePrinting(info);
}

// The flag is set before the layout changes, so that OnDraw does not paint from the printer's
// layout. The page count is known once the cards have been measured on the printer.
void CardPrintView::OnBeginPrinting(CDC *dc, CPrintInfo *info)
{
    m_bPrinting = true;
    CRect rect;
    GetPrintRect(dc, rect);
    UpdateCardDrawInfo(dc, rect);
    info->SetMaxPage(static_cast<UINT>(m_pageCount));
}

void CardPrintView::OnPrint(CDC *dc, CPrintInfo *info)
{
    CRect rect;
    GetPrintRect(dc, rect);
    // The print framework counts pages from 1, DrawPage from 0.
    DrawPage(dc, rect, static_cast<int>(info->m_nCurPage) - 1);
    ++m_printed;
}

void CardPrintView::OnEndPrinting(CDC *, CPrintInfo *)
{
    // The window's layout is restored before drawing is allowed again.
    BuildPage();
    m_bPrinting = false;
}

void CardPrintView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    EnableScrollBarCtrl(SB_VERT, TRUE);
    CRect client = clientRect();
    client.DeflateRect(BorderX, BorderY);
    // A width of 0, as when the window is minimized, is no width to lay out for, and a window
    // exactly as wide as the content keeps its layout.
    if (cx != 0 && cx != m_contentWidth + 2 * BorderX) {
        CClientDC dc(this);
        UpdateCardDrawInfo(&dc, client);
        m_bBuilt = true;
        SetScrollSizes(contentSize());
        Invalidate(TRUE);
    }
    // Rows wrap at the window's width, so this bar is needed when a single card is wider than the
    // window.
    EnableScrollBarCtrl(SB_HORZ, client.Width() < m_contentWidth);
}
