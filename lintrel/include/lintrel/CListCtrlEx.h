// CListCtrlEx, a plain report list with the colour list's column, insert and image operations
// and Qt's own drawing; and CExListCtrl, a placeholder window.
#ifndef LINTREL_CLISTCTRLEX_H
#define LINTREL_CLISTCTRLEX_H

#include <vector>

#include <QIcon>
#include <QList>

#include "lintrel/CColorListCtrl.h"

class QTreeWidget;

class CListCtrlEx : public CWnd {
public:
    QTreeWidget *view() const;

    void SetColumns(const zeviq::ZKStringArray &columns);
    void SetColumns(const wchar_t **columns);
    int GetColumnCount() const { return m_columns; }
    void SetAllColumnWidths(int width);
    void SetColumnTitle(int column, const zeviq::ZKString &title);
    // Adds format bits; alignment bits given replace the old ones, left (0) clears nothing.
    void SetColumnFormat(int column, int format);
    int GetColumnFormat(int column) const;

    // The image goes with the inserted item only when not negative, the state image likewise;
    // -1 when the item cannot be inserted.
    int Insert(int index, const zeviq::ZKStringArray &texts, int image = -1, int stateImage = -1,
               void *data = nullptr, bool select = false);
    int Insert(int index, const zeviq::ZKString &text, int image = -1, int stateImage = -1,
               void *data = nullptr, bool select = false);
    int Add(const zeviq::ZKStringArray &texts, int image = -1, int stateImage = -1,
            void *data = nullptr, bool select = false);
    int Add(const zeviq::ZKString &text, int image = -1, int stateImage = -1, void *data = nullptr,
            bool select = false);

    int GetItemCount() const;
    zeviq::ZKString GetItemText(int item, int column) const;
    DWORD_PTR GetItemData(int item) const;
    void SelectItem(int item, bool select = true);
    bool IsItemSelected(int item) const;
    void SetItemImage(int item, int image);
    int GetItemImage(int item) const;
    void SetStateImage(int item, int image);
    int GetStateImage(int item) const;
    void SetImageList(const QList<QIcon> &icons, int which);

protected:
    QWidget *CreateWidget(QWidget *parent) override;

private:
    void showImages(int item);

    int m_columns = 0;
    std::vector<int> m_formats;
    QList<QIcon> m_smallImages;
    QList<QIcon> m_stateImages;
};

class CExListCtrl : public CWnd {
protected:
    void OnPaint() override;
};

#endif
