// WaitingMessageDialog: the box a client of the membership server shows (dialog 824) until its
// connection is made, with the connection's state and the waiting indicator.
#ifndef FENNICK_WAITINGMESSAGEDIALOG_H
#define FENNICK_WAITINGMESSAGEDIALOG_H

#include "fennick/WaitingStatic.h"

#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

// Modal: IDOK once the server is connected (at once outside run mode 2), IDCANCEL when the
// operator gave up.
class WaitingMessageDialog : public CDialog {
public:
    static constexpr UINT IDD = 824;
    static constexpr int IDC_MESSAGE = 1533;
    static constexpr int IDC_INDICATOR = 1538;
    static constexpr UINT_PTR TickTimer = 2;

    WaitingMessageDialog();
    ~WaitingMessageDialog() override;

    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;

    const zeviq::ZKString &message() const { return m_message; }
    const WaitingStatic &indicator() const { return m_indicator; }
    int step() const { return m_step; }

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void OnClose() override;

private:
    void stopTimer();

    zeviq::ZKString m_message;
    UINT_PTR m_timer = 0;
    WaitingStatic m_indicator;
    int m_step = 1;
};

#endif
