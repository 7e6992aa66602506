/*
 * Keeps codes and cards in step: addPass appends one of each, clear empties both.
 */
#include "cards/PassesDoc.h"

#include "dabrik/Pass.h"
#include "pellum/Card.h"

IMPLEMENT_DYNCREATE(PassesDoc, CardPrintDoc)

void PassesDoc::addPass(const zeviq::ZKString &code)
{
    auto *pass = new Pass;
    pass->load(code);
    auto *card = new Card(0, zeviq::ZKString());
    card->load(pass, true);
    m_codes.add(code);
    add(card);
    SetTitle(CString("Passes"));
}

zeviq::ZKString PassesDoc::codeAt(int index) const
{
    if (index < 0 || index >= m_codes.size())
        return zeviq::ZKString();
    return m_codes.get(index);
}

// Emptying only one list would pair later cards with the codes of earlier ones.
void PassesDoc::clear()
{
    CardPrintDoc::clear();
    m_codes.clear();
}
