/*
 * Binds the three standard print commands to the handlers inherited from CView.
 */
#include "QuorralView.h"

IMPLEMENT_DYNCREATE(QuorralView, CView)

QuorralView::QuorralView()
{
    AddCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    AddCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrintDirect(); });
    AddCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}
