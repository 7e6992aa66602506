// The card as a page-layout object.
#include "pellum/GCard.h"

#include "pellum/CardTemplate.h"

GCard::GCard(db::DBDataObject *record, bool owns) : GObject(nullptr)
{
    if (record)
        m_card.load(record, owns);
}

GCard::GCard(const GCard &other) : GObject(nullptr) { *this = other; }

GCard &GCard::operator=(const GCard &other)
{
    if (this == &other)
        return *this;
    size(other.size());
    flags(other.flags());
    owner(other.owner());
    m_card = other.m_card;
    return *this;
}

GCard::~GCard() { m_card.clear(); }

int GCard::fit(CDC *dc, const CRect &available)
{
    size(m_card.GetSize(*dc, 1.0));
    return available.Width() < width() ? -1 : 0;
}

int GCard::draw(CDC *dc, const CRect &rect)
{
    m_card.Render(0, *dc, CRect(rect.left, rect.top, rect.left + width(), rect.top + height()),
                  1.0);
    return 0;
}
