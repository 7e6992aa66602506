#include "fennick/ContactGroupIdDialog.h"

#include "dabrik/Contact.h"
#include "dabrik/ContactGroup.h"
#include "fennick/Fennick.h"
#include "zeviq/ZKCheckedFormat.h"

#include <QLineEdit>

using zeviq::ZKString;

ContactGroupIdDialog::ContactGroupIdDialog(UINT templateId, CWnd *parent, bool mustExist,
                                           UINT refusedString)
    : CDialog(templateId, parent), m_mustExist(mustExist), m_refusedString(refusedString)
{
}

void ContactGroupIdDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    if (!dx->m_bSaveAndValidate)
        if (auto *edit = qobject_cast<QLineEdit *>(GetDlgItem(IDC_ID)->m_hWnd))
            edit->setMaxLength(IdLimit);
    DDX_Text(dx, IDC_ID, m_id);
}

void ContactGroupIdDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    ContactGroup group;
    if (group.load(m_id) != m_mustExist) {
        const ZKString pattern = theFennick.getString(m_refusedString);
        Fennick::messageBox(zeviq::zk_formatPatternFits(pattern, {zeviq::ZKFormatArgKind::Number})
                                ? ZKString::format(pattern, m_id)
                                : pattern,
                            MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}
