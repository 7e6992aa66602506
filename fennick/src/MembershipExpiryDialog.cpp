// The renewal dialog: its template in the library's resources and the enabling that follows
// the two choices and the Visit Quotas module.
#include "fennick/MembershipExpiryDialog.h"

#include "PickerTemplates.h"
#include "fennick/AppConfig.h"
#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKQt.h"

#include <QButtonGroup>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using zeviq::ZKString;

namespace {

using Dialog = MembershipExpiryDialog;

void buildExpiryDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *grid = new QGridLayout;
    auto radios = [&](int first, const char *a, const char *b, int row) {
        auto *group = new QButtonGroup(page);
        auto *one = new QRadioButton(a, page);
        auto *two = new QRadioButton(b, page);
        group->addButton(one);
        group->addButton(two);
        mfc::bindControl(one, first);
        mfc::bindControl(two, first + 1);
        grid->addWidget(one, row, 0, 1, 3);
        grid->addWidget(two, row + 1, 0);
    };
    radios(Dialog::IDC_NEVER, "Member does not expire", "Member expires on", 0);
    auto *date = new QDateTimeEdit(page);
    mfc::bindControl(date, Dialog::IDC_DATE);
    grid->addWidget(date, 1, 1, 1, 2);
    radios(Dialog::IDC_UNLIMITED, "Unlimited Visits", "Visit quota", 2);
    auto *quota = new QLineEdit(page);
    mfc::bindControl(quota, Dialog::IDC_QUOTA);
    grid->addWidget(quota, 3, 1);
    auto *visits = new QLabel("visits", page);
    mfc::bindControl(visits, Dialog::IDC_VISITS);
    grid->addWidget(visits, 3, 2);
    layout->addLayout(grid);
    fennick::detail::addButtons(page, layout, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}});
}

const mfc::DialogTemplate &expiryTemplate()
{
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            Dialog::IDD, {"Renew/Edit Member", CSize(340, 190), buildExpiryDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(Dialog::IDD);
}

} // namespace

MembershipExpiryDialog::MembershipExpiryDialog(CWnd *parent) : CDialog(IDD, parent)
{
    m_visitQuotas = theAppConfig.isEnabled(ModuleVisitQuotas);
    InitModalIndirect(expiryTemplate(), parent);
}

MembershipExpiryDialog::~MembershipExpiryDialog() = default;

void MembershipExpiryDialog::exchangeDate(CDataExchange *dx)
{
    if (dx->m_bSaveAndValidate) {
        DDX_DateTimeCtrl(dx, IDC_DATE, m_expiryDate);
        return;
    }
    // The picker shows the date in the configuration's form, so that the text read back is
    // the date it was given; handed over as its display format, a date text would be lost.
    auto *picker = qobject_cast<QDateTimeEdit *>(GetDlgItem(IDC_DATE)->m_hWnd);
    QString format = zeviq::toQString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored));
    format.replace('D', 'd').replace('Y', 'y');
    picker->setDisplayFormat(format);
    zeviq::ZKDate date;
    ZKString text = m_expiryDate;
    if (!text.isEmpty() &&
        theAppConfig.convertStringToDate(text, date, util::ZKAppConfig::DateNearest))
        picker->setDate(QDate(date.year(), date.month(), date.day()));
}

BOOL MembershipExpiryDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int id : {IDC_NEVER, IDC_EXPIRES, IDC_UNLIMITED, IDC_QUOTA_MODE})
        QObject::connect(qobject_cast<QRadioButton *>(GetDlgItem(id)->m_hWnd),
                         &QRadioButton::clicked, m_hWnd, [this] { UpdateData(TRUE); });
    return TRUE;
}

void MembershipExpiryDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, IDC_NEVER, m_expiryMode);
    exchangeDate(dx);
    DDX_Radio(dx, IDC_UNLIMITED, m_quotaMode);
    DDX_Text(dx, IDC_QUOTA, m_quota);
    GetDlgItem(IDC_DATE)->EnableWindow(m_expiryMode == 1);
    GetDlgItem(IDC_UNLIMITED)->EnableWindow(m_visitQuotas);
    GetDlgItem(IDC_QUOTA_MODE)->EnableWindow(m_visitQuotas);
    GetDlgItem(IDC_QUOTA)->EnableWindow(m_visitQuotas && m_quotaMode == 1);
    GetDlgItem(IDC_VISITS)->EnableWindow(m_visitQuotas && m_quotaMode == 1);
}
