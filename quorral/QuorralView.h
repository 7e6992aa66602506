// QuorralView: the empty view of the program's first template; it draws nothing and prints
// through the framework.
#ifndef QUORRAL_QUORRALVIEW_H
#define QUORRAL_QUORRALVIEW_H

#include "mfc/CView.h"

class QuorralView : public CView {
    DECLARE_DYNCREATE(QuorralView)

public:
    QuorralView();

protected:
    void OnDraw(CDC *) override {}
};

#endif
