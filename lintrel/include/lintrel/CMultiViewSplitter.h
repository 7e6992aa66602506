// CMultiViewSplitter, a static splitter whose panes each hold several views made up front,
// one of them shown at a time and switched by view id.
#ifndef LINTREL_CMULTIVIEWSPLITTER_H
#define LINTREL_CMULTIVIEWSPLITTER_H

#include <map>

#include "mfc/CSplitterWnd.h"

class CMultiViewSplitter : public CSplitterWnd {
    DECLARE_DYNAMIC(CMultiViewSplitter)

public:
    CMultiViewSplitter();
    ~CMultiViewSplitter() override;

    // Adds a view of the class to the pane and shows it: its view id, from 1, or -1 when the
    // view could not be made (no id is used then and the pane's view shows again).
    int AddView(int row, int column, const CRuntimeClass *viewClass, CCreateContext *context);
    // Shows the view in its pane instead of the pane's current one; an unknown id does nothing.
    void ShowView(int viewId);
    CWnd *GetView(int viewId) const;
    // The view shown in the pane, null when it has none; viewId receives its id when shown.
    CWnd *GetCurrentView(int row, int column, int *viewId) const;

protected:
    int HideCurrentView(int row, int column);
    void SetCurrentView(int row, int column, int viewId);
    void GetPaneFromViewID(int viewId, CPoint *pane) const;

private:
    static DWORD paneKey(int row, int column)
    {
        return static_cast<DWORD>(row & 0xFFFF) | (static_cast<DWORD>(column & 0xFFFF) << 16);
    }

    std::map<int, DWORD> m_viewPanes;
    std::map<DWORD, int> m_currentViews;
    std::map<int, CWnd *> m_views;
    int m_nextViewId = 1;
};

#endif
