#include "members/MemberWizardEmergency.h"

#include "dabrik/Contact.h"
#include "fennick/Fennick.h"
#include "members/MemberStrings.h"
#include "members/MemberWizard.h"

using zeviq::ZKString;

namespace {

constexpr int HomePhone = 0;
constexpr int MobilePhone = 2;

} // namespace

MemberWizardEmergency::MemberWizardEmergency(MemberWizard *sheet)
    // id, name, relationship, home phone, mobile
    : MemberWizardListPage(sheet, CaptionString, DescriptionString,
                           {20035, 20051, 20060, 20057, 20058})
{
}

void MemberWizardEmergency::LoadData()
{
    m_records.clear();
    m_removed.clear();
    if (contact().id() == 0)
        return;
    zeviq::ZKArray<EmergencyContact> links;
    EmergencyContact::loadRecordsContactFor(links, contact().id());
    for (const EmergencyContact &link : links) {
        m_records.push_back(std::make_unique<EmergencyContact>(link));
        m_records.back()->setLoaded(true);
        m_records.back()->setChanged(false);
    }
}

void MemberWizardEmergency::GetRowTexts(int row, zeviq::ZKStringArray &texts)
{
    if (row < 0 || row >= GetRowCount())
        return;
    const EmergencyContact &link = *m_records[static_cast<size_t>(row)];
    const Contact *person = link.getContact();
    texts.add(ZKString::valueOf(person->id()));
    texts.add(person->fullname(ZKString()));
    texts.add(link.relationship());
    texts.add(person->phone(HomePhone, false));
    texts.add(person->phone(MobilePhone, false));
}

bool MemberWizardEmergency::OnEditRow(int row)
{
    if (row < 0 || row >= GetRowCount())
        return false;
    return theFennick.dlgEditEmergencyContact(*m_records[static_cast<size_t>(row)], nullptr) ==
           IDOK;
}

bool MemberWizardEmergency::OnAddRow(int)
{
    m_records.push_back(std::make_unique<EmergencyContact>());
    if (OnEditRow(GetRowCount() - 1))
        return true;
    m_records.pop_back();
    return false;
}

bool MemberWizardEmergency::OnAddExistingRow(int)
{
    int id = 0;
    if (theFennick.dlgSelectContact(id, false, nullptr) != IDOK)
        return false;
    bool restored = false;
    for (auto it = m_removed.begin(); it != m_removed.end(); ++it) {
        if ((*it)->id() == id) {
            m_records.push_back(std::move(*it));
            m_removed.erase(it);
            restored = true;
            break;
        }
    }
    if (!restored) {
        for (const auto &link : m_records) {
            if (link->id() == id) {
                Fennick::messageBox(memberString(AlreadyChosenString), MB_OK | MB_ICONINFORMATION);
                return false;
            }
        }
        m_records.push_back(std::make_unique<EmergencyContact>());
        m_records.back()->id(id);
    }
    if (OnEditRow(GetRowCount() - 1))
        return true;
    // A link taken back and then cancelled is removed again, as the operator last asked.
    if (restored)
        m_removed.push_back(std::move(m_records.back()));
    m_records.pop_back();
    return false;
}

bool MemberWizardEmergency::OnRemoveRow(int row)
{
    if (row < 0 || row >= GetRowCount())
        return false;
    m_removed.push_back(std::move(m_records[static_cast<size_t>(row)]));
    m_records.erase(m_records.begin() + row);
    return true;
}

void MemberWizardEmergency::saveForContact()
{
    const int contactId = contact().id();
    std::vector<EmergencyContact *> removed, saved;
    const bool stored = MemberWizardPage::storeAtOnce(wizard(), [&] {
        for (const auto &link : m_removed) {
            if (!link->isLoaded())
                continue;
            if (!link->remove())
                return false;
            removed.push_back(link.get());
        }
        for (const auto &link : m_records) {
            if (link->isLoaded() && !link->isChanged() && !link->getContact()->isChanged())
                continue;
            link->contactfor(contactId);
            if (!link->save(false))
                return false;
            saved.push_back(link.get());
        }
        return true;
    });
    if (!stored) {
        // Rolled back: what was removed is still stored and is removed on the next OK.
        for (EmergencyContact *link : removed)
            link->setLoaded(true);
        return;
    }
    for (EmergencyContact *link : saved) {
        link->setLoaded(true);
        link->saveIdentifier();
        link->setChanged(false);
        Contact *person = link->getContact();
        person->setLoaded(true);
        person->saveIdentifier();
        person->setChanged(false);
    }
    if (!saved.empty() || !removed.empty())
        EmergencyContact::invalidateCache();
}
