// Pictures on QImage: loading from bytes, files and typed resources, physical sizes, and the
// picture control's placement and painting.
#include "lintrel/CPicture.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "mfc/CDC.h"
#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

namespace {

// The button face of the fixed system colours, around a picture that does not fill its control.
const QColor ButtonFace(240, 240, 240);

// Takes the resolution of the device being painted on; without a painter that of the primary
// screen, and 96 when there is no screen either.
int dpiOf(CDC *dc, bool vertical)
{
    QPaintDevice *device = dc && dc->painter() ? dc->painter()->device() : nullptr;
    if (device) {
        return vertical ? device->logicalDpiY() : device->logicalDpiX();
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return 96;
    }
    return static_cast<int>(vertical ? screen->logicalDotsPerInchY()
                                     : screen->logicalDotsPerInchX());
}

long himetric(int pixels, int dotsPerMetre)
{
    // 100,000 hundredths of a millimetre to the metre; Qt's default is 3780 (96 dpi).
    if (dotsPerMetre <= 0) {
        dotsPerMetre = 3780;
    }
    // Adding half the divisor rounds to the nearest unit: 100 pixels at 3780 dots per metre give
    // 10001890 / 3780 = 2646. The product is formed in 64 bits because it passes the 32-bit range
    // from 21475 pixels on.
    return static_cast<long>((static_cast<long long>(pixels) * 100000 + dotsPerMetre / 2) /
                             dotsPerMetre);
}

} // namespace

CPicture::CPicture() = default;
CPicture::~CPicture() = default;

BOOL CPicture::Load(const QByteArray &bytes)
{
    // Unload sets the kind back to Nothing, so it has to run before the kind is set.
    Unload();
    m_kind = Picture; // as the system's loader leaves it, whatever the outcome
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The bytes come without a file name, so the format is recognised from the data itself.
    reader.setDecideFormatFromContent(true);
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        return FALSE;
    }
    // The image is stored after a successful decode alone. After a failed one the kind is Picture
    // but the image is null, and both size methods give zero.
    m_image = std::move(image);
    return TRUE;
}

BOOL CPicture::Load(const zeviq::ZKString &path)
{
    QFile file(zeviq::toQString(path));
    // A file that cannot be opened returns before Unload, so the earlier picture stays. One that
    // opens but does not decode leaves the object without an image.
    if (!file.open(QIODevice::ReadOnly)) {
        return FALSE;
    }
    return Load(file.readAll());
}

// Looks under the caller's type first, then under the listed types in their order, and last among
// the bitmap resources. The first hit is used, and a hit that does not decode is not followed by a
// further search.
BOOL CPicture::Load(UINT id, const mfc::ResourceModule *module, const char16_t *type)
{
    Unload();
    auto data = [&](const CString &t) {
        return module ? module->data(id, t) : mfc::findData(id, t);
    };
    const QByteArray *bytes = type ? data(CString(type)) : nullptr;
    for (const char *t : {"IMAGE", "JPG", "JPEG", "BMP", "GIF", "PNG"}) {
        if (!bytes) {
            bytes = data(CString(t));
        }
    }
    if (bytes) {
        return Load(*bytes);
    }
    const QImage *bitmap = module ? module->image(id) : mfc::findImage(id);
    return bitmap ? takeBitmap(*bitmap) : FALSE;
}

BOOL CPicture::Load(const CBitmap &bitmap) { return takeBitmap(bitmap.image()); }

BOOL CPicture::takeBitmap(const QImage &bitmap)
{
    Unload();
    // A deep copy, so the picture does not share pixels with the bitmap it came from. The kind
    // Bitmap makes GetImageSize count plain pixels, and GetHIMETRICSize give zero.
    m_image = bitmap.copy();
    m_kind = Bitmap;
    return TRUE;
}

void CPicture::Unload()
{
    m_image = QImage();
    m_kind = Nothing;
}

// A bitmap measures its own pixels, while a decoded picture goes through its physical size and so
// depends on both resolutions. 600 pixels at 11811 dots per metre are 5080 hundredths of a
// millimetre, which is 192 pixels on a 96 dpi device.
CSize CPicture::GetImageSize(CDC *dc) const
{
    if (m_image.isNull()) {
        return CSize();
    }
    if (m_kind == Bitmap) {
        return CSize(m_image.width(), m_image.height());
    }
    long cx = 0;
    long cy = 0;
    GetHIMETRICSize(cx, cy);
    auto toPixels = [](long him, int dpi) {
        // An inch has 2540 hundredths of a millimetre; adding 1270, half of that, rounds to the
        // nearest pixel.
        return static_cast<int>((static_cast<long long>(him) * dpi + 1270) / 2540);
    };
    return CSize(toPixels(cx, dpiOf(dc, false)), toPixels(cy, dpiOf(dc, true)));
}

void CPicture::GetHIMETRICSize(long &cx, long &cy) const
{
    cx = 0;
    cy = 0;
    if (m_kind == Picture && !m_image.isNull()) {
        cx = himetric(m_image.width(), m_image.dotsPerMeterX());
        cy = himetric(m_image.height(), m_image.dotsPerMeterY());
    }
}

// Scales the whole image into rect. A rect of four zeros stands for the picture's natural size at
// the origin. The result is TRUE even when there is no painter, no image or an empty rectangle and
// nothing is drawn.
BOOL CPicture::Render(CDC *dc, CRect rect, const CRect *) const
{
    if (rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0) {
        CSize size = GetImageSize(dc);
        rect = CRect(0, 0, size.cx, size.cy);
    }
    QPainter *painter = dc ? dc->painter() : nullptr;
    if (painter && !m_image.isNull() && !rect.IsRectEmpty()) {
        // The painter belongs to the caller, so the smoothing hint is undone after drawing.
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(QRect(rect.left, rect.top, rect.Width(), rect.Height()), m_image);
        painter->restore();
    }
    return TRUE;
}

