// Document templates: how a kind of document gets its document, frame and view objects,
// each made through its run-time class.
#ifndef MFC_CDOCTEMPLATE_H
#define MFC_CDOCTEMPLATE_H

#include <vector>

#include "mfc/CCmdTarget.h"

class CDocument;
class CFrameWnd;
using POSITION = void *;

class CDocTemplate : public CCmdTarget {
public:
    CDocTemplate(UINT resourceId, const CRuntimeClass *docClass, const CRuntimeClass *frameClass,
                 const CRuntimeClass *viewClass);
    ~CDocTemplate() override;

    virtual CDocument *CreateNewDocument();
    virtual CFrameWnd *CreateNewFrame(CDocument *doc, CFrameWnd *other);
    virtual void InitialUpdateFrame(CFrameWnd *frame, CDocument *doc, BOOL makeVisible = TRUE);
    // A new document (no path) or one opened from path, in a new frame; null on failure.
    virtual CDocument *OpenDocumentFile(const char16_t *path, BOOL makeVisible = TRUE);
    virtual void AddDocument(CDocument *doc);
    virtual void RemoveDocument(CDocument *doc);
    POSITION GetFirstDocPosition() const;
    CDocument *GetNextDoc(POSITION &position) const;
    const std::vector<CDocument *> &documents() const { return m_docs; }
    UINT resourceId() const { return m_nIDResource; }

protected:
    UINT m_nIDResource;
    const CRuntimeClass *m_pDocClass;
    const CRuntimeClass *m_pFrameClass;
    const CRuntimeClass *m_pViewClass;
    std::vector<CDocument *> m_docs;
};

class CMultiDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
};

#endif
