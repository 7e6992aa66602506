// The library's application object, made when the library is loaded.
#include "lintrel/LintrelBase.h"

#include "lintrel/SelectByListDialog.h"
#include "mfc/Resources.h"
#include "zeviq/ZKTokenizer.h"

LintrelBase theLintrelBase;

LintrelBase::LintrelBase()
{
    setLibraryObject();
    SelectByListDialog::registerTemplate();
}

BOOL LintrelBase::InitInstance() { return CWinApp::InitInstance(); }

int LintrelBase::ExitInstance() { return CWinApp::ExitInstance(); }

INT_PTR LintrelBase::dlgSelectByList(const zeviq::ZKString &title,
                                     const zeviq::ZKStringArray &columns,
                                     const zeviq::ZKStringArray &rows,
                                     const zeviq::ZKString &separators, int &selected, CWnd *parent)
{
    // The list's template is the library's, whatever the program numbers 821.
    const mfc::LibraryModuleState state;
    const zeviq::ZKResourceGuard strings(&m_resources);
    SelectByListDialog dialog(parent);
    dialog.setCaption(title);
    for (int i = 0; i < columns.size(); ++i) {
        dialog.columns().add(columns[i]);
    }
    for (int i = 0; i < rows.size(); ++i) {
        SelectByListRow row;
        zeviq::ZKTokenizer tokens(rows[i], separators, false, false, 0);
        while (tokens.hasMoreTokens()) {
            row.cells.add(zeviq::ZKValue(tokens.nextToken()));
        }
        dialog.rows().add(row);
    }
    // Rows are made up to the last one with a cell: empty row strings at the end give none.
    while (!dialog.rows().isEmpty() && dialog.rows().last().cells.isEmpty()) {
        dialog.rows().remove(dialog.rows().size() - 1);
    }
    selected = -1;
    INT_PTR result = dialog.DoModal();
    if (result == IDOK) {
        selected = dialog.chosenRow();
    }
    return result;
}