IMPLEMENT_DYNAMIC(CPictureCtrl, CWnd)

CPictureCtrl::CPictureCtrl() = default;
CPictureCtrl::~CPictureCtrl() = default;

BOOL CPictureCtrl::PreCreateWindow(CREATESTRUCT &cs)
{
    // GetDisplayRect reads the alignment and sizing bits from this copy of the creation style.
    m_style = cs.style;
    return CWnd::PreCreateWindow(cs);
}

BOOL CPictureCtrl::LoadImageW(UINT id)
{
    // Invalidate just marks the control for a later paint, so the new picture is in place by the
    // time OnPaint runs.
    Invalidate();
    return m_picture.Load(id);
}

BOOL CPictureCtrl::LoadImageW(const zeviq::ZKString &path)
{
    Invalidate();
    return m_picture.Load(path);
}

BOOL CPictureCtrl::LoadImageW(const QByteArray &bytes)
{
    Invalidate();
    return m_picture.Load(bytes);
}

BOOL CPictureCtrl::LoadImageW(const CBitmap &bitmap)
{
    Invalidate();
    return m_picture.Load(bitmap);
}

// Works out where the picture goes. The low four bits of m_mode align it horizontally and the next
// four vertically; a group that is zero falls back to the window style. 0x400 keeps the natural
// size, 0x100 stretches to the client area, and 0x200 added to that keeps the proportions.
void CPictureCtrl::GetDisplayRect(CRect &client, CRect &dest, CRect &source) const
{
    CSize size = m_picture.GetImageSize();
    const int w = size.cx;
    const int h = size.cy;
    const CRect picture(0, 0, w, h);
    int horizontal = m_mode & 0x0F;
    if (horizontal == 0) {
        horizontal = (m_style & SS_CENTER) ? 0x02 : (m_style & SS_RIGHT) ? 0x04 : 0x01;
    }
    int vertical = m_mode & 0xF0;
    if (vertical == 0) {
        vertical = (m_style & SS_CENTERIMAGE) ? 0x20 : 0x10;
    }
    GetClientRect(&client);
    source = picture;
    const int W = client.Width();
    const int H = client.Height();
    // An empty picture is caught here, which keeps w and h from being zero in the divisions below.
    if ((m_style & SS_REALSIZEIMAGE) || (m_mode & 0x400) || picture.IsRectEmpty()) {
        dest = picture;
    } else if (m_mode & 0x100) {
        dest = client;
        if (m_mode & 0x200) {
            const int fullWidthHeight = W * h / w;
            const int fullHeightWidth = H * w / h;
            // 0x800 forces the full width and 0x1000 the full height; with neither, the side that
            // lets the whole picture fit is chosen. A 100x100 picture in a 200x100 client has
            // fullHeightWidth 100, so it takes the full height and dest is 100x100. With 0x800
            // dest becomes 200x200 and source.bottom 100 * 100 / 200 = 50.
            bool fitWidth = (m_mode & 0x800) || (!(m_mode & 0x1000) && W < fullHeightWidth);
            if (fitWidth) {
                dest = CRect(client.left, client.top, client.right, client.top + fullWidthHeight);
                if (fullWidthHeight > H && fullWidthHeight > 0) {
                    source.bottom = H * h / fullWidthHeight;
                }
            } else {
                dest = CRect(client.left, client.top, client.left + fullHeightWidth, client.bottom);
                if (fullHeightWidth > W && fullHeightWidth > 0) {
                    source.right = W * w / fullHeightWidth;
                }
            }
        }
    } else {
        dest = picture; // at its own size: the client cuts what does not fit
    }
    // The offsets turn negative when dest is larger than the client: a centred picture then hangs
    // over on both sides, a right-aligned one on the left.
    if (horizontal == 0x02) {
        dest.OffsetRect((W - dest.Width()) / 2, 0);
    } else if (horizontal == 0x04) {
        dest.OffsetRect(W - dest.Width(), 0);
    }
    if (vertical == 0x20) {
        dest.OffsetRect(0, (H - dest.Height()) / 2);
    } else if (vertical == 0x40) {
        dest.OffsetRect(0, H - dest.Height());
    }
}

void CPictureCtrl::OnPaint()
{
    if (!m_picture.IsLoaded()) {
        return;
    }
    CRect client;
    CRect dest;
    CRect source;
    GetDisplayRect(client, dest, source);
    QPainter painter(m_hWnd);
    CDC dc(&painter);
    // dest may reach beyond the client area, and this clip cuts off the excess.
    painter.setClipRect(QRect(client.left, client.top, client.Width(), client.Height()));
    m_picture.Render(&dc, dest);
}

BOOL CPictureCtrl::OnEraseBkgnd(CDC *dc)
{
    QPainter *painter = dc ? dc->painter() : nullptr;
    if (!painter) {
        // TRUE reports the background as dealt with, here and at the end.
        return TRUE;
    }
    CRect client;
    CRect dest;
    CRect source;
    GetDisplayRect(client, dest, source);
    // The picture's own area is never erased, so showing it again does not flicker.
    QRegion around(QRect(client.left, client.top, client.Width(), client.Height()));
    if (m_picture.IsLoaded()) {
        around -= QRegion(QRect(dest.left, dest.top, dest.Width(), dest.Height()));
    }
    painter->save();
    painter->setClipRegion(around);
    painter->fillRect(QRect(client.left, client.top, client.Width(), client.Height()), ButtonFace);
    painter->restore();
    return TRUE;
}
