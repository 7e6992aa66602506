// ContactGroupView: a contact group's printable page: a heading with its id, name and today's
// date, a grid of its fields, the list of its members in their status colours and a footer;
// and the page's commands: edit, delete and refresh the group.
#ifndef QUORRAL_GROUPS_CONTACTGROUPVIEW_H
#define QUORRAL_GROUPS_CONTACTGROUPVIEW_H

#include "lintrel/GFont.h"
#include "lintrel/GPageView.h"

class ContactGroupDoc;
class GGrid;

class ContactGroupView : public GPageView {
    DECLARE_DYNCREATE(ContactGroupView)

public:
    static constexpr UINT IdResource = 129;
    static constexpr UINT IdEditGroup = 30010;
    static constexpr UINT IdDeleteGroup = 30005;
    static constexpr UINT IdRefresh = 30015;
    static constexpr UINT IdPrintDirect = 57608;
    static constexpr LPARAM HintGroupChanged = 7;
    static constexpr LPARAM HintGroupDeleted = 8;
    static constexpr UINT DeleteQuestion = 20220;
    static constexpr UINT DeleteFailed = 20902;

    ContactGroupView();
    ~ContactGroupView() override;

    // The page's menu and accelerators.
    static void addResources();

    ContactGroupDoc *GetDocument() const;
    const GPage &page() const { return m_page; }
    bool deleteEnabled() const { return m_deleteEnabled; }

    void OnEditGroup();
    void OnDeleteGroup();
    void OnRefresh();
    // Builds the page again, fits it to the window and repaints it.
    void rebuildAndFit();

    // Deletes the group with its links and notes, and takes it from its contacts as their
    // primary group, all or nothing.
    static bool deleteGroup(int id);

protected:
    void BuildPage() override;
    void OnUpdate(CView *sender, LPARAM hint, CObject *object) override;
    void OnBeginPrinting(CDC *dc, CPrintInfo *info) override;
    void OnEndPrinting(CDC *dc, CPrintInfo *info) override;

private:
    void buildHeader();
    void buildBody();
    void buildFooter();
    GGrid *fieldGrid();
    GGrid *memberGrid();

    bool m_fontsSet = false;
    GFont m_valueFont;
    GFont m_labelFont;
    bool m_deleteEnabled = false;
};

#endif
