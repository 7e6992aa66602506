// CFolderDialog, the folder browser as a framework dialog: Qt's own directory dialog, so that
// it looks the same on every desktop and runs under any platform plugin.
#ifndef LINTREL_CFOLDERDIALOG_H
#define LINTREL_CFOLDERDIALOG_H

#include "mfc/CDialog.h"

class QFileDialog;

// Browse flags the dialog keeps.
constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
constexpr UINT BIF_STATUSTEXT = 0x0004;

class CFolderDialog : public CDialog {
public:
    CFolderDialog(const zeviq::ZKString &title = zeviq::ZKString(),
                  const zeviq::ZKString &selectedFolder = zeviq::ZKString(), CWnd *parent = nullptr,
                  UINT flags = BIF_RETURNONLYFSDIRS);
    ~CFolderDialog() override;

    // IDOK with the chosen folder's path, IDCANCEL when the user cancels, -1 when the chosen
    // item is no folder of the file system.
    INT_PTR DoModal() override;

    const zeviq::ZKString &GetFolderPath() const { return m_folderPath; }
    // The last part of the chosen folder's path.
    zeviq::ZKString GetFolderName() const;
    const zeviq::ZKString &GetSelectedFolder() const { return m_selectedFolder; }
    void SetSelectedFolder(const zeviq::ZKString &folder) { m_selectedFolder = folder; }
    UINT GetFlags() const { return m_flags; }
    void SetFlags(UINT flags) { m_flags = flags; }
    // An empty root starts at the file system's root; a root that is no folder is refused
    // and the old one stays.
    BOOL SetRootFolder(const zeviq::ZKString &root);
    BOOL GetRootFolder(zeviq::ZKString &root) const;

    // For the hooks, while the dialog is open.
    void EnableOK(BOOL enable);
    void SetSelection(const zeviq::ZKString &path);
    void SetOKText(const zeviq::ZKString &text);
    void SetExpanded(const zeviq::ZKString &path);

protected:
    // Called once the dialog is made, before it shows: selects the initial folder.
    virtual void OnInitialized();
    virtual void OnSelChanged(const zeviq::ZKString &path);

    QFileDialog *m_browse = nullptr;

private:
    zeviq::ZKString m_title;
    zeviq::ZKString m_selectedFolder;
    zeviq::ZKString m_root;
    zeviq::ZKString m_folderPath;
    UINT m_flags;
};

#endif
