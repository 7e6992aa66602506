// The link between a window object and its widget that other threads post and send through,
// and the bookkeeping of sends that wait for an answer.
#ifndef MFC_MESSAGING_H
#define MFC_MESSAGING_H

#include <condition_variable>
#include <memory>
#include <mutex>

#include <QEvent>

#include "mfc/afxtypes.h"

class QWidget;
class CWnd;

namespace mfc::detail {

// Shared by the window object, its widget's filter and every thread that posts or sends to
// it; widget turns null, under the lock, before the widget is destroyed.
struct WndLink {
    std::mutex mutex;
    QWidget *widget = nullptr;
    CWnd *owner = nullptr;
    int depth = 0; // how many of the widget's events are being handled right now
};

struct PendingSend {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    LRESULT result = 0;
    WndLink *target = nullptr;
};

class MessageEvent : public QEvent {
public:
    MessageEvent(UINT message, WPARAM wParam, LPARAM lParam,
                 std::shared_ptr<PendingSend> pending = nullptr);
    static QEvent::Type eventType();

    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::shared_ptr<PendingSend> pending;
};

// Ends a waiting send with result, unless it has already ended.
void finishSend(PendingSend &send, LRESULT result);
// Registers a send so that its window's destruction or the end of the application ends it;
// false when the application is ending already.
bool registerSend(const std::shared_ptr<PendingSend> &send);
void unregisterSend(const std::shared_ptr<PendingSend> &send);
// Ends with 0 every send waiting on target.
void cancelSends(WndLink *target);

bool applicationEnding();
// Ending the application ends every waiting send with 0 and refuses new posts and sends.
void setApplicationEnding(bool ending);

} // namespace mfc::detail

#endif
