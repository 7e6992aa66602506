// VisitorOutHandler: finds a visitor by name or in the list of every visitor record, pages that
// list by touch or by the navigation keys, shows the chosen visitor and logs the exit.
#ifndef TURNEL_VISITOROUTHANDLER_H
#define TURNEL_VISITOROUTHANDLER_H

#include <vector>

#include "dabrik/Member.h"
#include "screens/StateHandler.h"
#include "zeviq/ZKArray.h"

class VisitorOutHandler : public StateHandler {
public:
    // Steps, kept in the state's parameter; 0 starts at the menu.
    enum Step { Start = 0, Menu = 1, Search = 2, List = 3, Chosen = 4 };
    // Button values. The list's paging buttons carry the virtual keys they stand for.
    enum ButtonValue {
        LogExit = 10002,
        CancelButton = 10003,
        SelectFromList = 10004,
        SearchByName = 10005,
        PageUp = 33,
        PageDown = 34,
        LastRow = 35,
        FirstRow = 36,
        RowUp = 38,
        RowDown = 40,
        Escape = 27,
    };

    VisitorOutHandler(CChildView *view, int index);

    void draw(XDC &dc, CRect &area) override;
    bool onInput(const zeviq::ZKString &line) override;
    bool onChar(UINT ch) override;
    bool onKeyDown(UINT vk) override;
    bool activate(int param) override;
    bool onClick(int x, int y) override;
    int getKeyboard() override;
    bool canCancel() override;

    // The condition of a name search: visitors whose first names or surname contain any of
    // the words; empty when the line holds none.
    static zeviq::ZKString searchCondition(const zeviq::ZKString &line);

    int step() const { return m_step; }
    const zeviq::ZKArray<Member> &visitors() const { return m_visitors; }
    int visitorCount() const { return m_visitorCount; }
    int selectedVisitor() const { return m_selectedVisitor; }
    int firstRow() const { return m_firstRow; }
    int lastRow() const { return m_lastRow; }
    int rowsShown() const { return m_rowsShown; }
    const std::vector<CRect> &rowRects() const { return m_rowRects; }

private:
    // Loads the visitors of the condition and goes on by how many there are; none goes to
    // the error screen, which then leads to nextState with nextParam after timeoutMs.
    void find(const zeviq::ZKString &where, const zeviq::ZKString &noneText, int nextState,
              int nextParam, int timeoutMs);
    // Moves the list by a paging value; true when it changed.
    bool page(int key);
    void logExit();
    void drawList(XDC &dc, const CRect &area);
    void drawChosen(XDC &dc, const CRect &area, int &bottom);

    zeviq::ZKArray<Member> m_visitors;
    int m_visitorCount = 0;
    int m_selectedVisitor = 0;
    int m_firstRow = 0;
    int m_lastRow = 0;
    int m_rowsShown = 0;
    std::vector<CRect> m_rowRects;
    std::vector<int> m_columnWidths;
};

#endif
