// The HTML message box: buttons, icon and font from the type, the layout that keeps the text
// block within its ratio and the screen, and the answers of buttons, Escape and the close box.
#include "lintrel/CHtmlMessageBox.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>

#include "lintrel/CZeviqApp.h"
#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

constexpr UINT TextControlId = 999;
constexpr UINT IconControlId = 0xFFFF;
constexpr DWORD TextControlStyle = 0x50800200; // child, visible, border, text centred vertically
constexpr DWORD ButtonStyle = 0x50010000;      // child, visible, tab stop, push button

struct ButtonKind {
    UINT stringId;
    const char *caption;
    UINT id;
};
constexpr ButtonKind Ok{800, "OK", IDOK};
constexpr ButtonKind Cancel{801, "Cancel", IDCANCEL};
constexpr ButtonKind Abort{802, "Abort", IDABORT};
constexpr ButtonKind Retry{803, "Retry", IDRETRY};
constexpr ButtonKind Ignore{804, "Ignore", IDIGNORE};
constexpr ButtonKind Yes{805, "Yes", IDYES};
constexpr ButtonKind No{806, "No", IDNO};
constexpr ButtonKind Help{808, "Help", IDHELP};
constexpr ButtonKind TryAgain{809, "Try Again", IDTRYAGAIN};
constexpr ButtonKind Continue{810, "Continue", IDCONTINUE};

std::vector<ButtonKind> buttonSet(UINT type)
{
    switch (type & 0xF) {
    case MB_OK: return {Ok};
    case MB_OKCANCEL: return {Ok, Cancel};
    case MB_ABORTRETRYIGNORE: return {Abort, Retry, Ignore};
    case MB_YESNOCANCEL: return {Yes, No, Cancel};
    case MB_YESNO: return {Yes, No};
    case MB_RETRYCANCEL: return {Retry, Cancel};
    case MB_CANCELTRYCONTINUE: return {Cancel, TryAgain, Continue};
    default: return {};
    }
}

QIcon typeIcon(UINT type)
{
    QStyle *style = QApplication::style();
    switch (type & 0xF0) {
    case MB_ICONERROR: return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case MB_ICONQUESTION: return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case MB_ICONWARNING: return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case MB_ICONINFORMATION: return style->standardIcon(QStyle::SP_MessageBoxInformation);
    default: return QIcon();
    }
}

int screenDpi()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(screen->logicalDotsPerInchY()) : 96;
}

int iconSize() { return QApplication::style()->pixelMetric(QStyle::PM_MessageBoxIconSize); }

bool isHelpId(UINT id) { return id != 0 && id != 0xFFFFFFFF; }

} // namespace

BOOL CHtmlMessageBoxButton::create(CWnd *parent, const CRect &rect)
{
    if (!parent || !parent->m_hWnd || m_button.m_hWnd) {
        return FALSE;
    }
    auto *button = new QPushButton(zeviq::toQString(m_caption), parent->m_hWnd);
    button->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    button->setFont(parent->m_hWnd->font());
    button->setAutoDefault(false);
    m_button.Attach(button);
    m_button.SetDlgCtrlID(static_cast<int>(m_id));
    UINT id = m_id;
    QObject::connect(button, &QPushButton::clicked, parent->m_hWnd,
                     [parent, id] { parent->SendMessage(WM_COMMAND, id, 0); });
    button->show();
    return TRUE;
}

CHtmlMessageBox::CHtmlMessageBox(const ZKString &text, UINT type, UINT helpId, double ratio)
    : m_message(text), m_icon(typeIcon(type)), m_type(type), m_helpId(helpId), m_ratio(ratio)
{
    for (const ButtonKind &kind : buttonSet(type)) {
        addButton(kind.stringId, kind.id, kind.caption);
    }
    if ((type & MB_HELP) && isHelpId(helpId)) {
        addButton(Help.stringId, Help.id, Help.caption);
    }
    QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    int points =
        system.pointSize() > 0 ? system.pointSize() : system.pixelSize() * 72 / screenDpi();
    m_font.lfHeight = -MulDiv(points, screenDpi(), 72);
    m_font.lfWeight = FW_NORMAL;
    SetFaceName(m_font, zeviq::fromQString(system.family()));
}

