// The card library's About box: a picture under the library's and the program's versions and
// the maker's web address.
#include "src/PellumAboutDialog.h"

#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "mfc/Resources.h"
#include "pellum/Pellum.h"
#include "pellum/PellumConfig.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

void buildPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->addStretch(1);
    auto *text = new QWidget(page);
    text->setMinimumHeight(80);
    layout->addWidget(text);
    mfc::bindControl(text, PellumAboutDialog::IDC_TEXT);
    auto *ok = new QPushButton("OK", page);
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);
    mfc::bindControl(ok, IDOK);
}

} // namespace

PellumAboutDialog::PellumAboutDialog() : CDialog(IDD, nullptr), m_text(0xFF000000, 0xFFFFFF)
{
    InitModalIndirect({"About the card library", CSize(369, 280), buildPage}, nullptr);
}

PellumAboutDialog::~PellumAboutDialog() = default;

ZKString PellumAboutDialog::pictureFile()
{
    const ZKString own = thePellumConfig.getResourceFile("about.jpg");
    if (!own.isEmpty() && zeviq::ZKFileInfo::isFile(own))
        return own;
    return thePellumConfig.getResourceFile("images/login.png");
}

void PellumAboutDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TEXT, m_text);
    if (!dx->m_bSaveAndValidate && !m_built) {
        m_built = true;
        m_text.SetPadding(4);
        m_text.SetBackgroundColor(0xFFFFFF);
        m_text.SetWindowText(Pellum::aboutText());
    }
}

BOOL PellumAboutDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    QPalette palette = m_hWnd->palette();
    const QPixmap picture(zeviq::toQString(pictureFile()));
    if (picture.isNull())
        palette.setColor(QPalette::Window, Qt::white);
    else
        palette.setBrush(QPalette::Window, picture.scaled(m_hWnd->size(), Qt::IgnoreAspectRatio,
                                                          Qt::SmoothTransformation));
    m_hWnd->setPalette(palette);
    m_hWnd->setAutoFillBackground(true);
    return TRUE;
}
