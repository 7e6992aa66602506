// The page: its sections, the two layout passes, the pagination for printers and the drawing
// of one printed page.
#include "lintrel/GPage.h"

#include <algorithm>

#include "lintrel/CDCSave.h"
#include "lintrel/GGrid.h"
#include "lintrel/GTable.h"
#include "mfc/CDC.h"

namespace {

// The table that a line of the paragraph holds alone, if any.
GTable *loneTable(GParagraph *p, int line)
{
    // The line index must be valid, since line() answers null for others. A table with anything
    // beside it on its line does not count.
    const std::vector<GObject *> &objects = p->line(line)->children();
    return objects.size() == 1 ? dynamic_cast<GTable *>(objects.front()) : nullptr;
}

} // namespace

// Marked from the start, so that the first draw fits the page.
GPage::GPage() { setChangedFlag(); }

GPage::~GPage() { clear(); }

// Continues the section's current paragraph unless a new one is demanded. Null comes back only
// when there is no current one and both flags are false; newParagraph creates one whatever create
// says.
GParagraph *GPage::paragraph(SectionType section, bool newParagraph, bool create)
{
    Section &s = m_sections[section];
    if (!newParagraph && s.current) {
        return s.current;
    }
    if (!newParagraph && !create) {
        return nullptr;
    }
    auto *p = new GParagraph(this);
    s.objects.push_back(p);
    s.current = p;
    setChangedFlag();
    return p;
}

void GPage::addParagraph(GParagraph *paragraph, SectionType section)
{
    m_sections[section].objects.push_back(paragraph);
    // The page now owns the paragraph and clear() deletes it. With no current paragraph, the next
    // text starts a new one instead of running on into this one.
    m_sections[section].current = nullptr;
    setChangedFlag();
}

void GPage::clear()
{
    // The page records point at the objects: they go first.
    m_pages.clear();
    for (Section &s : m_sections) {
        for (GObject *o : s.objects) {
            delete o;
        }
        s.objects.clear();
        s.current = nullptr;
        s.height = 0;
    }
    setChangedFlag();
}

// The last stop of a paragraph's font query: the selected font, then the owner's, then the page's
// default, so the answer is not null.
GFont *GPage::font()
{
    if (m_currentFont) {
        return m_currentFont;
    }
    if (GFont *f = owner() ? owner()->font() : nullptr) {
        return f;
    }
    return &m_defaultFont;
}

int GPage::Piece::height() const
{
    // Must be asked first, because a piece of table rows carries its paragraph as well. The other
    // kinds are one line of a paragraph and a whole object.
    if (firstRow >= 0) {
        return static_cast<GTable *>(object)->partHeight(firstRow, lastRow);
    }
    return paragraph ? paragraph->line(line)->height() : object->height();
}

int GPage::fit(CDC *dc, const CRect &rect)
{
    const int w = rect.Width();
    int widest = w;
    int y = 0;
    // The first pass finds the widest object, the second fits all of them again to that width. In
    // a 500 wide rectangle with a table of 620, right-aligned text ends up at 620, in line with
    // the table.
    for (int pass = 0; pass < 2; ++pass) {
        y = 0;
        for (Section &s : m_sections) {
            // Reset in each pass, or the second would add to the heights of the first.
            s.height = 0;
            for (GObject *o : s.objects) {
                const int right = pass == 0 ? rect.right : rect.left + widest;
                o->fit(dc, CRect(rect.left, rect.top + y, right, rect.bottom));
                y += o->height();
                s.height += o->height();
                widest = std::max(widest, o->width());
            }
        }
        // Nothing stuck out, so a second pass would change nothing.
        if (widest == w) {
            break;
        }
    }
    size(widest, y);
    clearChangedFlag();
    // The old records may point at paragraph lines that the fitting above has deleted, so they
    // must be rebuilt after each fit.
    m_pages.clear();
    if (dc->IsPrinting()) {
        paginate(rect);
    } else {
        // The window gets a single record with the whole body, however high.
        auto all = std::make_unique<Page>();
        for (GObject *o : m_sections[SectionBody].objects) {
            all->body.push_back({o});
            all->bodyHeight += o->height();
        }
        all->reserved = m_sections[SectionHeader].height + m_sections[SectionFooter].height;
        m_pages.push_back(std::move(all));
    }
    return 0;
}

