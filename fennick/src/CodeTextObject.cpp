// The code-text record: its three values and its fixed card type.
#include "fennick/CodeTextObject.h"

CodeTextObject::CodeTextObject(const zeviq::ZKString &code, const zeviq::ZKString &text,
                               const zeviq::ZKString &cardName)
{
    set("code", code);
    set("text", text);
    set("CARDNAME", cardName);
}

bool CodeTextObject::get(const zeviq::ZKString &name, zeviq::ZKValue &value) const
{
    if (name == "CARDTYPE") {
        value = zeviq::ZKValue(CustomCardType);
        return true;
    }
    return db::DBGenericDataObject::get(name, value);
}
