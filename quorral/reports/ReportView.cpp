// The page-layout reports' view.
#include "reports/ReportView.h"

#include "dabrik/DabrikClock.h"
#include "fennick/AppConfig.h"
#include "lintrel/GParagraph.h"
#include "reports/ReportDoc.h"

IMPLEMENT_DYNCREATE(ReportView, GPageView)

ReportDoc *ReportView::GetDocument() const
{
    // Null when there is no document or it is not a ReportDoc; OnUpdate and BuildPage both test
    // for that.
    return dynamic_cast<ReportDoc *>(CView::GetDocument());
}

void ReportView::OnUpdate(CView *, LPARAM hint, CObject *object)
{
    // The document decides whether the hint concerns it, so other updates cost no rebuild.
    if (ReportDoc *doc = GetDocument(); doc && doc->needsRefresh(hint, object))
        Rebuild();
}

void ReportView::Rebuild()
{
    GPageView::Rebuild();
    Invalidate(TRUE);
}

void ReportView::BuildPage()
{
    m_page.clear();
    ReportDoc *doc = GetDocument();
    if (!doc) {
        // Without a document the page stays empty but still counts as built, as on the normal way
        // out.
        m_bPageBuilt = true;
        return;
    }
    if (doc->showHeader()) {
        GParagraph *header = m_page.header();
        header->setHAlign(GObject::AlignCentre);
        header->addString(doc->getReportTitle() + "\n",
                          GFont("Arial", 18, GFont::Bold, RGB(0, 0, 0)));
        const zeviq::ZKString date = DabrikClock::today().toString(
            theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored));
        // The colour is a COLORREF with blue in the high byte: 0x800000 is dark blue, and the
        // footer's 0xFF0000 is full blue, not red.
        header->addString(date + "\n\n", GFont("Arial", 14, GFont::Bold, 0x800000));
    }
    doc->buildBody(&m_page);
    if (doc->showFooter()) {
        GParagraph *footer = m_page.footer();
        footer->setHAlign(GObject::AlignCentre);
        footer->addString("\n\n" + doc->getFooterText(), GFont("Arial", 8, 0, 0xFF0000));
    }
    m_bPageBuilt = true;
}
