// EditMemberField: one labelled field of the on-screen member form, the member record's field it
// edits by name, how it is edited and where its value box was last drawn.
#ifndef TURNEL_EDITMEMBERFIELD_H
#define TURNEL_EDITMEMBERFIELD_H

#include "mfc/afxtypes.h"
#include "zeviq/ZKString.h"

class EditMemberField {
public:
    // Kinds of field.
    enum Kind { Typed = 0, MemberTypeChoice = 3, GenderChoice = 4, Flags = 5 };
    // Value types of a typed field: the schema's type numbers.
    enum ValueType { WholeNumber = 4, Date = 8, Text = 11 };

    EditMemberField() = default;
    EditMemberField(const zeviq::ZKString &label, const zeviq::ZKString &key, int kind,
                    int valueType, int size, int inputFlags, const zeviq::ZKString &allowedChars);
    // The label is the program's string of labelId.
    EditMemberField(unsigned labelId, const zeviq::ZKString &key, int kind, int valueType, int size,
                    int inputFlags, const zeviq::ZKString &allowedChars);

    zeviq::ZKString label;
    // The member record's field, read as display text and written by name.
    zeviq::ZKString key;
    int kind = Typed;
    int valueType = 0;
    // The longest value typed; the value box is at least size * 3 / 2 average characters wide.
    int size = 0;
    // Case folding of the view's input line.
    int inputFlags = 0;
    // Set by each draw; touches hit it.
    CRect valueBox{0, 0, 0, 0};
    // Empty: any character.
    zeviq::ZKString allowedChars;
};

#endif
