// EditPassDialog: edits one pass (type, entries, expiry, owner and flags) or makes a new one;
// outside pre-assigned mode a new pass takes its code from its type's counter, and a run of
// passes with consecutive codes can be made at once.
#ifndef QUORRAL_EDITPASSDIALOG_H
#define QUORRAL_EDITPASSDIALOG_H

#include "dabrik/Pass.h"
#include "dabrik/PassType.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKString.h"

class EditPassDialog : public CDialog {
public:
    static constexpr UINT IDD = 805;
    static constexpr int IdcCode = 1557;
    static constexpr int IdcMultiple = 1565;
    static constexpr int IdcCount = 1562;
    static constexpr int IdcType = 1648;
    static constexpr int IdcActive = 1500;
    static constexpr int IdcCancelled = 1518;
    static constexpr int IdcUnlimited = 1651;
    static constexpr int IdcUsed = 1582;
    static constexpr int IdcTotal = 1581;
    static constexpr int IdcNoExpiry = 1574;
    static constexpr int IdcExpires = 1567;
    static constexpr int IdcOwner = 1623;
    static constexpr int IdcSelectOwner = 1514;
    static constexpr int IdcOwnerOnly = 1624;
    static constexpr int IdcDelete = 1571;

    // The dialog's texts (20001, 20075, 20171, 20071, 20222). They are the program's own: the
    // data library's catalogue uses the same numbers for other texts.
    static constexpr const char *TextAddTitle = "Add pass";
    static constexpr const char *TextEditTitle = "Edit Pass";
    static constexpr const char *TextCodeChanged = "The assigned pass code was changed to %s.";
    static constexpr const char *TextRun = "Created passes with codes %s - %s";
    static constexpr const char *TextDeleteQuestion =
        "<b>Warning:</b> Deleting a pass is a permenant operation and cannot be undone. You "
        "should only do this if you are certain you no longer require information about this "
        "pass. The pass record will be deleted.<p>Do you still wish to delete this pass?";
    static constexpr const char *TextNoType = "The pass type must be set.";

    // preAssigned: the code was entered for a new pass; usePreAssigned: the club issues passes
    // with pre-assigned codes (no counter codes, no runs, the type of an existing pass may
    // change).
    EditPassDialog(const zeviq::ZKString &code, bool preAssigned, bool usePreAssigned,
                   CWnd *parent = nullptr);

    // Takes the defaults of the type at that position (clamped into the list).
    void applyPassType(int position);
    // The expiry date a pass of the type made today gets; empty when it does not expire.
    static zeviq::ZKDate expiryFor(const PassType &type, const zeviq::ZKDate &today);

    const Pass &pass() const { return m_pass; }
    bool isNew() const { return m_new; }
    zeviq::ZKString expiryText() const;

    zeviq::ZKString m_codeText;
    zeviq::ZKString m_ownerText;
    zeviq::ZKDate m_expiry;
    int m_used = 0;
    int m_total = 0;
    int m_unlimited = 0;
    int m_noExpiry = 0;
    int m_cancelled = 0;
    int m_active = 0;
    int m_ownerOnly = 0;
    int m_multiple = 0;
    int m_count = 1;
    int m_typeIndex = -1;
    int m_typeId = 0;
    int m_assignment = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void enableControls();
    void typeChosen();
    void countLeft();
    void selectOwner();
    void deletePass();
    // Makes the new passes; false (reported) when one could not be saved or queued.
    bool createPasses(const zeviq::ZKLocalTime &now);
    bool queue(const zeviq::ZKString &code, bool addToPrintList);

    Pass m_pass;
    zeviq::ZKArray<PassType> m_types;
    bool m_new = false;
    // A pre-assigned pass saved whose queueing failed: the next OK queues it.
    bool m_queueAgain = false;
    bool m_typesFilled = false;
    bool m_unknownType = false;
    bool m_preAssigned = false;
    bool m_usePreAssigned = false;
    bool m_canDelete = false;
    bool m_canEditAttributes = false;
    bool m_canCreateRun = false;
};

#endif
