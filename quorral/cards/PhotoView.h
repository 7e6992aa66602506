// PhotoView: the membership card window's view, the pass card window's pattern over its own
// settings section and the member cards of the queue, with a preview and the member hints.
#ifndef QUORRAL_PHOTOVIEW_H
#define QUORRAL_PHOTOVIEW_H

#include "cards/PassesView.h"

class PhotoDoc;

class PhotoView : public PassesView {
    DECLARE_DYNCREATE(PhotoView)

public:
    static constexpr UINT IdResource = 134;
    static constexpr const char *Section = "qmx/views/MembershipCards";
    // The refresh hints the window follows.
    static constexpr LPARAM HintMemberChanged = 4;
    static constexpr LPARAM HintContactDeleted = 5;

    PhotoView();

    PhotoDoc *GetDocument() const;
    static void addResources();

    void OnUpdate(CView *sender, LPARAM hint, CObject *object) override;

protected:
    std::vector<zeviq::ZKString> printedCodes() const override;
    zeviq::ZKString purgeHead() const override;
    void editList() override;
};

#endif
