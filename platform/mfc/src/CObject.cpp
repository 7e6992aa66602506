// Run-time class information of the framework's root class.
#include "mfc/CObject.h"

// Answers class membership by walking from an object's own class record through the base pointers,
// comparing addresses, until a match or the root, whose base is null.
const CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr};

const CRuntimeClass *CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass *cls) const
{
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass *base) const
{
    for (const CRuntimeClass *c = this; c; c = c->m_pBaseClass) {
        if (c == base) {
            return TRUE;
        }
    }
    return FALSE;
}
