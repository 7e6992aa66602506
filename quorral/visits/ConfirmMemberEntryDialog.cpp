// The member entry confirmation: its template, the summary built from the member's record and
// the title by mode.
#include "visits/ConfirmMemberEntryDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "QMX.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "mfc/TemplateControls.h"

using zeviq::ZKString;

namespace {

constexpr int RightEditContacts = 69;

void build(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    auto *photo = new QWidget(page);
    photo->setFixedSize(160, 200);
    mfc::bindControl(photo, ConfirmMemberEntryDialog::IdcPhoto);
    top->addWidget(photo);
    auto *summary = new QWidget(page);
    summary->setMinimumSize(320, 200);
    mfc::bindControl(summary, ConfirmMemberEntryDialog::IdcSummary);
    top->addWidget(summary, 1);
    layout->addLayout(top, 1);
    auto *edit = new QPushButton("Edit Member", page); // first, as the tab order goes
    mfc::bindControl(edit, ConfirmMemberEntryDialog::IdcEditMember);
    QHBoxLayout *buttons =
        mfc::addButtonRow(layout, page, {{IDOK, "Accept Visit"}, {IDCANCEL, "Cancel Visit"}});
    // The button was created before the others for the tab order; inserting it at position 0 also
    // makes it the first in the row.
    buttons->insertWidget(0, edit);
}

const mfc::DialogTemplate &confirmTemplate()
{
    return mfc::dialogTemplate(mfc::ResourceModule::program(), ConfirmMemberEntryDialog::IDD, [] {
        return mfc::DialogTemplate{"Confirm Member Entry", CSize(540, 290), build};
    });
}

// The member's texts are stored data, never markup of the summary.
ZKString html(const Member &member, const char *key)
{
    return Fennick::plainTextToHtml(member.getString(key));
}

} // namespace

// The organisation starts as the default one. The caller sets m_memberId, m_mode, m_warnings and,
// if needed, m_organisation before DoModal, because OnInitDialog builds the whole content from
// them.
ConfirmMemberEntryDialog::ConfirmMemberEntryDialog(CWnd *parent)
    : CDialog(IDD, parent), m_organisation(theAppConfig.getDefaultOrganisationID())
{
    InitModalIndirect(confirmTemplate(), parent);
}

ConfirmMemberEntryDialog::~ConfirmMemberEntryDialog() = default;

void ConfirmMemberEntryDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IdcPhoto, m_photo);
    DDX_Control(dx, IdcSummary, m_summary);
}

// UpdateData attaches the photo and summary controls, so it has to run before build() writes to
// them.
BOOL ConfirmMemberEntryDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateData(FALSE);
    // The editor changes the member: the same right as the menu's Edit Member.
    GetDlgItem(IdcEditMember)->EnableWindow(theAppConfig.isOperatorEnabled(RightEditContacts));
    build();
    return TRUE;
}

BOOL ConfirmMemberEntryDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low 16 bits of wParam carry the control id. The right is checked here as well as on the
    // button, and the command counts as handled even when it is refused. After the editor closes,
    // build() reads the member again so that the summary shows what was changed.
    if (static_cast<int>(wParam & 0xFFFF) == IdcEditMember) {
        if (!theAppConfig.isOperatorEnabled(RightEditContacts))
            return TRUE;
        theApp.EditMember(m_memberId, nullptr);
        build();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Texts from the member's record pass through html() or plainTextToHtml. m_warnings is inserted as
// markup, since LogView joins several warnings with <br>. The age and entry count appear when the
// user's options for them are non-zero; both are off by default.
ZKString ConfirmMemberEntryDialog::summary() const
{
    ZKString text = "<font size=12pt><b>" + html(m_member, "fullname") + "</b></font><br>" +
                    html(m_member, "gender") + ", " + html(m_member, "type");
    const auto option = [](const char *key) {
        return theAppConfig.getRegistryInteger(QMX::OptionsSection, key, 0,
                                               zeviq::ZKRegistryCurrentUser) != 0;
    };
    if (option("OnConfirmShowAge"))
        text += "<br><b>Age:</b> " + html(m_member, "age");
    if (option("OnConfirmShowEntryCount"))
        text += "<br><b>Entries:</b> " + html(m_member, "entries");
    if (!m_warnings.isEmpty()) {
        if (!text.isEmpty())
            text += "<p>";
        text += "<font color=#ff0000><b>" + m_warnings + "</b></font>";
    }
    // The data model names the member's and its contact's flag texts "flags".
    const ZKString flags = m_member.getString("flags");
    if (!flags.isEmpty()) {
        if (!text.isEmpty())
            text += "<p>";
        const unsigned colour = m_member.getStatusColor();
        // The status colour holds red in its lowest byte while HTML writes red first, so the bytes
        // are taken from the low end up: 0x0000FF becomes #ff0000.
        text += ZKString::format("<font color=#%02x%02x%02x>", colour & 0xFF, (colour >> 8) & 0xFF,
                                 (colour >> 16) & 0xFF) +
                Fennick::plainTextToHtml(flags) + "</font>";
    }
    return text;
}

void ConfirmMemberEntryDialog::build()
{
    // Starting from an empty Member keeps values of the previous read out of the summary if this
    // load brings none.
    m_member = Member();
    m_member.load(m_memberId, m_organisation);
    m_photo.LoadImageW(m_member.getPhotoFilename());
    m_photo.SetDisplayMode(PhotoMode);
    m_summary.SetFontInfo("Arial", 10, 0);
    m_summary.SetWindowText(summary());
    m_summary.SetTextColor(0);
    m_summary.SetBackgroundColor(0xFFFFFF);
    // Mode 2 is an exit and any other value an entry, the same codes LogView passes on when it
    // logs the visit.
    SetWindowText(m_mode == 2 ? "Confirm Member Exit" : "Confirm Member Entry");
}
