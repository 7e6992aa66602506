// PellumAboutDialog: the card library's About box, on a dialog template of the library's own,
// so that a program's dialog 800 does not replace it.
#ifndef PELLUM_PELLUMABOUTDIALOG_H
#define PELLUM_PELLUMABOUTDIALOG_H

#include "lintrel/CHtmlStatic.h"
#include "mfc/CDialog.h"

class PellumAboutDialog : public CDialog {
public:
    static constexpr UINT IDD = 800;
    static constexpr int IDC_TEXT = 1500;

    PellumAboutDialog();
    ~PellumAboutDialog() override;

    BOOL OnInitDialog() override;
    // "about.jpg" of the resources when there is one, else the library's picture.
    static zeviq::ZKString pictureFile();
    const CHtmlStatic &text() const { return m_text; }

protected:
    void DoDataExchange(CDataExchange *dx) override;

private:
    CHtmlStatic m_text;
    bool m_built = false;
};

#endif
