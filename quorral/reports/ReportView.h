// ReportView: the page view of the page-layout reports: the standard header (title and
// today's date), the body the report document fills, and the standard footer.
#ifndef QUORRAL_REPORTVIEW_H
#define QUORRAL_REPORTVIEW_H

#include "lintrel/GPageView.h"

class ReportDoc;

class ReportView : public GPageView {
    DECLARE_DYNCREATE(ReportView)

public:
    ReportView() = default;

    ReportDoc *GetDocument() const;
    void OnUpdate(CView *sender, LPARAM hint, CObject *object) override;
    // Builds the page again and repaints the whole view.
    void Rebuild();
    const GPage &page() const { return m_page; }

protected:
    void BuildPage() override;
};

#endif
