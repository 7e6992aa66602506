// The start page's grid: arranging pictures in rows or by a shape table, sizing them in the
// client area, drawing them with their hover frame, and hit-testing.
#include "lintrel/StartPage.h"

#include <algorithm>

#include <QPainter>

#include "mfc/CDC.h"

namespace {

// A COLORREF holds its bytes as 0x00BBGGRR, so the high byte here is blue and not red.
constexpr COLORREF HoverFrame = 0xFF0000; // blue
constexpr COLORREF NotLoaded = 0xFAFAFA;
constexpr COLORREF DisabledBack = 0xF0F0F0;
// Out of 255, so a disabled picture is drawn at about 31 percent (80 / 255).
constexpr short DisabledOpacity = 80;

// Draws img into rect with flags, at the opacity when below full: the painter fades it.
void drawFaded(CDC *dc, const XImage &img, const CRect &rect, unsigned flags, short opacity)
{
    QPainter *painter = dc ? dc->painter() : nullptr;
    if (painter && opacity < 255) {
        // The save and restore keep the reduced opacity from carrying over to whatever is painted
        // next.
        painter->save();
        painter->setOpacity(opacity / 255.0);
        img.draw(dc, rect, flags, opacity);
        painter->restore();
    } else {
        img.draw(dc, rect, flags, opacity);
    }
}

// The grid's shape for n pictures without breaks.
void shapeFor(int n, int &columns, int &rows)
{
    // Indexed by the number of pictures, each entry being columns, then rows. Seven pictures give
    // {4, 2}, which leaves one cell empty.
    static const int table[21][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {2, 2}, {3, 2}, {3, 2},
                                     {4, 2}, {4, 2}, {3, 3}, {5, 2}, {4, 3}, {4, 3}, {5, 3},
                                     {5, 3}, {5, 3}, {6, 3}, {6, 3}, {6, 3}, {5, 4}, {5, 4}};
    if (n <= 20) {
        columns = table[n][0];
        rows = table[n][1];
        return;
    }
    // Beyond the table every picture still gets a cell.
    rows = n / 5 + 1;
    // Rounds up so that columns * rows is at least n. For n = 23 there are 23 / 5 + 1 = 5 rows and
    // (23 + 4) / 5 = 5 columns, 25 cells in all.
    columns = (n + rows - 1) / rows;
}

} // namespace

CStartPageImage::CStartPageImage(unsigned id) : m_image(id) {}

void CStartPageImage::draw(CDC *dc, CRect &rect) const
{
    const unsigned flags = XIMAGE_SCALE | XIMAGE_ASPECT;
    if (m_enabled) {
        m_image.draw(dc, rect, flags, 255);
        return;
    }
    // The grey goes down first: the faded picture blends with it, and it shows wherever the
    // picture, keeping its proportions, leaves part of the rectangle bare.
    dc->FillSolidRect(rect, DisabledBack);
    drawFaded(dc, m_image, rect, flags, DisabledOpacity);
}

CSimpleImage::CSimpleImage(unsigned id) : m_image(id) {}

void CSimpleImage::draw(CDC *dc, CRect &rect)
{
    // The rectangle is remembered at drawing time, so m_rect reflects the latest draw. Unlike the
    // start page's pictures, this one is stretched without keeping its proportions.
    m_rect = rect;
    if (m_enabled) {
        m_image.draw(dc, rect, XIMAGE_SCALE, 255);
        return;
    }
    dc->FillSolidRect(rect, DisabledBack);
    drawFaded(dc, m_image, rect, XIMAGE_SCALE, DisabledOpacity);
}

CStartPageLayout::CStartPageLayout(int columns, int rows) : m_columns(columns), m_rows(rows) {}

CStartPageLayout::~CStartPageLayout() { removeAllPictures(); }

// A picture joins m_pictures only if its file loads, and is freed otherwise. It shows up in the
// grid only after loadImages has run and calculate has given it a rectangle.
void CStartPageLayout::addPicture(const zeviq::ZKString &file, unsigned buttonId, bool enabled)
{
    auto *picture = new CStartPageImage(0);
    if (!m_files.load(picture->image(), file, buttonId)) {
        delete picture;
        return;
    }
    picture->mouseover(false);
    picture->enabled(enabled);
    m_pictures.push_back(picture);
}

void CStartPageLayout::addPicture(unsigned id, bool enabled)
{
    zeviq::ZKString file;
    // The id does double duty: it names the string that holds the file name, and it is passed on
    // as the button id. If the string can't be loaded, nothing is added.
    if (file.load(id)) {
        addPicture(file, id, enabled);
    }
}

