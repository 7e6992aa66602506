// Documents: their views, path and title, and closing with their frames.
#include "mfc/CDocument.h"

#include <algorithm>

#include "mfc/CDocTemplate.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CView.h"
#include "mfc/CWinApp.h"

// Ties a document to its views and decides when both go away. AddView and RemoveView keep the list
// and each view's back pointer in step, and both report to OnChangedViewList. When the last view
// leaves an auto-delete document, that call leads to OnCloseDocument, which destroys any remaining
// frames and then the document itself. A document must therefore be on the heap if it deletes
// itself, and callers must not touch it after such a removal.
const CRuntimeClass CDocument::classCDocument = {"CDocument", nullptr, RUNTIME_CLASS(CCmdTarget)};
const CRuntimeClass *CDocument::GetRuntimeClass() const { return &classCDocument; }

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    for (CView *view : m_views) {
        view->m_pDocument = nullptr;
    }
    if (m_pDocTemplate) {
        m_pDocTemplate->RemoveDocument(this);
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName = CString();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// This base version reads nothing and leaves the path alone; CDocTemplate::OpenDocumentFile sets
// the path after success.
BOOL CDocument::OnOpenDocument(const CString &)
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // Destroying frames removes views, which can lead back here; the flag makes the nested call
    // harmless.
    if (m_closing) {
        return;
    }
    m_closing = true;
    BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE; // not while the frames go
    // The front is read afresh each time, because destroying one frame can remove several views.
    while (!m_views.empty()) {
        CView *view = m_views.front();
        CFrameWnd *frame = view->GetParentFrame();
        if (frame && frame->IsWindow()) {
            frame->DestroyWindow();
        } else {
            view->DestroyWindow();
        }
        // Compares the pointer without following it, as the view may be deleted by now. Dropping
        // one that is still listed guarantees that the loop ends.
        if (!m_views.empty() && m_views.front() == view) {
            RemoveView(view); // a view that outlives its window
        }
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    m_closing = false;
    if (m_bAutoDelete) {
        delete this;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd *) { return SaveModified(); }

void CDocument::SetPathName(const CString &path, BOOL addToRecent)
{
    m_strPathName = path;
    // For "/docs/a.txt" the search stops at index 5 and the title becomes "a.txt". Without a slash
    // it ends at -1 and the whole path is the title.
    int slash = path.length() - 1;
    while (slash >= 0 && path.t_str()[slash] != u'/') {
        --slash;
    }
    SetTitle(path.mid(slash + 1));
    if (addToRecent) {
        if (CWinApp *app = AfxGetApp()) {
            app->AddToRecentFileList(path);
        }
    }
}

void CDocument::SetTitle(const CString &title)
{
    m_strTitle = title;
    for (CView *view : m_views) {
        if (CFrameWnd *frame = view->GetParentFrame()) {
            frame->SetWindowText(title);
        }
    }
}

void CDocument::AddView(CView *view)
{
    if (std::find(m_views.begin(), m_views.end(), view) != m_views.end()) {
        return;
    }
    m_views.push_back(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView *view)
{
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end()) {
        return;
    }
    m_views.erase(it);
    view->m_pDocument = nullptr;
    // May delete this document, so it has to stay the last statement.
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    if (m_views.empty() && m_bAutoDelete && !m_closing) {
        OnCloseDocument(); // the last view is gone: so is the document
    }
}

POSITION CDocument::GetFirstViewPosition() const
{
    return m_views.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t(1));
}

CView *CDocument::GetNextView(POSITION &position) const
{
    auto index = reinterpret_cast<std::uintptr_t>(position) - 1;
    if (!position || index >= m_views.size()) {
        position = nullptr;
        return nullptr;
    }
    CView *view = m_views[index];
    position = index + 1 < m_views.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return view;
}

// Pass the view that made the change as sender to skip it; null updates all views.
void CDocument::UpdateAllViews(CView *sender, LPARAM hint, CObject *hintObject)
{
    // A view may close during its update: walk a copy and skip views gone meanwhile.
    auto views = m_views;
    for (CView *view : views) {
        if (view != sender && std::find(m_views.begin(), m_views.end(), view) != m_views.end()) {
            view->OnUpdate(sender, hint, hintObject);
        }
    }
}
