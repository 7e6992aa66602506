// EditUDFValueDialog: the value of one user-defined field of a record, read and stored by the
// field's type (dialog 808).
#ifndef FENNICK_EDITUDFVALUEDIALOG_H
#define FENNICK_EDITUDFVALUEDIALOG_H

#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

class UDFData;
class UDFObject;

class EditUDFValueDialog : public CDialog {
public:
    static constexpr UINT IDD = 808;
    enum Control { IDC_DESCRIPTION = 1534, IDC_VALUE = 1533 };
    // The field types the dialog reads.
    enum FieldType { TypeBoolean = 1, TypeInteger = 4, TypeDate = 8, TypeString = 11 };

    // The record and the definition must outlive the dialog; the record takes the value.
    EditUDFValueDialog(UDFData *values, UDFObject *field, CWnd *parent);
    ~EditUDFValueDialog() override;

    void OnOK() override;

    zeviq::ZKString m_description;
    UDFData *m_values;
    UDFObject *m_field;
    zeviq::ZKString m_value;

protected:
    void DoDataExchange(CDataExchange *dx) override;
};

#endif
