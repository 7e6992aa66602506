/*
 * Keeps a list of ids beside the base document's cards, id i belonging to card i, so adding,
 * removing and clearing must change both together.
 */
#include "cards/PhotoDoc.h"

#include "dabrik/Contact.h"
#include "dabrik/Dabrik.h"
#include "dabrik/Member.h"
#include "fennick/AppConfig.h"
#include "pellum/Card.h"

IMPLEMENT_DYNCREATE(PhotoDoc, CardPrintDoc)

void PhotoDoc::addMember(int id)
{
    auto *card = new Card(0, zeviq::ZKString());
    fill(*card, id);
    m_ids.add(id);
    add(card);
    SetTitle(CString("Membership Cards"));
}

// Shared by addMember and refresh, so a changed record is loaded into the existing card, which
// keeps its place.
void PhotoDoc::fill(Card &card, int id)
{
    // The caches keep every record they hand out until the library exits.
    if (Member *member = theDabrik.findMember(id, theAppConfig.getDefaultOrganisationID(), false))
        card.load(member, false);
    else if (Contact *contact = theDabrik.findContact(id, false))
        card.load(contact, false);
    else
        card.load(nullptr, false);
}

void PhotoDoc::refresh(int id)
{
    // The changed records, not the caches' older copies.
    Contact fresh;
    // If the contact can't be loaded, the contact cache is left alone and the cards are still
    // refilled.
    if (fresh.load(id)) {
        zeviq::ZKArray<Contact> changed;
        changed.add(fresh);
        theDabrik.updateContactMap(changed);
    }
    // The caches are dealt with before the loop because fill reads through them. With ids 7, 9, 7,
    // refreshing 7 refills cards 0 and 2.
    theDabrik.clearMemberMap();
    for (int i = 0; i < m_ids.size(); ++i)
        if (m_ids.get(i) == id)
            if (Card *c = card(i))
                fill(*c, id);
}

void PhotoDoc::removeAt(int index)
{
    if (index < 0 || index >= m_ids.size())
        return;
    m_ids.remove(index);
    remove(index);
}

int PhotoDoc::idAt(int index) const
{
    // 0 means there is no such index.
    return index >= 0 && index < m_ids.size() ? m_ids.get(index) : 0;
}

void PhotoDoc::clear()
{
    CardPrintDoc::clear();
    m_ids.clear();
}

BOOL PhotoDoc::OnNewDocument() { return CardPrintDoc::OnNewDocument(); }
