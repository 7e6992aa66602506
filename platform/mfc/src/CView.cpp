// Views: joining their document when created, drawing, the command route to the document,
// the print sequence, and the scroll and form views.
#include "mfc/CView.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include "mfc/CDC.h"
#include "mfc/CDialog.h"
#include "mfc/CDocument.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CPrintInfo.h"
#include "mfc/Resources.h"

// Connects a window to a document: a view joins the document when its window is created, draws
// through OnDraw, and passes on commands it doesn't handle itself. Painting and printing share
// OnDraw, so a view written for the screen prints without further code. The print commands each
// fill a CPrintInfo, let OnPreparePrinting attach a printer to it, and then run printPages over
// the page range. The scroll view draws on an inner page widget instead of its own window, and the
// form view builds its controls from a dialog template before it joins the document.
const CRuntimeClass CView::classCView = {"CView", nullptr, RUNTIME_CLASS(CWnd)};
const CRuntimeClass *CView::GetRuntimeClass() const { return &classCView; }

IMPLEMENT_DYNAMIC(CScrollView, CView)
IMPLEMENT_DYNAMIC(CFormView, CView)

CView::CView() = default;

CView::~CView()
{
    // A frame must not keep a pointer to a view that is going away, and neither must the document
    // below.
    if (CFrameWnd *frame = GetParentFrame(); frame && frame->GetActiveView() == this) {
        frame->SetActiveView(nullptr, FALSE);
    }
    if (m_pDocument) {
        m_pDocument->RemoveView(this);
    }
}

int CView::OnCreate()
{
    // The context is set only while Create runs, so this is the one moment to join the document. A
    // view created without one stays without a document.
    if (m_pCreateContext && m_pCreateContext->m_pCurrentDoc) {
        m_pCreateContext->m_pCurrentDoc->AddView(this);
    }
    if (m_hWnd) {
        m_hWnd->setFocusPolicy(Qt::StrongFocus);
    }
    return 0;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView *, LPARAM, CObject *) { Invalidate(); }

void CView::OnDraw(CDC *) {}

void CView::OnActivateView(BOOL, CView *, CView *) {}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CView::OnSetFocus(CWnd *)
{
    if (CFrameWnd *frame = GetParentFrame()) {
        frame->SetActiveView(this);
    }
}

// Called by CWnd::widgetGone as its last step. The view frees itself here, so it must be allocated
// with new, and no pointer to it may be used afterwards.
void CView::PostNcDestroy()
{
    if (CFrameWnd *frame = GetParentFrame(); frame && frame->GetActiveView() == this) {
        frame->SetActiveView(nullptr, FALSE);
    }
    delete this;
}

BOOL CView::OnCmdMsg(UINT id, int code, CCmdUI *ui)
{
    // The view's own handlers come first; the document is asked only for what they leave. Without
    // a document the answer is FALSE.
    if (CWnd::OnCmdMsg(id, code, ui)) {
        return TRUE;
    }
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, ui);
}

BOOL CView::OnPreparePrinting(CPrintInfo *info) { return DoPreparePrinting(info); }

BOOL CView::DoPreparePrinting(CPrintInfo *info)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // A printer that can't be set up ends only direct printing. The dialog still lets the user
    // choose one, and the preview goes on.
    if (!mfc::setUpPrinter(*printer, mfc::defaultPrinterName()) && info->m_bDirect) {
        AfxMessageBox(CString("No printer is available."), MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    if (!info->m_bDirect && !info->m_bPreview) {
        QPrintDialog dialog(printer.get(), m_hWnd);
        dialog.setMinMax(static_cast<int>(info->GetMinPage()),
                         static_cast<int>(info->GetMaxPage()));
        if (dialog.exec() != QDialog::Accepted) {
            return FALSE;
        }
        // The range is narrowed only when the user chose pages; otherwise the one already in info
        // stands.
        if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
            info->SetPageRange(static_cast<UINT>(dialog.fromPage()),
                               static_cast<UINT>(dialog.toPage()));
        }
    }
    // The printer now belongs to info and lives as long as it does. The callers take a missing
    // printer as a reason not to print.
    info->SetPrinter(std::move(printer));
    return TRUE;
}

void CView::OnBeginPrinting(CDC *, CPrintInfo *) {}

