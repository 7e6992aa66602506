/*
 * Shows the user-defined fields of a contact as a two-column list and edits them one at a time.
 * The constructor reads the field definitions, and LoadData() copies the contact's values into
 * m_data. Edits change only that copy, until saveForContact() puts it back into the contact. List
 * row n is m_fields[n], so the list must not be sorted or filtered on its own.
 */
#include "members/MemberWizardUDF.h"

#include <QGridLayout>
#include <QTableView>

#include "dabrik/Contact.h"
#include "fennick/Fennick.h"
#include "members/MemberWizard.h"

MemberWizardUDF::MemberWizardUDF(MemberWizard *sheet)
    : MemberWizardPage(sheet, IDD, "&User Defined", listPage)
{
    zeviq::ZKArray<ContactUDF> all;
    ContactUDF::loadRecords(all, zeviq::ZKString(), zeviq::ZKString());
    // A definition that could not become a column has no value to edit.
    for (const ContactUDF &field : all)
        if (field.isValid())
            m_fields.add(field);
    ContactData::loadUserDefinedFields(nullptr);
}

void MemberWizardUDF::LoadData()
{
    // A contact without an id keeps an empty m_data, which can be edited all the same.
    if (contact().id() != 0)
        m_data = *contact().getData();
}

BOOL MemberWizardUDF::OnInitDialog()
{
    // The base class sets the dialog up first, since exchange() is what ties m_list to its
    // control. With m_hWnd as context, the connection ends when that widget is destroyed.
    MemberWizardPage::OnInitDialog();
    QObject::connect(m_list.view(), &QTableView::doubleClicked, m_hWnd, [this] { editValue(); });
    return TRUE;
}

void MemberWizardUDF::exchange(CDataExchange *dx)
{
    DDX_Control(dx, IDC_LIST, m_list);
    if (dx->m_bSaveAndValidate)
        return;
    zeviq::ZKStringArray columns;
    columns.add("Param");
    columns.add("Value");
    m_list.SetColumns(columns);
    // The rows are built anew on each exchange towards the controls, so old ones are cleared or
    // they would show twice.
    m_list.DeleteAllItems();
    for (const ContactUDF &field : m_fields) {
        zeviq::ZKStringArray texts;
        texts.add(field.fielddesc());
        texts.add(m_data.getString(field.fieldname()));
        m_list.Add(texts);
    }
    m_list.SetFlags(m_list.GetFlags() | CColorListCtrl::FullRowSelect);
    m_list.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
}

void MemberWizardUDF::editValue()
{
    const int row = m_list.GetFirstSelectedRow();
    if (row < 0 || row >= m_fields.size())
        return;
    if (theFennick.dlgEditUDFValue(&m_data, m_fields[row], nullptr) != IDOK)
        return;
    // Only the edited cell is refreshed, which keeps the selection and the other rows.
    m_list.SetItemText(row, ValueColumn, m_data.getString(m_fields[row].fieldname()));
    SetModified(true);
}

void MemberWizardUDF::saveForContact()
{
    ContactData *data = contact().getData();
    // Read before the copy and set again after it, so that the assignment and the new id cannot
    // alter the answer.
    const bool changed = m_data.isChanged();
    *data = m_data;
    // For a contact created in this sheet, m_data was never loaded and lacks the id, so it is
    // given here.
    data->id(contact().id());
    // Written with the contact only when a value was edited.
    data->setChanged(changed);
    wizard()->m_changes = true;
}