void CStartPageLayout::removeAllPictures()
{
    // m_pictures owns the pictures, while m_grid holds the same pointers without owning them. Both
    // are emptied together so that no cell is left pointing at a deleted picture.
    for (CStartPageImage *picture : m_pictures) {
        delete picture;
    }
    m_pictures.clear();
    m_grid.clear();
}

// Sets the numbers without rebuilding m_grid. loadImages works out both again, so values given
// here last until its next run.
void CStartPageLayout::setLayout(int columns, int rows)
{
    m_columns = columns;
    m_rows = rows;
}

// Rebuilds the grid from m_pictures and clears the hover flags. The pictures keep their old
// rectangles, so calculate has to follow before drawing or hit-testing.
void CStartPageLayout::loadImages()
{
    m_grid.clear();
    // Starts with one empty line so that back() is valid from the first picture on. Each break, a
    // picture with id 0, opens another line and gets no cell itself; two breaks in a row therefore
    // give an empty row.
    std::vector<std::vector<CStartPageImage *>> lines(1);
    for (CStartPageImage *picture : m_pictures) {
        picture->mouseover(false);
        if (picture->image().id() == 0) {
            lines.emplace_back(); // a break
        } else {
            lines.back().push_back(picture);
        }
    }
    if (lines.size() > 1) {
        size_t longest = 0;
        for (const auto &line : lines) {
            longest = std::max(longest, line.size());
        }
        m_rows = static_cast<int>(lines.size());
        m_columns = static_cast<int>(longest);
        for (const auto &line : lines) {
            CStartPageImageRow row;
            // Centres a short line by padding it with null cells. With a longest line of 5, a line
            // of 2 gets (5 - 2) / 2 = 1 null in front, and the resize below adds two behind.
            row.cells.assign((longest - line.size()) / 2, nullptr);
            row.cells.insert(row.cells.end(), line.begin(), line.end());
            row.cells.resize(longest, nullptr);
            m_grid.push_back(std::move(row));
        }
        return;
    }
    const auto &pictures = lines.front();
    // Without breaks the count alone decides the shape. No pictures give 0 by 0 and an empty grid,
    // which calculate checks for.
    shapeFor(static_cast<int>(pictures.size()), m_columns, m_rows);
    size_t next = 0;
    for (int r = 0; r < m_rows; ++r) {
        CStartPageImageRow row;
        for (int c = 0; c < m_columns; ++c) {
            // Cells left over after the last picture are null, so every user of the grid has to
            // test for that. Five pictures in a 3 by 2 grid leave the sixth cell null.
            row.cells.push_back(next < pictures.size() ? pictures[next++] : nullptr);
        }
        m_grid.push_back(std::move(row));
    }
}

void CStartPageLayout::calculate(const CRect &client)
{
    const int cw = client.Width();
    const int ch = client.Height();
    // The first picture sets the proportions for all, so it must be loaded. Otherwise the grid
    // counts as filling the client area and the pictures' rectangles stay as they were.
    if (m_pictures.empty() || !m_pictures.front()->image().isLoaded() || m_columns <= 0 ||
        m_rows <= 0 || m_grid.empty()) {
        m_size = CSize(cw, ch);
        return;
    }
    const CSize first = m_pictures.front()->image().getImageSize();
    const int w = std::max(first.cx, 1);
    const int h = std::max(first.cy, 1);
    // Each column takes W plus a gap of 20, with one more gap at the far edge. A client 800 wide
    // with 3 columns gives 780 / 3 - 20 = 240, within the limits of 50 and 300.
    int W = std::clamp((cw - 20) / m_columns - 20, 50, 300);
    int H = W * h / w;
    // The width is tried first; if the rows are then too tall, the height decides instead. With
    // 200 by 150 pictures, W = 240 gives H = 180, and 2 rows need 420. In a client 400 high, H
    // becomes 380 / 2 - 20 = 170 and W = 200 * 170 / 150 = 226. H stops at 50, so the grid may
    // still exceed a very low client area.
    if (m_rows * (H + 20) + 20 > ch) {
        H = std::max((ch - 20) / m_rows - 20, 50);
        W = w * H / h;
    }
    m_size = CSize(m_columns * (W + 20) + 20, m_rows * (H + 20) + 20);
    // Centres the whole grid, gaps included. The offset turns negative when the grid is larger
    // than the client area, which then overhangs evenly on both sides.
    const int left = client.left + (cw - m_size.cx) / 2;
    const int top = client.top + (ch - m_size.cy) / 2;
    for (size_t i = 0; i < m_grid.size(); ++i) {
        for (size_t j = 0; j < m_grid[i].cells.size(); ++j) {
            if (CStartPageImage *picture = m_grid[i].cells[j]) {
                int x = left + static_cast<int>(j) * (W + 20) + 20;
                int y = top + static_cast<int>(i) * (H + 20) + 20;
                picture->setImageRect(CRect(x, y, x + W, y + H));
            }
        }
    }
}

