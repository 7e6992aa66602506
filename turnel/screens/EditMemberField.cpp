// The member form's field: its two constructors.
#include "screens/EditMemberField.h"

// Takes its arguments as they are; valueBox keeps the header's empty rectangle, in which no touch
// can fall, until a draw sets it.
EditMemberField::EditMemberField(const zeviq::ZKString &label_, const zeviq::ZKString &key_,
                                 int kind_, int valueType_, int size_, int inputFlags_,
                                 const zeviq::ZKString &allowedChars_)
    : label(label_), key(key_), kind(kind_), valueType(valueType_), size(size_),
      inputFlags(inputFlags_), allowedChars(allowedChars_)
{
}

// Looks the label up once, at construction, and leaves the rest to the other constructor.
EditMemberField::EditMemberField(unsigned labelId, const zeviq::ZKString &key_, int kind_,
                                 int valueType_, int size_, int inputFlags_,
                                 const zeviq::ZKString &allowedChars_)
    : EditMemberField(zeviq::ZKString::fromResource(labelId), key_, kind_, valueType_, size_,
                      inputFlags_, allowedChars_)
{
}
