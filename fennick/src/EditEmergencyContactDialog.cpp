// The emergency contact editor: its template in the library's resources, the person's texts
// and home address moved in and out of the record, the postcode look-up and the check for a
// possible duplicate before a new person is added.
#include "fennick/EditEmergencyContactDialog.h"

#include "PickerTemplates.h"
#include "dabrik/Address.h"
#include "dabrik/Contact.h"
#include "dabrik/Dabrik.h"
#include "dabrik/EmergencyContact.h"
#include "dabrik/TextInfo.h"
#include "dorvex/DBGeneralDatabase.h"
#include "fennick/DuplicateContactDialog.h"
#include "fennick/Fennick.h"
#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"
#include "pellock/PLAddress.h"
#include "zeviq/ZKQt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using zeviq::ZKString;

namespace {

using Dialog = EditEmergencyContactDialog;

constexpr int RelationshipWords = 1;
constexpr int TitleWords = 3;
constexpr int AddressLimit = 250;

void buildEmergencyContactDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *grid = new QGridLayout;
    int row = 0;
    auto line = [&](const char *label, QWidget *w, int id, QWidget *extra = nullptr,
                    int extraId = 0) {
        grid->addWidget(new QLabel(label, page), row, 0);
        grid->addWidget(w, row, 1, 1, extra ? 1 : 2);
        mfc::bindControl(w, id);
        if (extra) {
            grid->addWidget(extra, row, 2);
            mfc::bindControl(extra, extraId);
        }
        ++row;
    };
    auto limited = [&](int limit) {
        auto *e = new QLineEdit(page);
        e->setMaxLength(limit);
        return e;
    };
    auto combo = [&](int limit, bool sorted) {
        auto *c = new QComboBox(page);
        c->setEditable(true);
        c->setInsertPolicy(sorted ? QComboBox::InsertAlphabetically : QComboBox::NoInsert);
        c->lineEdit()->setMaxLength(limit);
        return c;
    };
    line("Contact ID:", new QLabel("Unassigned", page), Dialog::IDC_ID,
         new QCheckBox("Hide this contact in selection lists", page), Dialog::IDC_HIDDEN);
    auto *title = combo(8, false);
    grid->addWidget(new QLabel("Name:", page), row, 0);
    grid->addWidget(title, row, 1);
    mfc::bindControl(title, Dialog::IDC_TITLE);
    auto *names = new QHBoxLayout;
    for (int id : {Dialog::IDC_NAME, Dialog::IDC_SURNAME}) {
        auto *e = limited(32);
        mfc::bindControl(e, id);
        names->addWidget(e);
    }
    grid->addLayout(names, row++, 2);
    line("Relationship to member:", combo(40, true), Dialog::IDC_RELATIONSHIP);
    auto *address = new QPlainTextEdit(page);
    address->setMaximumHeight(70);
    line("Address:", address, Dialog::IDC_ADDRESS);
    line("Town/City:", limited(32), Dialog::IDC_TOWN);
    line("County/State:", limited(32), Dialog::IDC_COUNTY);
    line("Postcode/Zip:", limited(10), Dialog::IDC_POSTCODE, new QPushButton("...", page),
         Dialog::IDC_LOOKUP);
    line("Phone:", limited(20), Dialog::IDC_PHONE);
    line("Mobile:", limited(20), Dialog::IDC_MOBILE);
    line("E-Mail:", limited(40), Dialog::IDC_EMAIL);
    layout->addLayout(grid);
    fennick::detail::addButtons(page, layout, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}});
}

const mfc::DialogTemplate &emergencyContactTemplate()
{
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            Dialog::IDD, {"Edit Emergency Contact", CSize(480, 420), buildEmergencyContactDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(Dialog::IDD);
}

void fillCombo(QComboBox *combo, int type)
{
    zeviq::ZKArray<TextInfo> words;
    TextInfo::loadRecordsOfType(type, words, "type, id");
    for (int i = 0; i < words.size(); ++i)
        combo->addItem(zeviq::toQString(words[i].text()));
}

} // namespace

EditEmergencyContactDialog::EditEmergencyContactDialog(EmergencyContact *record, CWnd *parent)
    : CDialog(IDD, parent), m_record(record)
{
    m_relationship = record->relationship();
    Contact *contact = record->getContact();
    m_title = contact->title();
    m_name = contact->name();
    m_surname = contact->surname();
    m_phone = contact->phone(0, false);
    m_mobile = contact->phone(2, false);
    m_email = contact->email(0, false);
    m_hidden = contact->hidden() ? 1 : 0;
    if (Address *home = contact->getAddress(0, false, false)) {
        m_address = home->street();
        m_address.replaceAll("\n", "\r\n");
        m_town = home->town();
        m_county = home->county();
        m_postcode = home->postcode();
    }
    m_idText = contact->id() != 0 ? ZKString::valueOf(contact->id()) : theFennick.getString(20069);
    if (contact->id() == 0) {
        m_hidden = 1;
        contact->cancelled(false);
        contact->gender(0);
    }
    InitModalIndirect(emergencyContactTemplate(), parent);
}

EditEmergencyContactDialog::~EditEmergencyContactDialog() = default;

