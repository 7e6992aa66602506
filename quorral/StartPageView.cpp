/*
 * Rebuilds the start page for hints 18 and 19 and leaves the other hints to the base view.
 */
#include "StartPageView.h"

#include "StartPageDoc.h"

namespace quorral {

IMPLEMENT_DYNCREATE(StartPageView, CStartPageView)

void StartPageView::OnUpdate(CView *sender, LPARAM hint, CObject *object)
{
    if (hint == 18 || hint == 19) {
        if (auto *doc = dynamic_cast<StartPageDoc *>(GetDocument()))
            doc->build();
        // Comes after build, which may have changed the list of pictures.
        LoadImages();
        Invalidate(TRUE);
        return;
    }
    CStartPageView::OnUpdate(sender, hint, object);
}

} // namespace quorral
