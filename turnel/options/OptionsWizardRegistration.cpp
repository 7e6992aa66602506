// The options page "Registration".
#include "options/OptionsWizardRegistration.h"

#include "MainApp.h"
#include "fennick/AppConfig.h"
#include "lintrel/DDXHelpers.h"

namespace {

// Builds the registration page and keeps its settings in step with the stored options. LoadData()
// reads them into members, exchange() moves them to or from the controls, and SaveData() stores
// them, but only once exchange() has run. What can be changed depends on three things together:
// the interactive setting, the modules enabled in the configuration, and the ticks on this page.
// exchange() works that out anew on each run, so a changed tick takes effect with the next
// exchange.
void build(PageLayout &page)
{
    using P = OptionsWizardRegistration;
    page.row({page.check(P::IDC_REGISTRATION, "Enable member registration")});
    page.row(
        {page.check(P::IDC_LIMIT_PREFIXES, "Only register new cards with the following prefixes:"),
         page.edit(P::IDC_PREFIX_LIST)});
    page.row({page.check(P::IDC_SELF_REGISTRATION,
                         "Enable members to register themselves when an unrecognised card is "
                         "scanned\n(non-interactive mode only).")});
    // This label and the one for pre-registered members carry ids, unlike a plain caption, because
    // exchange() greys them together with their drop-downs.
    page.row({page.label("Member type to use for self-registered members:",
                         P::IDC_SELF_MEMBER_TYPE_LABEL),
              page.dropDown(P::IDC_SELF_MEMBER_TYPE)});
    page.row({page.check(P::IDC_PRE_REGISTRATION, "Enable the use of pre-registration data")});
    page.row(
        {page.label("Member type to use for pre-registered members:", P::IDC_PRE_MEMBER_TYPE_LABEL),
         page.dropDown(P::IDC_PRE_MEMBER_TYPE)});
    page.group(P::IDC_FIELDS_GROUP, "Optional Registration Fields");
    page.row({page.check(P::IDC_GENDER, "Gender"), page.check(P::IDC_BIRTHDAY, "Birthday"),
              page.check(P::IDC_ADDRESS, "Address")});
    page.row({page.check(P::IDC_EMAIL, "E-Mail"), page.check(P::IDC_PHONE, "Phone"),
              page.check(P::IDC_MOBILE, "Mobile")});
    page.close();
    page.stretch();
}

} // namespace

OptionsWizardRegistration::OptionsWizardRegistration(CGenericPropertySheet *sheet)
    : OptionsPage(sheet, IDD, "Registration", build)
{
}

// The defaults leave every feature and optional field off until it is stored otherwise. The keys
// of the optional fields begin with MemberSelfRegistration; they have to match those in SaveData()
// exactly, or a saved choice would not be found again.
void OptionsWizardRegistration::LoadData()
{
    m_registration = option("EnableMemberRegistration", 0);
    m_limitPrefixes = option("LimitRegistrationCodePrefixes", 0);
    m_prefixList = option("LimitRegistrationCodePrefixList", zeviq::ZKString());
    m_selfRegistration = option("EnableMemberSelfRegistration", 0);
    m_selfMemberType = option("MemberSelfRegistrationMemberType", 0);
    m_preRegistration = option("EnableMemberPreRegistration", 0);
    m_preMemberType = option("MemberPreRegistrationMemberType", 0);
    m_gender = option("MemberSelfRegistrationGender", 0);
    m_birthday = option("MemberSelfRegistrationBirthday", 0);
    m_address = option("MemberSelfRegistrationAddress", 0);
    m_email = option("MemberSelfRegistrationEMail", 0);
    m_phone = option("MemberSelfRegistrationPhone", 0);
    m_mobile = option("MemberSelfRegistrationMobile", 0);
}