void GPage::paginate(const CRect &rect)
{
    const int reserved = m_sections[SectionHeader].height + m_sections[SectionFooter].height;
    // Header and footer are repeated on each page, so their heights are taken off each page's
    // room.
    const int pageRoom = rect.Height() - reserved;
    Page *page = nullptr;
    int room = 0;
    const auto newPage = [&] {
        m_pages.push_back(std::make_unique<Page>());
        page = m_pages.back().get();
        page->reserved = reserved;
        room = pageRoom;
    };
    const auto add = [&](const Piece &piece) {
        // page and room are shared by the helpers here; a body piece must go through add, or room
        // no longer matches what is on the page.
        page->body.push_back(piece);
        page->bodyHeight += piece.height();
        room -= piece.height();
    };
    // A table higher than a page would lose the rows past its first page: its rows go on
    // from page to page instead, as many as fit on each.
    const auto tall = [pageRoom](GParagraph *p, int line) {
        GTable *t = loneTable(p, line);
        // Only a table alone on its line, with rows, and higher than an empty page's room is
        // split. A lower one moves to the next page whole.
        return t && t->getRowCount() > 0 && p->line(line)->height() > pageRoom ? t : nullptr;
    };
    const auto addRows = [&](GParagraph *p, int line, GTable *t) {
        const int rows = t->getRowCount();
        for (int first = 0; first < rows;) {
            // Starts with one row before testing the room, so a row higher than a page is still
            // placed and the loop moves on. With rows of 40 and room for 100, two rows go on a
            // page, as a third would make 120.
            int last = first;
            while (last + 1 < rows && t->partHeight(first, last + 1) <= room) {
                ++last;
            }
            // Not even the first row fits below what is already there: try again on a fresh page.
            // The test for an empty body keeps this from repeating forever.
            if (t->partHeight(first, last) > room && !page->body.empty()) {
                newPage();
                continue;
            }
            add({t, p, line, first, last});
            first = last + 1;
            // No new page after the last rows, so what follows the table can use the room below
            // them.
            if (first < rows) {
                newPage();
            }
        }
    };
    const auto placeLine = [&](GParagraph *p, int line) {
        if (GTable *t = tall(p, line)) {
            addRows(p, line, t);
            return;
        }
        if (p->line(line)->height() > room) {
            newPage();
        }
        // The paragraph and index go along with the line, since drawing needs them for the font
        // and the alignment.
        add({p->line(line), p, line});
    };
    for (GObject *o : m_sections[SectionBody].objects) {
        if (!page) {
            newPage();
        }
        if (o->height() <= room) {
            add({o});
            continue;
        }
        auto *p = dynamic_cast<GParagraph *>(o);
        const int k = p ? p->getMinOrphanLines() : 0;
        const size_t n = p ? p->linecount() : 0;
        // Splitting needs more lines than the two protected groups together: with k of 2, at least
        // 5 lines. A negative k becomes a huge unsigned number, so such a paragraph is not split
        // here.
        if (p && n > static_cast<size_t>(static_cast<unsigned>(2 * k)) && !p->keepTogether()) {
            const auto linesHeight = [p](int from, int to) {
                int h = 0;
                for (int j = from; j < to; ++j) {
                    h += p->line(j)->height();
                }
                return h;
            };
            const int lines = static_cast<int>(n);
            // The first k lines stay together: they all fit here or all start on the next page.
            if (linesHeight(0, k) > room) {
                newPage();
            }
            const int last = linesHeight(lines - k, lines);
            for (int j = 0; j < lines - k; ++j) {
                placeLine(p, j);
            }
            if (last > room) {
                newPage();
            }
            for (int j = lines - k; j < lines; ++j) {
                placeLine(p, j);
            }
            continue;
        }
        // An object that may not be split starts a page of its own; if the page is still empty,
        // another would leave a blank one.
        if (!page->body.empty()) {
            newPage();
        }
        const int lines = p ? static_cast<int>(p->linecount()) : 0;
        bool tables = false;
        for (int j = 0; j < lines && !tables; ++j) {
            tables = tall(p, j) != nullptr;
        }
        // Without a table to split, the object is added whole even when it is higher than the
        // page.
        if (!tables || o->height() <= room) {
            add({o});
            continue;
        }
        // Here the table's rows matter more than keeping the paragraph together, so its lines are
        // placed singly.
        for (int j = 0; j < lines; ++j) {
            placeLine(p, j);
        }
    }
}

