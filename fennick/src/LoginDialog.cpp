// The operator login dialog: its template in the library's resources, the background picture,
// and the checks of name, password and right on OK.
#include "fennick/LoginDialog.h"

#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"

#include "mfc/Resources.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"
#include "zeviq/ZKQt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

using zeviq::ZKString;

namespace {

void buildLoginDialog(QWidget *page)
{
    auto *layout = new QGridLayout(page);
    auto add = [&](QWidget *w, int id, int row, int column, int columns = 1) {
        layout->addWidget(w, row, column, 1, columns);
        mfc::bindControl(w, id);
    };
    auto *caption = new QLabel(page);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(QFont("Arial", 9));
    add(caption, LoginDialog::IDC_CAPTION, 0, 0, 2);
    add(new QLabel(page), LoginDialog::IDC_PICTURE, 1, 0, 2);
    add(new QLabel("Username:", page), LoginDialog::IDC_USERNAME_LABEL, 2, 0);
    add(new QLineEdit(page), LoginDialog::IDC_USERNAME, 2, 1);
    add(new QLabel("Password:", page), LoginDialog::IDC_PASSWORD_LABEL, 3, 0);
    auto *password = new QLineEdit(page);
    password->setEchoMode(QLineEdit::Password);
    add(password, LoginDialog::IDC_PASSWORD, 3, 1);
    add(new QPushButton("Login", page), IDOK, 4, 0);
    add(new QPushButton("Cancel", page), IDCANCEL, 4, 1);
}

const mfc::DialogTemplate &loginTemplate()
{
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            LoginDialog::IDD, {"Operator Login", CSize(360, 220), buildLoginDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(LoginDialog::IDD);
}

} // namespace

LoginDialog::LoginDialog(Operator &record, const ZKString &caption, int right, CWnd *parent)
    : CDialog(IDD, parent), m_record(record), m_caption(caption), m_right(right)
{
    // The library's own, whatever dialog of this id the program holds.
    InitModalIndirect(loginTemplate(), parent);
}

ZKString LoginDialog::backgroundFile()
{
    const ZKString own =
        zeviq::ZKFilename::concatPaths(theAppConfig.getInstallDir(), "images/about.jpg");
    if (zeviq::ZKFileInfo::isFile(own))
        return own;
    return theAppConfig.getResourceFile("images/login.png");
}

BOOL LoginDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    GetDlgItem(IDC_CAPTION)->SetWindowText(m_caption);
    for (int id : {IDC_CAPTION, IDC_USERNAME_LABEL, IDC_PASSWORD_LABEL})
        GetDlgItem(id)->m_hWnd->setAttribute(Qt::WA_TranslucentBackground);
    // The picture stretched over the whole dialog; white when there is none.
    QPalette palette = m_hWnd->palette();
    const QPixmap picture(zeviq::toQString(backgroundFile()));
    if (picture.isNull())
        palette.setColor(QPalette::Window, Qt::white);
    else
        palette.setBrush(QPalette::Window, picture.scaled(m_hWnd->size(), Qt::IgnoreAspectRatio,
                                                          Qt::SmoothTransformation));
    m_hWnd->setPalette(palette);
    m_hWnd->setAutoFillBackground(true);
    m_hWnd->raise();
    m_hWnd->activateWindow();
    return TRUE;
}

void LoginDialog::OnOK()
{
    m_record.clear();
    const ZKString username = GetDlgItem(IDC_USERNAME)->GetWindowText();
    const ZKString password = GetDlgItem(IDC_PASSWORD)->GetWindowText();
    if (!m_record.load(username) || !m_record.checkPassword(password)) {
        m_record.clear();
        Fennick::messageBox(theFennick.getString(20044), MB_OK | MB_ICONWARNING);
        return;
    }
    if (!m_record.isEnabled(m_right)) {
        m_record.clear();
        Fennick::messageBox(theFennick.getString(20053), MB_OK | MB_ICONWARNING);
        return;
    }
    EndDialog(IDOK);
}
