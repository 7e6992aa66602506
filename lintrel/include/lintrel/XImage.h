// XImage, a picture loaded from an image file and drawn into a device context under placement
// flags, and CachedImage and CachedImageManager, a reference-counted cache of them by file
// name (theImageMgr is the library's).
#ifndef LINTREL_XIMAGE_H
#define LINTREL_XIMAGE_H

#include <memory>

#include <QImage>

#include "mfc/afxtypes.h"
#include "zeviq/ZKLockableObject.h"
#include "zeviq/ZKString.h"

class CDC;

// Placement flags of XImage::draw.
constexpr unsigned XIMAGE_CENTER = 0x0002;
constexpr unsigned XIMAGE_RIGHT = 0x0003;
constexpr unsigned XIMAGE_VCENTER = 0x0008;
constexpr unsigned XIMAGE_BOTTOM = 0x000C;
constexpr unsigned XIMAGE_TILE = 0x4000;
constexpr unsigned XIMAGE_FITHEIGHT = 0x80000;
constexpr unsigned XIMAGE_FITWIDTH = 0x100000;
constexpr unsigned XIMAGE_NATURAL = 0x200000;
constexpr unsigned XIMAGE_ASPECT = 0x400000;
constexpr unsigned XIMAGE_SCALE = 0x800000;

class XImage {
public:
    enum Kind { None = 0, File = 1, Memory = 3 };

    XImage();
    XImage(const zeviq::ZKString &path, unsigned id);
    // The file named by the text of a string resource.
    explicit XImage(unsigned stringId);
    XImage(const XImage &other);
    XImage &operator=(const XImage &other);
    ~XImage();

    // The format is found from the file's contents; false leaves the image empty.
    bool load(const zeviq::ZKString &path, unsigned id = 0);
    // Frees the image and forgets file name, id and kind; the recorded size stays.
    void clear();
    void unload() { clear(); }
    void copy(const XImage &other);
    // An empty 32-bit image of that size, unless one of that size is held already.
    void size(int cx, int cy);
    void size(const CSize &s) { size(s.cx, s.cy); }
    bool operator==(const XImage &other) const;

    unsigned id() const { return m_id; }
    void id(unsigned id) { m_id = id; }
    int type() const { return m_kind; }
    const zeviq::ZKString &filename() const { return m_filename; }
    bool loaded() const { return m_loaded; }
    bool isLoaded() const { return m_loaded; }
    bool isNull() const { return !m_loaded; }
    CSize size() const { return m_size; }
    int width() const { return m_size.cx; }
    int height() const { return m_size.cy; }
    CSize getImageSize() const;
    // The pixels, null when nothing is loaded.
    const QImage *image() const { return m_image.get(); }

    // Draws the part of the image that the flags select into the rectangle they give inside
    // dest; drawn receives that rectangle. Nothing happens when nothing is loaded. The opacity
    // is accepted and ignored.
    void draw(CDC *dc, const CRect &dest, const CRect &source, unsigned flags, short opacity = 255,
              CRect *drawn = nullptr) const;
    void draw(CDC &dc, const CRect &dest, const CRect &source, unsigned flags, short opacity = 255,
              CRect *drawn = nullptr) const
    {
        draw(&dc, dest, source, flags, opacity, drawn);
    }
    void draw(CDC *dc, const CRect &dest, unsigned flags, short opacity = 255,
              CRect *drawn = nullptr) const;
    void draw(CDC &dc, const CRect &dest, unsigned flags, short opacity = 255,
              CRect *drawn = nullptr) const
    {
        draw(&dc, dest, flags, opacity, drawn);
    }
    // The whole image at full opacity; the rectangle it went into, empty when nothing is loaded.
    CRect render(CDC &dc, CRect &dest, int flags) const;

protected:
    // Hands out the pixels it keeps without decoding the file again.
    friend class XImageFileCache;
    // The picture as decoded from the file.
    void adopt(const QImage &picture, const zeviq::ZKString &path, unsigned id);

    unsigned m_id = 0;
    std::unique_ptr<QImage> m_image;
    zeviq::ZKString m_filename;
    bool m_loaded = false;
    int m_kind = None;
    CSize m_size;
};

class CachedImageManager;

class CachedImage : public XImage {
public:
    virtual ~CachedImage();

protected:
    friend class CachedImageManager;
    CachedImage();
    void incRefCount() { ++m_refCount; }
    void decRefCount() { --m_refCount; }
    int refCount() const { return m_refCount; }

    CachedImage *m_next = nullptr;
    CachedImage *m_prev = nullptr;
    int m_refCount = -1; // -1 while not listed
};

// Every operation holds the manager's lock, so any thread may call them.
class CachedImageManager : public zeviq::ZKLockableObject {
public:
    CachedImageManager();
    ~CachedImageManager() override;
    CachedImageManager(const CachedImageManager &) = delete;
    CachedImageManager &operator=(const CachedImageManager &) = delete;

    // The listed image of that file name (exact), else null.
    CachedImage *find(const zeviq::ZKString &path) const;
    // Lists the image when it is not listed yet and counts a reference.
    CachedImage *add(CachedImage *image);
    // The listed image of the path, not counted again; else a new one loaded from the path,
    // listed and counted once. A path that does not load keeps one entry, which later calls
    // find and try to load again. Null for an empty path.
    CachedImage *findOrCreate(const zeviq::ZKString &path);
    CachedImage *add(const zeviq::ZKString &path) { return findOrCreate(path); }
    // Counts a reference less; the image stays listed and loaded.
    void remove(CachedImage *image);
    void remove(const zeviq::ZKString &path);

    int count() const;
    int inUse() const;
    int releases() const;
    // The reference count of a listed image (-1 when it is not listed).
    int references(const CachedImage *image) const;

private:
    CachedImage *m_first = nullptr;
    CachedImage *m_last = nullptr;
    int m_count = 0;
    int m_nextId = 1;
    int m_inUse = 0;
    int m_releases = 0;
};

extern CachedImageManager theImageMgr;

#endif
