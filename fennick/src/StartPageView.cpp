// The start page that waits: the grey page with the server's name until the program is
// ready, and clicks ignored on it.
#include "fennick/StartPageView.h"

#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "lintrel/CDCSave.h"
#include "lintrel/CXMemDC.h"
#include "lintrel/GFont.h"
#include "zeviq/ZKCheckedFormat.h"

#include <QCursor>

IMPLEMENT_DYNCREATE(StartPageView, CStartPageView)

bool StartPageView::isReady()
{
    if (theAppConfig.getRunMode() == AppConfig::RunServerClient)
        return theFennick.clientthread().lastStatus() == 0;
    return theAppDB.isOpen();
}

void StartPageView::OnDraw(CDC *dc)
{
    if (isReady()) {
        CStartPageView::OnDraw(dc);
        return;
    }
    if (!dc)
        return;
    CXMemDC memory(dc);
    CRect client;
    GetClientRect(&client);
    memory.FillSolidRect(client, WaitingColor);
    GFont font("Arial", 14, GFont::Bold, 0xFFFFFF);
    CDCSave save(memory);
    font.select(&memory);
    memory.SetBkMode(TRANSPARENT);
    const zeviq::ZKString host = theFennick.clientthread().hostname();
    const zeviq::ZKString text = zeviq::zk_formatChecked(
        theFennick.getString(20074), "Waiting for connection to membership server on %s", host);
    memory.DrawText(CString(text), &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void StartPageView::OnMouseMove(UINT flags, CPoint point)
{
    if (isReady())
        CStartPageView::OnMouseMove(flags, point);
}

void StartPageView::OnLButtonUp(UINT flags, CPoint point)
{
    if (isReady())
        CStartPageView::OnLButtonUp(flags, point);
}

BOOL StartPageView::OnSetCursor(CWnd *wnd, UINT hitTest, UINT message)
{
    if (isReady())
        return CStartPageView::OnSetCursor(wnd, hitTest, message);
    // Nothing on the waiting page answers a click, so no hand stays from the start page.
    SetCursor(QCursor(Qt::ArrowCursor));
    return TRUE;
}
