// CardPrintDoc: the cards of a card print, owned by the document.
#ifndef PELLUM_CARDPRINTDOC_H
#define PELLUM_CARDPRINTDOC_H

#include <mutex>
#include <vector>

#include "mfc/CDocument.h"

class Card;

class CardPrintDoc : public CDocument {
    DECLARE_DYNCREATE(CardPrintDoc)

public:
    CardPrintDoc();
    ~CardPrintDoc() override;

    int count() const;
    // Null outside 0 to count - 1.
    Card *card(int index) const;
    // Takes the card over and titles the document "Cards".
    void add(Card *card);
    void remove(int index);
    virtual void clear();
    BOOL OnNewDocument() override;
    // Card prints are not stored.
    void Serialize() {}

private:
    mutable std::mutex m_lock;
    std::vector<Card *> m_cards;
};

#endif
