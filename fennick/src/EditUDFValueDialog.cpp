// The user-defined value editor: its template in the library's resources and the reading of
// the typed text by the field's type.
#include "fennick/EditUDFValueDialog.h"

#include "PickerTemplates.h"
#include "dabrik/UDFData.h"
#include "dabrik/UDFObject.h"
#include "fennick/AppConfig.h"
#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using zeviq::ZKString;

namespace {

using Dialog = EditUDFValueDialog;

void buildUDFValueDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *description = new QLabel("Description: ", page);
    mfc::bindControl(description, Dialog::IDC_DESCRIPTION);
    layout->addWidget(description);
    auto *value = new QLineEdit(page);
    mfc::bindControl(value, Dialog::IDC_VALUE);
    layout->addWidget(value);
    fennick::detail::addButtons(page, layout, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}});
}

const mfc::DialogTemplate &udfValueTemplate()
{
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            Dialog::IDD, {"Edit User Defined Parameter", CSize(340, 120), buildUDFValueDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(Dialog::IDD);
}

} // namespace

EditUDFValueDialog::EditUDFValueDialog(UDFData *values, UDFObject *field, CWnd *parent)
    : CDialog(IDD, parent), m_values(values), m_field(field)
{
    m_description = field->fielddesc();
    const ZKString name = field->fieldname();
    if (field->fieldtype() != TypeDate || !values->getDate(name).isEmpty())
        m_value = values->getString(name);
    InitModalIndirect(udfValueTemplate(), parent);
}

EditUDFValueDialog::~EditUDFValueDialog() = default;

void EditUDFValueDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_DESCRIPTION, m_description);
    int limit = 0;
    switch (m_field->fieldtype()) {
    case TypeBoolean:
    case TypeInteger:
    case TypeDate: limit = 10; break;
    case TypeString: limit = m_field->fieldsize(); break;
    default: break;
    }
    DDX_Text(dx, IDC_VALUE, m_value, limit);
}

void EditUDFValueDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const ZKString name = m_field->fieldname();
    switch (m_field->fieldtype()) {
    case TypeBoolean: {
        bool number = false;
        const int value = m_value.toInt32(10, &number);
        m_values->set(name, m_value.compareNoCase("true") == 0 || (number && value != 0));
        break;
    }
    case TypeInteger: {
        // Text that is no whole number in range is refused, as a date that is no date is, so
        // the record never takes a number the user did not type.
        bool number = false;
        const int value = m_value.toInt32(10, &number);
        if (!number) {
            AfxMessageBox(m_value + " - invalid number", MB_OK | MB_ICONWARNING);
            return;
        }
        m_values->set(name, ZKString::valueOf(value));
        break;
    }
    case TypeDate: {
        zeviq::ZKDate date;
        ZKString text = m_value;
        if (!theAppConfig.convertStringToDate(text, date, util::ZKAppConfig::DateNearest)) {
            AfxMessageBox(m_value + " - invalid date", MB_OK | MB_ICONWARNING);
            return;
        }
        m_values->set(name, date);
        break;
    }
    case TypeString: m_values->set(name, m_value); break;
    default: return;
    }
    EndDialog(IDOK);
}
