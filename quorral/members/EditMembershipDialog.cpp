/*
 * Shows one membership and writes its dates, type and organisation back on OK. OnInitDialog loads
 * the member types, turns the record's ids into list positions and prepares the date texts. The
 * exchange fills the lists once, colours the labels and moves the two selections. OnOK turns the
 * positions back into ids. The record's id decides whether its stored values are read, and
 * isLoaded() whether expiry and renewal are worked out afresh.
 */
#include "members/EditMembershipDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "dabrik/Member.h"
#include "fennick/AppConfig.h"
#include "lintrel/DDXHelpers.h"
#include "members/MemberStrings.h"
#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKDate;
using zeviq::ZKString;

namespace {

using Dialog = EditMembershipDialog;

constexpr UINT DoesNotExpireString = 20074;
// A COLORREF is 0x00BBGGRR, with red in the lowest byte: 0xC80000 is blue at 200, 0x0000FF red at
// 255 and 0x006400 green at 100.
constexpr COLORREF Blue = 0xC80000;
constexpr COLORREF Red = 0x0000FF;
constexpr COLORREF Green = 0x006400;

ZKString pattern() { return theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored); }

void buildMembershipDialog(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    int row = 0;
    // Adds one row: label, control and, where given, a second control in column 2. Each control is
    // bound to its id, by which GetDlgItem finds it later.
    auto line = [&](const char *label, QWidget *w, int id, QWidget *extra = nullptr,
                    int extraId = 0) {
        grid->addWidget(new QLabel(label, page), row, 0);
        grid->addWidget(w, row, 1);
        mfc::bindControl(w, id);
        if (extra) {
            grid->addWidget(extra, row, 2);
            mfc::bindControl(extra, extraId);
        }
        ++row;
    };
    line("Organisation:", new QComboBox(page), Dialog::IDC_ORGANISATION);
    line("Member type:", new QComboBox(page), Dialog::IDC_TYPE);
    line("Member Since:", new QLabel(page), Dialog::IDC_JOINED,
         new QPushButton("Set Joining Date", page), Dialog::IDC_SETJOINED);
    line("Membership Expires:", new QLabel(page), Dialog::IDC_EXPIRES,
         new QPushButton("Renew Membership", page), Dialog::IDC_RENEW);
    line("Last Renewal Date:", new QLabel(page), Dialog::IDC_RENEWED);
    auto *info = new QLabel(page);
    info->setAlignment(Qt::AlignCenter);
    grid->addWidget(info, row++, 0, 1, 3);
    mfc::bindControl(info, Dialog::IDC_INFO);
    auto *ok = new QPushButton("OK", page);
    ok->setDefault(true);
    mfc::bindControl(ok, IDOK);
    auto *cancel = new QPushButton("Cancel", page);
    mfc::bindControl(cancel, IDCANCEL);
    grid->addWidget(ok, row, 1, Qt::AlignRight);
    grid->addWidget(cancel, row, 2);
}

// Kept out of the resource modules: the application base's list page has a template of the
// same id, which this one would hide.
mfc::DialogTemplate membershipTemplate()
{
    return {"Edit Membership", CSize(420, 240), buildMembershipDialog};
}

void colour(CColorStatic &s, COLORREF c, bool bold)
{
    s.SetTextColor(c);
    // 700 is the bold font weight, 400 the normal one.
    s.SetWeight(bold ? 700 : 400, FALSE);
}

} // namespace

EditMembershipDialog::EditMembershipDialog(Member *membership,
                                           const zeviq::ZKArray<Organisation> *organisations,
                                           CWnd *parent)
    : CDialog(IDD, parent), m_organisations(organisations), m_membership(membership)
{
    // Both the membership and the organisation list are kept as pointers, so the caller must keep
    // them alive while the dialog is in use.
    InitModalIndirect(membershipTemplate(), parent);
}

EditMembershipDialog::~EditMembershipDialog() = default;

