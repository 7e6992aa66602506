// The exchange helpers for the core library's text and money.
#include "lintrel/DDXHelpers.h"

#include <QDateTimeEdit>
#include <QLineEdit>

#include "zeviq/ZKQt.h"

using zeviq::ZKMoney;
using zeviq::ZKString;

namespace {

// Qt's own default maximum of a line edit: what "no limit" restores.
constexpr int NoLimit = 32767;

// Setting a line edit's maximum moves its cursor to the end: only when it changes.
void setLimit(QLineEdit *edit, int maxLength)
{
    if (edit && edit->maxLength() != maxLength) {
        edit->setMaxLength(maxLength);
    }
}

} // namespace

void GetWindowTextW(HWND wnd, ZKString &text)
{
    CWnd *w = CWnd::FromHandle(wnd);
    text = w ? w->GetWindowText() : ZKString();
}

void SetWindowTextIfChanged(HWND wnd, const ZKString &text)
{
    CWnd *w = CWnd::FromHandle(wnd);
    if (w && !(w->GetWindowText() == text)) {
        w->SetWindowText(text);
    }
}

void DDX_Text(CDataExchange *dx, int id, ZKString &value)
{
    HWND wnd = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        GetWindowTextW(wnd, value);
    } else {
        SetWindowTextIfChanged(wnd, value);
    }
}

void DDX_Text(CDataExchange *dx, int id, ZKString &value, int maxLength)
{
    HWND wnd = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        GetWindowTextW(wnd, value);
        return;
    }
    auto *edit = qobject_cast<QLineEdit *>(wnd);
    if (maxLength <= 0) {
        // A zero limit would otherwise empty the shown text, and OK would store that.
        setLimit(edit, NoLimit);
        SetWindowTextIfChanged(wnd, value);
        return;
    }
    setLimit(edit, maxLength);
    SetWindowTextIfChanged(wnd, value.length() > maxLength ? value.left(maxLength) : value);
}

void DDX_Text(CDataExchange *dx, int id, ZKMoney &value)
{
    HWND wnd = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        SetWindowTextIfChanged(wnd, value.toString(ZKMoney::Display));
        return;
    }
    ZKString text;
    GetWindowTextW(wnd, text);
    ZKMoney parsed;
    if (!ZKMoney::parse(text, parsed)) {
        dx->FailNumber();
    }
    value = parsed;
}

void DDX_DateTimeCtrl(CDataExchange *dx, int id, ZKString &value)
{
    auto *picker = qobject_cast<QDateTimeEdit *>(dx->PrepareCtrl(id));
    if (!picker) {
        dx->Fail();
    }
    if (dx->m_bSaveAndValidate) {
        value = zeviq::fromQString(picker->text());
    } else {
        picker->setDisplayFormat(zeviq::toQString(value));
    }
}
