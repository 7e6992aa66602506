// The common ground of the visit logger's option pages: their controls built in code with their
// ids, and the handling of edits and clicks of the controls numbered 1000 to 2000.
#ifndef TURNEL_OPTIONS_OPTIONSPAGE_H
#define TURNEL_OPTIONS_OPTIONSPAGE_H

#include <initializer_list>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "lintrel/CGenericPropertySheet.h"
#include "mfc/Resources.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKQt.h"

class QVBoxLayout;

// Lays a page out as rows of controls, each control bound to its id.
class PageLayout {
public:
    explicit PageLayout(QWidget *page);

    QLabel *label(const char *text, int id = -1);
    QCheckBox *check(int id, const char *text);
    QRadioButton *radio(int id, const char *text);
    QLineEdit *edit(int id, int maxLength = 0);
    QPlainTextEdit *multiLineEdit(int id);
    QComboBox *dropDown(int id);
    QPushButton *button(int id, const char *text);
    // A caption over the rows added until close(); the rows are not its children, so that
    // disabling it leaves them as they are.
    QLabel *group(int id, const char *text);
    void close();
    // One line of the page, of controls made above.
    void row(std::initializer_list<QWidget *> controls);
    void stretch();

private:
    QWidget *m_page;
    QVBoxLayout *m_outer;
    QVBoxLayout *m_rows;
};

// A drop-down list of item 0 "None" and then every record of a table by name, in id order,
// filled the first time it is exchanged; it exchanges a record id, 0 for "None" and for an id
// the list does not hold.
template <typename Record>
class RecordList {
public:
    void exchange(CDataExchange *dx, int controlId, int &recordId)
    {
        auto *combo = qobject_cast<QComboBox *>(dx->PrepareCtrl(controlId));
        if (!combo) {
            dx->Fail();
        }
        if (!m_filled) {
            m_filled = true;
            Record::loadRecords(m_records, zeviq::ZKString(), zeviq::ZKString());
            combo->addItem(zeviq::toQString(AfxLoadString(NoneString)));
            for (const Record &record : m_records) {
                combo->addItem(zeviq::toQString(record.name()));
            }
        }
        int index = 0;
        if (!dx->m_bSaveAndValidate) {
            for (int i = 0; i < m_records.size(); ++i) {
                if (m_records[i].id() == recordId) {
                    index = i + 1;
                }
            }
        }
        DDX_CBIndex(dx, controlId, index);
        if (dx->m_bSaveAndValidate) {
            recordId = index > 0 && index <= m_records.size() ? m_records[index - 1].id() : 0;
        }
    }

private:
    static constexpr UINT NoneString = 20038;
    zeviq::ZKArray<Record> m_records;
    bool m_filled = false;
};

class OptionsPage : public CGenericPropertyPage {
public:
    OptionsPage(CGenericPropertySheet *sheet, UINT templateId, const char *caption,
                void (*build)(PageLayout &));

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
    // Whether the sheet's Program page has interactive mode ticked.
    bool isInteractive() const;

    // Values of the kiosk's section "turnel/options" in the per-user store.
    static int option(const char *key, int def);
    static zeviq::ZKString option(const char *key, const zeviq::ZKString &def);
    static void setOption(const char *key, int value);
    static void setOption(const char *key, const zeviq::ZKString &value);

private:
    bool m_exchanging = false;
    bool m_typing = false;
    bool m_clicksMark = true;
};

// Repaints the kiosk's main window, when there is one, after options were saved.
void repaintMainWindow();

#endif