CHtmlMessageBox::~CHtmlMessageBox() = default;

void CHtmlMessageBox::addButton(const ZKString &caption, UINT id)
{
    m_buttons.push_back(std::make_unique<CHtmlMessageBoxButton>(caption, id));
}

void CHtmlMessageBox::addButton(UINT stringId, UINT id, const ZKString &fallback)
{
    CString caption = AfxLoadString(stringId);
    addButton(caption.isEmpty() ? fallback : caption.left(255), id);
}

bool CHtmlMessageBox::hasButton(UINT id) const
{
    for (const auto &button : m_buttons) {
        if (button->id() == id) {
            return true;
        }
    }
    return false;
}

size_t CHtmlMessageBox::defaultButton() const
{
    size_t index = (m_type & 0xF00) >> 8;
    return index < m_buttons.size() ? index : 0;
}

BOOL CHtmlMessageBox::Create()
{
    mfc::DialogTemplate box;
    CWinApp *app = CZeviqApp::m_pMainApp ? CZeviqApp::m_pMainApp : AfxGetApp();
    box.caption = app ? app->m_pszAppName : zeviq::fromQString(QApplication::applicationName());
    return InitModalIndirect(std::move(box));
}

CHtmlMessageBox::Layout CHtmlMessageBox::layout(CDC &dc, const LOGFONT &font, int screenWidth)
{
    Layout l;
    if (!m_icon.isNull()) {
        l.icon = CSize(iconSize(), iconSize());
        l.iconGap = Margin;
    }
    CFont selected;
    selected.CreateFontIndirect(&font);
    CFont *old = dc.SelectObject(&selected);
    CSize widest = dc.GetTextExtent(CString("Try Again"));
    int caption = widest.cx;
    for (const auto &button : m_buttons) {
        caption = std::max(caption, dc.GetTextExtent(button->caption()).cx);
    }
    l.button = CSize(caption + 2 * ButtonPaddingX, widest.cy + 2 * ButtonPaddingY);
    int n = static_cast<int>(m_buttons.size());
    l.rowWidth = n * l.button.cx + (n - 1) * ButtonSpacing + 2 * Margin;

    CSize size(0, 0);
    int lines = 0;
    m_text.measureText(dc, font, m_message, size, lines, CHtmlStatic::MeasureLine);
    int tw = std::max(static_cast<int>(size.cx), caption);
    int th = size.cy;
    const int widestText = screenWidth - (2 * Margin + 16) - l.icon.cx - l.iconGap;
    int h = std::max(std::max(th, static_cast<int>(l.icon.cy)), 1);
    float aspect = static_cast<float>(tw) / static_cast<float>(h);
    while (tw > l.rowWidth) {
        if (aspect <= m_ratio && tw <= widestText) {
            break;
        }
        size = CSize(std::min(widestText, static_cast<int>(tw * m_ratio / aspect)), 0);
        m_text.measureText(dc, font, m_message, size, lines, CHtmlStatic::MeasureWrapped);
        ++l.rounds;
        // A round that makes the text no narrower would be repeated for ever.
        bool narrower = size.cx < tw;
        tw = size.cx;
        h = std::max(std::max(static_cast<int>(size.cy), static_cast<int>(l.icon.cy)), 1);
        aspect = static_cast<float>(tw) / static_cast<float>(h);
        if (!narrower) {
            break;
        }
    }
    tw = std::max(tw, l.rowWidth);
    l.text = CSize(tw, h + 4);
    l.client =
        CSize(2 * Margin + tw + l.icon.cx + l.iconGap, TextGap + 2 * Margin + l.button.cy + h + 4);
    dc.SelectObject(old);
    return l;
}

