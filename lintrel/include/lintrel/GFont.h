// GFont, the suite's font description (a LOGFONT and a text colour) that becomes a device
// font when it is selected into a device context.
#ifndef LINTREL_GFONT_H
#define LINTREL_GFONT_H

#include "mfc/CDC.h"
#include "zeviq/ZKString.h"

class XDC;

class GFont {
public:
    // Style bits of style(), addStyle() and removeStyle().
    static constexpr int Bold = 1;
    static constexpr int Italic = 2;
    static constexpr int Underline = 4;
    static constexpr int StrikeOut = 8;

    GFont();
    GFont(const zeviq::ZKString &face, double points, int style = 0, COLORREF colour = 0);
    GFont(const zeviq::ZKString &face, int points, int style = 0, COLORREF colour = 0);
    GFont(const GFont &other);
    // A raw description: its height is in the device's units, never scaled.
    GFont(const LOGFONT &lf);
    GFont(CFont &font);
    virtual ~GFont();

    GFont &operator=(const GFont &other);
    GFont &operator=(const LOGFONT &lf);
    GFont &operator=(CFont &font);

    void name(const zeviq::ZKString &face);
    zeviq::ZKString name() const;
    void size(int points);
    void size(double points);
    double size() const;
    void style(int bits);
    int style() const;
    void addStyle(int bits);
    void removeStyle(int bits);

    LONG height() const { return m_lf.lfHeight; }
    void height(LONG v) { m_lf.lfHeight = v; }
    LONG width() const { return m_lf.lfWidth; }
    void width(LONG v) { m_lf.lfWidth = v; }
    LONG escapement() const { return m_lf.lfEscapement; }
    void escapement(LONG v) { m_lf.lfEscapement = v; }
    LONG orientation() const { return m_lf.lfOrientation; }
    void orientation(LONG v) { m_lf.lfOrientation = v; }
    LONG weight() const { return m_lf.lfWeight; }
    void weight(LONG v) { m_lf.lfWeight = v; }
    BYTE italic() const { return m_lf.lfItalic; }
    void italic(BYTE v) { m_lf.lfItalic = v; }
    BYTE underline() const { return m_lf.lfUnderline; }
    void underline(BYTE v) { m_lf.lfUnderline = v; }
    BYTE strikeOut() const { return m_lf.lfStrikeOut; }
    void strikeOut(BYTE v) { m_lf.lfStrikeOut = v; }
    BYTE charSet() const { return m_lf.lfCharSet; }
    void charSet(BYTE v) { m_lf.lfCharSet = v; }
    BYTE outPrecision() const { return m_lf.lfOutPrecision; }
    void outPrecision(BYTE v) { m_lf.lfOutPrecision = v; }
    BYTE clipPrecision() const { return m_lf.lfClipPrecision; }
    void clipPrecision(BYTE v) { m_lf.lfClipPrecision = v; }
    BYTE quality() const { return m_lf.lfQuality; }
    void quality(BYTE v) { m_lf.lfQuality = v; }
    BYTE pitchAndFamily() const { return m_lf.lfPitchAndFamily; }
    void pitchAndFamily(BYTE v) { m_lf.lfPitchAndFamily = v; }
    COLORREF color() const { return m_color; }
    void color(COLORREF c) { m_color = c; }
    bool pointSizeMode() const { return m_pointSize; }

    operator LOGFONT &() { return m_lf; }
    operator const LOGFONT &() const { return m_lf; }

    // Makes the device font for dc (in point-size mode at dc's resolution), sets dc's text
    // colour to the font's and selects it; returns the font selected before. The device font
    // is remade at every call and must stay alive while it is selected, as any font.
    CFont *select(CDC *dc);
    CFont *select(CDC &dc) { return select(&dc); }
    CFont *select(XDC *dc);
    CFont *select(XDC &dc) { return select(&dc); }
    void clear();

private:
    LOGFONT m_lf;
    COLORREF m_color = 0;
    CFont m_font;
    bool m_pointSize = true;
};

#endif
