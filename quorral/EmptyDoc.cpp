/*
 * Titles a new document once the base class accepts it.
 */
#include "EmptyDoc.h"

IMPLEMENT_DYNCREATE(EmptyDoc, CDocument)

BOOL EmptyDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    SetTitle("Log Member Visit");
    return TRUE;
}