BOOL CHtmlMessageBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    QWidget *dialog = m_hWnd;
    QFont dialogFont = dialog->font();
    dialogFont.setFamily(zeviq::toQString(GetFaceName(m_font)));
    dialogFont.setPixelSize(static_cast<int>(-m_font.lfHeight));
    dialog->setFont(dialogFont);

    // Measured as the label draws: through a device context at the dialog's resolution.
    QImage surface(1, 1, QImage::Format_RGB32);
    surface.setDotsPerMeterX(qRound(dialog->logicalDpiX() / 0.0254));
    surface.setDotsPerMeterY(qRound(dialog->logicalDpiY() / 0.0254));
    QPainter painter(&surface);
    CDC dc(&painter);
    QScreen *screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    m_layout = layout(dc, m_font, available.width());
    painter.end();

    if (!m_icon.isNull()) {
        auto *icon = new QLabel(dialog);
        icon->setPixmap(m_icon.pixmap(m_layout.icon.cx, m_layout.icon.cy));
        icon->setAlignment(Qt::AlignCenter);
        icon->setGeometry(Margin, Margin, m_layout.icon.cx, m_layout.icon.cy);
        m_iconControl.Attach(icon);
        m_iconControl.SetDlgCtrlID(IconControlId);
    }
    const CSize client = m_layout.client;
    const int textLeft = Margin + m_layout.icon.cx + m_layout.iconGap;
    m_text.setFont(m_font);
    m_text.Create(u"STATIC", m_message, TextControlStyle,
                  CRect(textLeft, Margin, textLeft + m_layout.text.cx, Margin + m_layout.text.cy),
                  this, TextControlId);

    const int n = static_cast<int>(m_buttons.size());
    const int row = n * m_layout.button.cx + (n - 1) * ButtonSpacing;
    int x = (client.cx - row) / 2;
    const int top = client.cy - Margin - m_layout.button.cy;
    for (const auto &button : m_buttons) {
        button->create(this, CRect(x, top, x + m_layout.button.cx, top + m_layout.button.cy));
        x += m_layout.button.cx + ButtonSpacing;
    }
    dialog->setFixedSize(client.cx, client.cy);
    QWidget *parent = dialog->parentWidget();
    const QRect around = parent ? parent->geometry() : available;
    dialog->move(around.center() - QPoint(client.cx / 2, client.cy / 2));

    auto *help = new QShortcut(QKeySequence::HelpContents, dialog);
    QObject::connect(help, &QShortcut::activated, dialog, [this] { OnHelp(); });

    if (m_buttons.empty()) {
        return TRUE;
    }
    auto *first = static_cast<QPushButton *>(m_buttons[defaultButton()]->getCButton()->m_hWnd);
    first->setDefault(true);
    first->setFocus(Qt::OtherFocusReason);
    return FALSE;
}

BOOL CHtmlMessageBox::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id == IDHELP && hasButton(IDHELP)) {
        // Help opens the help and the box stays.
        OnHelp();
        return TRUE;
    }
    if (hasButton(id)) {
        EndDialog(static_cast<int>(id));
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CHtmlMessageBox::OnOK()
{
    if (hasButton(IDOK)) {
        EndDialog(IDOK);
    }
}

void CHtmlMessageBox::OnCancel()
{
    // As the system's box: Cancel where there is one, OK where it is the only button, and
    // no answer at all for Yes/No and Abort/Retry/Ignore; a box without buttons ends.
    if (m_buttons.empty() || hasButton(IDCANCEL)) {
        EndDialog(IDCANCEL);
    } else if (m_buttons.size() == 1 && hasButton(IDOK)) {
        EndDialog(IDOK);
    }
}

void CHtmlMessageBox::OnHelp()
{
    if (!isHelpId(m_helpId) || !CZeviqApp::m_pMainApp) {
        return;
    }
    CZeviqApp::m_pMainApp->OnAppHelp();
}

int HtmlMessageBox(const ZKString &text, UINT type, UINT helpId, double ratio)
{
    CHtmlMessageBox box(text, type, helpId, ratio);
    if (!box.Create()) {
        return -1;
    }
    return static_cast<int>(box.DoModal());
}

int HtmlMessageBox(UINT textId, UINT type, UINT helpId, double ratio)
{
    return HtmlMessageBox(ZKString::fromResource(textId), type, helpId, ratio);
}
