// The common ground of the back office's option pages: their controls built in code with their
// ids, the handling of edits and clicks of the controls numbered 1000 to 2000, and the values
// of a section of the program's per-user store.
#ifndef QUORRAL_OPTIONS_OPTIONSPAGE_H
#define QUORRAL_OPTIONS_OPTIONSPAGE_H

#include "lintrel/CGenericPropertySheet.h"
#include "zeviq/ZKString.h"

class QGridLayout;
class QWidget;

class OptionsPage : public CGenericPropertyPage {
public:
    // Builds the page's controls on the page widget.
    using Build = void (*)(QWidget *page, QGridLayout *grid);

    OptionsPage(CGenericPropertySheet *sheet, UINT templateId, const char *caption, Build build,
                const char *section);

    // Puts a control made for a page at a place of its grid and gives it its id (-1: none).
    static QWidget *place(QGridLayout *grid, QWidget *control, int id, int row, int column,
                          int columns = 1);

protected:
    BOOL OnInitDialog() override;
    // Every exchange, load or save, goes through exchange(); the controls' own change signals
    // are ignored while it runs.
    void DoDataExchange(CDataExchange *dx) final;
    virtual void exchange(CDataExchange *dx) = 0;
    // A button, check box or radio button clicked, or text typed into an edit: the values are
    // taken and the page is marked modified.
    virtual void onClicked(int id);
    virtual void onEditChange(int id);
    void enable(int id, bool on);

    int option(const char *key, int def) const;
    zeviq::ZKString option(const char *key, const zeviq::ZKString &def) const;
    void setOption(const char *key, int value) const;
    void setOption(const char *key, const zeviq::ZKString &value) const;

private:
    const char *m_section;
    bool m_exchanging = false;
};

#endif
