// CObject, the root of the framework's classes, and CRuntimeClass, which lets templates and
// splitters create documents, frames and views by class.
#ifndef MFC_COBJECT_H
#define MFC_COBJECT_H

#include "mfc/afxtypes.h"

// Gives classes a static record that links to the base's record and may hold a factory, so code
// can create an object or test ancestry from a record alone. A DECLARE macro goes in the class
// body and its matching IMPLEMENT macro in one source file; the virtual GetRuntimeClass then leads
// from an object to its record.
class CObject;

struct CRuntimeClass {
    const char *m_lpszClassName;
    CObject *(*m_pfnCreateObject)();
    const CRuntimeClass *m_pBaseClass;

    // A new object of the class, or null for a class that cannot be created by name.
    CObject *CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    BOOL IsDerivedFrom(const CRuntimeClass *base) const;
};

class CObject {
public:
    virtual ~CObject() = default;
    // A class that doesn't override this reports its nearest base's record.
    virtual const CRuntimeClass *GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass *cls) const;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
};

// RUNTIME_CLASS(CView) becomes (&CView::classCView), so the name must be unqualified.
#define RUNTIME_CLASS(name) (&name::class##name)

// Leaves access public, so members declared after it need their own specifier.
#define DECLARE_DYNAMIC(name)                                                                      \
public:                                                                                            \
    static const CRuntimeClass class##name;                                                        \
    const CRuntimeClass *GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(name)                                                                    \
    DECLARE_DYNAMIC(name)                                                                          \
    static CObject *CreateObject();

// The null factory makes CRuntimeClass::CreateObject return null.
#define IMPLEMENT_DYNAMIC(name, base)                                                              \
    const CRuntimeClass name::class##name = {#name, nullptr, RUNTIME_CLASS(base)};                 \
    const CRuntimeClass *name::GetRuntimeClass() const { return RUNTIME_CLASS(name); }

// Needs a default constructor; the object comes from plain new, so whoever receives it must
// arrange its deletion.
#define IMPLEMENT_DYNCREATE(name, base)                                                            \
    CObject *name::CreateObject() { return new name; }                                             \
    const CRuntimeClass name::class##name = {#name, &name::CreateObject, RUNTIME_CLASS(base)};     \
    const CRuntimeClass *name::GetRuntimeClass() const { return RUNTIME_CLASS(name); }

#endif