BOOL EditEmergencyContactDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    QObject::connect(qobject_cast<QLineEdit *>(GetDlgItem(IDC_POSTCODE)->m_hWnd),
                     &QLineEdit::textEdited, m_hWnd, [this](const QString &text) {
                         auto *edit = qobject_cast<QLineEdit *>(GetDlgItem(IDC_POSTCODE)->m_hWnd);
                         if (text != text.toUpper()) {
                             const int at = edit->cursorPosition();
                             edit->setText(text.toUpper());
                             edit->setCursorPosition(at);
                         }
                         UpdateData(TRUE);
                     });
    QObject::connect(qobject_cast<QCheckBox *>(GetDlgItem(IDC_HIDDEN)->m_hWnd), &QCheckBox::clicked,
                     m_hWnd, [this] { UpdateData(TRUE); });
    auto *address = qobject_cast<QPlainTextEdit *>(GetDlgItem(IDC_ADDRESS)->m_hWnd);
    QObject::connect(address, &QPlainTextEdit::textChanged, m_hWnd, [address] {
        if (address->toPlainText().size() > AddressLimit) {
            QString cut = address->toPlainText().left(AddressLimit);
            address->setPlainText(cut);
            address->moveCursor(QTextCursor::End);
        }
    });
    return TRUE;
}

void EditEmergencyContactDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    if (!m_filled && !dx->m_bSaveAndValidate) {
        m_filled = true;
        m_idStatic.SetTextColor(IdColor);
        fillCombo(qobject_cast<QComboBox *>(GetDlgItem(IDC_RELATIONSHIP)->m_hWnd),
                  RelationshipWords);
        fillCombo(qobject_cast<QComboBox *>(GetDlgItem(IDC_TITLE)->m_hWnd), TitleWords);
    }
    DDX_Control(dx, IDC_ID, m_idStatic);
    DDX_Text(dx, IDC_ID, m_idText);
    DDX_Check(dx, IDC_HIDDEN, m_hidden);
    CString title(m_title), relationship(m_relationship);
    DDX_CBString(dx, IDC_TITLE, title);
    DDX_CBString(dx, IDC_RELATIONSHIP, relationship);
    m_title = title;
    m_relationship = relationship;
    DDX_Text(dx, IDC_NAME, m_name);
    DDX_Text(dx, IDC_SURNAME, m_surname);
    auto *address = qobject_cast<QPlainTextEdit *>(GetDlgItem(IDC_ADDRESS)->m_hWnd);
    if (dx->m_bSaveAndValidate) {
        m_address = zeviq::fromQString(address->toPlainText());
        m_address.replaceAll("\n", "\r\n");
    } else {
        QString text = zeviq::toQString(m_address);
        text.replace("\r\n", "\n");
        if (address->toPlainText() != text)
            address->setPlainText(text);
    }
    DDX_Text(dx, IDC_TOWN, m_town);
    DDX_Text(dx, IDC_COUNTY, m_county);
    DDX_Text(dx, IDC_POSTCODE, m_postcode);
    DDX_Text(dx, IDC_PHONE, m_phone);
    DDX_Text(dx, IDC_MOBILE, m_mobile);
    DDX_Text(dx, IDC_EMAIL, m_email);
    GetDlgItem(IDC_LOOKUP)->EnableWindow(theDabrik.canLookupPostcode() && !m_postcode.isEmpty());
}

void EditEmergencyContactDialog::lookUp()
{
    UpdateData(TRUE);
    Pellock::PLAddress found;
    if (!theDabrik.lookupPostcode(m_postcode, found))
        return;
    m_postcode = found.postcode();
    m_county = found.county();
    m_town = found.town();
    m_address = found.property();
    for (const ZKString *part : {&found.street(), &found.locality()})
        if (!part->isEmpty())
            m_address += (m_address.isEmpty() ? ZKString() : ZKString("\r\n")) + *part;
    UpdateData(FALSE);
}

void EditEmergencyContactDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    Contact *contact = m_record->getContact();
    if (contact->id() == 0) {
        db::DBGeneralDatabase *database = theDabrik.getDB();
        if (database) {
            const ZKString condition = "name = " + database->sqlQuote(m_name) +
                                       " and surname = " + database->sqlQuote(m_surname);
            zeviq::ZKValue count;
            if (database->execute("select count(*) from contact where " + condition, count) == 0 &&
                count.toInt32() > 0 && theFennick.dlgDuplicateContact(condition, this) != IDOK) {
                EndDialog(IDCANCEL);
                return;
            }
        }
    }
    m_record->relationship(m_relationship);
    contact->title(m_title);
    contact->name(m_name);
    contact->surname(m_surname);
    contact->phone(0, m_phone);
    contact->phone(2, m_mobile);
    contact->email(0, m_email);
    contact->hidden(m_hidden != 0);
    if (Address *home = contact->getAddress(0, false, false)) {
        ZKString street = m_address;
        street.replaceAll("\r\n", "\n");
        home->street(street);
        home->town(m_town);
        home->county(m_county);
        home->postcode(m_postcode);
    }
    EndDialog(IDOK);
}

BOOL EditEmergencyContactDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_LOOKUP) {
        lookUp();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
