// Images on QImage: loading by content, the placement rules of drawing, and the image cache.
#include "lintrel/XImage.h"

#include <QBrush>
#include <QImageReader>
#include <QPainter>

#include "mfc/CDC.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

CachedImageManager theImageMgr;

XImage::XImage() = default;

XImage::XImage(const ZKString &path, unsigned id) { load(path, id); }

XImage::XImage(unsigned stringId)
{
    ZKString path;
    if (path.load(stringId)) {
        load(path, 0);
    }
}

XImage::XImage(const XImage &other) { *this = other; }

XImage &XImage::operator=(const XImage &other)
{
    if (this == &other) {
        return *this;
    }
    clear();
    if (other.m_kind == File) {
        load(other.m_filename, other.m_id);
    } else if (other.m_kind == Memory) {
        copy(other);
    }
    return *this;
}

XImage::~XImage() = default;

bool XImage::load(const ZKString &path, unsigned id)
{
    clear();
    // The format comes from the contents, and the reader's allocation limit refuses a header
    // that claims more pixels than it may hold.
    QImageReader reader(zeviq::toQString(path));
    reader.setDecideFormatFromContent(true);
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        return false;
    }
    adopt(image, path, id);
    return true;
}

void XImage::adopt(const QImage &picture, const ZKString &path, unsigned id)
{
    m_image = std::make_unique<QImage>(picture);
    m_filename = path;
    m_id = id;
    m_kind = File;
    m_loaded = true;
    m_size = CSize(picture.width(), picture.height());
}

void XImage::clear()
{
    m_image.reset();
    m_filename.clear();
    m_id = 0;
    m_kind = None;
    m_loaded = false;
}

void XImage::copy(const XImage &other)
{
    if (other.m_image && this != &other) {
        m_image = std::make_unique<QImage>(other.m_image->copy());
        m_loaded = true;
        m_size = other.m_size;
    }
    m_kind = Memory;
}

void XImage::size(int cx, int cy)
{
    if (m_image && (m_image->width() != cx || m_image->height() != cy)) {
        clear();
    }
    if (!m_image) {
        m_image = std::make_unique<QImage>(cx, cy, QImage::Format_ARGB32);
        m_image->fill(Qt::transparent);
    }
    m_kind = Memory;
    m_loaded = true;
    m_size = CSize(cx, cy);
}

bool XImage::operator==(const XImage &other) const
{
    if (m_kind != other.m_kind) {
        return false;
    }
    switch (m_kind) {
    case File: return m_filename == other.m_filename;
    case Memory: return false;
    default: return true;
    }
}

CSize XImage::getImageSize() const
{
    return m_image ? CSize(m_image->width(), m_image->height()) : CSize();
}

void XImage::draw(CDC *dc, const CRect &dest, unsigned flags, short opacity, CRect *drawn) const
{
    CSize s = getImageSize();
    draw(dc, dest, CRect(0, 0, s.cx, s.cy), flags, opacity, drawn);
}

void XImage::draw(CDC *dc, const CRect &dest, const CRect &source, unsigned flags, short,
                  CRect *drawn) const
{
    if (!m_loaded || !m_image || !dc) {
        return;
    }
    QPainter *painter = dc->painter();
    if (flags & XIMAGE_TILE) {
        if (painter) {
            painter->save();
            painter->setBrushOrigin(dest.left, dest.top);
            painter->fillRect(QRect(dest.left, dest.top, dest.Width(), dest.Height()),
                              QBrush(*m_image));
            painter->restore();
        }
        if (drawn) {
            *drawn = dest;
        }
        return;
    }
    const int iw = m_image->width();
    const int ih = m_image->height();
    const int W = dest.Width();
    const int H = dest.Height();
    CRect p;
    CRect s = source;
    if (!(flags & XIMAGE_SCALE)) {
        // Natural size: what does not fit is cut, never squeezed.
        p = CRect(dest.left, dest.top, std::min(dest.right, dest.left + iw),
                  std::min(dest.bottom, dest.top + ih));
        if (flags & XIMAGE_ASPECT) {
            s = CRect(0, 0, iw, ih);
        }
        s.right = std::min(s.right, s.left + p.Width());
        s.bottom = std::min(s.bottom, s.top + p.Height());
    } else if ((flags & XIMAGE_ASPECT) && iw > 0 && ih > 0) {
        const int g = W * ih / iw; // the height at full width
        const int h = H * iw / ih; // the width at full height
        if (flags & XIMAGE_FITWIDTH) {
            p = CRect(dest.left, dest.top, dest.right, dest.top + g);
            if (g > H) {
                p.bottom = dest.bottom;
                s.bottom = H * ih / g;
            }
        } else if (flags & XIMAGE_FITHEIGHT) {
            p = CRect(dest.left, dest.top, dest.left + h, dest.bottom);
            if (h > W) {
                p.right = dest.right;
                s.right = W * iw / h;
            }
        } else if (h > W) {
            p = CRect(dest.left, dest.top, dest.right, dest.top + g);
            if (g > H) {
                p.bottom = dest.bottom;
                s.bottom = H * ih / g;
            }
        } else {
            p = CRect(dest.left, dest.top, dest.left + h, dest.bottom);
        }
    } else {
        p = dest;
    }
    // Alignment moves the picture only where the whole of the image is shown across.
    if (s.Width() == iw) {
        switch (flags & 0x3) {
        case 2: p.OffsetRect((W - p.Width()) / 2, 0); break;
        case 3: p.OffsetRect(W - p.Width(), 0); break;
        default: break;
        }
    }
    if (s.Height() == ih) {
        switch ((flags >> 2) & 0x3) {
        case 2: p.OffsetRect(0, (H - p.Height()) / 2); break;
        case 3: p.OffsetRect(0, H - p.Height()); break;
        default: break;
        }
    }
    if (painter && !p.IsRectEmpty() && !s.IsRectEmpty()) {
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(QRect(p.left, p.top, p.Width(), p.Height()), *m_image,
                           QRect(s.left, s.top, s.Width(), s.Height()));
        painter->restore();
    }
    if (drawn) {
        *drawn = p;
    }
}

