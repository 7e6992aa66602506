// The fixed-metrics device: its measuring rules and its record.
#include "FixedMetricsDC.h"

namespace zktest {

// Paints on a picture of its own and records what is drawn, while text sizes come from arithmetic
// on the font height, not from the real font. The constructor attaches the painter and turns the
// record on; the destructor detaches it before painter and picture go. measureFont() and
// measureWidth() start from the same character height, so their widths agree.
FixedMetricsDC::FixedMetricsDC(int dpi, bool printing, CSize pixels)
    : dpi_(dpi), printing_(printing),
      m_image(std::max(1, pixels.cx), std::max(1, pixels.cy), QImage::Format_RGB32)
{
    m_image.fill(Qt::white);
    m_image.setDotsPerMeterX(qRound(dpi / 0.0254));
    m_image.setDotsPerMeterY(qRound(dpi / 0.0254));
    m_imagePainter = std::make_unique<QPainter>(&m_image);
    Attach(m_imagePainter.get());
    setDevice(dpi, dpi, pixels, printing);
    keepRecord(true);
}

FixedMetricsDC::~FixedMetricsDC() { Detach(); }

void FixedMetricsDC::setPageSize(CSize size, CPoint physicalOffset, CSize physicalSize)
{
    setDevice(dpi_, dpi_, size, printing_, physicalOffset, physicalSize);
}

std::vector<CDC::Drawn> FixedMetricsDC::drawn(Drawn::Kind kind) const
{
    std::vector<Drawn> out;
    for (const Drawn &d : m_drawn) {
        if (d.kind == kind) {
            out.push_back(d);
        }
    }
    return out;
}

TEXTMETRIC FixedMetricsDC::measureFont(const LOGFONT &lf, const QFont &) const
{
    const LONG height = effectiveHeight(lf);
    const int e = characterHeight(height);
    TEXTMETRIC tm;
    tm.tmAscent = height > 0 ? height * 4 / 5 : e;
    // Taking the rest of the cell keeps its height exact despite rounding: height 21 gives ascent
    // 16 and descent 5.
    tm.tmDescent = height > 0 ? height - tm.tmAscent : e / 4;
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = tm.tmHeight - e;
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = advance(e);
    tm.tmMaxCharWidth = advance(e);
    tm.tmWeight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
    tm.tmItalic = lf.lfItalic;
    tm.tmUnderlined = lf.lfUnderline;
    tm.tmStruckOut = lf.lfStrikeOut;
    tm.tmCharSet = lf.lfCharSet;
    return tm;
}

int FixedMetricsDC::measureWidth(const QString &text) const
{
    // size() counts UTF-16 units, so a character outside the basic plane advances twice.
    return static_cast<int>(text.size()) *
           advance(characterHeight(effectiveHeight(selectedLogFont())));
}

} // namespace zktest
