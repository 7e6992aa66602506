// Dialogs: CDialog run modally from a dialog template by id, CDataExchange and the
// framework's exchange routines between controls and members, and the common dialogs.
#ifndef MFC_CDIALOG_H
#define MFC_CDIALOG_H

#include "mfc/CWnd.h"

class QDialog;
class QColor;
class QFont;

// Thrown by CDataExchange::Fail and caught by UpdateData.
struct CUserException {};

class CDataExchange {
public:
    CDataExchange(CWnd *dlgWnd, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlgWnd)
    {
    }

    // The control with id, remembered for Fail; Fail throws when there is none.
    QWidget *PrepareCtrl(int id);
    QWidget *PrepareEditCtrl(int id) { return PrepareCtrl(id); }
    // Ends the exchange: the last prepared control gets the focus and UpdateData fails.
    [[noreturn]] void Fail();
    // A text that is not a number: says so, then fails.
    [[noreturn]] void FailNumber();

    BOOL m_bSaveAndValidate;
    CWnd *m_pDlgWnd;

private:
    QWidget *m_lastControl = nullptr;
};

// Edits, labels and buttons take their text; a line edit with a maximum cuts nothing that
// is shown but refuses more typing.
void DDX_Text(CDataExchange *dx, int id, CString &value);
// Numbers: a text that does not parse fails the save with a message, the member unchanged.
void DDX_Text(CDataExchange *dx, int id, int &value);
void DDX_Text(CDataExchange *dx, int id, UINT &value);
void DDX_Text(CDataExchange *dx, int id, long &value);
void DDX_Text(CDataExchange *dx, int id, double &value);
void DDX_Check(CDataExchange *dx, int id, int &value);
// The radio group starting at id: the index of the checked button, -1 for none.
void DDX_Radio(CDataExchange *dx, int id, int &value);
void DDX_CBIndex(CDataExchange *dx, int id, int &value);
void DDX_CBString(CDataExchange *dx, int id, CString &value);
// Binds a window object to the control, once.
void DDX_Control(CDataExchange *dx, int id, CWnd &control);
void DDV_MaxChars(CDataExchange *dx, const CString &value, int maxChars);

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_ICONERROR = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONWARNING = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

int AfxMessageBox(const CString &text, UINT type = MB_OK);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    explicit CDialog(UINT templateId = 0, CWnd *parent = nullptr);
    ~CDialog() override;

    // Runs the dialog from its template until it ends: IDOK, IDCANCEL or what EndDialog was
    // given; -1 when the template is missing.
    virtual INT_PTR DoModal();
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int result);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    UINT templateId() const { return m_nIDTemplate; }

protected:
    virtual void DoDataExchange(CDataExchange *dx);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    QWidget *CreateWidget(QWidget *parent) override;
    // Builds the template's controls into the dialog widget.
    virtual BOOL buildFromTemplate();

    UINT m_nIDTemplate;
    CWnd *m_pParentWnd;

private:
    int m_result = 0;
    bool m_ended = false;
};

// The common dialogs the suite opens, as thin wrappers.
BOOL AfxGetOpenFileName(CWnd *parent, const CString &title, const CString &filter, CString &path);
BOOL AfxChooseFont(CWnd *parent, QFont &font);
BOOL AfxChooseColor(CWnd *parent, COLORREF &color);

#endif
