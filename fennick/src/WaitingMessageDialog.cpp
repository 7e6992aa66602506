// The waiting box: its template in the library's resources and the tick that follows the
// membership server's connection.
#include "fennick/WaitingMessageDialog.h"

#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"

#include "zeviq/ZKCheckedFormat.h"

#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"
#include "zeviq/ZKRegistry.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void buildWaitingDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *message = new QLabel("Message", page);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    layout->addWidget(message);
    mfc::bindControl(message, WaitingMessageDialog::IDC_MESSAGE);
    auto *indicator = new QWidget(page);
    indicator->setFixedHeight(12);
    layout->addWidget(indicator);
    mfc::bindControl(indicator, WaitingMessageDialog::IDC_INDICATOR);
    auto *cancel = new QPushButton("Cancel", page);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    mfc::bindControl(cancel, IDCANCEL);
}

const mfc::DialogTemplate &waitingTemplate()
{
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            WaitingMessageDialog::IDD,
            {"Waiting for connection....", CSize(480, 120), buildWaitingDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(WaitingMessageDialog::IDD);
}

} // namespace

WaitingMessageDialog::WaitingMessageDialog() : CDialog(IDD, nullptr)
{
    InitModalIndirect(waitingTemplate(), nullptr);
    const zeviq::ZKString host = theAppConfig.getRegistryString(
        zeviq::ZKString(), "hostname", "localhost", zeviq::ZKRegistryLocalMachine);
    m_message = zeviq::zk_formatChecked(theFennick.getString(20074),
                                        "Waiting for connection to membership server on %s", host);
}

WaitingMessageDialog::~WaitingMessageDialog() = default;

void WaitingMessageDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_MESSAGE, m_message);
    DDX_Control(dx, IDC_INDICATOR, m_indicator);
}

BOOL WaitingMessageDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(theAppConfig.program().name());
    m_timer = SetTimer(TickTimer, 20);
    m_indicator.SetMaximum(100);
    m_indicator.SetPosition(0);
    m_step = 1;
    return TRUE;
}

void WaitingMessageDialog::stopTimer()
{
    if (m_timer) {
        KillTimer(m_timer);
        m_timer = 0;
    }
}

void WaitingMessageDialog::OnTimer(UINT_PTR id)
{
    if (id != TickTimer)
        return CDialog::OnTimer(id);
    if (theAppConfig.getRunMode() != AppConfig::RunServerClient ||
        theFennick.clientthread().isConnected()) {
        stopTimer();
        EndDialog(IDOK);
        return;
    }
    const int position = m_indicator.GetPosition() + m_step;
    if (position <= 0)
        m_step = 1;
    else if (position >= m_indicator.GetMaximum())
        m_step = -1;
    m_indicator.SetPosition(position);
    m_indicator.Invalidate(TRUE);
    theFennick.getServerConnectionStatus(m_message);
    UpdateData(FALSE);
}

void WaitingMessageDialog::OnClose()
{
    stopTimer();
    CDialog::OnClose();
}
