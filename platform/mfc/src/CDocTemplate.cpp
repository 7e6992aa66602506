// Document templates: a document with its frame and view, made by run-time class.
#include "mfc/CDocTemplate.h"

#include <algorithm>

#include "mfc/CDocument.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CWinApp.h"

// Builds a document, its frame and its view from three run-time classes and one resource id, and
// keeps a list of the documents it made. OpenDocumentFile drives the sequence: document, frame
// with view, content, then the first update of the views. The view class and document travel to
// the frame in a CCreateContext. List membership and each document's back pointer are changed
// together, and whichever side is destroyed first clears the link.
CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass *docClass,
                           const CRuntimeClass *frameClass, const CRuntimeClass *viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass),
      m_pViewClass(viewClass)
{
}

CDocTemplate::~CDocTemplate()
{
    // Documents are not owned here and may outlive the template; clearing the pointer keeps their
    // destructors from calling RemoveDocument on a dead object.
    auto docs = m_docs;
    for (CDocument *doc : docs) {
        doc->m_pDocTemplate = nullptr;
    }
}

CDocument *CDocTemplate::CreateNewDocument()
{
    CObject *object = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    // A class that is not a document yields null here, and the stray object is deleted rather than
    // leaked.
    auto *doc = dynamic_cast<CDocument *>(object);
    if (!doc) {
        delete object;
        return nullptr;
    }
    AddDocument(doc);
    return doc;
}

CFrameWnd *CDocTemplate::CreateNewFrame(CDocument *doc, CFrameWnd *other)
{
    CCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = doc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject *object = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto *frame = dynamic_cast<CFrameWnd *>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        if (!frame->IsWindow()) {
            delete frame;
        } else {
            // Destroying the window ends in CFrameWnd::PostNcDestroy, which deletes the frame, so
            // a delete here as well would free it twice.
            frame->DestroyWindow();
        }
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd *frame, CDocument *doc, BOOL makeVisible)
{
    frame->InitialUpdateFrame(doc, makeVisible);
}

CDocument *CDocTemplate::OpenDocumentFile(const char16_t *path, BOOL makeVisible)
{
    CDocument *doc = CreateNewDocument();
    if (!doc) {
        return nullptr;
    }
    BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE; // a failed frame must not take the document with it
    CFrameWnd *frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
        // The destructor also takes the document off this template's list.
        delete doc;
        return nullptr;
    }
    BOOL ok = path ? doc->OnOpenDocument(CString(path)) : doc->OnNewDocument();
    if (!ok) {
        frame->DestroyWindow();
        return nullptr;
    }
    if (path) {
        doc->SetPathName(CString(path), FALSE);
    }
    // Comes last, so that the views' OnInitialUpdate sees the loaded content and the title is
    // already set.
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

void CDocTemplate::AddDocument(CDocument *doc)
{
    m_docs.push_back(doc);
    doc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument *doc)
{
    m_docs.erase(std::remove(m_docs.begin(), m_docs.end(), doc), m_docs.end());
    doc->m_pDocTemplate = nullptr;
}

POSITION CDocTemplate::GetFirstDocPosition() const
{
    return m_docs.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t(1));
}

// A position is the index plus one, which keeps null free to mean the end. With two documents it
// runs 1, 2, null.
CDocument *CDocTemplate::GetNextDoc(POSITION &position) const
{
    auto index = reinterpret_cast<std::uintptr_t>(position) - 1;
    if (!position || index >= m_docs.size()) {
        position = nullptr;
        return nullptr;
    }
    CDocument *doc = m_docs[index];
    position = index + 1 < m_docs.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return doc;
}
