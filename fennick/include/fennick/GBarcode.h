// GBarcode: a page-layout object that prints a text as a Code 39 barcode of a given bar
// height and module width, centred in the space it is given.
#ifndef FENNICK_GBARCODE_H
#define FENNICK_GBARCODE_H

#include "lintrel/GObject.h"
#include "mfc/afxtypes.h"

class GBarcode : public GObject {
public:
    // Sizes in millimetres; the margins only widen the space fit claims.
    GBarcode(const CString &text, double barHeight, double moduleWidth, double horizontalMargin,
             double verticalMargin);
    GBarcode(const GBarcode &other);
    GBarcode &operator=(const GBarcode &other);

    // The barcode's size on dc's device; -1 when it is wider than available.
    int fit(CDC *dc, const CRect &available) override;
    // The background when an owner has one, then black bars on white spaces, centred.
    int draw(CDC *dc, const CRect &rect) override;

    const CString &text() const { return m_text; }

private:
    CString m_text;
    double m_barHeight;
    double m_moduleWidth;
    double m_horizontalMargin;
    double m_verticalMargin;
};

#endif