void CView::OnPrepareDC(CDC *, CPrintInfo *info)
{
    if (info) {
        // A last page of 0xFFFF counts as unknown length, and then only page 1 is printed: at page
        // 2 this sets FALSE and printPages stops. A view that finds its end while printing
        // overrides this.
        info->m_bContinuePrinting = info->GetMaxPage() != 0xFFFF || info->m_nCurPage == 1;
    }
}

void CView::OnPrint(CDC *dc, CPrintInfo *) { OnDraw(dc); }

void CView::OnEndPrinting(CDC *, CPrintInfo *) {}

void CView::OnFilePrint()
{
    CPrintInfo info;
    printOn(info);
}

void CView::OnFilePrintDirect()
{
    CPrintInfo info;
    info.m_bDirect = TRUE;
    printOn(info);
}

void CView::printOn(CPrintInfo &info)
{
    if (OnPreparePrinting(&info) && info.GetPrinter()) {
        printPages(info, *info.GetPrinter());
    }
}

void CView::OnFilePrintPreview()
{
    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (!OnPreparePrinting(&info) || !info.GetPrinter()) {
        return;
    }
    QPrintPreviewDialog dialog(info.GetPrinter(), m_hWnd);
    // The preview asks for the pages again whenever its page setup changes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [this, &info](QPrinter *printer) { printPages(info, *printer); });
    dialog.exec();
}

void CView::printPages(CPrintInfo &info, QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        AfxMessageBox(CString("The document could not be printed: the printer did not start."),
                      MB_OK | MB_ICONWARNING);
        return;
    }
    CDC dc(&painter);
    dc.m_bPrinting = TRUE;
    // OnBeginPrinting runs before the page range is read, so a view can still set its page count
    // there, once it can measure with the printer's dc.
    OnBeginPrinting(&dc, &info);
    // The painter opens the first page itself; later ones are started only once the view has
    // said that they exist, so no blank page is left at the end.
    bool first = true;
    info.m_bContinuePrinting = TRUE;
    for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= info.GetToPage();
         ++info.m_nCurPage) {
        OnPrepareDC(&dc, &info);
        // The view's answer is tested before newPage(), so a declined page is never started. For
        // the first page newPage() is skipped.
        if (!info.m_bContinuePrinting || (!first && !printer.newPage())) {
            break;
        }
        first = false;
        info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        OnPrint(&dc, &info);
    }
    // The painter is still active here, so the view can use the dc one last time before end().
    OnEndPrinting(&dc, &info);
    painter.end();
}

// The surface that scrolls inside the area. It has the full size of the document, so OnDraw draws
// in document coordinates and Qt does the shifting and clipping.
class CScrollView::Page : public QWidget {
public:
    explicit Page(CScrollView *view) : m_view(view) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        CDC dc(&painter);
        m_view->OnDraw(&dc);
    }

private:
    CScrollView *m_view;
};

QWidget *CScrollView::CreateWidget(QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    // The area owns the page and deletes it, so the page never outlives the widget of its view.
    area->setWidget(new Page(this));
    return area;
}

void CScrollView::OnPaint() { Default(); } // the page draws the view

void CScrollView::SetScrollSizes(int, CSize total, CSize, CSize)
{
    // The size is kept even when there is no widget yet to resize.
    m_total = total;
    if (auto *area = qobject_cast<QScrollArea *>(m_hWnd); area && area->widget()) {
        area->widget()->resize(total.cx, total.cy);
    }
}

CPoint CScrollView::GetScrollPosition() const
{
    auto *area = qobject_cast<QScrollArea *>(m_hWnd);
    if (!area) {
        return CPoint();
    }
    return CPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
}

void CScrollView::ScrollToPosition(CPoint p)
{
    if (auto *area = qobject_cast<QScrollArea *>(m_hWnd)) {
        // Qt limits each value to its bar's range, so a point beyond the end scrolls to the end.
        area->horizontalScrollBar()->setValue(p.x);
        area->verticalScrollBar()->setValue(p.y);
    }
}

int CFormView::OnCreate()
{
    const mfc::DialogTemplate *form = mfc::findDialog(m_nIDTemplate);
    // Returning -1 makes Create destroy the new window and fail.
    if (!form) {
        return -1;
    }
    // The controls are built before the base call, so they exist when the document first learns of
    // the view.
    if (form->build) {
        form->build(m_hWnd);
    }
    return CView::OnCreate();
}
