// The options page "Notification".
#include "options/OptionsWizardNotify.h"

#include "fennick/Fennick.h"
#include "lintrel/DDXHelpers.h"

namespace {

// Edits the two message targets and the six events that are reported to them. Two layers decide
// what can be changed: the message server's features, asked anew at each exchange, and the ticks
// on the page itself. Both only enable or disable controls; the ten values are loaded, exchanged
// and saved whatever is disabled, so a target set up earlier survives while its feature is
// missing.
void build(PageLayout &page)
{
    using P = OptionsWizardNotify;
    page.row({page.label("When a message server is present on the network send an event "
                         "notification message to the following message targets:")});
    page.row({page.check(P::IDC_BY_EMAIL, "E-Mail"), page.edit(P::IDC_EMAIL_ADDRESS)});
    page.row({page.check(P::IDC_BY_SMS, "SMS Text"), page.edit(P::IDC_MOBILE_NUMBER)});
    page.row({page.label("Send a notification message for the following events:")});
    page.row({page.check(P::IDC_ENTRY, "A member has entered")});
    page.row({page.check(P::IDC_EXIT, "A member has exited")});
    page.row({page.check(P::IDC_ERROR, "Entry is denied")});
    page.row({page.check(P::IDC_WARNING, "Someone with a warning flag enters or exits")});
    page.row({page.check(P::IDC_ERROR_ENTRY,
                         "Someone with an error flag enters (only when status ignored)")});
    page.row({page.check(P::IDC_INVALID_CODE, "An invalid code or ID is entered or scanned")});
    page.stretch();
}

} // namespace

OptionsWizardNotify::OptionsWizardNotify(CGenericPropertySheet *sheet)
    : OptionsPage(sheet, IDD, "Notification", build)
{
    setClicksMarkModified(false);
}

void OptionsWizardNotify::LoadData()
{
    m_byEmail = option("NotifyByEMail", 0);
    m_email = option("NotifyToEMail", zeviq::ZKString());
    m_bySms = option("NotifyBySms", 0);
    m_mobile = option("NotifyToMobile", zeviq::ZKString());
    m_entry = option("NotifyEntry", 0);
    m_exit = option("NotifyExit", 0);
    m_error = option("NotifyError", 0);
    m_warning = option("NotifyWarning", 0);
    m_errorEntry = option("NotifyErrorEntry", 0);
    m_invalidCode = option("NotifyInvalidCode", 0);
}

void OptionsWizardNotify::exchange(CDataExchange *dx)
{
    DDX_Check(dx, IDC_BY_EMAIL, m_byEmail);
    DDX_Text(dx, IDC_EMAIL_ADDRESS, m_email);
    DDX_Check(dx, IDC_BY_SMS, m_bySms);
    DDX_Text(dx, IDC_MOBILE_NUMBER, m_mobile);
    DDX_Check(dx, IDC_ENTRY, m_entry);
    DDX_Check(dx, IDC_EXIT, m_exit);
    DDX_Check(dx, IDC_ERROR, m_error);
    DDX_Check(dx, IDC_WARNING, m_warning);
    DDX_Check(dx, IDC_ERROR_ENTRY, m_errorEntry);
    DDX_Check(dx, IDC_INVALID_CODE, m_invalidCode);

    // Asked on each exchange instead of being kept in a member, so a feature that comes or goes
    // while the sheet is open is noticed at the next exchange.
    const bool email = theFennick.isMessagingFeatureEnabled(FeatureEmail);
    const bool sms = theFennick.isMessagingFeatureEnabled(FeatureSms);
    enable(IDC_BY_EMAIL, email);
    // The address needs the feature and the tick, while the tick box above needs just the feature;
    // otherwise an unticked box could not be ticked again.
    enable(IDC_EMAIL_ADDRESS, email && m_byEmail);
    enable(IDC_BY_SMS, sms);
    enable(IDC_MOBILE_NUMBER, sms && m_bySms);
    // With no feature present, or with neither target ticked, there is nowhere to send to and the
    // six events are disabled. With e-mail present and ticked they are enabled, even without SMS.
    const bool events = (email || sms) && (m_byEmail || m_bySms);
    for (int id :
         {IDC_ENTRY, IDC_EXIT, IDC_ERROR, IDC_WARNING, IDC_ERROR_ENTRY, IDC_INVALID_CODE}) {
        enable(id, events);
    }
}

void OptionsWizardNotify::SaveData()
{
    // The address is written even when its box is unticked, so ticking the box later brings it
    // back.
    setOption("NotifyByEMail", m_byEmail);
    setOption("NotifyToEMail", m_email);
    setOption("NotifyBySms", m_bySms);
    setOption("NotifyToMobile", m_mobile);
    setOption("NotifyEntry", m_entry);
    setOption("NotifyExit", m_exit);
    setOption("NotifyError", m_error);
    setOption("NotifyWarning", m_warning);
    setOption("NotifyErrorEntry", m_errorEntry);
    setOption("NotifyInvalidCode", m_invalidCode);
}
