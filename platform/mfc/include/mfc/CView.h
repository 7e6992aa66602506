// Views: CView (a window showing a document, drawing through OnDraw), CScrollView and
// CFormView (a view laid out by a dialog template).
#ifndef MFC_CVIEW_H
#define MFC_CVIEW_H

#include "mfc/CWnd.h"

class CDocument;
class CPrintInfo;
class QPrinter;

class CView : public CWnd {
public:
    CView();
    ~CView() override;

    CDocument *GetDocument() const { return m_pDocument; }
    virtual void OnInitialUpdate();
    // Commands go to the view, then to its document.
    BOOL OnCmdMsg(UINT id, int code, CCmdUI *ui) override;

    // The print commands, for views that take ID_FILE_PRINT, ID_FILE_PRINT_DIRECT and
    // ID_FILE_PRINT_PREVIEW: each runs the print sequence below, the direct one on the default
    // printer without the print dialog, the preview in the preview dialog.
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();

    static const CRuntimeClass classCView;
    const CRuntimeClass *GetRuntimeClass() const override;

protected:
    friend class CDocument;
    virtual void OnUpdate(CView *sender, LPARAM hint, CObject *hintObject);
    virtual void OnDraw(CDC *dc);
    virtual void OnActivateView(BOOL activate, CView *activated, CView *deactivated);

    // The print sequence: OnPreparePrinting (FALSE ends it), OnBeginPrinting, OnPrepareDC and
    // OnPrint for each page from the first to the last (until OnPrepareDC clears
    // m_bContinuePrinting), OnEndPrinting.
    virtual BOOL OnPreparePrinting(CPrintInfo *info);
    // Chooses the printer: the default one when printing directly or previewing, else the one
    // the print dialog gives; FALSE when there is none or the dialog is cancelled.
    BOOL DoPreparePrinting(CPrintInfo *info);
    virtual void OnBeginPrinting(CDC *dc, CPrintInfo *info);
    // Without a last page, printing stops after the first one.
    virtual void OnPrepareDC(CDC *dc, CPrintInfo *info = nullptr);
    virtual void OnPrint(CDC *dc, CPrintInfo *info);
    virtual void OnEndPrinting(CDC *dc, CPrintInfo *info);
    int OnCreate() override;
    void OnPaint() override;
    void OnSetFocus(CWnd *oldWnd) override;
    void PostNcDestroy() override;

    CDocument *m_pDocument = nullptr;

    friend class CFrameWnd;

private:
    void printPages(CPrintInfo &info, QPrinter &printer);
    void printOn(CPrintInfo &info);
};

constexpr int MM_TEXT = 1;

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)

public:
    void SetScrollSizes(int mapMode, CSize total, CSize page = CSize(), CSize line = CSize());
    CSize GetTotalSize() const { return m_total; }
    CPoint GetScrollPosition() const;
    void ScrollToPosition(CPoint position);

protected:
    // The scroll area holds a page widget of the total size that the scroll bars move; the
    // view draws on the page, so OnDraw works in page coordinates.
    QWidget *CreateWidget(QWidget *parent) override;
    void OnPaint() override;

private:
    class Page;
    CSize m_total;
};

class CFormView : public CView {
    DECLARE_DYNAMIC(CFormView)

public:
    explicit CFormView(UINT templateId) : m_nIDTemplate(templateId) {}
    UINT templateId() const { return m_nIDTemplate; }

protected:
    // Builds the template's controls; without the template the view is not created.
    int OnCreate() override;

private:
    UINT m_nIDTemplate;
};

#endif
