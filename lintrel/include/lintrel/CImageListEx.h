// CImageListEx, a list of icons from the resource modules that remembers which resource id
// and which icon each image came from.
#ifndef LINTREL_CIMAGELISTEX_H
#define LINTREL_CIMAGELISTEX_H

#include <map>
#include <vector>

#include <QIcon>
#include <QList>

#include "mfc/afxtypes.h"

class CImageListEx {
public:
    // The icon of a resource id, appended; -1 when no module has the icon.
    int Add(UINT id);
    int Add(const QIcon &icon);
    // Adds the icons of ids up to a 0; true when every one was found.
    bool AddAll(const UINT *ids);
    int IndexOf(UINT id) const;
    int IndexOf(const QIcon &icon) const;
    // The resource id of an image; 0 when it came from no id or the index is out of range.
    UINT IdOf(int index) const;
    // A copy of the image's icon; a null icon out of range.
    QIcon HandleOf(int index) const;
    int GetImageCount() const { return static_cast<int>(m_icons.size()); }
    // The images, for a list's image list.
    const QList<QIcon> &icons() const { return m_icons; }

private:
    QList<QIcon> m_icons;
    std::map<UINT, int> m_byId;
    std::map<qint64, int> m_byIcon; // by the icon's cache key
    std::vector<UINT> m_ids;
};

#endif
