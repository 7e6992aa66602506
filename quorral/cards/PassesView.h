// PassesView: the pass card window's view. Its page layout lives in the per-user settings,
// lengths in whole tenths of a millimetre; a finished print run takes the printed codes off the
// card print queue.
#ifndef QUORRAL_PASSESVIEW_H
#define QUORRAL_PASSESVIEW_H

#include <vector>

#include "pellum/CardPrintView.h"
#include "zeviq/ZKString.h"

class CCmdUI;
class PassesDoc;

class PassesView : public CardPrintView {
    DECLARE_DYNCREATE(PassesView)

public:
    static constexpr UINT IdResource = 133;
    static constexpr UINT IdEditList = 30010;
    static constexpr UINT IdRefresh = 30015;
    static constexpr UINT IdShowFooter = 30023;
    static constexpr UINT IdUseGrid = 30024;
    static constexpr UINT IdShowHeader = 30025;
    static constexpr UINT IdPageSetup = 57605;
    static constexpr UINT IdPrintDirect = 57608;
    static constexpr const char *Section = "qmx/views/PassCards";
    // Codes named by one purge statement at most.
    static constexpr int CodesPerStatement = 101;

    PassesView();

    PassesDoc *GetDocument() const;
    // The window's menu and keys.
    static void addResources();

    // The page layout as stored under the section; missing values give the windows' defaults.
    static void readLayout(const zeviq::ZKString &section, CardPrintInfo &info);
    static void writeLayout(const zeviq::ZKString &section, const CardPrintInfo &info);
    // The statements that take the codes off the queue: the head, then the quoted codes,
    // CodesPerStatement at most in each.
    static std::vector<zeviq::ZKString> purgeStatements(const zeviq::ZKString &head,
                                                        const std::vector<zeviq::ZKString> &codes);
    // A check-mark value of the section (default on).
    static bool isToggleOn(const zeviq::ZKString &section, const char *key);

    int printRuns() const { return m_printRuns; }

    void OnBeginPrinting(CDC *dc, CPrintInfo *info) override;
    void OnEndPrinting(CDC *dc, CPrintInfo *info) override;
    void OnUpdate(CView *sender, LPARAM hint, CObject *object) override;

protected:
    // A card window's menu (popup's title, its Edit List item's text, then the main menu) and
    // keys under id.
    static void addWindowResources(UINT id, const char *popup, const char *editList);
    PassesView(const zeviq::ZKString &section);
    // Prints (with the dialog unless direct) and, when the run finished, purges the printed
    // cards' queue entries.
    void printAndMark(bool direct);
    virtual std::vector<zeviq::ZKString> printedCodes() const;
    virtual zeviq::ZKString purgeHead() const;
    virtual void editList();
    void rebuildAndRepaint();
    void pageSetup();
    void toggle(const char *key);

    zeviq::ZKString m_section;
    int m_printRuns = 0;
};

#endif
