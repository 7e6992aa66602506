// EmptyDoc: the document of the log views, which keep their data in the view.
#ifndef QUORRAL_EMPTYDOC_H
#define QUORRAL_EMPTYDOC_H

#include "mfc/CDocument.h"

class EmptyDoc : public CDocument {
    DECLARE_DYNCREATE(EmptyDoc)

public:
    BOOL OnNewDocument() override;
};

#endif
