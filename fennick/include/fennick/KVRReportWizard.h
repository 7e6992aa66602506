// KVRReportWizard: the base of the report wizards, a property sheet that remembers which of
// its pages became active.
#ifndef FENNICK_KVRREPORTWIZARD_H
#define FENNICK_KVRREPORTWIZARD_H

#include "lintrel/CGenericPropertySheet.h"

class KVRReportWizard : public CGenericPropertySheet {
public:
    KVRReportWizard(bool wizard, UINT caption, CWnd *parent);

    // A page's index in the sheet becomes the current one (the pages call it when active).
    void SetIndex(CGenericPropertyPage *page);
    int GetIndex() const { return m_index; }
    // The dialog id of the current page; CInvalidArgException when the index names no page.
    UINT GetPageID() const;
    using CGenericPropertySheet::GetPageID;

private:
    int m_index = 0;
};

#endif
