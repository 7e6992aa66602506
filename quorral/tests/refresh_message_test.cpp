// The refresh message of a started back office: a worker thread posts a stream of hints to the
// main window while views of two templates are open; every view gets every hint once, in the
// order posted, on the GUI thread; the start page rebuilds on hint 19; every document window
// opens maximised.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "AdvertNotifier.h"
#include "ChildFrame.h"
#include "MainFrame.h"
#include "MessageServer.h"
#include "ModalAnswer.h"
#include "OfficeTestSupport.h"
#include "QMX.h"
#include "StartPageDoc.h"
#include "brisco/ZKAdvert.h"
#include "fennick/Fennick.h"
#include "fennick/SendMessageDialog.h"
#include "mfc/CDocument.h"
#include "mfc/CView.h"

using zeviq::ZKString;

namespace {

// Set at the start of the hint test, before any view records, and compared in OnUpdate. Until then
// it holds a default id, which equals no running thread's id.
std::thread::id guiThread;

// Serves both as the expected entry and as the observed one. The object pointer is never
// dereferenced: it only carries a number such as 42 through the message's LPARAM.
struct Received {
    LPARAM hint;
    CObject *object;
    bool onGuiThread;
};

class RecordingDoc : public CDocument {
    DECLARE_DYNCREATE(RecordingDoc)
};
IMPLEMENT_DYNCREATE(RecordingDoc, CDocument)

class OtherRecordingDoc : public CDocument {
    // Gives the second template a document class of its own, while both templates share the view
    // class.
    DECLARE_DYNCREATE(OtherRecordingDoc)
};
IMPLEMENT_DYNCREATE(OtherRecordingDoc, CDocument)

// Keeps the hints it is given after its first update.
class RecordingView : public CView {
    DECLARE_DYNCREATE(RecordingView)

public:
    std::vector<Received> received;
    // Stays false until openView has the view in hand, so updates sent while the window opens are
    // not counted and the number received can be compared exactly with the number posted.
    bool recording = false;

protected:
    void OnDraw(CDC *) override {}
    void OnUpdate(CView *, LPARAM hint, CObject *object) override
    {
        // No lock guards the vector. The test reads it on the GUI thread, so this relies on
        // updates arriving there too, which the last field records.
        if (recording)
            received.push_back({hint, object, std::this_thread::get_id() == guiThread});
    }
};
IMPLEMENT_DYNCREATE(RecordingView, CView)

RecordingView *openView(CMultiDocTemplate *docTemplate)
{
    // A null path asks the template for a new document rather than one read from a file.
    CDocument *doc = docTemplate->OpenDocumentFile(nullptr, TRUE);
    if (!doc || doc->views().empty())
        return nullptr;
    // A view of another class gives null here, and the callers assert on that before using the
    // result.
    auto *view = dynamic_cast<RecordingView *>(doc->views().front());
    if (view)
        view->recording = true;
    return view;
}

// Test templates, registered once for the process as the program's own are.
CMultiDocTemplate *firstTemplate()
{
    // The static keeps one template for all the tests in the process. Documents left open by one
    // test would therefore still be listed in the next, so the tests that open them also close
    // them.
    static CMultiDocTemplate *t =
        theApp.RegisterTemplate(QMX::IdResource, RUNTIME_CLASS(RecordingDoc),
                                RUNTIME_CLASS(ChildFrame), RUNTIME_CLASS(RecordingView));
    return t;
}

CMultiDocTemplate *secondTemplate()
{
    static CMultiDocTemplate *t =
        theApp.RegisterTemplate(QMX::IdResource, RUNTIME_CLASS(OtherRecordingDoc),
                                RUNTIME_CLASS(ChildFrame), RUNTIME_CLASS(RecordingView));
    return t;
}

bool maximised(CView *view)
{
    // The cast gives null when the frame's window is not an MDI subwindow, and the answer is then
    // false.
    auto *sub = qobject_cast<QMdiSubWindow *>(view->GetParentFrame()->m_hWnd);
    return sub && sub->isMaximized();
}

TEST(RefreshMessage, EveryViewGetsEveryHintOnceInOrderOnTheGuiThread)
{
    guiThread = std::this_thread::get_id();
    quorraltest::Installation install;
    // The designer's picture shows while its file is there; hint 19 rebuilds the page without
    // it once it is gone.
    const std::string installDir = install.folder().file("install");
    std::filesystem::create_directories(installDir);
    const std::string designer = installDir + "/embrel";
    std::ofstream(designer) << "#!/bin/sh\n";
    ::chmod(designer.c_str(), 0755);
    install.machine("", "installdir", installDir);
    quorraltest::RunningOffice office;
    ASSERT_TRUE(office.started());
    MainFrame *frame = office.frame();
    ASSERT_NE(frame, nullptr);
    StartPageDoc *page = office.startPage();
    ASSERT_NE(page, nullptr);
    // Counted while the designer's file still exists. The last check expects one picture fewer
    // than this.
    const int pictures = page->GetLayout().getImageCount();

    CMultiDocTemplate *first = firstTemplate();
    CMultiDocTemplate *second = secondTemplate();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(maximised(page->views().front()));
    // Each window opens maximised, over the one before.
    RecordingView *one = openView(first);
    ASSERT_NE(one, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(maximised(one));
    RecordingView *two = openView(second);
    ASSERT_NE(two, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(maximised(two));

    // Must go before the first hint 19 is posted, so that the rebuild finds the file missing.
    std::filesystem::remove(designer);
    constexpr int Count = 10000;
    // Entry i uses row i % 3, so neighbouring hints differ and a swap of neighbours shows. With
    // 10000 entries, hint 4 is posted 3334 times and hints 18 and 19 are posted 3333 times each.
    const struct {
        LPARAM hint;
        LPARAM object;
    } cycle[] = {{4, 42}, {18, 1}, {19, 1}};
    std::vector<Received> posted;
    // The list is complete before the worker starts and is only read afterwards, so both threads
    // can use it without a lock.
    for (int i = 0; i < Count; ++i)
        posted.push_back(
            {cycle[i % 3].hint, reinterpret_cast<CObject *>(cycle[i % 3].object), true});
    // The worker holds references to posted and frame, so it has to be joined before either goes
    // out of scope.
    std::thread worker([&] {
        for (const Received &r : posted)
            frame->PostMessage(MainFrame::WmRefreshViews, static_cast<WPARAM>(r.hint),
                               reinterpret_cast<LPARAM>(r.object));
    });
    // The posted messages are handled while this thread processes events. The deadline ends the
    // wait if hints go missing, and the size check below then reports the shortfall.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(200);
    while ((one->received.size() < Count || two->received.size() < Count) &&
           std::chrono::steady_clock::now() < until)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    worker.join();
    // One more pass after the last post, so that a hint delivered twice can still arrive and push
    // the size above Count.
    QApplication::processEvents();

    for (RecordingView *view : {one, two}) {
        // A fatal check, because the loop below indexes received up to Count.
        ASSERT_EQ(view->received.size(), static_cast<size_t>(Count));
        for (int i = 0; i < Count; ++i) {
            const Received &r = view->received[i];
            ASSERT_EQ(r.hint, posted[i].hint) << i;
            ASSERT_EQ(r.object, posted[i].object) << i;
            ASSERT_TRUE(r.onGuiThread) << i;
        }
    }
    EXPECT_EQ(page->GetLayout().getImageCount(), pictures - 1);
    for (RecordingView *view : {one, two})
        view->GetDocument()->OnCloseDocument();
    QApplication::processEvents();
}

// The message service coming and going: the main window is told with hints 18 and 19, and the
// start page shows the send-message picture only while the service is there.
TEST(RefreshMessage, TheStartPageFollowsTheMessageService)
{
    // Locals are destroyed in reverse order: the office goes first, then the variable is unset,
    // then the notifier and the server go. The office thus never outlives the services it talks
    // to.
    quorraltest::Installation install;
    zktest::MessageServer server;
    zktest::AdvertNotifier notifier;
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(notifier.start());
    ::setenv("ZK_ADVERT_NOTIFY_PORT", std::to_string(notifier.notifyPort()).c_str(), 1);
    // A destructor does the clean-up because a failed ASSERT returns from the test early.
    struct Unset {
        ~Unset() { ::unsetenv("ZK_ADVERT_NOTIFY_PORT"); }
    } unset;
    quorraltest::RunningOffice office;
    ASSERT_TRUE(office.started());
    StartPageDoc *page = office.startPage();
    ASSERT_NE(page, nullptr);
    // Tests the condition before waiting, so one that already holds returns at once. It is
    // evaluated again after the loop, so a change made by the last round of events still counts.
    const auto until = [](const std::function<bool()> &condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!condition() && std::chrono::steady_clock::now() < end)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return condition();
    };
    // The announcement waits until the office has subscribed, so that there is a subscriber to
    // receive it.
    ASSERT_TRUE(until([&] { return notifier.subscriberCount() == 1; }));
    const int without = page->GetLayout().getImageCount();
    EXPECT_FALSE(theFennick.isMessagingEnabled());

    util::ZKAdvert advert;
    advert.uuid(zeviq::ZKUUID(ZKString(Fennick::MessagingServiceId)));
    advert.connection(ZKString("tcp:127.0.0.1:" + std::to_string(server.port())));
    notifier.announce(advert);
    EXPECT_TRUE(until([&] { return page->GetLayout().getImageCount() == without + 1; }));
    EXPECT_TRUE(theFennick.isMessagingEnabled());

    // Its click opens the message dialog.
    bool dialog = false;
    // Set up before the click, since the modal dialog holds up the click until it is answered. A
    // window that is not a QDialog is closed instead, so that the test goes on and fails on the
    // flag.
    zktest::answerModal([&](QWidget *modal) {
        dialog = dynamic_cast<SendMessageDialog *>(CWnd::FromHandlePermanent(modal)) != nullptr;
        if (auto *d = qobject_cast<QDialog *>(modal))
            d->reject();
        else
            modal->close();
    });
    quorraltest::clickPicture(page, quorraltest::pictureOf(page, QMX::IdSendMessages));
    EXPECT_TRUE(dialog);

    notifier.withdraw(advert);
    EXPECT_TRUE(until([&] { return page->GetLayout().getImageCount() == without; }));
    EXPECT_FALSE(theFennick.isMessagingEnabled());
}

// A log view's window is opened once: choosing it again brings that window to the front,
// maximised, over another one.
TEST(SingleWindow, ChoosingItAgainBringsTheOneWindowToTheFront)
{
    quorraltest::Installation install;
    quorraltest::RunningOffice office;
    ASSERT_TRUE(office.started());
    CMultiDocTemplate *log = firstTemplate();
    ASSERT_NE(log, nullptr);
    QMX::openSingleWindow(log);
    QApplication::processEvents();
    ASSERT_EQ(log->documents().size(), 1u);
    // Kept to identify the first window after the second call.
    CView *view = log->documents().front()->views().front();
    // Puts another window in front, so that the second call has something to change.
    RecordingView *other = openView(secondTemplate());
    ASSERT_NE(other, nullptr);
    QApplication::processEvents();
    QMX::openSingleWindow(log);
    QApplication::processEvents();
    EXPECT_EQ(log->documents().size(), 1u);
    EXPECT_EQ(office.frame()->mdiArea()->activeSubWindow(), view->GetParentFrame()->m_hWnd);
    EXPECT_TRUE(maximised(view));
    for (CMultiDocTemplate *t : {log, secondTemplate()}) {
        // A copy of the list, so the loop does not walk the template's own list while documents
        // are being closed.
        const auto docs = t->documents();
        for (CDocument *doc : docs)
            doc->OnCloseDocument();
    }
    QApplication::processEvents();
}

} // namespace
