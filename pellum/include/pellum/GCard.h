// GCard: a card as a page-layout object, placed on report pages at its real size.
#ifndef PELLUM_GCARD_H
#define PELLUM_GCARD_H

#include "lintrel/GObject.h"
#include "pellum/Card.h"

class GCard : public GObject {
public:
    // The card loads the record when there is one (binding the template it names); otherwise
    // it keeps a private, empty template.
    explicit GCard(db::DBDataObject *record = nullptr, bool owns = false);
    GCard(const GCard &other);
    GCard &operator=(const GCard &other);
    ~GCard() override;

    Card &card() { return m_card; }
    // The card's front size at scale 1; -1 when the available rectangle is narrower.
    int fit(CDC *dc, const CRect &available) override;
    // The front, with its corner at the rectangle's, at scale 1.
    int draw(CDC *dc, const CRect &rect) override;

private:
    Card m_card;
};

#endif
