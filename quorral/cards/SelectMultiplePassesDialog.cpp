/*
 * Lets the operator move passes between a list of available ones and a list of selected ones,
 * where one pass can have several rows. Rows carry an index into m_passes, and m_counts holds,
 * under the same index, how many rows the pass has on the right; the moves must keep the two in
 * step. OnInitDialog loads types and passes, sends preselected codes to the right through
 * fillAvailable and deletes from the queue those that match no loaded pass. After the dialog
 * closes, the caller reads m_passes together with selectionCount.
 */
#include "cards/SelectMultiplePassesDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "cards/PassesView.h"
#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/PendingPrint.h"
#include "dabrik/StoredCode.h"
#include "dorvex/DBGeneralDatabase.h"
#include "fennick/AppDatabase.h"
#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

using D = SelectMultiplePassesDialog;

void build(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    auto *filter = new QComboBox(page);
    mfc::bindControl(filter, D::IdcFilter);
    form->addRow("Show only passes of type:", filter);
    layout->addLayout(form);
    auto *lists = new QHBoxLayout;
    auto list = [&](int id) {
        QTableView *view = CColorListCtrl::createView(page);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        mfc::bindControl(view, id);
        lists->addWidget(view, 1);
    };
    list(D::IdcAvailable);
    auto *moves = new QVBoxLayout;
    moves->addStretch(1);
    for (auto [id, text] : {std::pair{D::IdcAdd, "->"}, std::pair{D::IdcRemove, "<-"}}) {
        auto *button = new QPushButton(text, page);
        button->setFixedWidth(32);
        mfc::bindControl(button, id);
        moves->addWidget(button);
    }
    moves->addStretch(1);
    lists->addLayout(moves);
    list(D::IdcSelected);
    layout->addLayout(lists, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    for (auto [id, text] : {std::pair{IDOK, "OK"}, std::pair{IDCANCEL, "Cancel"}}) {
        auto *button = new QPushButton(text, page);
        mfc::bindControl(button, id);
        bottom->addWidget(button);
    }
    layout->addLayout(bottom);
}

const mfc::DialogTemplate &passesTemplate()
{
    // The static runs the registration once, on first use, and ahead of the lookup below, which
    // needs the dialog to be there.
    static const bool added = [] {
        mfc::ResourceModule::program().addDialog(
            D::IDD, {"Select Multiple Passes", CSize(760, 480), build});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::program().dialog(D::IDD);
}

bool sameCode(const ZKString &a, const ZKString &b)
{
    return dabrik::sameCode(a, b, Pass::CodeLength);
}

} // namespace

SelectMultiplePassesDialog::SelectMultiplePassesDialog(CWnd *parent) : CDialog(IDD, parent)
{
    InitModalIndirect(passesTemplate(), parent);
}

int SelectMultiplePassesDialog::selectionCount(int index) const
{
    return index >= 0 && index < static_cast<int>(m_counts.size())
               ? m_counts[static_cast<size_t>(index)]
               : 0;
}

BOOL SelectMultiplePassesDialog::OnInitDialog()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The types must be loaded before the base call, because that runs DoDataExchange, which fills
    // the filter box from them.
    PassType::loadRecords(m_types, ZKString(), ZKString());
    CDialog::OnInitDialog();
    zeviq::ZKStringArray columns;
    for (const char *title : {"Code", "Type", "Count", "Expiry"})
        columns.add(title);
    for (CColorListCtrl *list : {&m_available, &m_selected}) {
        list->SetColumns(columns);
        // With m_hWnd as context, Qt drops the connection when that widget is destroyed, so the
        // lambda doesn't outlive the window.
        QObject::connect(list->view()->selectionModel(), &QItemSelectionModel::selectionChanged,
                         m_hWnd, [this] { updateButtons(); });
    }
    QObject::connect(m_available.view(), &QTableView::doubleClicked, m_hWnd,
                     [this] { moveToSelected(); });
    QObject::connect(m_selected.view(), &QTableView::doubleClicked, m_hWnd,
                     [this] { moveToAvailable(); });
    QObject::connect(qobject_cast<QComboBox *>(GetDlgItem(IdcFilter)->m_hWnd),
                     &QComboBox::activated, m_hWnd, [this] { filterChosen(); });

    db::DBGeneralDatabase *database = theDabrik.getDB();
    // A pass that expires today still counts as valid, as does one with no expiry date.
    if (database)
        Pass::loadRecords(m_passes,
                          "where cancelled = " + database->sqlBooleanString(false) +
                              " and (expires is Null or  expires >= " +
                              database->sqlDateString(DabrikClock::today()) + ")",
                          ZKString());
    // One zero per pass, set before fillAvailable, which indexes the counts by pass.
    m_counts.assign(static_cast<size_t>(m_passes.size()), 0);
    // The queue is read only when the caller gave no codes of its own, so a list being edited
    // isn't mixed with queued cards.
    if (m_preselected.isEmpty() &&
        theAppDB.getOptionInteger("options", "AddNewPassesToPrintList", 0) != 0) {
        zeviq::ZKArray<PendingPrint> queued;
        PendingPrint::loadRecords(
            queued, ZKString::format("where type = %d", PendingPrint::TypePass), "order by id");
        for (int i = 0; i < queued.size(); ++i)
            m_preselected.add(queued[i].code());
    }
    // No type filter here: under a filter, codes of valid passes of other types would stay in
    // m_preselected and be deleted from the queue below.
    fillAvailable(-1);
    // What is still preselected belongs to no pass that can be printed.
    if (database && !m_preselected.isEmpty()) {
        const ZKString head =
            ZKString::format("delete from pendingprint where type = %d", PendingPrint::TypePass);
        for (const ZKString &statement :
             PassesView::purgeStatements(head, m_preselected.toVector()))
            database->execute(statement);
    }
    // Empty from here on, so later fillAvailable calls just list passes and match nothing.
    m_preselected.clear();
    updateButtons();
    QApplication::restoreOverrideCursor();
    return TRUE;
}

void SelectMultiplePassesDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IdcAvailable, m_available);
    DDX_Control(dx, IdcSelected, m_selected);
    // The box is filled on the first load only, otherwise each UpdateData(FALSE) would add the
    // entries again. It has to be filled before DDX_CBIndex can select one of them.
    if (!dx->m_bSaveAndValidate && !m_filterFilled) {
        auto *filter = qobject_cast<QComboBox *>(GetDlgItem(IdcFilter)->m_hWnd);
        filter->addItem("All Types");
        for (int i = 0; i < m_types.size(); ++i)
            filter->addItem(zeviq::toQString(m_types[i].description()));
        m_filter = 0;
        m_filterFilled = true;
    }
    DDX_CBIndex(dx, IdcFilter, m_filter);
}

ZKString SelectMultiplePassesDialog::typeText(const Pass &pass) const
{
    for (int i = 0; i < m_types.size(); ++i)
        if (m_types[i].id() == pass.type())
            return m_types[i].description();
    // A type that isn't among the loaded ones still gets a text, such as "Pass Type 7" for id 7.
    return ZKString::format("Pass Type %d", pass.type());
}

zeviq::ZKStringArray SelectMultiplePassesDialog::rowTexts(const Pass &pass, bool loadedTypes) const
{
    // The order must match the columns set in OnInitDialog.
    zeviq::ZKStringArray texts;
    texts.add(pass.code());
    texts.add(loadedTypes ? typeText(pass) : pass.typeAsString());
    texts.add(pass.countAsString());
    texts.add(pass.expiresAsString());
    return texts;
}

void SelectMultiplePassesDialog::addSelectedRow(int index, bool loadedTypes)
{
    m_selected.Add(rowTexts(m_passes[index], loadedTypes), -1, -1,
                   reinterpret_cast<void *>(static_cast<intptr_t>(index)));
}