void OptionsWizardRegistration::exchange(CDataExchange *dx)
{
    // Set in either direction of the exchange and not cleared again. From here on SaveData()
    // writes the page.
    m_shown = true;
    DDX_Check(dx, IDC_REGISTRATION, m_registration);
    DDX_Check(dx, IDC_LIMIT_PREFIXES, m_limitPrefixes);
    DDX_Text(dx, IDC_PREFIX_LIST, m_prefixList);
    DDX_Check(dx, IDC_SELF_REGISTRATION, m_selfRegistration);
    // The two drop-downs have a record list each, so the type for self-registered members and the
    // one for pre-registered members are chosen independently.
    m_selfTypes.exchange(dx, IDC_SELF_MEMBER_TYPE, m_selfMemberType);
    DDX_Check(dx, IDC_PRE_REGISTRATION, m_preRegistration);
    m_preTypes.exchange(dx, IDC_PRE_MEMBER_TYPE, m_preMemberType);
    DDX_Check(dx, IDC_GENDER, m_gender);
    DDX_Check(dx, IDC_BIRTHDAY, m_birthday);
    DDX_Check(dx, IDC_ADDRESS, m_address);
    DDX_Check(dx, IDC_EMAIL, m_email);
    DDX_Check(dx, IDC_PHONE, m_phone);
    DDX_Check(dx, IDC_MOBILE, m_mobile);

    // The conditions are taken after the exchange, so they follow the ticks as they stand now. For
    // example, with interactive mode off, registration ticked, and only the self-registration
    // module enabled, self is true and pre is false: the prefix limit opens while the
    // pre-registration controls stay grey.
    const bool n = !isInteractive();
    const bool s = theAppConfig.isEnabled(MainApp::ModuleSelfRegistration);
    const bool p = theAppConfig.isEnabled(MainApp::ModulePreRegistration);
    const bool r = m_registration != 0;
    const bool self = n && r && s;
    const bool pre = n && r && p;
    // The main tick is of use with either module, so one of them is enough to open it.
    enable(IDC_REGISTRATION, n && (s || p));
    enable(IDC_SELF_REGISTRATION, n && r && (s || p));
    enable(IDC_LIMIT_PREFIXES, self);
    // The list can be edited only while the limit is ticked; its text is kept and saved even when
    // greyed.
    enable(IDC_PREFIX_LIST, self && m_limitPrefixes);
    for (int id : {IDC_SELF_MEMBER_TYPE, IDC_SELF_MEMBER_TYPE_LABEL, IDC_FIELDS_GROUP}) {
        enable(id, self && m_selfRegistration);
    }
    for (int id : {IDC_GENDER, IDC_BIRTHDAY, IDC_ADDRESS, IDC_EMAIL, IDC_PHONE, IDC_MOBILE}) {
        enable(id, self && (m_selfRegistration || m_preRegistration));
    }
    enable(IDC_PRE_REGISTRATION, pre);
    // The member type matters only once pre-registration itself is ticked, so it needs one
    // condition more than the check above.
    enable(IDC_PRE_MEMBER_TYPE, pre && m_preRegistration);
    enable(IDC_PRE_MEMBER_TYPE_LABEL, pre && m_preRegistration);
}

void OptionsWizardRegistration::SaveData()
{
    // A page that was never exchanged leaves the stored options as they are, so the defaults from
    // LoadData() are not written for keys nobody has set.
    if (!m_shown) {
        return;
    }
    setOption("EnableMemberRegistration", m_registration);
    setOption("LimitRegistrationCodePrefixes", m_limitPrefixes);
    setOption("LimitRegistrationCodePrefixList", m_prefixList);
    setOption("EnableMemberSelfRegistration", m_selfRegistration);
    setOption("MemberSelfRegistrationMemberType", m_selfMemberType);
    setOption("EnableMemberPreRegistration", m_preRegistration);
    setOption("MemberPreRegistrationMemberType", m_preMemberType);
    setOption("MemberSelfRegistrationGender", m_gender);
    setOption("MemberSelfRegistrationBirthday", m_birthday);
    setOption("MemberSelfRegistrationAddress", m_address);
    setOption("MemberSelfRegistrationEMail", m_email);
    setOption("MemberSelfRegistrationPhone", m_phone);
    setOption("MemberSelfRegistrationMobile", m_mobile);
    theApp.loadOptions();
}
