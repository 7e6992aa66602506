// PassesDoc: the pass cards of a pass card window, one card per pass code, the codes kept in the
// cards' order.
#ifndef QUORRAL_PASSESDOC_H
#define QUORRAL_PASSESDOC_H

#include "pellum/CardPrintDoc.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKString.h"

class PassesDoc : public CardPrintDoc {
    DECLARE_DYNCREATE(PassesDoc)

public:
    PassesDoc() = default;

    // A code no pass has still gives a card, of an empty pass.
    void addPass(const zeviq::ZKString &code);
    zeviq::ZKString codeAt(int index) const;
    int codeCount() const { return m_codes.size(); }
    void clear() override;

private:
    zeviq::ZKArray<zeviq::ZKString> m_codes;
};

#endif