void GPage::drawPiece(CDC *dc, const Piece &piece, const CRect &r, bool borders)
{
    if (piece.firstRow >= 0) {
        // Rows are drawn in the contents pass only; the border pass skips them.
        if (!borders) {
            auto *table = static_cast<GTable *>(piece.object);
            // The rows bypass the paragraph's own drawing, so its alignment is applied here.
            const int left = r.left + piece.paragraph->alignOffset(r.Width(), table->width());
            table->drawRows(dc, CRect(left, r.top, left + table->width(), r.bottom), piece.firstRow,
                            piece.lastRow);
        }
    } else if (!piece.paragraph) {
        borders ? piece.object->drawBorders(dc, r) : piece.object->draw(dc, r);
    } else if (!borders) {
        // Goes through the paragraph and not the line, because the paragraph sets the font in
        // force at the line's start and aligns it.
        piece.paragraph->draw(dc, r, piece.line, piece.line);
    } else if (auto *grid = dynamic_cast<GGrid *>(piece.paragraph)) {
        grid->drawBorders(dc, r, piece.line, piece.line);
    } else {
        piece.object->drawBorders(dc, r);
    }
}

void GPage::draw(CDC *dc, const CRect &rect, int page)
{
    // Pages count from 0; a number out of range draws nothing.
    if (page < 0 || page >= static_cast<int>(m_pages.size())) {
        return;
    }
    CDCSave save(*dc);
    const Page &record = *m_pages[page];
    std::vector<Piece> sections[3];
    for (GObject *o : m_sections[SectionHeader].objects) {
        sections[SectionHeader].push_back({o});
    }
    sections[SectionBody] = record.body;
    int footerHeight = 0;
    for (GObject *o : m_sections[SectionFooter].objects) {
        sections[SectionFooter].push_back({o});
        footerHeight += o->height();
    }
    // All contents are drawn before any borders, so the background of one piece cannot cover a
    // neighbour's border.
    for (bool borders : {false, true}) {
        int s = 0;
        bool ended = false;
        for (int section = 0; section < 3 && !ended; ++section) {
            // The footer's objects are stacked so that the last ends at the bottom edge.
            int footerTop = rect.bottom - footerHeight;
            for (const Piece &piece : sections[section]) {
                const int h = piece.height();
                CRect r(rect.left, rect.top + s, rect.right, rect.top + s + h);
                if (section == SectionFooter) {
                    r.top = footerTop;
                    r.bottom = footerTop + h;
                    footerTop += h;
                }
                if (r.top > rect.bottom) {
                    ended = true;
                    break;
                }
                r.bottom = std::min(r.bottom, rect.bottom);
                // Scrolling makes rect.top negative. Pieces wholly above the window are skipped,
                // but their height still counts in s, so those below keep their place.
                if (r.bottom >= 0) {
                    drawPiece(dc, piece, r, borders);
                }
                s += h;
            }
            // When header and body together reach past the bottom edge, the footer is left out of
            // this pass.
            if (rect.top + s > rect.bottom) {
                ended = true;
            }
        }
    }
}

int GPage::draw(CDC *dc, const CRect &rect)
{
    if (changed()) {
        fit(dc, rect);
    }
    CRect r = rect;
    // The page may have been fitted wider than the window; lines must be aligned within the fitted
    // width, not the visible one.
    if (r.Width() < width()) {
        r.right = r.left + width();
    }
    draw(dc, r, 0);
    return 0;
}
