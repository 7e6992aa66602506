// TextStyle: one text style of the kiosk screen (font, names, colours and what the Styles page
// may change), and the table of the 24 built-in styles the screens draw with by index.
#ifndef TURNEL_TEXTSTYLE_H
#define TURNEL_TEXTSTYLE_H

#include "lintrel/GFont.h"
#include "zeviq/ZKString.h"

struct TextStyle {
    // The indexes the screens draw with.
    enum Index {
        Title = 0,
        Subtitle = 1,
        Footer = 2,
        Heading = 3,
        Welcome = 4,
        FieldName = 5,
        FieldValue = 6,
        Notes = 7,
        Flags = 8,
        Normal = 9,
        Entry = 10,
        Exit = 11,
        Invalid = 12,
        Error = 13,
        Message = 14,
        Action = 15,
        Warning = 16,
        Accepted = 17,
        Cancelled = 18,
        GeneralButton = 19,
        ActionButton = 20,
        EditButton = 21,
        Alert = 22,
        Disconnected = 23,
    };
    static constexpr int Count = 24;

    // Bits of editable: what the Styles page may change.
    static constexpr int EditTextColour = 1;
    static constexpr int EditBackground = 2;
    static constexpr int EditFont = 4;
    static constexpr int EditBorder = 8;

    // One row of the built-in table. Colours are 0x00BBGGRR.
    struct BuiltIn {
        const char *registryName; // the sub-key under "turnel/style/"
        unsigned nameId;          // the program's string of the display name
        const char *name;         // the display name when the string table lacks it
        unsigned descriptionId;   // 0: no string of the program
        const char *description;
        int size;  // whole points
        int style; // GFont style bits
        COLORREF colour;
        COLORREF background;
        int editable;
    };
    // The row of an index 0-23.
    static const BuiltIn &builtIn(int index);
    // The border colour of every built-in row; the loader leaves it out, so styles keep 0.
    static constexpr COLORREF BuiltInBorder = 0x646464;

    GFont font;           // face, size in points, style bits and text colour
    zeviq::ZKString name; // shown on the Styles page
    zeviq::ZKString description;
    COLORREF background = 0;
    COLORREF border = 0;
    int editable = 0;
};

#endif
