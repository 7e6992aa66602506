// The date dialog: its template in the library's resources and the date picker that shows
// and takes the configured date format.
#include "fennick/SelectDateDialog.h"

#include "PickerTemplates.h"
#include "fennick/AppConfig.h"
#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

#include <QDateEdit>
#include <QVBoxLayout>

using zeviq::ZKString;

namespace {

void buildDateDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *picker = new QDateEdit(page);
    picker->setCalendarPopup(true);
    mfc::bindControl(picker, SelectDateDialog::IDC_DATE);
    layout->addWidget(picker);
    fennick::detail::addButtons(page, layout, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}});
}

const mfc::DialogTemplate &dateTemplate()
{
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(SelectDateDialog::IDD,
                                                 {"Select date", CSize(260, 100), buildDateDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(SelectDateDialog::IDD);
}

// The configured pattern (DD, MM, YYYY, YY) in the picker's terms.
QString pickerFormat(const ZKString &pattern)
{
    QString f = zeviq::toQString(pattern);
    f.replace("DD", "dd").replace("YYYY", "yyyy").replace("YY", "yy");
    return f;
}

} // namespace

SelectDateDialog::SelectDateDialog(const zeviq::ZKDate &date, CWnd *parent)
    : CDialog(IDD, parent), m_date(date)
{
    InitModalIndirect(dateTemplate(), parent);
}

SelectDateDialog::~SelectDateDialog() = default;

BOOL SelectDateDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto *picker = qobject_cast<QDateEdit *>(GetDlgItem(IDC_DATE)->m_hWnd);
    const ZKString pattern = theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored);
    picker->setDisplayFormat(pickerFormat(pattern));
    // A two-digit year is read back nearest to today, not in the picker's own century.
    picker->setDateRange(QDate(1753, 1, 1), QDate(9999, 12, 31));
    const zeviq::ZKDate shown = m_date.isEmpty() ? zeviq::ZKDate::today() : m_date;
    picker->setDate(QDate(shown.year(), shown.month(), shown.day()));
    return TRUE;
}

void SelectDateDialog::OnOK()
{
    auto *picker = qobject_cast<QDateEdit *>(GetDlgItem(IDC_DATE)->m_hWnd);
    m_text = zeviq::fromQString(picker->text());
    zeviq::ZKDate date;
    ZKString text = m_text;
    if (!theAppConfig.convertStringToDate(text, date, util::ZKAppConfig::DateNearest))
        return;
    m_date = date;
    EndDialog(IDOK);
}
