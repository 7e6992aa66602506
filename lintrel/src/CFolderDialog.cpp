// The folder browser on Qt's own directory dialog.
#include "lintrel/CFolderDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

#include "zeviq/ZKQt.h"

using zeviq::fromQString;
using zeviq::toQString;
using zeviq::ZKString;

CFolderDialog::CFolderDialog(const ZKString &title, const ZKString &selectedFolder, CWnd *parent,
                             UINT flags)
    : CDialog(0, parent), m_title(title), m_selectedFolder(selectedFolder), m_flags(flags)
{
}

CFolderDialog::~CFolderDialog() = default;

ZKString CFolderDialog::GetFolderName() const
{
    return fromQString(QFileInfo(toQString(m_folderPath)).fileName());
}

BOOL CFolderDialog::SetRootFolder(const ZKString &root)
{
    if (root.isEmpty()) {
        m_root = ZKString();
        return TRUE;
    }
    if (!QFileInfo(toQString(root)).isDir()) {
        return FALSE;
    }
    m_root = fromQString(QDir(toQString(root)).absolutePath());
    return TRUE;
}

BOOL CFolderDialog::GetRootFolder(ZKString &root) const
{
    if (m_root.isEmpty()) {
        return FALSE;
    }
    root = m_root;
    return TRUE;
}

void CFolderDialog::EnableOK(BOOL enable)
{
    if (!m_browse) {
        return;
    }
    for (auto *button : m_browse->findChildren<QPushButton *>()) {
        if (button->isDefault()) {
            button->setEnabled(enable != FALSE);
        }
    }
}

void CFolderDialog::SetSelection(const ZKString &path)
{
    if (m_browse) {
        QFileInfo info(toQString(path));
        m_browse->setDirectory(info.absolutePath());
        m_browse->selectFile(info.absoluteFilePath());
    }
}

void CFolderDialog::SetOKText(const ZKString &text)
{
    if (m_browse) {
        m_browse->setLabelText(QFileDialog::Accept, toQString(text));
    }
}

void CFolderDialog::SetExpanded(const ZKString &path)
{
    if (m_browse) {
        m_browse->setDirectory(toQString(path));
    }
}

void CFolderDialog::OnInitialized()
{
    if (!m_selectedFolder.isEmpty()) {
        SetSelection(m_selectedFolder);
    }
}

void CFolderDialog::OnSelChanged(const ZKString &) {}

INT_PTR CFolderDialog::DoModal()
{
    QFileDialog browse(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, toQString(m_title));
    browse.setOption(QFileDialog::DontUseNativeDialog);
    browse.setOption(QFileDialog::ShowDirsOnly);
    browse.setFileMode(QFileDialog::Directory);
    browse.setAcceptMode(QFileDialog::AcceptOpen);
    if (!m_root.isEmpty()) {
        browse.setDirectory(toQString(m_root));
    }
    QObject::connect(&browse, &QFileDialog::currentChanged, &browse,
                     [this](const QString &path) { OnSelChanged(fromQString(path)); });
    m_browse = &browse;
    OnInitialized();
    const int answer = browse.exec();
    m_browse = nullptr;
    m_folderPath = ZKString();
    if (answer != QDialog::Accepted) {
        return IDCANCEL;
    }
    const QStringList chosen = browse.selectedFiles();
    if (chosen.isEmpty() || !QFileInfo(chosen.front()).isDir()) {
        return -1;
    }
    m_folderPath = fromQString(QDir(chosen.front()).absolutePath());
    return IDOK;
}
