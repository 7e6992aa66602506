// The report wizards' base: the current page's index and dialog id.
#include "fennick/KVRReportWizard.h"

#include "mfc/CException.h"

#include <string>

KVRReportWizard::KVRReportWizard(bool wizard, UINT caption, CWnd *parent)
    : CGenericPropertySheet(wizard, caption, parent)
{
    ShowApplyButton(false);
}

void KVRReportWizard::SetIndex(CGenericPropertyPage *page) { m_index = GetPageIndex(page); }

UINT KVRReportWizard::GetPageID() const
{
    auto *page = m_index >= 0 && m_index < GetPageCount()
                     ? dynamic_cast<CGenericPropertyPage *>(GetPage(m_index))
                     : nullptr;
    if (!page)
        throw CInvalidArgException("no page at index " + std::to_string(m_index));
    return page->GetID();
}
