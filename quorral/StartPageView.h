// quorral::StartPageView: the view of the back office's start page. It rebuilds the page when
// the message server comes or goes, so that the send-message picture follows it. (The
// application base has a view of the same name for its own programs.)
#ifndef QUORRAL_STARTPAGEVIEW_H
#define QUORRAL_STARTPAGEVIEW_H

#include "lintrel/StartPageView.h"

namespace quorral {

class StartPageView : public CStartPageView {
    DECLARE_DYNCREATE(StartPageView)

protected:
    void OnUpdate(CView *sender, LPARAM hint, CObject *object) override;
};

} // namespace quorral

#endif