BOOL EditMembershipDialog::OnInitDialog()
{
    // Everything down to the texts must be set before CDialog::OnInitDialog, whose first exchange
    // fills the lists and shows the values.
    MemberType::loadRecords(m_types, ZKString(), ZKString());
    // A new membership starts with the first type and organisation. Position 0 stands even when a
    // list is empty, so each use of it tests the range first.
    m_type = 0;
    m_organisation = 0;
    const Member &m = *m_membership;
    if (m.id() != 0) {
        m_joined = m.joined();
        m_expires = m.expires();
        m_renewed = m.renewed();
        // A value that is not among the choices is shown as none chosen and kept.
        m_type = -1;
        // Id 0 means no type and is never matched. With ids 3, 5 and 8, type 5 gives position 1,
        // while type 6 leaves -1 and OnOK then keeps the 6.
        for (int i = 0; i < m_types.size(); ++i) {
            if (m.type() != 0 && m_types[i].id() == m.type()) {
                m_type = i;
                break;
            }
        }
        m_organisation = -1;
        for (int i = 0; i < m_organisations->size(); ++i) {
            if (m.organisation() != 0 && (*m_organisations)[i].id() == m.organisation()) {
                m_organisation = i;
                break;
            }
        }
    } else {
        m_joined = ZKDate::today();
    }
    if (m_joined.isEmpty())
        m_joined = ZKDate::today();
    // This tests isLoaded(), not the id, so a record that has an id but was not loaded also gets
    // its expiry from its type. With no type the expiry is empty.
    if (!m.isLoaded()) {
        m_expires =
            m_type >= 0 && m_type < m_types.size() ? m_types[m_type].getExpiryDate() : ZKDate();
        m_renewed = m_joined;
    }
    // An empty expiry stands for a membership that does not expire.
    m_expiresText =
        m_expires.isEmpty() ? memberString(DoesNotExpireString) : m_expires.toString(pattern());
    m_joinedText = m_joined.toString(pattern());
    m_renewedText = m_renewed.isEmpty() ? ZKString() : m_renewed.toString(pattern());
    CDialog::OnInitDialog();
    for (int id : {IDC_TYPE, IDC_ORGANISATION})
        QObject::connect(qobject_cast<QComboBox *>(GetDlgItem(id)->m_hWnd), &QComboBox::activated,
                         m_hWnd, [this] { UpdateData(TRUE); });
    return TRUE;
}

void EditMembershipDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    // The statics are attached before colour() is called on them below.
    DDX_Control(dx, IDC_JOINED, m_joinedStatic);
    DDX_Control(dx, IDC_EXPIRES, m_expiresStatic);
    DDX_Control(dx, IDC_RENEWED, m_renewedStatic);
    DDX_Control(dx, IDC_INFO, m_infoStatic);
    DDX_Text(dx, IDC_JOINED, m_joinedText);
    DDX_Text(dx, IDC_EXPIRES, m_expiresText);
    DDX_Text(dx, IDC_RENEWED, m_renewedText);
    if (!dx->m_bSaveAndValidate) {
        colour(m_joinedStatic, Blue, false);
        colour(m_infoStatic, Red, true);
        // The expiry day itself still counts as valid: the date turns red only on the day after.
        if (m_expires.isEmpty())
            colour(m_expiresStatic, Green, true);
        else if (ZKDate::today() > m_expires)
            colour(m_expiresStatic, Red, true);
        else
            colour(m_expiresStatic, Blue, false);
        // Read from the record whenever the page is filled; OnOK does not write it back.
        m_info = m_membership->getString("flags");
    }
    // Filled before DDX_CBIndex selects, and in the order of the arrays, since m_type and
    // m_organisation are positions in both.
    if (!m_filled) {
        m_filled = true;
        auto *types = qobject_cast<QComboBox *>(GetDlgItem(IDC_TYPE)->m_hWnd);
        for (const MemberType &t : m_types)
            types->addItem(zeviq::toQString(t.name()));
        types->setEnabled(m_types.size() > 0);
        auto *orgs = qobject_cast<QComboBox *>(GetDlgItem(IDC_ORGANISATION)->m_hWnd);
        for (const Organisation &o : *m_organisations)
            orgs->addItem(zeviq::toQString(o.name()));
        // With a single organisation there is nothing to choose.
        orgs->setEnabled(m_organisations->size() > 1);
    }
    DDX_CBIndex(dx, IDC_TYPE, m_type);
    DDX_CBIndex(dx, IDC_ORGANISATION, m_organisation);
    DDX_Text(dx, IDC_INFO, m_info);
}

void EditMembershipDialog::OnOK()
{
    UpdateData(TRUE);
    Member &m = *m_membership;
    m.expires(m_expires);
    m.renewed(m_renewed);
    m.joined(m_joined);
    // With no valid position a stored membership keeps the type it has, and a new one gets 0. The
    // organisation below follows the same rule.
    if (m_type >= 0 && m_type < m_types.size())
        m.type(m_types[m_type].id());
    else if (m.id() == 0)
        m.type(0);
    if (m_organisation >= 0 && m_organisation < m_organisations->size())
        m.organisation((*m_organisations)[m_organisation].id());
    else if (m.id() == 0)
        m.organisation(0);
    EndDialog(IDOK);
}