CRect XImage::render(CDC &dc, CRect &dest, int flags) const
{
    if (!m_loaded) {
        return CRect();
    }
    CRect drawn;
    draw(&dc, dest, static_cast<unsigned>(flags), 255, &drawn);
    return drawn;
}

CachedImage::CachedImage() = default;
CachedImage::~CachedImage() = default;

CachedImageManager::CachedImageManager() { synchronize(); }

CachedImageManager::~CachedImageManager()
{
    for (CachedImage *image = m_first; image;) {
        CachedImage *next = image->m_next;
        delete image;
        image = next;
    }
}

CachedImage *CachedImageManager::find(const ZKString &path) const
{
    zeviq::ZKLockGuard guard(*this);
    for (CachedImage *image = m_first; image; image = image->m_next) {
        if (image->filename() == path) {
            return image;
        }
    }
    return nullptr;
}

CachedImage *CachedImageManager::add(CachedImage *image)
{
    if (!image) {
        return nullptr;
    }
    zeviq::ZKLockGuard guard(*this);
    if (image->refCount() < 0) {
        image->m_prev = m_last;
        image->m_next = nullptr;
        (m_last ? m_last->m_next : m_first) = image;
        m_last = image;
        ++m_count;
        image->m_refCount = 0;
    }
    if (image->refCount() == 0) {
        ++m_inUse;
    }
    image->incRefCount();
    return image;
}

CachedImage *CachedImageManager::findOrCreate(const ZKString &path)
{
    if (path.isEmpty()) {
        return nullptr;
    }
    zeviq::ZKLockGuard guard(*this);
    if (CachedImage *found = find(path)) {
        if (!found->isLoaded() && found->load(path, 0)) {
            found->id(static_cast<unsigned>(m_nextId++));
        }
        found->m_filename = path; // a load that failed again cleared it
        return found;
    }
    auto *image = new CachedImage;
    if (image->load(path, 0)) {
        image->id(static_cast<unsigned>(m_nextId++));
    }
    // A file that does not load keeps its entry under its name, so asking again finds it
    // instead of listing another.
    image->m_filename = path;
    return add(image);
}

void CachedImageManager::remove(CachedImage *image)
{
    if (!image) {
        return;
    }
    zeviq::ZKLockGuard guard(*this);
    if (image->refCount() > 0) {
        image->decRefCount();
        if (image->refCount() == 0) {
            --m_inUse;
            ++m_releases;
        }
    }
}

void CachedImageManager::remove(const ZKString &path)
{
    zeviq::ZKLockGuard guard(*this);
    remove(find(path));
}

int CachedImageManager::count() const
{
    zeviq::ZKLockGuard guard(*this);
    return m_count;
}

int CachedImageManager::inUse() const
{
    zeviq::ZKLockGuard guard(*this);
    return m_inUse;
}

int CachedImageManager::releases() const
{
    zeviq::ZKLockGuard guard(*this);
    return m_releases;
}

int CachedImageManager::references(const CachedImage *image) const
{
    zeviq::ZKLockGuard guard(*this);
    return image ? image->refCount() : -1;
}
