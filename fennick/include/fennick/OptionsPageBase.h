// The common ground of the programs' option pages: a page built in code, the handling of edits
// and clicks of the controls numbered 1000 to 2000, and the values of one section of the
// program's per-user store.
#ifndef FENNICK_OPTIONSPAGEBASE_H
#define FENNICK_OPTIONSPAGEBASE_H

#include <functional>

#include "lintrel/CGenericPropertySheet.h"
#include "zeviq/ZKString.h"

class QWidget;

class OptionsPageBase : public CGenericPropertyPage {
public:
    // build lays the page's controls out on the page widget; section names the per-user
    // store's section the page's options are kept in.
    OptionsPageBase(CGenericPropertySheet *sheet, UINT templateId, const char *caption,
                    std::function<void(QWidget *page)> build, const char *section);

protected:
    BOOL OnInitDialog() override;
    // Every exchange, load or save, goes through exchange(); the controls' own change signals
    // are ignored while it runs.
    void DoDataExchange(CDataExchange *dx) final;
    virtual void exchange(CDataExchange *dx) = 0;
    // Text typed into an edit: the values are taken and the page is marked modified.
    virtual void onEditChange(int id);
    // A button, check box or radio button clicked: the same, unless the page keeps clicks
    // from marking it.
    virtual void onClicked(int id);
    void setClicksMarkModified(bool on) { m_clicksMark = on; }
    void enable(int id, bool on);
    // Whether the exchange running takes what is being typed; bounds are held at the
    // page's leave and at OK, not at every key.
    bool typing() const { return m_typing; }

    int option(const char *key, int def) const;
    zeviq::ZKString option(const char *key, const zeviq::ZKString &def) const;
    void setOption(const char *key, int value) const;
    void setOption(const char *key, const zeviq::ZKString &value) const;

private:
    const char *m_section;
    bool m_exchanging = false;
    bool m_typing = false;
    bool m_clicksMark = true;
};

#endif