void SelectMultiplePassesDialog::fillAvailable(int typePosition)
{
    // The filter box has "All Types" at 0, so callers pass m_filter - 1: 0 gives -1 and no filter,
    // 2 gives m_types[1]. A position past the end also means no filter.
    const bool filtered = typePosition >= 0 && typePosition < m_types.size();
    const int typeId = filtered ? m_types[typePosition].id() : 0;
    m_available.SetRedraw(FALSE);
    m_available.DeleteAllItems();
    bool movedRight = false;
    for (int i = 0; i < m_passes.size(); ++i) {
        if (m_counts[static_cast<size_t>(i)] != 0 || (filtered && m_passes[i].type() != typeId))
            continue;
        const Pass &pass = m_passes[i];
        bool matched = false;
        // Runs backwards because remove shifts the later entries down. With A, B, A preselected,
        // pass A matches at 2 and at 0 and ends with a count of 2, two rows on the right and none
        // on the left.
        for (int p = m_preselected.size() - 1; p >= 0; --p) {
            if (!sameCode(m_preselected[p], pass.code()))
                continue;
            m_preselected.remove(p);
            ++m_counts[static_cast<size_t>(i)];
            addSelectedRow(i, true);
            matched = movedRight = true;
        }
        if (!matched)
            m_available.Add(rowTexts(pass, true), -1, -1,
                            reinterpret_cast<void *>(static_cast<intptr_t>(i)));
    }
    m_available.SetRedraw(TRUE);
    m_available.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
    m_available.SetFlags(m_available.GetFlags() | CColorListCtrl::FullRowSelect);
    if (movedRight) {
        m_selected.SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
        m_selected.SetFlags(m_selected.GetFlags() | CColorListCtrl::FullRowSelect);
    }
}

void SelectMultiplePassesDialog::moveToSelected()
{
    zeviq::ZKArray<int> rows;
    if (m_available.GetSelectedRows(rows) == 0)
        return;
    // The item data is read for all rows before one is deleted, as a deletion shifts the rows
    // behind it.
    for (int i = 0; i < rows.size(); ++i) {
        const int index = static_cast<int>(m_available.GetItemData(rows[i]));
        ++m_counts[static_cast<size_t>(index)];
        addSelectedRow(index, false);
    }
    // Deleting from the end keeps the smaller row numbers valid: of rows 1 and 3, 3 goes first.
    // This relies on GetSelectedRows giving them in rising order.
    for (int i = rows.size() - 1; i >= 0; --i)
        m_available.DeleteItem(rows[i]);
    fitColumns();
    updateButtons();
}

void SelectMultiplePassesDialog::moveToAvailable()
{
    zeviq::ZKArray<int> rows;
    if (m_selected.GetSelectedRows(rows) == 0)
        return;
    for (int i = 0; i < rows.size(); ++i)
        --m_counts[static_cast<size_t>(m_selected.GetItemData(rows[i]))];
    for (int i = rows.size() - 1; i >= 0; --i)
        m_selected.DeleteItem(rows[i]);
    // The left list is rebuilt, not appended to, so a pass returns to its place in m_passes order,
    // and only if its count fell to 0 and its type fits the filter. Taking back one of two rows
    // leaves a count of 1, and the pass stays on the right only.
    fillAvailable(m_filter - 1);
    fitColumns();
    updateButtons();
}

void SelectMultiplePassesDialog::filterChosen()
{
    // Brings the box's choice into m_filter first; the right-hand list is not filtered.
    UpdateData(TRUE);
    fillAvailable(m_filter - 1);
    updateButtons();
}

void SelectMultiplePassesDialog::fitColumns()
{
    for (CColorListCtrl *list : {&m_available, &m_selected}) {
        list->SetAllColumnWidths(LVSCW_AUTOSIZE_USEHEADER);
        list->SetFlags(list->GetFlags() | CColorListCtrl::FullRowSelect);
    }
}

void SelectMultiplePassesDialog::updateButtons()
{
    zeviq::ZKArray<int> rows;
    GetDlgItem(IdcAdd)->EnableWindow(m_available.GetSelectedRows(rows) > 0);
    GetDlgItem(IdcRemove)->EnableWindow(m_selected.GetSelectedRows(rows) > 0);
    // The OK button stays disabled while the right-hand list is empty.
    GetDlgItem(IDOK)->EnableWindow(m_selected.GetItemCount() > 0);
}

BOOL SelectMultiplePassesDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IdcAdd: moveToSelected(); return TRUE;
    case IdcRemove: moveToAvailable(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}
