// The icon list with its look-ups by resource id and by icon.
#include "lintrel/CImageListEx.h"

#include "mfc/Resources.h"

// Appends icons and keeps maps from resource id and icon cache key to the index, plus a table from
// index back to id. An icon added without an id reads as 0 in IdOf.
int CImageListEx::Add(UINT id)
{
    QIcon icon = AfxLoadIcon(id);
    if (icon.isNull()) {
        return -1;
    }
    int index = Add(icon);
    m_byId[id] = index;
    if (index >= static_cast<int>(m_ids.size())) {
        m_ids.resize(index + 9, 0);
    }
    m_ids[index] = id;
    return index;
}

int CImageListEx::Add(const QIcon &icon)
{
    m_icons.append(icon);
    int index = static_cast<int>(m_icons.size()) - 1;
    // Copies of a QIcon share their cache key, so adding one again makes the later index the one
    // found.
    m_byIcon[icon.cacheKey()] = index;
    return index;
}

bool CImageListEx::AddAll(const UINT *ids)
{
    bool all = true;
    for (; ids && *ids; ++ids) {
        // Add stands first so that a failed icon does not stop the rest.
        all = Add(*ids) >= 0 && all;
    }
    return all;
}

int CImageListEx::IndexOf(UINT id) const
{
    auto it = m_byId.find(id);
    return it == m_byId.end() ? -1 : it->second;
}

int CImageListEx::IndexOf(const QIcon &icon) const
{
    auto it = m_byIcon.find(icon.cacheKey());
    return it == m_byIcon.end() ? -1 : it->second;
}

UINT CImageListEx::IdOf(int index) const
{
    return index >= 0 && index < static_cast<int>(m_ids.size()) ? m_ids[index] : 0;
}

QIcon CImageListEx::HandleOf(int index) const
{
    return index >= 0 && index < m_icons.size() ? m_icons[index] : QIcon();
}
