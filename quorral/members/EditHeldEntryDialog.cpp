/*
 * Edits a copy of a held entry's category and period and writes it back on OK. The constructor
 * takes the values from the record, and OnInitDialog loads the categories and connects the
 * controls. Each date is kept twice, as the text in the edit and as a ZKDate, and the date
 * handlers carry a change in one over to the other. Every exchange ends by setting the OK button
 * from isComplete(). m_exchanging marks a running exchange, so that text it writes does not call
 * the handlers again.
 */
#include "members/EditHeldEntryDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include "dabrik/InsuranceCategory.h"
#include "dabrik/LicenceCategory.h"
#include "dabrik/MemberInsurance.h"
#include "dabrik/MemberLicence.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKDate;
using zeviq::ZKString;

namespace {

// The ids are the same in both dialogs.
using Ids = EditHeldEntryDialog<MemberInsurance, InsuranceCategory>;

ZKString pattern() { return theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored); }

ZKString shownDate(const ZKDate &date)
{
    // An empty date gives an empty edit, not a formatted one.
    return date.isEmpty() ? ZKString() : date.toString(pattern());
}

void buildEntryDialog(QWidget *page, const char *label)
{
    auto *grid = new QGridLayout(page);
    auto bind = [&](QWidget *w, int id, int row, int column) {
        grid->addWidget(w, row, column);
        mfc::bindControl(w, id);
    };
    grid->addWidget(new QLabel(label, page), 0, 0);
    bind(new QComboBox(page), Ids::IDC_CATEGORY, 0, 1);
    int row = 1;
    // The two periods take rows 1 and 2, which leaves row 3 for the buttons.
    for (auto [text, edit, pick] :
         {std::tuple{"Valid From:", Ids::IDC_VALIDFROM, Ids::IDC_PICKFROM},
          {"Valid To:", Ids::IDC_VALIDTO, Ids::IDC_PICKTO}}) {
        grid->addWidget(new QLabel(text, page), row, 0);
        auto *line = new QLineEdit(page);
        line->setMaxLength(Ids::DateLength);
        bind(line, edit, row, 1);
        bind(new QPushButton("...", page), pick, row, 2);
        ++row;
    }
    auto *ok = new QPushButton("OK", page);
    ok->setDefault(true);
    bind(ok, IDOK, row, 1);
    bind(new QPushButton("Cancel", page), IDCANCEL, row, 2);
    grid->setColumnStretch(1, 1);
}

} // namespace

template <class Entry, class Category>
EditHeldEntryDialog<Entry, Category>::EditHeldEntryDialog(const HeldEntryKind &kind, Entry *record,
                                                          CWnd *parent)
    : CDialog(kind.templateId, parent), m_record(record)
{
    m_category = record->category();
    m_validFrom = record->validFrom();
    m_validTo = record->validTo();
    m_validFromText = shownDate(m_validFrom);
    m_validToText = shownDate(m_validTo);
    // The lambda keeps a copy of this pointer, not of kind, which is a temporary in the derived
    // constructors and gone once construction ends. The text it points to must outlive the dialog,
    // as a string literal does.
    const char *label = kind.label;
    // Built in code rather than kept in the resource modules, whose ids other dialogs share.
    InitModalIndirect(
        mfc::DialogTemplate{CString(kind.caption), CSize(320, 140),
                            [label](QWidget *page) { buildEntryDialog(page, label); }},
        parent);
}

template <class Entry, class Category>
EditHeldEntryDialog<Entry, Category>::~EditHeldEntryDialog() = default;

template <class Entry, class Category>
BOOL EditHeldEntryDialog<Entry, Category>::OnInitDialog()
{
    // The categories and the selection must be ready before CDialog::OnInitDialog, which runs the
    // first exchange; that exchange fills the combo, and m_filled keeps it from being filled
    // again.
    Category::loadRecords(m_categories, ZKString(), ZKString());
    m_selected = -1;
    // Turns the category id into a list position: with ids 4, 7 and 9, category 7 gives 1. With no
    // match m_selected stays -1, and OK is off until a category is chosen.
    for (int i = 0; i < m_categories.size(); ++i)
        if (m_categories[i].id() == m_category)
            m_selected = i;
    CDialog::OnInitDialog();
    auto *combo = qobject_cast<QComboBox *>(GetDlgItem(IDC_CATEGORY)->m_hWnd);
    // The combo holds the categories in the order of m_categories, so its index finds the id.
    // activated comes only from the user's choice, not from an index set in code.
    QObject::connect(combo, &QComboBox::activated, m_hWnd, [this] {
        UpdateData(TRUE);
        m_category =
            m_selected >= 0 && m_selected < m_categories.size() ? m_categories[m_selected].id() : 0;
    });
    for (int id : {IDC_VALIDFROM, IDC_VALIDTO}) {
        auto *edit = qobject_cast<QLineEdit *>(GetDlgItem(id)->m_hWnd);
        // textChanged also fires when code sets the text, as the exchange does, hence the test of
        // m_exchanging.
        QObject::connect(edit, &QLineEdit::textChanged, m_hWnd, [this, id] {
            if (!m_exchanging)
                onDateChanged(id);
        });
        QObject::connect(edit, &QLineEdit::editingFinished, m_hWnd, [this, id] {
            if (!m_exchanging)
                onDateLeft(id);
        });
    }
    for (int id : {IDC_PICKFROM, IDC_PICKTO})
        QObject::connect(qobject_cast<QPushButton *>(GetDlgItem(id)->m_hWnd), &QPushButton::clicked,
                         m_hWnd, [this, id] { pickDate(id); });
    return TRUE;
}

