// The visit logger's option pages: their controls laid out in rows with their ids, record lists,
// and the options of the kiosk's section of the per-user store.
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

#include "fennick/OptionsPageBase.h"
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

// Its options are those of the kiosk's section "turnel/options".
class OptionsPage : public OptionsPageBase {
public:
    OptionsPage(CGenericPropertySheet *sheet, UINT templateId, const char *caption,
                void (*build)(PageLayout &));

protected:
    // Whether the sheet's Program page has interactive mode ticked.
    bool isInteractive() const;
};

// Repaints the kiosk's main window, when there is one, after options were saved.
void repaintMainWindow();

#endif
