// Data exchange between dialog controls and members of the core library's types; a control's
// text is written only when it really changes, so a refresh neither moves the caret nor
// fires change notifications.
#ifndef LINTREL_DDXHELPERS_H
#define LINTREL_DDXHELPERS_H

#include "mfc/CDialog.h"
#include "zeviq/ZKMoney.h"
#include "zeviq/ZKString.h"

// The whole text of the window; empty for a null window.
void GetWindowTextW(HWND wnd, zeviq::ZKString &text);
void SetWindowTextIfChanged(HWND wnd, const zeviq::ZKString &text);

void DDX_Text(CDataExchange *dx, int id, zeviq::ZKString &value);
// Loading limits the input to maxLength and shows at most that many characters (the member
// keeps its text); 0 or a negative maximum means no limit and no cut.
void DDX_Text(CDataExchange *dx, int id, zeviq::ZKString &value, int maxLength);
// A text that is not an amount fails the save as the framework's numeric exchange does: a
// message, the control focused, the member unchanged.
void DDX_Text(CDataExchange *dx, int id, zeviq::ZKMoney &value);
// The picker's text on save; on load the value becomes its display format.
void DDX_DateTimeCtrl(CDataExchange *dx, int id, zeviq::ZKString &value);

#endif
