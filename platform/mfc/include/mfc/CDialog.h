// Dialogs: CDialog run modally from a dialog template by id, CDataExchange and the
// framework's exchange routines between controls and members, and the common dialogs.
#ifndef MFC_CDIALOG_H
#define MFC_CDIALOG_H

#include <memory>

#include "mfc/CWnd.h"

class QDialog;
class QColor;
class QFont;

namespace mfc {
struct DialogTemplate;
}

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
void DDV_MinMaxInt(CDataExchange *dx, int value, int minValue, int maxValue);

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_CANCELTRYCONTINUE = 0x0006;
constexpr UINT MB_ICONERROR = 0x0010;
constexpr UINT MB_ICONHAND = MB_ICONERROR;
constexpr UINT MB_ICONSTOP = MB_ICONERROR;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONWARNING = 0x0030;
constexpr UINT MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_ICONASTERISK = MB_ICONINFORMATION;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFBUTTON4 = 0x0300;
constexpr UINT MB_HELP = 0x4000;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDHELP = 9;
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

int AfxMessageBox(const CString &text, UINT type = MB_OK);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    explicit CDialog(UINT templateId = 0, CWnd *parent = nullptr);
    ~CDialog() override;

    // Runs the dialog from its template until it ends: IDOK, IDCANCEL or what EndDialog was
    // given; -1 when the template is missing.
    virtual INT_PTR DoModal();
    // Takes a template built in code for the next DoModal instead of the one found by id.
    BOOL InitModalIndirect(mfc::DialogTemplate dialogTemplate, CWnd *parent = nullptr);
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
    const mfc::DialogTemplate *dialogTemplate() const;

    std::unique_ptr<mfc::DialogTemplate> m_indirect;
    int m_result = 0;
    bool m_ended = false;
};

// The common dialogs the suite opens, as thin wrappers.
BOOL AfxGetOpenFileName(CWnd *parent, const CString &title, const CString &filter, CString &path);
BOOL AfxChooseFont(CWnd *parent, QFont &font);
BOOL AfxChooseColor(CWnd *parent, COLORREF &color);

#endif
