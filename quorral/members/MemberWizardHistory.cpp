/*
 * Keeps a member's history entries as History objects that the dialogs change in memory, with
 * removed ones set aside in m_removed. saveForContact later writes what is new or changed, deletes
 * what was removed, and brings both arrays up to date if all of it succeeded.
 */
#include "members/MemberWizardHistory.h"

#include <vector>

#include <QRegularExpression>

#include "dabrik/Contact.h"
#include "fennick/AppConfig.h"
#include "members/EditHistoryEntryDialog.h"
#include "members/MemberStrings.h"
#include "members/MemberWizard.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

constexpr UINT DateColumn = 20233;
constexpr UINT TextColumn = 20234;

} // namespace

MemberWizardHistory::MemberWizardHistory(MemberWizard *sheet)
    : MemberWizardListPage(sheet, CaptionString, DescriptionString, {DateColumn, TextColumn})
{
}

void MemberWizardHistory::LoadData()
{
    m_records.clear();
    m_removed.clear();
    if (contact().id() != 0)
        History::loadRecordsForMember(contact().id(), History::ObjectMember, m_records, ZKString());
}

// Cuts at the first carriage return or line feed, then by length. A first line of 30 characters
// stays whole, one of 35 becomes its first 30 and "...". Text dropped after a line break adds no
// dots.
ZKString MemberWizardHistory::shortText(const ZKString &text)
{
    QString line = zeviq::toQString(text);
    const int end = line.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (end >= 0)
        line.truncate(end);
    if (line.size() > ShownLength)
        line = line.left(ShownLength) + QStringLiteral("...");
    return zeviq::fromQString(line);
}

void MemberWizardHistory::GetRowTexts(int row, zeviq::ZKStringArray &texts)
{
    if (row < 0 || row >= m_records.size())
        return;
    const History &entry = m_records[row];
    texts.add(entry.date().toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored)));
    texts.add(shortText(entry.text()));
}

bool MemberWizardHistory::OnAddRow(int row)
{
    // An index inside the list inserts before that entry; a negative one or one past the end
    // appends. The dialog works directly on the inserted element, so a cancel has to take it out
    // again.
    const int at = row >= 0 && row < m_records.size() ? row : m_records.size();
    m_records.insert(at, History());
    EditHistoryEntryDialog dialog(&m_records[at], this);
    if (dialog.DoModal() != IDOK) {
        m_records.remove(at);
        return false;
    }
    m_records[at].objtype(History::ObjectMember);
    return true;
}

bool MemberWizardHistory::OnEditRow(int row)
{
    if (row < 0 || row >= m_records.size())
        return false;
    EditHistoryEntryDialog dialog(&m_records[row], this);
    return dialog.DoModal() == IDOK;
}

bool MemberWizardHistory::OnRemoveRow(int row)
{
    if (row < 0 || row >= m_records.size())
        return false;
    m_removed.add(m_records.remove(row));
    return true;
}

void MemberWizardHistory::saveForContact()
{
    wizard()->m_changes = true;
    const int contactId = contact().id();
    // Saved into copies, so that a failed OK leaves the entries as they were for the next.
    zeviq::ZKArray<History> records(m_records);
    std::vector<int> removed;
    const bool stored = MemberWizardPage::storeAtOnce(wizard(), [&] {
        for (History &entry : records) {
            // A new entry gets its owner here and not in OnAddRow, since the contact may have had
            // no id at that time. Marking it changed keeps the check below from skipping it.
            if (entry.memberid() != contactId) {
                entry.memberid(contactId);
                entry.setChanged(true);
            }
            if (!entry.isChanged())
                continue;
            if (!entry.save(false))
                return false;
            entry.setLoaded(true);
            entry.saveIdentifier();
            entry.setChanged(false);
        }
        // An entry that was added and removed before any save has no database row to delete.
        for (int i = 0; i < m_removed.size(); ++i) {
            if (!m_removed[i].isLoaded())
                continue;
            if (!m_removed[i].remove())
                return false;
            removed.push_back(i);
        }
        return true;
    });
    if (!stored)
        return;
    m_records = records;
    // Indexes were collected in ascending order and are removed from the back, so that the rest
    // stay valid: with 0 and 2, removing 0 first would move the other entry to 1.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
        m_removed.remove(*it);
}
