// SendMessageDialog: the box in which an operator writes one message (dialog 844) and sends it
// to each of a list of contacts by e-mail, or SMS where a contact takes them.
#ifndef FENNICK_SENDMESSAGEDIALOG_H
#define FENNICK_SENDMESSAGEDIALOG_H

#include "dabrik/Contact.h"
#include "lintrel/CColorListCtrl.h"
#include "lintrel/CColorStatic.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKString.h"

#include <vector>

class SendMessageDialog : public CDialog {
public:
    static constexpr UINT IDD = 844;
    enum Control {
        IDC_SUBJECT = 1663,
        IDC_MESSAGE = 1644,
        IDC_PREFERRED = 5001,
        IDC_ALL = 5002,
        IDC_SELECT_RECIPIENTS = 1654,
        IDC_INSERT_FIELD = 1666,
        IDC_SUMMARY = 1667,
        IDC_RECIPIENTS = 1202,
    };
    // The delivery choice, stored as the index of its button: the addresses marked as message
    // targets only, or every valid address.
    enum Delivery { PreferredAddresses = 0, AllAddresses = 1 };
    // The fields offered for insertion, in their order.
    static const std::vector<const char *> &messageFields();

    // The values kept in the calling program's registry section; with ids, those contacts as
    // the recipients, in that order.
    explicit SendMessageDialog(const zeviq::ZKString &section, CWnd *parent = nullptr);
    SendMessageDialog(const zeviq::ZKString &section, const zeviq::ZKArray<int> &ids,
                      CWnd *parent = nullptr);
    ~SendMessageDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    const std::vector<Contact> &recipients() const { return m_recipients; }
    CColorListCtrl &list() { return m_list; }
    const zeviq::ZKString &summary() const { return m_summary; }
    COLORREF summaryColor() const { return m_summaryColor; }
    int delivery() const { return m_delivery; }
    const zeviq::ZKString &text() const { return m_text; }

protected:
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void loadRecipients(const zeviq::ZKArray<int> &ids);
    void refreshList();
    void enableControls();
    void selectRecipients();
    void insertTextField();
    // The sender the messages go out from, asked for when the stored one is no address; false
    // when the operator cancelled.
    bool checkSender();

    zeviq::ZKString m_section;
    std::vector<Contact> m_recipients;
    zeviq::ZKString m_text;
    zeviq::ZKString m_subject;
    int m_delivery = PreferredAddresses;
    bool m_recipientsChangeable = true;
    bool m_hold = false;
    CColorListCtrl m_list;
    CColorStatic m_summaryControl;
    zeviq::ZKString m_summary;
    COLORREF m_summaryColor = 0;
    std::vector<bool> m_reachable;
    int m_reachableCount = 0;
    int m_unreachableCount = 0;
};

#endif
