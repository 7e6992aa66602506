// A small program on the framework layer: two kinds of document in an MDI frame, two
// documents of each, and a worker thread that posts refresh hints to the main frame, which
// hands each to every view through the application. It says on its output what the views got
// and ends with 0 when every view had every hint once, on the GUI thread, in the expected order.
#include <atomic>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

#include <QApplication>
#include <QThread>

#include "brisco/ZKAppConfig.h"
#include "lintrel/CZeviqApp.h"
#include "mfc/CDocTemplate.h"
#include "mfc/CDocument.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CView.h"
#include "mfc/Resources.h"

namespace {

constexpr UINT IDR_MAIN = 128;
constexpr UINT IDR_MEMBERS = 129;
constexpr UINT IDR_VISITS = 130;
constexpr UINT WM_REFRESH = WM_APP + 5;
constexpr UINT WM_DONE = WM_APP + 6;
constexpr int Hints = 1000;
constexpr LPARAM Hint = 4;
CObject *const HintObject = reinterpret_cast<CObject *>(42);

// Which view saw an update: its template's and its document's place, in update order.
std::vector<std::pair<int, int>> updates;
std::atomic<int> wrongUpdates{0};

class DemoDoc : public CDocument {
public:
    int templateIndex = 0;
    int docIndex = 0;
};

class DemoView : public CView {
protected:
    void OnUpdate(CView *, LPARAM hint, CObject *object) override
    {
        if (hint == 0) {
            return; // the initial update
        }
        auto *doc = static_cast<DemoDoc *>(GetDocument());
        if (hint != Hint || object != HintObject ||
            QThread::currentThread() != QCoreApplication::instance()->thread()) {
            ++wrongUpdates;
        }
        updates.emplace_back(doc->templateIndex, doc->docIndex);
    }
};

class MemberDoc : public DemoDoc {
    DECLARE_DYNCREATE(MemberDoc)
};
IMPLEMENT_DYNCREATE(MemberDoc, CDocument)
class VisitDoc : public DemoDoc {
    DECLARE_DYNCREATE(VisitDoc)
};
IMPLEMENT_DYNCREATE(VisitDoc, CDocument)
class MemberView : public DemoView {
    DECLARE_DYNCREATE(MemberView)
};
IMPLEMENT_DYNCREATE(MemberView, CView)
class VisitView : public DemoView {
    DECLARE_DYNCREATE(VisitView)
};
IMPLEMENT_DYNCREATE(VisitView, CView)
class ChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(ChildFrame)
};
IMPLEMENT_DYNCREATE(ChildFrame, CMDIChildWnd)

class MainFrame : public CMDIFrameWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_REFRESH) {
            CZeviqApp::m_pMainApp->UpdateAllViews(nullptr, lParam,
                                                  reinterpret_cast<CObject *>(wParam));
            return 0;
        }
        if (message == WM_DONE) {
            AfxPostQuitMessage(0);
            return 0;
        }
        return CMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class DemoApp : public CZeviqApp {
public:
    using CZeviqApp::CZeviqApp;

    BOOL CreateDocTemplates() override
    {
        members = new CMultiDocTemplate(IDR_MEMBERS, RUNTIME_CLASS(MemberDoc),
                                        RUNTIME_CLASS(ChildFrame), RUNTIME_CLASS(MemberView));
        visits = new CMultiDocTemplate(IDR_VISITS, RUNTIME_CLASS(VisitDoc),
                                       RUNTIME_CLASS(ChildFrame), RUNTIME_CLASS(VisitView));
        AddDocTemplate(members);
        AddDocTemplate(visits);
        return TRUE;
    }

    BOOL InitInstance() override
    {
        if (!CZeviqApp::InitInstance()) {
            return FALSE;
        }
        auto *frame = new MainFrame; // deletes itself when its window goes
        if (!frame->LoadFrame(IDR_MAIN)) {
            delete frame;
            return FALSE;
        }
        m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        // Opened across the templates, so that the updates' order is seen to follow the
        // templates' registration and not the opening.
        for (CDocTemplate *docTemplate : {visits, members, visits, members}) {
            auto *doc = static_cast<DemoDoc *>(docTemplate->OpenDocumentFile(nullptr));
            if (!doc) {
                return FALSE;
            }
            doc->templateIndex = docTemplate == members ? 0 : 1;
            doc->docIndex = static_cast<int>(docTemplate->documents().size()) - 1;
        }
        worker = std::thread([frame] {
            for (int i = 0; i < Hints; ++i) {
                frame->PostMessage(WM_REFRESH, reinterpret_cast<WPARAM>(HintObject), Hint);
            }
            frame->PostMessage(WM_DONE);
        });
        return TRUE;
    }

    int ExitInstance() override
    {
        if (worker.joinable()) {
            worker.join();
        }
        return CZeviqApp::ExitInstance();
    }

    CDocTemplate *members = nullptr;
    CDocTemplate *visits = nullptr;
    std::thread worker;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication qt(argc, argv);
    auto &resources = mfc::ResourceModule::program();
    resources.addMenu(IDR_MAIN, {{"&File", 0, {{"E&xit", ID_APP_EXIT}}}});
    resources.addMenu(IDR_MEMBERS, {});
    resources.addMenu(IDR_VISITS, {});

    util::ZKAppConfig config("demo");
    config.setProgramInfo(util::ZKAppInfo(90, 0, "Demo", 1, 0));
    config.setProductInfo(util::ZKAppInfo(1, 0, "Suite", 1, 0));
    DemoApp app(&config, true);
    if (!app.InitInstance()) {
        std::printf("start failed\n");
        return 2;
    }
    int code = app.Run();
    if (app.m_pMainWnd) {
        app.m_pMainWnd->DestroyWindow();
    }

    const std::vector<std::pair<int, int>> round = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    bool inOrder = updates.size() == round.size() * Hints;
    for (size_t i = 0; inOrder && i < updates.size(); ++i) {
        inOrder = updates[i] == round[i % round.size()];
    }
    std::printf("views %zu updates %zu wrong %d in order %s\n", round.size(), updates.size(),
                wrongUpdates.load(), inOrder ? "yes" : "no");
    return code == 0 && inOrder && wrongUpdates == 0 ? 0 : 1;
}
