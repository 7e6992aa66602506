// The document of a card print: the cards it owns.
#include "pellum/CardPrintDoc.h"

#include "pellum/Card.h"

// Keeps the cards of a print and owns them: a card passed to add is deleted by remove, by clear or
// with the document. A mutex guards the list, and cards are deleted after it is released, so that
// a card's destructor does not run under the lock. A pointer from card() is valid until that card
// is removed.
IMPLEMENT_DYNCREATE(CardPrintDoc, CDocument)

CardPrintDoc::CardPrintDoc() { m_cards.reserve(8); }

CardPrintDoc::~CardPrintDoc() { clear(); }

int CardPrintDoc::count() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_cards.size());
}

// An index out of range gives null, so a caller working from an older count must test the result.
Card *CardPrintDoc::card(int index) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return index >= 0 && index < static_cast<int>(m_cards.size())
               ? m_cards[static_cast<size_t>(index)]
               : nullptr;
}

void CardPrintDoc::add(Card *card)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_cards.push_back(card);
    }
    SetTitle(CString("Cards"));
}

void CardPrintDoc::remove(int index)
{
    Card *gone = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (index < 0 || index >= static_cast<int>(m_cards.size()))
            return;
        gone = m_cards[static_cast<size_t>(index)];
        m_cards.erase(m_cards.begin() + index);
    }
    delete gone;
}

void CardPrintDoc::clear()
{
    std::vector<Card *> gone;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // The swap empties the list in one step under the lock.
        gone.swap(m_cards);
    }
    for (Card *card : gone)
        delete card;
}

BOOL CardPrintDoc::OnNewDocument() { return CDocument::OnNewDocument(); }
