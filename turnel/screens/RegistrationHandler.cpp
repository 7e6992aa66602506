// The registration menu: which registrations are on, its pictures, their drawing and touches.
#include "screens/RegistrationHandler.h"

#include "CChildView.h"
#include "MainApp.h"
#include "fennick/AppConfig.h"
#include "lintrel/XDC.h"

using zeviq::ZKString;

// Decides on activation whether a menu is needed: with both kinds of registration on it builds
// three pictures, with one it moves straight to that screen, and with registration off it shows an
// error. Each picture carries the state it leads to as its id, so onClick needs no table of its
// own. draw places the pictures that onClick then looks up by point.
RegistrationHandler::RegistrationHandler(CChildView *view, int index) : StateHandler(view, index) {}

bool RegistrationHandler::activate(int)
{
    showButton(CChildView::ButtonVisitorIn, false);
    showButton(CChildView::ButtonVisitorOut, false);
    showButton(CChildView::ButtonCancel, true);
    // The general switch goes before the two kinds: when it is off, their settings are not even
    // read.
    if (!theApp.m_enableMemberRegistration) {
        setState(CChildView::StateError, 0, "Member Registration is not enabled",
                 CChildView::StateScanCard, 0, theApp.getDisplayTimeout());
        return true;
    }
    const bool self = theApp.m_enableMemberSelfRegistration != 0;
    const bool pre = theApp.m_enableMemberPreRegistration != 0;
    if (self && pre) {
        // The layout outlives one visit to the screen, so old pictures go first; otherwise a
        // second activation would leave six.
        m_layout.removeAllPictures();
        m_layout.addPicture(theAppConfig.getResourceFile("turnel/member-register-now.png"),
                            CChildView::StateSelfRegistration, true);
        m_layout.addPicture(theAppConfig.getResourceFile("turnel/member-pre-registered.png"),
                            CChildView::StatePreRegistration, true);
        m_layout.addPicture(theAppConfig.getResourceFile("turnel/return.png"),
                            CChildView::StateScanCard, true);
        m_layout.loadImages();
    } else if (self) {
        setState(CChildView::StateSelfRegistration, 0, ZKString(), 0, 0, 0);
    } else if (pre) {
        setState(CChildView::StatePreRegistration, 0, ZKString(), 0, 0, 0);
    }
    return true;
}

// With a heading line of 40, a welcome line of 30 and area.top 0, the heading takes 0 to 40, the
// request 80 to 110, and the pictures start at 140.
void RegistrationHandler::draw(XDC &dc, CRect &area)
{
    GFont heading = theApp.m_styles[TextStyle::Heading].font;
    GFont welcome = theApp.m_styles[TextStyle::Welcome].font;
    heading.color(m_view->m_textColor);
    welcome.color(m_view->m_textColor);
    XDCSave save(dc);
    heading.select(dc);
    const int headingHeight = dc.GetTextExtent(" ").cy;
    CRect line(area.left, area.top, area.right, area.top + headingHeight);
    dc.drawText("Member Registration Menu", line, XDC::CenterH | XDC::CenterV | XDC::SingleLine);
    welcome.select(dc);
    const int welcomeHeight = dc.GetTextExtent(" ").cy;
    const int y = line.top + 2 * headingHeight;
    line = CRect(area.left, y, area.right, y + welcomeHeight);
    dc.drawText("Please select your registration type", line,
                XDC::CenterH | XDC::CenterV | XDC::SingleLine);
    const CRect pictures(area.left, y + 2 * welcomeHeight, area.right, area.bottom);
    // Worked out at each draw, before render, so that the places follow the area's current size.
    m_layout.calculate(pictures);
    m_layout.render(dc, pictures);
}

bool RegistrationHandler::onClick(int x, int y)
{
    CStartPageImage *picture = m_layout.getImageAt(CPoint(x, y));
    // A point beside the pictures gives null; a disabled picture counts as a miss too.
    if (!picture || !picture->enabled())
        return false;
    setState(static_cast<int>(picture->image().id()), 0, ZKString(), 0, 0, 0);
    return true;
}

// Answers true for every key, so that none is handled further; only Escape does something,
// returning to the scan-card screen.
bool RegistrationHandler::onChar(UINT ch)
{
    if (ch == 27)
        setState(CChildView::StateScanCard, 0, ZKString(), 0, 0, 0);
    return true;
}

bool RegistrationHandler::onInput(const ZKString &) { return true; }

int RegistrationHandler::getKeyboard() { return NoKeyboard; }

bool RegistrationHandler::canCancel() { return true; }
