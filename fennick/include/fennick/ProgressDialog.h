// ProgressDialog: the modeless progress box (dialog 826) that long operations on the GUI thread
// write to directly and that shows their text, their progress and a Cancel button.
#ifndef FENNICK_PROGRESSDIALOG_H
#define FENNICK_PROGRESSDIALOG_H

#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

class ProgressDialog : public CDialog {
public:
    static constexpr UINT IDD = 826;
    static constexpr int IDC_PROGRESS = 1533;
    // Flags: bit 0 shows Cancel, bit 1 enables it, bit 2 shows the progress.
    static constexpr int ShowCancel = 1;
    static constexpr int EnableCancel = 2;
    static constexpr int ShowProgress = 4;

    explicit ProgressDialog(CWnd *parent = nullptr);
    ~ProgressDialog() override;

    // Makes the window, not shown; false when it cannot be made.
    BOOL CreateModeless(CWnd *parent);
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id) override;

    // What the bar shows: the maximum upper - lower (1 when they are equal) and the position
    // below it.
    int barMaximum() const;
    int barPosition() const;

    // Written by the owner; the window shows them at its next tick.
    zeviq::ZKString m_text = "Importing...";
    int m_flags = ShowCancel | EnableCancel | ShowProgress;
    bool m_cancelled = false;
    int m_lower = 0;
    int m_upper = 100;
    int m_position = 0;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    void OnClose() override;

private:
    UINT_PTR m_timer = 0;
};

#endif
