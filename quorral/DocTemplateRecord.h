// DocTemplateRecord: one entry of the application's register of document templates.
#ifndef QUORRAL_DOCTEMPLATERECORD_H
#define QUORRAL_DOCTEMPLATERECORD_H

#include "mfc/CObject.h"

class CMultiDocTemplate;

struct DocTemplateRecord {
    int resourceId = 0;
    const CRuntimeClass *documentClass = nullptr;
    const CRuntimeClass *frameClass = nullptr;
    const CRuntimeClass *viewClass = nullptr;
    // Owned by the framework once added.
    CMultiDocTemplate *docTemplate = nullptr;

    bool operator==(const DocTemplateRecord &other) const
    {
        return resourceId == other.resourceId && documentClass == other.documentClass;
    }
};

#endif
