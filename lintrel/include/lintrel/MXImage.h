// MXImage, the library's second image class: a picture from a file or a resource, drawn with
// scaling, alignment and an opacity that blends it with what lies beneath.
#ifndef LINTREL_MXIMAGE_H
#define LINTREL_MXIMAGE_H

#include <memory>

#include <QImage>
#include <QPainter>

#include "lintrel/XImage.h"

class MXImage {
public:
    enum Kind { None = 0, File = 1, Resource = 2, Memory = 3 };

    MXImage();
    explicit MXImage(unsigned resourceId);
    MXImage(const zeviq::ZKString &file, unsigned id);
    MXImage(const MXImage &other);
    MXImage &operator=(const MXImage &other);
    ~MXImage();

    bool load(const zeviq::ZKString &file, unsigned id);
    // A resource of the program's module or the library's: of the type when given, else the
    // first of "IMAGE", "JPG", "JPEG", "BMP", "GIF", "PNG" and then the bitmaps.
    bool load(unsigned resourceId, const char16_t *type = nullptr);
    void clear();
    void unload() { clear(); }
    void size(int width, int height);
    void size(const CSize &s) { size(s.cx, s.cy); }
    void copy(const QImage &source);
    void copy(const MXImage &source);
    bool operator==(const MXImage &other) const;

    unsigned id() const { return m_id; }
    int type() const { return m_kind; }
    const zeviq::ZKString &filename() const { return m_filename; }
    bool isNull() const { return !m_loaded; }
    bool isLoaded() const { return m_loaded; }
    bool loaded() const { return m_loaded; }
    CSize size() const { return m_size; }
    int width() const { return m_size.cx; }
    int height() const { return m_size.cy; }
    CSize getImageSize() const { return m_loaded ? m_size : CSize(); }
    const QImage &getImage() const { return m_image; }
    // The image's own device context, drawing on its pixels until the matching ReleaseDC;
    // calls nest. Null when nothing is loaded.
    CDC *GetDC();
    void ReleaseDC();

    // The source part into dest by the placement flags of XImage, blended at the opacity with
    // the image's own alpha; drawn receives the rectangle covered.
    void draw(CDC *dc, const CRect &dest, const CRect &source, unsigned flags,
              unsigned char opacity, CRect *drawn = nullptr) const;
    void draw(CDC &dc, const CRect &dest, const CRect &source, unsigned flags,
              unsigned char opacity, CRect *drawn = nullptr) const
    {
        draw(&dc, dest, source, flags, opacity, drawn);
    }
    void draw(CDC *dc, const CRect &dest, unsigned flags, unsigned char opacity,
              CRect *drawn = nullptr) const;
    void draw(CDC &dc, const CRect &dest, unsigned flags, unsigned char opacity,
              CRect *drawn = nullptr) const
    {
        draw(&dc, dest, flags, opacity, drawn);
    }
    CRect render(CDC &dc, CRect &dest, int flags) const;

private:
    bool take(QImage image, int kind, unsigned id);
    void endPainting();

    unsigned m_id = 0;
    QImage m_image;
    zeviq::ZKString m_filename;
    bool m_loaded = false;
    int m_kind = None;
    CSize m_size;
    // After the image: they paint on it and go first.
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<CDC> m_dc;
    int m_dcCount = 0;
};

#endif