template <class Entry, class Category>
bool EditHeldEntryDialog<Entry, Category>::isComplete() const
{
    // The start must lie before the end: 1 May to 1 May is refused, 1 May to 2 May is complete.
    return m_selected >= 0 && !m_validFrom.isEmpty() && !m_validTo.isEmpty() &&
           m_validFrom < m_validTo;
}

template <class Entry, class Category>
void EditHeldEntryDialog<Entry, Category>::DoDataExchange(CDataExchange *dx)
{
    // Puts the former value back on every way out of the function.
    const QScopedValueRollback exchanging(m_exchanging, true);
    CDialog::DoDataExchange(dx);
    if (!m_filled) {
        m_filled = true;
        // The items must be there before DDX_CBIndex below can select one of them.
        auto *combo = qobject_cast<QComboBox *>(GetDlgItem(IDC_CATEGORY)->m_hWnd);
        for (const Category &c : m_categories)
            combo->addItem(zeviq::toQString(c.name()));
    }
    DDX_CBIndex(dx, IDC_CATEGORY, m_selected);
    DDX_Text(dx, IDC_VALIDFROM, m_validFromText, DateLength);
    DDX_Text(dx, IDC_VALIDTO, m_validToText, DateLength);
    GetDlgItem(IDOK)->EnableWindow(isComplete());
}

template <class Entry, class Category>
void EditHeldEntryDialog<Entry, Category>::onDateChanged(int id)
{
    UpdateData(TRUE);
    // A copy, because the conversion can rewrite its text. Here that result is dropped, so the
    // edit is not reworded while the user types; onDateLeft does that.
    ZKString text = id == IDC_VALIDFROM ? m_validFromText : m_validToText;
    ZKDate date;
    // An empty edit sets an empty date, which makes the entry incomplete and turns OK off.
    if (text.isEmpty() ||
        theAppConfig.convertStringToDate(text, date, util::ZKAppConfig::DateNearest))
        (id == IDC_VALIDFROM ? m_validFrom : m_validTo) = date;
    // This second exchange is needed for the OK button: the one above ran before the date was
    // updated.
    UpdateData(FALSE);
}

template <class Entry, class Category>
void EditHeldEntryDialog<Entry, Category>::onDateLeft(int id)
{
    UpdateData(TRUE);
    ZKString &shown = id == IDC_VALIDFROM ? m_validFromText : m_validToText;
    // An empty date may be left, as isComplete() keeps OK off until it is filled in.
    if (shown.isEmpty())
        return;
    ZKString text = shown;
    ZKDate date;
    if (!theAppConfig.convertStringToDate(text, date, util::ZKAppConfig::DateNearest)) {
        // A date that cannot be read cannot be left.
        GetDlgItem(id)->SetFocus();
        return;
    }
    (id == IDC_VALIDFROM ? m_validFrom : m_validTo) = date;
    // The conversion succeeded and may have put the text in another form; the edit is rewritten
    // only when it differs.
    if (text != shown) {
        shown = text;
        UpdateData(FALSE);
    }
}

template <class Entry, class Category>
void EditHeldEntryDialog<Entry, Category>::pickDate(int id)
{
    UpdateData(TRUE);
    const bool from = id == IDC_PICKFROM;
    ZKString text = from ? m_validFromText : m_validToText;
    ZKDate &date = from ? m_validFrom : m_validTo;
    ZKDate parsed;
    // The picker opens on the date in the edit, or on today when the edit is empty or cannot be
    // read.
    if (text.isEmpty() ||
        !theAppConfig.convertStringToDate(text, parsed, util::ZKAppConfig::DateNearest))
        date = ZKDate::today();
    else
        date = parsed;
    ZKDate picked = date;
    if (theFennick.dlgSelectDate(picked, nullptr) != IDOK)
        return;
    // Date and text are set together here, because onDateChanged is held off while UpdateData
    // writes the edit.
    date = picked;
    (from ? m_validFromText : m_validToText) = picked.toString(pattern());
    UpdateData(FALSE);
}

template <class Entry, class Category>
void EditHeldEntryDialog<Entry, Category>::OnOK()
{
    UpdateData(TRUE);
    // Tested before the first setter, so an incomplete entry leaves the dialog open and the record
    // as it was.
    if (!isComplete())
        return;
    m_record->category(m_category);
    m_record->validFrom(m_validFrom);
    m_record->validTo(m_validTo);
    EndDialog(IDOK);
}

// The template's members are defined in this file, so any further pair of record and category
// needs its own line here to link.
template class EditHeldEntryDialog<MemberInsurance, InsuranceCategory>;
template class EditHeldEntryDialog<MemberLicence, LicenceCategory>;
