// The 24 built-in text styles of the kiosk screen.
#include "TextStyle.h"

#include <array>

namespace {

// Every face is "Arial"; the description of Error is this program's own text.
const std::array<TextStyle::BuiltIn, TextStyle::Count> BuiltInStyles = {{
    {"Title", 20028, "Title", 20017, "The title line", 24, 1, 0x000000, 0xFFFFFF, 4},
    {"Subtitle", 20027, "Subtitle", 20016,
     "The text under the main title showing the operating mode", 16, 0, 0x000000, 0xFFFFFF, 4},
    {"Footer", 20023, "Footer", 20012, "The footer used for information and input", 10, 0, 0x000000,
     0xFFFFFF, 4},
    {"Heading", 20085, "Page Heading", 20059, "The style used for the main heading on pages", 18, 1,
     0x000000, 0xFFFFFF, 4},
    {"Welcome", 20043, "Welcome Text", 20047,
     "The style used for the welcome text on the initial screen when asking for the card to be "
     "displayed",
     12, 0, 0x000000, 0xFFFFFF, 4},
    {"FieldName", 20076, "Field Name", 20050, "The field name", 14, 1, 0x000000, 0xFFFFFF, 4},
    {"FieldValue", 20077, "Field Value", 20051, "The text used for the member field value", 14, 0,
     0x000000, 0xFFFFFF, 4},
    {"Notes", 20508, "Notes", 20509, "Notes Area", 12, 0, 0x000000, 0xFFFFFF, 4},
    {"Flags", 20078, "Flags", 20052, "The member flags", 12, 0, 0x000000, 0xFFFFFF, 4},
    {"Normal", 20026, "Normal", 20015, "Normal text", 16, 0, 0x000000, 0xFFFFFF, 7},
    {"Entry", 20020, "Entry", 20009, "Successful entry", 20, 0, 0xFFFFFF, 0x00C864, 7},
    {"Exit", 20022, "Exit", 20011, "Successful exit", 20, 0, 0xFFFFFF, 0xC8C864, 7},
    {"Invalid", 20024, "Invalid input", 20013, "Invalid input", 20, 0, 0x000000, 0x00FFFF, 7},
    {"Error", 20021, "Error", 0, "An error, or a visit that could not be logged", 20, 0, 0xFFFFFF,
     0x0000FF, 3},
    {"Message", 20025, "Message", 20014, "Mesages requiring attention", 14, 2, 0xFFFFFF, 0x803764,
     4},
    {"Action", 20019, "Action", 20008, "An action has been successfully taken", 16, 2, 0xFFFFFF,
     0xFF8000, 7},
    {"Warning", 20029, "Warning", 20018, "A warning message", 20, 0, 0xFFFFFF, 0x0080FF, 3},
    {"Accepted", 20068, "Accepted", 20042, "The colours used to represent a succesful operation",
     20, 0, 0xFFFFFF, 0x00C800, 3},
    {"Cancelled", 20072, "Cancelled", 20046, "The colour used to represent a cancelled operation",
     20, 0, 0xFFFFFF, 0x803764, 3},
    {"GeneralButton", 20071, "Button", 20045, "The text style used for general buttons", 20, 0,
     0xFFFFFF, 0x804020, 4},
    {"ActionButton", 20070, "Action Button", 20044, "The style used for action buttons ", 20, 0,
     0xFFFFFF, 0x804020, 15},
    {"EditButton", 20091, "Edit Button", 20092, "The style used for inline editor buttons", 12, 0,
     0xFFFFFF, 0x804020, 15},
    {"Alert", 20100, "Alert", 20099, "The style used to popup an important information message", 20,
     0, 0xFFFFFF, 0x0000FF, 15},
    {"Disconnected", 20036, "Disconnected", 20035, "When disconnected from the server", 20, 0,
     0xFFFFFF, 0x646464, 7},
}};

} // namespace

// Gives the built-in row of one style. The rows carry no index of their own: position is the key,
// so the table has to keep the order of TextStyle::Index, and a style put in the middle of one
// goes in at the same place in the other. For example, TextStyle::Error is 13 and takes the row
// with white text 0xFFFFFF on red 0x0000FF; its editable value 3 is EditTextColour +
// EditBackground, which leaves out font and border. The reference is into a constant table that
// lasts as long as the program, so a caller may keep it.
const TextStyle::BuiltIn &TextStyle::builtIn(int index)
{
    // at() checks the index: 24 throws std::out_of_range, and so does -1, which the cast turns
    // into a huge size_t. The check is against Count, not against the rows written out, so raising
    // Count without adding a row would still compile and hand out a last row of null pointers and
    // zeros.
    return BuiltInStyles.at(static_cast<size_t>(index));
}
