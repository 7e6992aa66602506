// CodeTextObject: a code with its text and the card design to print it on, as a record of the
// custom card type that the card library renders; never stored.
#ifndef FENNICK_CODETEXTOBJECT_H
#define FENNICK_CODETEXTOBJECT_H

#include "dorvex/DBGenericDataObject.h"
#include "zeviq/ZKConfigKey.h"

class CodeTextObject : public db::DBGenericDataObject {
public:
    // The card library's custom card type, which every code text is.
    static constexpr int CustomCardType = 3;

    CodeTextObject(const zeviq::ZKString &code, const zeviq::ZKString &text,
                   const zeviq::ZKString &cardName);

    // "CARDTYPE" is always the custom card type; any other name its stored value.
    bool get(const zeviq::ZKString &name, zeviq::ZKValue &value) const override;
    // A code text has no default card values.
    virtual void loadDefaultCardValues(zeviq::ZKConfigKey *) const {}
};

#endif
