// PhotoDoc: the membership cards of a membership card window, one card per contact id, filled
// from the member of the default organisation or else the contact; an id may come more than
// once, one card per copy.
#ifndef QUORRAL_PHOTODOC_H
#define QUORRAL_PHOTODOC_H

#include "pellum/CardPrintDoc.h"
#include "zeviq/ZKArray.h"

class Card;

class PhotoDoc : public CardPrintDoc {
    DECLARE_DYNCREATE(PhotoDoc)

public:
    PhotoDoc() = default;

    // An id that is neither member nor contact gives a card without a record.
    void addMember(int id);
    void removeAt(int index);
    // The cards of the id take its records as they now are.
    void refresh(int id);
    int idAt(int index) const;
    int idCount() const { return m_ids.size(); }
    void clear() override;
    BOOL OnNewDocument() override;

private:
    static void fill(Card &card, int id);

    zeviq::ZKArray<int> m_ids;
};

#endif
