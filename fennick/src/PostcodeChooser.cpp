// The postcode look-up's boxes: the generic pick list and the library's message box.
#include "PostcodeChooser.h"

#include "fennick/Fennick.h"
#include "mfc/CDialog.h"

namespace fennick::detail {

namespace {
// Between the cells of a row: a character no address holds.
const zeviq::ZKString CellSeparator(u"\x1f");
} // namespace

int PostcodeChooser::chooseRow(const zeviq::ZKString &title, const zeviq::ZKString &,
                               const zeviq::ZKStringArray &columns,
                               const std::vector<zeviq::ZKStringArray> &rows)
{
    zeviq::ZKStringArray lines;
    for (const zeviq::ZKStringArray &row : rows) {
        zeviq::ZKString line;
        for (int i = 0; i < row.size(); ++i)
            line += (i ? CellSeparator : zeviq::ZKString()) + row[i];
        lines.add(line);
    }
    int chosen = -1;
    if (theFennick.dlgSelectByList(title, columns, lines, CellSeparator, chosen) != IDOK)
        return -1;
    return chosen;
}

void PostcodeChooser::showMessage(const zeviq::ZKString &text)
{
    Fennick::messageBox(Fennick::plainTextToHtml(text), MB_OK | MB_ICONEXCLAMATION);
}

PostcodeChooser &postcodeChooser()
{
    static PostcodeChooser chooser;
    return chooser;
}

} // namespace fennick::detail