void CStartPageLayout::render(CDC *dc, const CRect &) const
{
    if (!dc) {
        return;
    }
    for (const CStartPageImageRow &row : m_grid) {
        for (CStartPageImage *picture : row.cells) {
            if (!picture) {
                continue;
            }
            CRect r;
            picture->getImageRect(r);
            if (picture->enabled() && picture->mouseover()) {
                // A one-pixel frame inside the rectangle.
                dc->FillSolidRect(CRect(r.left, r.top, r.right, r.top + 1), HoverFrame);
                dc->FillSolidRect(CRect(r.left, r.bottom - 1, r.right, r.bottom), HoverFrame);
                dc->FillSolidRect(CRect(r.left, r.top, r.left + 1, r.bottom), HoverFrame);
                dc->FillSolidRect(CRect(r.right - 1, r.top, r.right, r.bottom), HoverFrame);
            }
            // The picture is inset by a pixel whether or not it is hovered, so it neither covers
            // the frame nor shifts when the frame appears. It is also a copy, since draw takes its
            // rectangle by non-const reference.
            CRect inner(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
            if (picture->image().isLoaded()) {
                picture->draw(dc, inner);
            } else {
                dc->FillSolidRect(inner, NotLoaded);
            }
        }
    }
}

namespace {
// The right and bottom edges count as inside, unlike the usual rectangle rule. calculate leaves 20
// pixels between pictures, so the extra edge can't reach a neighbour.
bool contains(const CRect &r, CPoint p)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}
} // namespace

// Updates every picture's hover flag and returns true only if one changed, which lets the caller
// skip needless repaints. Without focus all flags go off, and a disabled picture is never hovered.
bool CStartPageLayout::onMouseMove(unsigned, CPoint point, bool hasFocus)
{
    bool changed = false;
    for (const CStartPageImageRow &row : m_grid) {
        for (CStartPageImage *picture : row.cells) {
            if (!picture) {
                continue;
            }
            CRect r;
            picture->getImageRect(r);
            bool over = hasFocus && picture->enabled() && contains(r, point);
            if (over != picture->mouseover()) {
                picture->mouseover(over);
                changed = true;
            }
        }
    }
    return changed;
}

// Tests the stored rectangles and ignores the hover flags, so it also finds disabled pictures; the
// caller has to check enabled itself.
CStartPageImage *CStartPageLayout::getImageAt(CPoint point) const
{
    for (const CStartPageImageRow &row : m_grid) {
        for (CStartPageImage *picture : row.cells) {
            CRect r;
            if (picture) {
                picture->getImageRect(r);
                if (contains(r, point)) {
                    return picture;
                }
            }
        }
    }
    return nullptr;
}

// Relies on the flags left by the last onMouseMove and takes no position, so its answer is as
// recent as that call.
CStartPageImage *CStartPageLayout::getImageUnderMouse() const
{
    for (CStartPageImage *picture : m_pictures) {
        if (picture->mouseover() && picture->enabled()) {
            return picture;
        }
    }
    return nullptr;
}

// The index follows the order in which pictures were added and counts breaks, so it is not a cell
// number.
CStartPageImage *CStartPageLayout::getImage(int index) const
{
    return index >= 0 && index < getImageCount() ? m_pictures[static_cast<size_t>(index)] : nullptr;
}

// Looks in the grid as built by loadImages. Null means either a position outside it or an empty
// cell.
CStartPageImage *CStartPageLayout::getImage(int column, int row) const
{
    if (row < 0 || row >= static_cast<int>(m_grid.size())) {
        return nullptr;
    }
    const auto &cells = m_grid[static_cast<size_t>(row)].cells;
    return column >= 0 && column < static_cast<int>(cells.size())
               ? cells[static_cast<size_t>(column)]
               : nullptr;
}
