/*
 * Adapts the pass card view to membership cards by supplying its own settings section, codes,
 * queue type and edit dialog, while layout and printing stay in PassesView. It also follows change
 * and delete hints, applying them to the document before it rebuilds.
 */
#include "cards/PhotoView.h"

#include "QMX.h"
#include "cards/PhotoDoc.h"
#include "dabrik/PendingPrint.h"
#include "fennick/Fennick.h"
#include "mfc/Resources.h"

using zeviq::ZKString;

IMPLEMENT_DYNCREATE(PhotoView, PassesView)

PhotoView::PhotoView() : PassesView(Section) {}

// Hides PassesView's non-virtual version, so code in the base class doesn't reach this one.
PhotoDoc *PhotoView::GetDocument() const { return dynamic_cast<PhotoDoc *>(CView::GetDocument()); }

void PhotoView::addResources()
{
    addWindowResources(IdResource, "&Cards", "&Edit Member List\tF9");
}

void PhotoView::OnUpdate(CView *, LPARAM hint, CObject *object)
{
    if (hint != HintMemberChanged && hint != HintContactDeleted)
        return;
    PhotoDoc *doc = GetDocument();
    if (!doc)
        return;
    // The pointer carries the id itself as a number and must not be dereferenced.
    const int id = static_cast<int>(reinterpret_cast<intptr_t>(object));
    int index = -1;
    for (int i = 0; i < doc->idCount() && index < 0; ++i)
        if (doc->idAt(i) == id)
            index = i;
    // A hint about an id that isn't on show costs no rebuild.
    if (index < 0)
        return;
    if (hint == HintContactDeleted)
        doc->removeAt(index);
    else
        doc->refresh(id);
    rebuildAndRepaint();
}

std::vector<ZKString> PhotoView::printedCodes() const
{
    std::vector<ZKString> codes;
    // The purge compares codes as quoted text, so id 42 goes out as "42".
    if (const PhotoDoc *doc = GetDocument())
        for (int i = 0; i < doc->idCount(); ++i)
            codes.push_back(ZKString::format("%d", doc->idAt(i)));
    return codes;
}

ZKString PhotoView::purgeHead() const
{
    return ZKString::format("delete from pendingprint where type =%d", PendingPrint::TypeMember);
}

void PhotoView::editList()
{
    if (PhotoDoc *doc = GetDocument()) {
        // The dialog works on this copy, so Cancel leaves the document as it was.
        zeviq::ZKArray<int> ids;
        for (int i = 0; i < doc->idCount(); ++i)
            ids.add(doc->idAt(i));
        if (theFennick.dlgSelectMultipleContacts(ids, false, false, nullptr) == IDOK) {
            doc->clear();
            for (int i = 0; i < ids.size(); ++i)
                doc->addMember(ids.get(i));
        }
    }
    rebuildAndRepaint();
}
