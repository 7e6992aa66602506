// A device context whose fonts measure by fixed rules, at a chosen resolution and printing
// flag, that keeps a record of what is drawn: layout tests check exact numbers on it.
#ifndef ZKTEST_FIXEDMETRICSDC_H
#define ZKTEST_FIXEDMETRICSDC_H

#include <memory>
#include <vector>

#include <QImage>
#include <QPainter>

#include "mfc/CDC.h"

namespace zktest {

// The rules, from the character height e of the selected font in device units (the font's
// negative height; a positive cell height h gives e = h * 4 / 5; height 0 the character height
// of a 10-point font, MulDiv(dpi, 100, 720)):
//   every character advances e / 2 (at least 1), ascent = e, descent = e / 4,
//   height = ascent + descent (a cell height h is kept as it is), no external leading.
// So a 10-point font (CreatePointFont(100, ...)) measures at 96 dpi: e 13, advance 6, ascent 13,
// descent 3, height 16; at 300 dpi: e 42, advance 21, height 52; at 600 dpi: e 83, advance 41,
// height 103. Weight, italic and face change nothing.
class FixedMetricsDC : public CDC {
public:
    // pixels is the size of the picture it also paints (white at first), and its HORZRES and
    // VERTRES until setPageSize.
    explicit FixedMetricsDC(int dpi = 96, bool printing = false, CSize pixels = CSize(640, 480));
    ~FixedMetricsDC() override;

    // The device's page (HORZRES, VERTRES) without a picture of that size.
    void setPageSize(CSize size, CPoint physicalOffset = {}, CSize physicalSize = {});

    static int characterHeight(LONG height) { return height < 0 ? -height : height * 4 / 5; }
    static int advance(int characterHeight)
    {
        return characterHeight / 2 > 0 ? characterHeight / 2 : 1;
    }

    const std::vector<Drawn> &drawn() const { return m_drawn; }
    std::vector<Drawn> drawn(Drawn::Kind kind) const;
    std::vector<Drawn> texts() const { return drawn(Drawn::Text); }
    void clearRecord() { m_drawn.clear(); }

    const QImage &image() const { return m_image; }

protected:
    TEXTMETRIC measureFont(const LOGFONT &lf, const QFont &font) const override;
    int measureWidth(const QString &text) const override;
    void record(const Drawn &item) override { m_drawn.push_back(item); }

private:
    int dpi_;
    bool printing_;
    QImage m_image;
    std::unique_ptr<QPainter> m_imagePainter;
    std::vector<Drawn> m_drawn;
};

} // namespace zktest

#endif
