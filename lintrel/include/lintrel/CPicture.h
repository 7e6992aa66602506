// CPicture, one picture decoded from a file, bytes or a resource, or held as a bitmap, drawn
// stretched into a rectangle; and CPictureCtrl, a control that shows one aligned, cut or
// scaled inside its client area.
#ifndef LINTREL_CPICTURE_H
#define LINTREL_CPICTURE_H

#include <QImage>

#include "lintrel/CColorStatic.h"
#include "mfc/CWnd.h"
#include "zeviq/ZKString.h"

class CBitmap;
class CDC;
class QByteArray;
namespace mfc {
class ResourceModule;
}

class CPicture : public CObject {
public:
    enum Kind { Nothing = 0, Picture = 1, Bitmap = 2 };

    CPicture();
    ~CPicture() override;

    // The encoded bytes of a picture file; the format is found from the contents.
    BOOL Load(const QByteArray &bytes);
    BOOL Load(const zeviq::ZKString &path);
    // A resource of the module (both, the program's first, when null): of the type when given,
    // else the first of "IMAGE", "JPG", "JPEG", "BMP", "GIF", "PNG" and then the bitmaps.
    BOOL Load(UINT id, const mfc::ResourceModule *module = nullptr, const char16_t *type = nullptr);
    // A copy of the bitmap's pixels.
    BOOL Load(const CBitmap &bitmap);
    BOOL Load(const QImage &bitmap) { return takeBitmap(bitmap); }
    void Unload();
    BOOL IsLoaded() const { return m_kind != Nothing; }
    int kind() const { return m_kind; }

    // In device pixels: a bitmap's own size; a picture's physical size at the resolution of
    // dc (of the screen without one).
    CSize GetImageSize(CDC *dc = nullptr) const;
    // Hundredths of a millimetre, from the picture's dots per metre.
    void GetHIMETRICSize(long &cx, long &cy) const;
    // Stretched into rect; an all-zero rect is the picture's own size at the origin.
    BOOL Render(CDC *dc, CRect rect, const CRect *metafileBounds = nullptr) const;
    const QImage &image() const { return m_image; }

private:
    BOOL takeBitmap(const QImage &bitmap);

    QImage m_image;
    int m_kind = Nothing;
};

constexpr DWORD SS_REALSIZEIMAGE = 0x00000800;

class CPictureCtrl : public CWnd {
    DECLARE_DYNAMIC(CPictureCtrl)

public:
    CPictureCtrl();
    ~CPictureCtrl() override;

    CPicture *GetPicture() { return &m_picture; }
    void SetDisplayMode(int mode) { m_mode = mode; }
    int GetDisplayMode() const { return m_mode; }
    DWORD GetStyle() const { return m_style; }
    void SetStyle(DWORD style) { m_style = style; }

    BOOL LoadImageW(UINT id);
    BOOL LoadImageW(const zeviq::ZKString &path);
    BOOL LoadImageW(const QByteArray &bytes);
    BOOL LoadImageW(const CBitmap &bitmap);
    CSize GetImageActualSize() const { return m_picture.GetImageSize(); }

protected:
    // Where the picture goes in the client area; its offsets may be negative when it is
    // larger than the client.
    void GetDisplayRect(CRect &client, CRect &dest, CRect &source) const;
    BOOL PreCreateWindow(CREATESTRUCT &cs) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC *dc) override;

private:
    CPicture m_picture;
    int m_mode = 0;
    DWORD m_style = 0;
};

#endif
