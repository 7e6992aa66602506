// The start page as a document and its view: a background, a logo and the grid of picture
// buttons, whose clicks go to the document; its frame cannot be closed.
#ifndef LINTREL_STARTPAGEVIEW_H
#define LINTREL_STARTPAGEVIEW_H

#include "lintrel/GFont.h"
#include "lintrel/StartPage.h"
#include "mfc/CDocument.h"
#include "mfc/CView.h"

class CStartPageDoc : public CDocument {
public:
    ~CStartPageDoc() override;

    BOOL OnNewDocument() override;
    // The user cannot close the start page's frame.
    BOOL CanCloseFrame(CFrameWnd *frame) override;
    virtual void OnButtonClicked(unsigned) {}
    // True when the program rebuilt its buttons for the hint; the view then lays them out again.
    virtual bool OnViewUpdate(LPARAM, CObject *) { return false; }

    void SetLayout(int columns, int rows) { m_layout.setLayout(columns, rows); }
    // 0 no logo, 1 text in the font, 2 the picture file named by the text; position 0 left,
    // 1 centre, 2 right.
    void SetLogo(int type, int position, const zeviq::ZKString &textOrFile, const GFont &font);
    // Type 1: the picture stretched over the page; else the colour.
    void SetBackground(int type, COLORREF colour, const zeviq::ZKString &file);
    void AddPicture(const zeviq::ZKString &file, unsigned buttonId, bool enabled)
    {
        m_layout.addPicture(file, buttonId, enabled);
    }
    void AddPicture(unsigned id, bool enabled) { m_layout.addPicture(id, enabled); }
    void RemoveAllPictures() { m_layout.removeAllPictures(); }

    CStartPageLayout &GetLayout() { return m_layout; }
    int GetLogoType() const { return m_logoType; }
    int GetLogoPosition() const { return m_logoPosition; }
    zeviq::ZKString GetLogoText() const { return m_logoText; }
    const GFont &GetLogoFont() const { return m_logoFont; }
    const XImage &GetLogoImage() const { return m_logoImage; }
    int GetBackgroundType() const { return m_backgroundType; }
    COLORREF GetBackgroundColor() const { return m_backgroundColor; }
    const XImage &GetBackgroundImage() const { return m_backgroundImage; }

protected:
    CStartPageDoc(const zeviq::ZKString &title, int columns, int rows);

private:
    zeviq::ZKString m_title;
    CStartPageLayout m_layout;
    int m_logoType = 0;
    int m_logoPosition = 0;
    XImage m_logoImage;
    zeviq::ZKString m_logoText;
    GFont m_logoFont;
    XImage m_backgroundImage;
    COLORREF m_backgroundColor = 0xFFFFFF;
    int m_backgroundType = 0;
};

class CStartPageView : public CView {
    DECLARE_DYNCREATE(CStartPageView)

public:
    CStartPageDoc *GetDocument() const;
    CStartPageLayout *GetLayout() const;
    void LoadImages();
    // Lays the grid out below the logo.
    void Calculate();
    bool HasFocus() const;
    void OnInitialUpdate() override;

protected:
    void OnUpdate(CView *sender, LPARAM hint, CObject *object) override;
    void OnDraw(CDC *dc) override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC *dc) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    // The hand over an enabled picture, the arrow elsewhere.
    BOOL OnSetCursor(CWnd *wnd, UINT hitTest, UINT message) override;

private:
    // The logo's height and the rectangle left for the grid.
    CRect gridArea(CDC *dc) const;
};

#endif
