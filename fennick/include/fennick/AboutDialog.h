// AboutDialog: the About box of every program (dialog 800): a picture under the product's and
// the program's versions, the copyright and the maker's web address.
#ifndef FENNICK_ABOUTDIALOG_H
#define FENNICK_ABOUTDIALOG_H

#include "lintrel/CHtmlStatic.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

class AboutDialog : public CDialog {
public:
    static constexpr UINT IDD = 800;
    static constexpr int IDC_TEXT = 1533;

    AboutDialog();
    ~AboutDialog() override;

    BOOL OnInitDialog() override;

    // What the box shows, in HTML: the membership server's name and version first in run
    // mode 2, then the product's and the program's versions, the copyright and the link.
    static zeviq::ZKString aboutText();
    // "about.jpg" of the program's resources when there is one, else the library's picture.
    static zeviq::ZKString pictureFile();
    const CHtmlStatic &text() const { return m_text; }

protected:
    void DoDataExchange(CDataExchange *dx) override;

private:
    CHtmlStatic m_text;
    bool m_built = false;
};

#endif
