// The progress box: its template in the library's resources, the tick that shows what the long
// operation wrote, and Cancel, which only asks the operation to stop.
#include "fennick/ProgressDialog.h"

#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr UINT_PTR TickTimer = 2;

void buildProgressDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *bar = new QProgressBar(page);
    bar->setAlignment(Qt::AlignCenter);
    bar->setTextVisible(true);
    layout->addWidget(bar);
    mfc::bindControl(bar, ProgressDialog::IDC_PROGRESS);
    auto *cancel = new QPushButton("Cancel", page);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    mfc::bindControl(cancel, IDCANCEL);
}

const mfc::DialogTemplate &progressTemplate()
{
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(ProgressDialog::IDD,
                                                 {"", CSize(320, 100), buildProgressDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(ProgressDialog::IDD);
}

} // namespace

ProgressDialog::ProgressDialog(CWnd *parent) : CDialog(IDD, parent)
{
    // The library's own, whatever dialog of this id the program holds.
    InitModalIndirect(progressTemplate(), parent);
}

ProgressDialog::~ProgressDialog() = default;

BOOL ProgressDialog::CreateModeless(CWnd *parent)
{
    m_pParentWnd = parent;
    if (!Create(nullptr, CString(), 0, CRect(), parent, IDD))
        return FALSE;
    if (!buildFromTemplate()) {
        DestroyWindow();
        return FALSE;
    }
    OnInitDialog();
    return TRUE;
}

BOOL ProgressDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_timer = SetTimer(TickTimer, 20);
    return TRUE;
}

int ProgressDialog::barMaximum() const { return m_upper == m_lower ? 1 : m_upper - m_lower; }

int ProgressDialog::barPosition() const { return std::min(m_position - m_lower, barMaximum()); }

void ProgressDialog::DoDataExchange(CDataExchange *dx)
{
    auto *bar = qobject_cast<QProgressBar *>(dx->PrepareCtrl(IDC_PROGRESS));
    if (!dx->m_bSaveAndValidate) {
        bar->setFormat(zeviq::toQString(m_text));
        if (m_flags & ShowProgress) {
            bar->setRange(0, barMaximum());
            bar->setValue(barPosition());
        }
    }
    CWnd *cancel = GetDlgItem(IDCANCEL);
    cancel->ShowWindow((m_flags & ShowCancel) ? SW_SHOW : SW_HIDE);
    cancel->EnableWindow((m_flags & EnableCancel) != 0);
}

void ProgressDialog::OnTimer(UINT_PTR id)
{
    if (id != TickTimer)
        return CDialog::OnTimer(id);
    UpdateData(FALSE);
    m_hWnd->repaint();
}

void ProgressDialog::OnCancel()
{
    // The operation sees the flag and ends; the box stays until its owner hides it.
    m_flags &= ~EnableCancel;
    m_cancelled = true;
}

void ProgressDialog::OnClose()
{
    if (m_timer) {
        KillTimer(m_timer);
        m_timer = 0;
    }
    CDialog::OnClose();
}
