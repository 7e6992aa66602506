// GPage, the printable page of the layout model: a header, a body and a footer of paragraphs,
// laid out for a width and, on a printer, split into printed pages that repeat the header and
// the footer and keep the first and last lines of a paragraph together.
#ifndef LINTREL_GPAGE_H
#define LINTREL_GPAGE_H

#include <memory>
#include <vector>

#include "lintrel/GFont.h"
#include "lintrel/GParagraph.h"

class GPage : public GObject {
public:
    enum SectionType { SectionHeader = 0, SectionBody = 1, SectionFooter = 2 };
    enum ChangeType { ChangeContent = 0, ChangeSize = 3, ChangePrinting = 4 };

    GPage();
    ~GPage() override;
    GPage(const GPage &) = delete;
    GPage &operator=(const GPage &) = delete;

    // The section's current paragraph unless a new one is asked for; a new one (owned by the
    // page, its owner the page) only when newParagraph or create is true.
    GParagraph *paragraph(SectionType section, bool newParagraph = false, bool create = true);
    GParagraph *header(bool newParagraph = false, bool create = true)
    {
        return paragraph(SectionHeader, newParagraph, create);
    }
    GParagraph *body(bool newParagraph = false, bool create = true)
    {
        return paragraph(SectionBody, newParagraph, create);
    }
    GParagraph *footer(bool newParagraph = false, bool create = true)
    {
        return paragraph(SectionFooter, newParagraph, create);
    }
    // The page owns it from now on; the section has no current paragraph after it.
    void addParagraph(GParagraph *paragraph, SectionType section);
    void clear();
    void setDefaultFont(const GFont &font) { m_defaultFont = font; }
    // The current font, else the owner's, else the default font.
    GFont *font() override;
    void setCurrentFont(GFont *font) override { m_currentFont = font; }
    void recalculate(ChangeType) { setChangedFlag(); }
    size_t getPageCount() const { return m_pages.size(); }
    const std::vector<GObject *> &objects(SectionType section) const
    {
        return m_sections[section].objects;
    }

    // Lays the sections out (a second pass to the widest object's width when one is wider),
    // and on a printing context splits the body into pages; returns 0.
    int fit(CDC *dc, const CRect &rect) override;
    // Fits when changed, then draws page 0 at least as wide as the page.
    int draw(CDC *dc, const CRect &rect) override;
    // One page of the last fit: the header from the top, the body below it, the footer ending
    // at the bottom edge. Nothing for a page that does not exist.
    void draw(CDC *dc, const CRect &rect, int page);

private:
    struct Section {
        GParagraph *current = nullptr;
        std::vector<GObject *> objects;
        int height = 0;
    };
    // What a printed page shows of the body: an object, one line of a split paragraph, which
    // the paragraph draws with its font and alignment, or rows of a table (the object) that a
    // line of the paragraph holds alone and that is higher than a page.
    struct Piece {
        GObject *object;
        GParagraph *paragraph = nullptr;
        int line = 0;
        int firstRow = -1;
        int lastRow = -1;
        int height() const;
    };
    struct Page {
        std::vector<Piece> body;
        int bodyHeight = 0;
        int reserved = 0;
    };

    void paginate(const CRect &rect);
    void drawPiece(CDC *dc, const Piece &piece, const CRect &r, bool borders);

    Section m_sections[3];
    std::vector<std::unique_ptr<Page>> m_pages;
    GFont m_defaultFont;
    GFont *m_currentFont = nullptr;
};

#endif
