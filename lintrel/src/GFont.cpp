// The font description and how it becomes a device font.
#include "lintrel/GFont.h"

#include <cmath>

#include "lintrel/XDC.h"

GFont::GFont() = default;

GFont::GFont(const zeviq::ZKString &face, double points, int bits, COLORREF colour)
    : m_color(colour)
{
    name(face);
    size(points);
    style(bits);
}

GFont::GFont(const zeviq::ZKString &face, int points, int bits, COLORREF colour) : m_color(colour)
{
    name(face);
    size(points);
    style(bits);
}

// Copies the description but not the device font; the copy makes its own at its first select.
GFont::GFont(const GFont &other)
    : m_lf(other.m_lf), m_color(other.m_color), m_pointSize(other.m_pointSize)
{
}

// A LOGFONT brings its height in device units, not in tenths of a point, so m_pointSize is cleared
// and select uses the height as it is.
GFont::GFont(const LOGFONT &lf) : m_lf(lf), m_pointSize(false) {}

GFont::GFont(CFont &font) : m_pointSize(false) { font.GetLogFont(&m_lf); }

GFont::~GFont() = default;

GFont &GFont::operator=(const GFont &other)
{
    if (this != &other) {
        m_lf = other.m_lf;
        m_color = other.m_color;
        m_pointSize = other.m_pointSize;
    }
    return *this;
}

// Replaces the face, size and style; the text colour is kept, as a LOGFONT has none.
GFont &GFont::operator=(const LOGFONT &lf)
{
    m_lf = lf;
    m_pointSize = false;
    return *this;
}

GFont &GFont::operator=(CFont &font)
{
    font.GetLogFont(&m_lf);
    m_pointSize = false;
    return *this;
}

void GFont::name(const zeviq::ZKString &face) { SetFaceName(m_lf, face); }

zeviq::ZKString GFont::name() const { return GetFaceName(m_lf); }

void GFont::size(int points)
{
    m_lf.lfHeight = points * 10;
    m_lf.lfWidth = 0;
}

// Heights are kept in tenths of a point and further digits are cut off: 10.25 is stored as 102 and
// read back as 10.2. A width of 0 lets the font mapper choose one that suits the height.
void GFont::size(double points)
{
    m_lf.lfHeight = static_cast<LONG>(std::trunc(points * 10));
    m_lf.lfWidth = 0;
}

double GFont::size() const { return m_lf.lfHeight / 10.0; }

// Sets all four styles at once, so a bit that is missing switches its style off; addStyle and
// removeStyle touch just the bits given.
void GFont::style(int bits)
{
    m_lf.lfWeight = (bits & Bold) ? FW_BOLD : FW_NORMAL;
    m_lf.lfItalic = (bits & Italic) ? 1 : 0;
    m_lf.lfUnderline = (bits & Underline) ? 1 : 0;
    m_lf.lfStrikeOut = (bits & StrikeOut) ? 1 : 0;
}

int GFont::style() const
{
    // Anything heavier than medium reads as Bold, so a semi-bold LOGFONT does too.
    return (m_lf.lfWeight > FW_MEDIUM ? Bold : 0) | (m_lf.lfItalic ? Italic : 0) |
           (m_lf.lfUnderline ? Underline : 0) | (m_lf.lfStrikeOut ? StrikeOut : 0);
}

void GFont::addStyle(int bits)
{
    if (bits & Bold) {
        m_lf.lfWeight = FW_BOLD;
    }
    if (bits & Italic) {
        m_lf.lfItalic = 1;
    }
    if (bits & Underline) {
        m_lf.lfUnderline = 1;
    }
    if (bits & StrikeOut) {
        m_lf.lfStrikeOut = 1;
    }
}

void GFont::removeStyle(int bits)
{
    if (bits & Bold) {
        m_lf.lfWeight = FW_NORMAL;
    }
    if (bits & Italic) {
        m_lf.lfItalic = 0;
    }
    if (bits & Underline) {
        m_lf.lfUnderline = 0;
    }
    if (bits & StrikeOut) {
        m_lf.lfStrikeOut = 0;
    }
}

// Makes the font for this device, then selects it together with the text colour. Returns the font
// that was selected before, so that the caller can put it back; the colour is not handed back.
CFont *GFont::select(CDC *dc)
{
    if (!dc) {
        return nullptr;
    }
    // The same font object is remade in place, so a pointer a caller holds stays valid.
    if (m_pointSize) {
        m_font.CreatePointFontIndirect(&m_lf, dc);
    } else {
        m_font.CreateFontIndirect(&m_lf);
    }
    dc->SetTextColor(m_color);
    return dc->SelectObject(&m_font);
}

CFont *GFont::select(XDC *dc) { return dc ? select(static_cast<CDC *>(*dc)) : nullptr; }

// Frees the device font and keeps the description, so a later select makes it again.
void GFont::clear() { m_font.DeleteObject(); }
