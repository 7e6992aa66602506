// The element buffer every barcode encoder fills, its widths and its drawing.
#include "lintrel/Barcode.h"

// Collects a barcode as a run of elements, one byte each, whose Bar, Wide and Long bits say how it
// is drawn; an element without Bar is a space. An encoder starts with Clear, adds elements through
// append or appendModules and can close with finish, which empties the buffer on failure so that
// no partial symbol is left to draw. GetWidth and Draw count a wide element as m_ratio modules
// alike, so the width measured is the width drawn.
void Barcode::Clear()
{
    m_buffer.fill(0);
    m_count = 0;
}

unsigned char Barcode::GetAt(int index) const
{
    return index >= 0 && index < m_count ? m_buffer[static_cast<size_t>(index)] : 0;
}

int Barcode::GetEncodeLength() const { return GetWidth(1); }

int Barcode::SetRatio(int ratio)
{
    int old = m_ratio;
    m_ratio = ratio > 0 ? ratio : 1;
    return old;
}

int Barcode::GetWidth(int moduleWidth) const
{
    int width = 0;
    for (int i = 0; i < m_count; ++i) {
        width += (m_buffer[static_cast<size_t>(i)] & Wide) ? moduleWidth * m_ratio : moduleWidth;
    }
    return width;
}

void Barcode::Draw(CDC *dc, int x, int y, int bottom, int longBottom, COLORREF barColour,
                   COLORREF spaceColour, int moduleWidth) const
{
    if (!dc) {
        return;
    }
    for (int i = 0; i < m_count; ++i) {
        unsigned char element = m_buffer[static_cast<size_t>(i)];
        int modules = (element & Wide) ? m_ratio : 1;
        int end = (element & Long) ? longBottom : bottom;
        for (int m = 0; m < modules; ++m) {
            dc->FillSolidRect(CRect(x, y, x + moduleWidth, end),
                              (element & Bar) ? barColour : spaceColour);
            x += moduleWidth;
        }
    }
}

bool Barcode::Encode(const zeviq::ZKString &) { return false; }

bool Barcode::append(unsigned char element)
{
    if (m_count >= BufferSize) {
        return false;
    }
    m_buffer[static_cast<size_t>(m_count++)] = element;
    return true;
}

bool Barcode::appendModules(const char *widths, unsigned char flags)
{
    bool bar = true;
    for (const char *w = widths; *w; ++w, bar = !bar) {
        // A digit becomes that many one-module elements: "212222" gives 11, the first two of them
        // bars.
        for (int m = 0; m < *w - '0'; ++m) {
            if (!append(static_cast<unsigned char>((bar ? Bar : 0) | flags))) {
                return false;
            }
        }
    }
    return true;
}

bool Barcode::finish(bool ok)
{
    if (!ok) {
        Clear();
    }
    return ok;
}
