// GParagraph, flowing content of the page layout: words, forced line breaks, font switches and
// any other layout objects, broken into lines when fitted to a width and drawn line by line
// with the paragraph's alignment; and the objects its addString makes (GString, GNewLine,
// GSelectFont, GSelectDefaultFont).
#ifndef LINTREL_GPARAGRAPH_H
#define LINTREL_GPARAGRAPH_H

#include <memory>
#include <vector>

#include "lintrel/GFont.h"
#include "lintrel/GObject.h"
#include "zeviq/ZKString.h"

class GParagraph : public GObjectList {
public:
    explicit GParagraph(GObject *owner = nullptr);
    ~GParagraph() override;

    // Words split at blanks, tabs and newlines (a newline is a GNewLine); whole keeps the text
    // as one word that is never broken.
    void addString(const zeviq::ZKString &text, bool whole = false);
    void addString(unsigned stringId, bool whole = false);
    // The text in the font, which is switched back to the default after it.
    void addString(const zeviq::ZKString &text, const GFont &font, bool whole = false);
    void addString(unsigned stringId, const GFont &font, bool whole = false);

    void setDefaultFont(const GFont &font);
    // The current font, else the default font, else the owner's.
    GFont *font() override;
    void setCurrentFont(GFont *font) override;

    void setMinWidthPercent(int percent) { m_minWidthPercent = percent; }
    int getMinWidthPercent() const { return m_minWidthPercent; }
    void setMaxWidthPercent(int percent) { m_maxWidthPercent = percent; }
    int getMaxWidthPercent() const { return m_maxWidthPercent; }
    void setMinOrphanLines(int lines) { m_minOrphanLines = lines; }
    int getMinOrphanLines() const { return m_minOrphanLines; }
    void setKeepTogether(bool on) { setFlags(KeepTogether, on); }

    virtual size_t linecount() const { return m_lines.size(); }
    virtual GObjectLine *line(int index);
    // Lines firstLine to lastLine (those that exist), each in the font in force where it
    // starts and placed by the paragraph's alignment. Nothing is clipped at rect.bottom.
    virtual int draw(CDC *dc, const CRect &rect, int firstLine, int lastLine);
    // Never narrower than the available width; returns 0.
    int fit(CDC *dc, const CRect &available) override;
    int draw(CDC *dc, const CRect &rect) override;

    // Where a line of that width starts in a rectangle of that width.
    int alignOffset(int rectWidth, int lineWidth) const;

protected:
    void clearLineArray();

    std::vector<GObjectLine *> m_lines;
    // The font in force where each line starts, as the fitting met it.
    std::vector<GFont *> m_lineFonts;

private:
    GObjectLine *newLine();

    int m_minWidthPercent = 0;
    int m_maxWidthPercent = 100;
    std::unique_ptr<GFont> m_defaultFont;
    GFont *m_currentFont = nullptr;
    int m_minOrphanLines = 2;
};

// One word, or a text that is never broken.
class GString : public GObject {
public:
    GString(const zeviq::ZKString &text, bool precededBySpace);

    int fit(CDC *dc, const CRect &available) override;
    // At the top of rect plus the font's ascent, clipped to rect.
    int draw(CDC *dc, const CRect &rect) override;

    const zeviq::ZKString &text() const { return m_text; }
    int ascent() const { return m_ascent; }

private:
    // With the blank before it, unless it starts its line.
    zeviq::ZKString shown() const;

    zeviq::ZKString m_text;
    int m_ascent = 0;
};

// A forced line break, as high as a blank in the font in force.
class GNewLine : public GObject {
public:
    GNewLine() = default;
    int fit(CDC *dc, const CRect &available) override;
    int draw(CDC *, const CRect &) override { return 0; }
};

// Switches the paragraph's current font to its own.
class GSelectFont : public GObject {
public:
    explicit GSelectFont(const GFont &font) : m_font(font) {}
    int fit(CDC *, const CRect &) override;
    int draw(CDC *, const CRect &) override;
    const GFont &selected() const { return m_font; }

private:
    GFont m_font;
};

// Switches the paragraph back to its default font.
class GSelectDefaultFont : public GObject {
public:
    GSelectDefaultFont() = default;
    int fit(CDC *, const CRect &) override;
    int draw(CDC *, const CRect &) override;
};

#endif
