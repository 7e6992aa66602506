// CDocument, the data behind one or more views, with its path, title, modified state and the
// hints it hands to its views.
#ifndef MFC_CDOCUMENT_H
#define MFC_CDOCUMENT_H

#include <vector>

#include "mfc/CCmdTarget.h"

class CView;
class CFrameWnd;
class CDocTemplate;
using POSITION = void *;

class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;

    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const CString &path);
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    virtual BOOL CanCloseFrame(CFrameWnd *frame);
    virtual BOOL SaveModified() { return TRUE; }
    // The recent-file list gets the path only when asked to.
    virtual void SetPathName(const CString &path, BOOL addToRecent = TRUE);
    const CString &GetPathName() const { return m_strPathName; }
    virtual void SetTitle(const CString &title);
    const CString &GetTitle() const { return m_strTitle; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
    CDocTemplate *GetDocTemplate() const { return m_pDocTemplate; }

    void AddView(CView *view);
    void RemoveView(CView *view);
    POSITION GetFirstViewPosition() const;
    CView *GetNextView(POSITION &position) const;
    const std::vector<CView *> &views() const { return m_views; }
    // Calls OnUpdate on every view but the sender, in the order they were added.
    void UpdateAllViews(CView *sender, LPARAM hint = 0, CObject *hintObject = nullptr);

    BOOL m_bAutoDelete = TRUE;

    static const CRuntimeClass classCDocument;
    const CRuntimeClass *GetRuntimeClass() const override;

protected:
    virtual void OnChangedViewList();

private:
    friend class CDocTemplate;
    CString m_strPathName;
    CString m_strTitle;
    BOOL m_bModified = FALSE;
    CDocTemplate *m_pDocTemplate = nullptr;
    std::vector<CView *> m_views;
    bool m_closing = false;
};

#endif
