// The common ground of the member sheet's pages: their controls built in code with their ids,
// the handlers of the controls numbered 1000 to 2000 (clicks, typing, list choices, leaving an
// edit), and the sheet whose one contact they edit. The vehicle sheet's pages stand on it too,
// on a sheet of their own.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDPAGE_H
#define QUORRAL_MEMBERS_MEMBERWIZARDPAGE_H

#include <functional>
#include <initializer_list>
#include <vector>

#include "fennick/WizardEditList.h"
#include "lintrel/CGenericPropertySheet.h"
#include "zeviq/ZKString.h"

class Contact;
class MemberWizard;
class QGridLayout;
class QWidget;

namespace db {
class DBDataObject;
}

class MemberWizardPage : public CGenericPropertyPage {
public:
    using Build = void (*)(QWidget *page, QGridLayout *grid);

    MemberWizardPage(CGenericPropertySheet *sheet, UINT templateId, const char *caption,
                     Build build);

    MemberWizard *wizard() const;
    Contact &contact() const;

    // A page that is one report list, control 1202, filling it.
    static constexpr int IDC_REPORTLIST = 1202;
    static void listPage(QWidget *page, QGridLayout *grid);
    // Puts a control at a place of the page's grid and gives it its id (-1: none).
    static QWidget *place(QGridLayout *grid, QWidget *control, int id, int row, int column,
                          int columns = 1);
    // The most characters an edit of that column takes: the column's size in the record's
    // field definitions, never more than the page's own limit (0: none).
    // The message with each "%s" in turn replaced by a value; a value's own "%s" stays.
    static zeviq::ZKString fillIn(const zeviq::ZKString &message,
                                  std::initializer_list<zeviq::ZKString> values);
    static int columnLimit(const db::DBDataObject &record, const char *column, int pageLimit = 0);

    // Nothing is stored for a contact that has no id yet: the Personal page gives it one
    // before the other pages save.
    void SaveData() override;
    // Runs the page's writes in one transaction. A failure is told, the sheet shows again,
    // and the page keeps what it holds, so that the next OK tries again.
    static bool storeAtOnce(MemberWizard *sheet, const std::function<bool()> &write);

protected:
    // What the page stores for a contact that has an id.
    virtual void saveForContact() {}
    BOOL OnInitDialog() override;
    // The control values are exchanged only through exchange(); the controls' own change
    // signals are ignored while it runs.
    void DoDataExchange(CDataExchange *dx) final;
    virtual void exchange(CDataExchange *dx) = 0;
    virtual void onClicked(int id);
    virtual void onEditChange(int id);
    virtual void onSelChange(int id);
    virtual void onKillFocus(int) {}
    void enable(int id, bool on);
    bool exchanging() const { return m_exchanging; }

private:
    bool m_exchanging = false;
};

// The member sheet's editable list pages: the same rule, that nothing is stored for a contact
// without an id.
class MemberWizardListPage : public WizardEditList {
public:
    // The caption, the description and the column titles are member strings.
    MemberWizardListPage(MemberWizard *sheet, UINT caption, UINT description,
                         std::initializer_list<UINT> columns);

    MemberWizard *wizard() const;
    Contact &contact() const;
    void SaveData() final;
    void GetColumnTitles(zeviq::ZKStringArray &titles) override;

protected:
    virtual void saveForContact() = 0;

private:
    std::vector<UINT> m_columns;
};

#endif
