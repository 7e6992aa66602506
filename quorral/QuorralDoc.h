// QuorralDoc: the empty document of the program's first template.
#ifndef QUORRAL_QUORRALDOC_H
#define QUORRAL_QUORRALDOC_H

#include "mfc/CDocument.h"

class QuorralDoc : public CDocument {
    DECLARE_DYNCREATE(QuorralDoc)
};

#endif
