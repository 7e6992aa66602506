// The start page's document (content, logo, background, greyed file commands) and its view
// (drawing, layout on size changes, hover, clicks and the hand cursor).
#include "lintrel/StartPageView.h"

#include <QApplication>
#include <QWidget>

#include "lintrel/CDCSave.h"
#include "mfc/CDC.h"
#include "mfc/CFrameWnd.h"
#include "zeviq/ZKQt.h"

CStartPageDoc::CStartPageDoc(const zeviq::ZKString &title, int columns, int rows)
    : m_title(title), m_layout(columns, rows)
{
    SetTitle(title);
    // The three commands stay greyed through update handlers on the document itself. CanCloseFrame
    // refuses as well, since a frame can also be closed without the command.
    for (UINT id : {ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS}) {
        AddCommandUpdate(id, [](CCmdUI *ui) { ui->Enable(FALSE); });
    }
}

CStartPageDoc::~CStartPageDoc() = default;

BOOL CStartPageDoc::OnNewDocument()
{
    // Puts back the title kept from construction, in case it was changed since. The base method
    // isn't called, so the document's content is left alone.
    SetTitle(m_title);
    return TRUE;
}

BOOL CStartPageDoc::CanCloseFrame(CFrameWnd *) { return FALSE; }

// Type 1 draws textOrFile as text, type 2 loads it as a picture file, and the view draws no logo
// for other types. The grid's place depends on the logo, so the view has to calculate again after
// a change.
void CStartPageDoc::SetLogo(int type, int position, const zeviq::ZKString &textOrFile,
                            const GFont &font)
{
    m_logoType = type;
    m_logoPosition = position;
    m_logoText = textOrFile;
    m_logoFont = font;
    // Cleared before any load, so that an earlier picture doesn't linger after a switch to another
    // type.
    m_logoImage.clear();
    if (type == 2) {
        m_layout.pictureFiles().load(m_logoImage, textOrFile, 0);
    }
}

void CStartPageDoc::SetBackground(int type, COLORREF colour, const zeviq::ZKString &file)
{
    m_backgroundType = type;
    // The colour is kept for type 1 too: the view falls back on it when the background picture
    // isn't loaded.
    m_backgroundColor = colour;
    m_backgroundImage.clear();
    if (type == 1) {
        m_layout.pictureFiles().load(m_backgroundImage, file, 0);
    }
}

IMPLEMENT_DYNCREATE(CStartPageView, CView)

CStartPageDoc *CStartPageView::GetDocument() const
{
    // Null when there is no document or it is of another class, so callers test the result.
    return dynamic_cast<CStartPageDoc *>(CView::GetDocument());
}

CStartPageLayout *CStartPageView::GetLayout() const
{
    CStartPageDoc *doc = GetDocument();
    return doc ? &doc->GetLayout() : nullptr;
}

void CStartPageView::LoadImages()
{
    if (CStartPageLayout *layout = GetLayout()) {
        layout->loadImages();
        // The rebuilt grid has no valid rectangles until this has run.
        Calculate();
    }
}

namespace {

// Shared by measuring and drawing so that both wrap alike; a different format would make the
// reserved strip too high or too low. DT_NOPREFIX shows an ampersand as itself.
constexpr UINT kLogoFormat = DT_WORDBREAK | DT_NOPREFIX;

// The logo text's height, word-wrapped to the width, in the logo font on dc.
int logoHeight(CDC &dc, const CStartPageDoc &doc, int width)
{
    // Restores the context afterwards, so measuring doesn't change the font the caller draws with.
    CDCSave save(dc);
    GFont font = doc.GetLogoFont();
    font.select(dc);
    CRect measured(0, 0, width, 0);
    // DT_CALCRECT draws nothing and sets the rectangle's bottom to the height of the wrapped text.
    dc.DrawText(CString(doc.GetLogoText()), &measured, kLogoFormat | DT_CALCRECT);
    return measured.Height();
}

} // namespace

// Returns the client area less the strip taken by the logo and a gap of 2: a logo 32 high moves
// the top down by 34. Without a logo to show, it is the whole client area.
CRect CStartPageView::gridArea(CDC *dc) const
{
    CRect client;
    GetClientRect(&client);
    CStartPageDoc *doc = GetDocument();
    if (!doc || !m_hWnd) {
        return client;
    }
    if (doc->GetLogoType() == 1 && !doc->GetLogoText().isEmpty()) {
        CDC screen;
        // Calculate has no context to measure with, so one compatible with the screen stands in.
        // OnDraw passes its own.
        if (!dc) {
            screen.CreateCompatibleDC(nullptr);
        }
        client.top += logoHeight(dc ? *dc : screen, *doc, client.Width()) + 2;
    } else if (doc->GetLogoType() == 2 && doc->GetLogoImage().isLoaded()) {
        client.top += doc->GetLogoImage().getImageSize().cy + 2;
    }
    return client;
}

