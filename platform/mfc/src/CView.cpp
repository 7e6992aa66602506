// Views: joining their document when created, drawing, the command route to the document,
// and the scroll and form views.
#include "mfc/CView.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include "mfc/CDC.h"
#include "mfc/CDocument.h"
#include "mfc/CFrameWnd.h"
#include "mfc/Resources.h"

const CRuntimeClass CView::classCView = {"CView", nullptr, RUNTIME_CLASS(CWnd)};
const CRuntimeClass *CView::GetRuntimeClass() const { return &classCView; }

IMPLEMENT_DYNAMIC(CScrollView, CView)
IMPLEMENT_DYNAMIC(CFormView, CView)

CView::CView() = default;

CView::~CView()
{
    if (CFrameWnd *frame = GetParentFrame(); frame && frame->GetActiveView() == this) {
        frame->SetActiveView(nullptr, FALSE);
    }
    if (m_pDocument) {
        m_pDocument->RemoveView(this);
    }
}

int CView::OnCreate()
{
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

void CView::PostNcDestroy()
{
    if (CFrameWnd *frame = GetParentFrame(); frame && frame->GetActiveView() == this) {
        frame->SetActiveView(nullptr, FALSE);
    }
    delete this;
}

BOOL CView::OnCmdMsg(UINT id, int code, CCmdUI *ui)
{
    if (CWnd::OnCmdMsg(id, code, ui)) {
        return TRUE;
    }
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, ui);
}

QWidget *CScrollView::CreateWidget(QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setWidget(new QWidget);
    return area;
}

void CScrollView::SetScrollSizes(int, CSize total, CSize, CSize)
{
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
        area->horizontalScrollBar()->setValue(p.x);
        area->verticalScrollBar()->setValue(p.y);
    }
}

int CFormView::OnCreate()
{
    const mfc::DialogTemplate *form = mfc::findDialog(m_nIDTemplate);
    if (!form) {
        return -1;
    }
    if (form->build) {
        form->build(m_hWnd);
    }
    return CView::OnCreate();
}
