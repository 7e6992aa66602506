// The About box: its template in the library's resources, its picture and its text.
#include "fennick/AboutDialog.h"

#include "fennick/AppConfig.h"

#include "mfc/Resources.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKQt.h"

#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using zeviq::ZKString;

namespace {

void buildAboutDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->addStretch(1);
    auto *text = new QWidget(page);
    text->setMinimumHeight(110);
    layout->addWidget(text);
    mfc::bindControl(text, AboutDialog::IDC_TEXT);
    auto *ok = new QPushButton("OK", page);
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);
    mfc::bindControl(ok, IDOK);
}

const mfc::DialogTemplate &aboutTemplate()
{
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            AboutDialog::IDD, {"About this program", CSize(369, 280), buildAboutDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(AboutDialog::IDD);
}

} // namespace

// The system's text colour on no background of its own, so that the picture shows through.
AboutDialog::AboutDialog() : CDialog(IDD, nullptr), m_text(0xFF000000, 0xFFFFFFFF)
{
    InitModalIndirect(aboutTemplate(), nullptr);
}

AboutDialog::~AboutDialog() = default;

ZKString AboutDialog::pictureFile()
{
    const ZKString own = theAppConfig.getResourceFile("about.jpg");
    if (zeviq::ZKFileInfo::isFile(own))
        return own;
    return theAppConfig.getResourceFile("images/login.png");
}

ZKString AboutDialog::aboutText()
{
    ZKString text;
    if (theAppConfig.isServerConnection()) {
        // The server's own words: shown as text, never as markup.
        text +=
            zeviq::fromQString(zeviq::toQString(theAppConfig.getServerVersion()).toHtmlEscaped()) +
            "<br>";
    }
    text += theAppConfig.product().version("%t v%m.%n.%r build %b") + "<br>";
    text += theAppConfig.program().version("%t v%m.%n.%r") + "<br>";
    text += theAppConfig.getProductString("PRODUCT_COPYRIGHT") + "<br>";
    const ZKString url = theAppConfig.getCompanyURL();
    text += "<p>For more information and support visit <a href=\"" + url + "\">" + url + "</a>.";
    return text;
}

void AboutDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TEXT, m_text);
    if (!dx->m_bSaveAndValidate && !m_built) {
        m_built = true;
        m_text.SetWindowText(aboutText());
    }
}

BOOL AboutDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The picture stretched over the whole box; white without one.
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