void CStartPageView::Calculate()
{
    if (CStartPageLayout *layout = GetLayout()) {
        layout->calculate(gridArea(nullptr));
    }
}

bool CStartPageView::HasFocus() const
{
    QWidget *focus = QApplication::focusWidget();
    // Focus counts when it is on the view or on a widget that contains it, such as the frame.
    // Focus in a child of the view doesn't count.
    return m_hWnd && focus && (focus == m_hWnd || focus->isAncestorOf(m_hWnd));
}

void CStartPageView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // The frame is maximised before the images are laid out, so that Calculate works with the
    // larger client area.
    if (CFrameWnd *frame = GetParentFrame()) {
        frame->ShowWindow(SW_SHOWMAXIMIZED);
    }
    LoadImages();
}

void CStartPageView::OnUpdate(CView *, LPARAM hint, CObject *object)
{
    CStartPageDoc *doc = GetDocument();
    // The document decides whether the update matters; only then are the grid rebuilt and the view
    // repainted.
    if (doc && doc->OnViewUpdate(hint, object)) {
        LoadImages();
        Invalidate();
    }
}

void CStartPageView::OnDraw(CDC *dc)
{
    CStartPageDoc *doc = GetDocument();
    if (!doc || !dc) {
        return;
    }
    CRect client;
    GetClientRect(&client);
    // Either branch covers the whole client area, which is what lets OnEraseBkgnd skip erasing.
    // The background must stay first, as the logo and pictures go on top of it.
    if (doc->GetBackgroundType() == 1 && doc->GetBackgroundImage().isLoaded()) {
        doc->GetBackgroundImage().draw(dc, client, XIMAGE_SCALE, 255);
    } else {
        dc->FillSolidRect(client, doc->GetBackgroundColor());
    }
    if (doc->GetLogoType() == 1 && !doc->GetLogoText().isEmpty()) {
        const UINT align[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
        const int height = logoHeight(*dc, *doc, client.Width());
        CDCSave save(*dc);
        GFont font = doc->GetLogoFont();
        font.select(dc);
        dc->SetBkMode(TRANSPARENT);
        CRect logo(client.left, client.top, client.right, client.top + height);
        // The position indexes align, so it is clamped: anything below 0 is drawn left and
        // anything above 2 right.
        dc->DrawText(CString(doc->GetLogoText()), &logo,
                     kLogoFormat | align[std::clamp(doc->GetLogoPosition(), 0, 2)]);
    } else if (doc->GetLogoType() == 2 && doc->GetLogoImage().isLoaded()) {
        CSize logo = doc->GetLogoImage().getImageSize();
        int left = client.left;
        int width = logo.cx;
        switch (doc->GetLogoPosition()) {
        case 0: break;
        // A logo 200 wide in a client 800 wide starts 300 from the left. An unknown position gets
        // width 0 instead, which leaves an empty rectangle.
        case 1: left += (client.Width() - logo.cx) / 2; break;
        case 2: left = client.right - logo.cx; break;
        default: width = 0; break;
        }
        doc->GetLogoImage().draw(dc, CRect(left, client.top, left + width, client.top + logo.cy),
                                 XIMAGE_SCALE, 255);
    }
    // The pictures are drawn at the rectangles stored by the last Calculate, not at positions
    // worked out here.
    doc->GetLayout().render(dc, gridArea(dc));
}

void CStartPageView::OnSize(UINT, int, int)
{
    Calculate();
    Invalidate();
}

BOOL CStartPageView::OnEraseBkgnd(CDC *) { return TRUE; } // OnDraw covers every pixel

void CStartPageView::OnMouseMove(UINT flags, CPoint point)
{
    CStartPageLayout *layout = GetLayout();
    if (!layout) {
        return;
    }
    if (layout->onMouseMove(flags, point, HasFocus())) {
        Invalidate();
    }
}

BOOL CStartPageView::OnSetCursor(CWnd *, UINT, UINT)
{
    CPoint point;
    GetCursorPos(&point);
    // The cursor position is in screen coordinates, while the pictures' rectangles are in client
    // coordinates.
    ScreenToClient(&point);
    const CStartPageLayout *layout = GetLayout();
    const CStartPageImage *picture = layout ? layout->getImageAt(point) : nullptr;
    SetCursor(QCursor(picture && picture->enabled() ? Qt::PointingHandCursor : Qt::ArrowCursor));
    // TRUE ends the message's handling, so no default cursor replaces the one just set.
    return TRUE;
}

void CStartPageView::OnLButtonUp(UINT, CPoint)
{
    CStartPageLayout *layout = GetLayout();
    // The click goes to the picture hovered at the last mouse move, not to one looked up from the
    // click's own position. A disabled picture is never returned, so it can't be clicked.
    CStartPageImage *picture = layout ? layout->getImageUnderMouse() : nullptr;
    if (HasFocus() && picture) {
        // The document can't be null here, because the layout that gave the picture came from it.
        GetDocument()->OnButtonClicked(picture->image().id());
    }
}
