// The multi-view splitter: which views each pane holds and shows. The shown view of a pane
// carries the pane's id, the others id 0 and stay hidden; nothing is destroyed when switching.
#include "lintrel/CMultiViewSplitter.h"

#include <QWidget>

IMPLEMENT_DYNAMIC(CMultiViewSplitter, CSplitterWnd)

CMultiViewSplitter::CMultiViewSplitter() = default;

CMultiViewSplitter::~CMultiViewSplitter()
{
    m_viewPanes.clear();
    m_currentViews.clear();
    m_views.clear();
}

// Hands back the id of the view it hid, so that AddView can show it again when creation fails. The
// result is -1 when the pane has no current view or that view has no window. The pane's entry in
// m_currentViews stays as it was until SetCurrentView overwrites it.
int CMultiViewSplitter::HideCurrentView(int row, int column)
{
    auto current = m_currentViews.find(paneKey(row, column));
    if (current == m_currentViews.end()) {
        return -1;
    }
    CWnd *view = GetView(current->second);
    if (!view || !view->IsWindow()) {
        return -1;
    }
    view->SetDlgCtrlID(0);
    view->ShowWindow(SW_HIDE);
    return current->second;
}

void CMultiViewSplitter::SetCurrentView(int row, int column, int viewId)
{
    m_currentViews[paneKey(row, column)] = viewId;
    if (CWnd *view = GetView(viewId); view && view->IsWindow()) {
        view->SetDlgCtrlID(IdFromRowCol(row, column));
        view->ShowWindow(SW_SHOW);
    }
}

int CMultiViewSplitter::AddView(int row, int column, const CRuntimeClass *viewClass,
                                CCreateContext *context)
{
    // The old view gives up the pane's id first, because the new view is created under that same
    // id and GetPane below must find the new one.
    int hidden = HideCurrentView(row, column);
    if (!CreateView(row, column, viewClass, CSize(10, 10), context)) {
        if (hidden != -1) {
            SetCurrentView(row, column, hidden);
        }
        return -1;
    }
    int id = m_nextViewId;
    m_viewPanes[id] = paneKey(row, column);
    m_views[id] = GetPane(row, column);
    SetCurrentView(row, column, id);
    if (m_hWnd) {
        m_hWnd->repaint();
    }
    // The counter moves on after success alone, so a failed creation uses up no id.
    ++m_nextViewId;
    return id;
}

void CMultiViewSplitter::ShowView(int viewId)
{
    CWnd *view = GetView(viewId);
    // An unknown id stops here. Further down it would leave pane at (0, 0) and disturb the view
    // shown in that pane.
    if (!view) {
        return;
    }
    CPoint pane(0, 0);
    GetPaneFromViewID(viewId, &pane);
    HideCurrentView(pane.x, pane.y);
    SetCurrentView(pane.x, pane.y, viewId);
    RecalcLayout();
}

CWnd *CMultiViewSplitter::GetView(int viewId) const
{
    auto it = m_views.find(viewId);
    return it == m_views.end() ? nullptr : it->second;
}

CWnd *CMultiViewSplitter::GetCurrentView(int row, int column, int *viewId) const
{
    auto current = m_currentViews.find(paneKey(row, column));
    if (current == m_currentViews.end()) {
        return nullptr;
    }
    if (viewId) {
        *viewId = current->second;
    }
    return GetView(current->second);
}

void CMultiViewSplitter::GetPaneFromViewID(int viewId, CPoint *pane) const
{
    auto it = m_viewPanes.find(viewId);
    if (it != m_viewPanes.end() && pane) {
        // The low 16 bits hold the row and the rest the column, so x carries the row here and y
        // the column, as ShowView passes them on. A key of 0x00010002 gives row 2, column 1.
        pane->x = static_cast<int>(it->second & 0xFFFF);
        pane->y = static_cast<int>(it->second >> 16);
    }
}
