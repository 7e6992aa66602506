// CHtmlStatic, a label that draws a small subset of HTML (bold, italic, underline, font colour,
// face and size, line and paragraph breaks, five entities, links) and measures it on one line
// or wrapped, with the coloured label's colours, border, padding and disabled look; CHtmlHyperlink, one of its links with the region its text covers.
#ifndef LINTREL_CHTMLSTATIC_H
#define LINTREL_CHTMLSTATIC_H

#include <memory>
#include <vector>

#include "lintrel/CColorStatic.h"
#include "mfc/CDC.h"
#include "zeviq/ZKString.h"

class CHtmlHyperlink : public CObject {
public:
    explicit CHtmlHyperlink(const zeviq::ZKString &target) : m_target(target) {}

    const zeviq::ZKString &target() const { return m_target; }
    // The first rectangle makes the region, later ones join it.
    void addRect(const CRect &rect);
    int rectCount() const { return m_rects; }
    const CRgn &region() const { return m_region; }
    BOOL contains(CPoint point) const { return m_rects > 0 && m_region.PtInRegion(point); }

private:
    CRgn m_region;
    int m_rects = 0;
    zeviq::ZKString m_target;
};

class CHtmlStatic : public CColorStatic {
public:
    enum MeasureMode { Draw = 0, MeasureLine = 1, MeasureWrapped = 2 };

    CHtmlStatic(COLORREF textColor = SystemColor, COLORREF backColor = SystemColor,
                BorderStyle border = FromWindowStyle);
    ~CHtmlStatic() override;

    // The size the text takes: on one line (MeasureLine) or wrapped to size.cx
    // (MeasureWrapped, never wider unless a single character is). Draw measures nothing.
    void measureText(CDC &dc, const LOGFONT &font, const zeviq::ZKString &text, CSize &size,
                     int &lineCount, MeasureMode mode);
    // Opens the target through the link rules (web and mail addresses, allowed files).
    virtual void onClickLink(const zeviq::ZKString &target);
    // The renderer: draws (or measures) text in rect, starting with font.
    virtual void paintText(CDC &dc, CRect &rect, const LOGFONT &font, const zeviq::ZKString &text);

    // How many leading characters fit into width: the whole text, or a piece whose next
    // character (with cutAtBlanks, the blank it ends before) fits too; 0 when none does.
    // size receives the extent of the accepted piece with that character.
    int getLineCharCount(CDC &dc, const zeviq::ZKString &text, int unused, int width,
                         bool cutAtBlanks, CSize &size);
    void clearLinks();
    CHtmlHyperlink *findLink(CPoint point) const;
    const std::vector<std::unique_ptr<CHtmlHyperlink>> &links() const { return m_links; }
    // 1, plus 1 per "br" and 2 per "p" of the last pass.
    int lineCount() const { return m_lineCount; }

    // The no-break placeholder (code 1) becomes a blank.
    static zeviq::ZKString normalizeString(zeviq::ZKString text);
    // Tabs and line ends become blanks, and runs of blanks one blank.
    static zeviq::ZKString trimString(zeviq::ZKString text);

    COLORREF textColor() const { return GetTextColor(); }
    // The font the label draws with from now on, instead of its window's.
    void setFont(const LOGFONT &font);
    // This font when set, else the label's own font on dc when it has one, else the window's.
    LOGFONT labelFont(CDC &dc) const;

protected:
    void paintText(CDC &dc, CRect &rect) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

private:
    struct Pass;
    void applyTag(Pass &pass, const std::u16string &tag);
    // Draws or measures the text between two tags.
    void drawRun(Pass &pass, std::u16string run);

    std::vector<std::unique_ptr<CHtmlHyperlink>> m_links;
    MeasureMode m_mode = Draw;
    int m_lineCount = 1;
    int m_measuredWidth = 0;
    int m_measuredHeight = 0;
    bool m_ownFont = false;
    LOGFONT m_font;
};

#endif
