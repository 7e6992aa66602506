// The on-screen keyboard: its two layouts, its drawing from the nine key images, the fitting of
// each key's font, and the clicks that type into the focused widget.
#include "fennick/OnScreenKeyboard.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QAudioDevice>
#include <QFile>
#include <QKeyEvent>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <QWidget>

#include "fennick/AppConfig.h"
#include "lintrel/CDCSave.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

enum Image { TopLeft, TopRight, BottomLeft, BottomRight, Left, Right, Top, Bottom, Middle };

const char *const ImageFiles[9] = {
    "key-top-left.jpg",     "key-top-right.jpg", "key-bottom-left.jpg",
    "key-bottom-right.jpg", "key-left.jpg",      "key-right.jpg",
    "key-top.jpg",          "key-bottom.jpg",    "key-middle.jpg",
};

constexpr COLORREF Background = RGB(200, 200, 255);
constexpr COLORREF Frame = RGB(0, 0, 128);

void logLine(const ZKString &text)
{
    if (zeviq::ZKLog *log = theAppConfig.getLog())
        log->info(text);
    else
        qInfo("%s", text.toUtf8().c_str());
}

ZKString character(char16_t c) { return zeviq::fromQString(QString(QChar(c))); }

// The key code a real keyboard would give with the character.
int qtKey(int code)
{
    switch (code) {
    case 8: return Qt::Key_Backspace;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    default: return QChar(code).toUpper().unicode();
    }
}

// Reduces font in steps of 0.2 points, never below 4, until both labels are strictly narrower and
// lower than room, as measured on the screen.
void fitFont(GFont &font, const ZKString &label, const ZKString &shiftedLabel, CSize room)
{
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    for (;;) {
        CDCSave save(screen);
        font.select(screen);
        const auto fits = [&](const ZKString &text) {
            const CSize size = screen.GetTextExtent(CString(text));
            return size.cx < room.cx && size.cy < room.cy;
        };
        // The height is in tenths of a point: two of them at a time, never below 40.
        if (font.height() <= 40 || (fits(label) && fits(shiftedLabel)))
            break;
        font.height(font.height() - 2);
    }
}

int scaled(int length, double scale) { return static_cast<int>(std::lround(length * scale)); }

CRect scaled(const CRect &r, double scale)
{
    return CRect(scaled(r.left, scale), scaled(r.top, scale), scaled(r.right, scale),
                 scaled(r.bottom, scale));
}

} // namespace

OnScreenKeyboard::OnScreenKeyboard(int layout) : m_layout(layout)
{
    for (int i = 0; i < 9; ++i)
        m_images[i].image().load(theAppConfig.getResourceFile(ImageFiles[i]), 0);
    const auto sizeOf = [this](Image i) { return m_images[i].image().getImageSize(); };
    m_border = GMargin(sizeOf(Top).cy, sizeOf(Bottom).cy, sizeOf(Left).cx, sizeOf(Right).cx);
    m_unit = sizeOf(Middle);
    m_x = m_width = m_margin.left;
    m_y = m_height = m_margin.top;
    if (layout == Keypad)
        layOutKeypad();
    else
        layOutQwerty();
    m_width += m_margin.right;
    m_height += m_margin.bottom;
    const ZKString sound = theAppConfig.getResourceFile("click.wav");
    if (QFile::exists(zeviq::toQString(sound)))
        m_sound = sound;
}

void OnScreenKeyboard::addKey(const ZKString &label, const ZKString &shiftedLabel, int code,
                              int shiftedCode, int width, int height, int kind)
{
    OnScreenKey key;
    key.label = label;
    key.shiftedLabel = shiftedLabel;
    key.code = code;
    key.shiftedCode = shiftedCode;
    key.kind = kind;
    const int w = width * (m_border.left + m_border.right + m_unit.cx) +
                  (m_spacing.left + m_spacing.right) * (width - 1);
    const int h = height * (m_border.top + m_border.bottom + m_unit.cy) +
                  (m_spacing.top + m_spacing.bottom) * (height - 1);
    key.rect = CRect(m_x + m_spacing.left, m_y + m_spacing.top, m_x + m_spacing.left + w,
                     m_y + m_spacing.top + h);
    m_x += w + m_spacing.left + m_spacing.right;
    m_width = std::max(m_width, m_x);
    m_height = std::max(m_height, key.rect.bottom + m_spacing.bottom);

    // The largest bold Arial up to 16 points, in steps of 0.2, in which both labels fit.
    GFont font(u"Arial", 16.0, GFont::Bold);
    fitFont(font, label, shiftedLabel, m_unit);
    key.font = font;
    m_keys.add(key);
}

void OnScreenKeyboard::addCharacters(const char16_t *plain, const char16_t *shifted)
{
    for (; *plain; ++plain, ++shifted)
        addKey(character(*plain), character(*shifted), *plain, *shifted);
}

void OnScreenKeyboard::addBlank()
{
    m_x += m_border.left + m_border.right + m_unit.cx + m_spacing.left + m_spacing.right;
}

void OnScreenKeyboard::endRow()
{
    m_x = m_margin.left;
    m_y += m_border.top + m_border.bottom + m_unit.cy + m_spacing.top + m_spacing.bottom;
}

void OnScreenKeyboard::layOutKeypad()
{
    const auto digit = [this](char16_t c) { addKey(character(c), character(c), c, c); };
    addKey("Esc", "Esc", 27, 27, 2);
    addKey("Bksp", "Bksp", 8, 8, 2);
    endRow();
    digit(u'7');
    digit(u'8');
    digit(u'9');
    addKey("+", "+", '+', '+', 1, 2);
    endRow();
    digit(u'4');
    digit(u'5');
    digit(u'6');
    endRow();
    digit(u'1');
    digit(u'2');
    digit(u'3');
    addKey("Enter", "Enter", 13, 13, 1, 2);
    endRow();
    digit(u'-');
    digit(u'0');
    digit(u'.');
}

void OnScreenKeyboard::layOutQwerty()
{
    addKey("Esc", "Esc", 27, 27);
    addCharacters(u"1234567890+", u"!\"\u00a3$%^&*()=");
    addKey("Bksp", "Bksp", 8, 8, 2);
    endRow();
    addBlank();
    addCharacters(u"qwertyuiop-", u"QWERTYUIOP_");
    addKey("Enter", "Enter", 13, 13, 2, 2);
    endRow();
    addBlank();
    addCharacters(u"asdfghjkl;@", u"ASDFGHJKL:~");
    endRow();
    addBlank();
    addCharacters(u"zxcvbnm,.\\/'", u"ZXCVBNM<>|?#");
    endRow();
    addKey("S-Lock", "S-Lock", 0, 0, 1, 1, OnScreenKey::ShiftLock);
    addKey("Shift", "Shift", 0, 0, 2, 1, OnScreenKey::Shift);
    addKey("Space", "Space", 32, 32, 8);
    addKey("Shift", "Shift", 0, 0, 2, 1, OnScreenKey::Shift);
    addKey("S-Lock", "S-Lock", 0, 0, 1, 1, OnScreenKey::ShiftLock);
}

double OnScreenKeyboard::scaleToFit(int width, int height) const
{
    if (m_width <= 0 || m_height <= 0)
        return 1.0;
    return std::clamp(
        std::min(static_cast<double>(width) / m_width, static_cast<double>(height) / m_height), 0.0,
        1.0);
}

std::vector<GFont> &OnScreenKeyboard::scaledFonts(double scale)
{
    if (scale != m_fontsScale || m_fonts.size() != static_cast<size_t>(m_keys.size())) {
        m_fonts.clear();
        const CSize room(std::max(1, scaled(m_unit.cx, scale)),
                         std::max(1, scaled(m_unit.cy, scale)));
        for (int i = 0; i < m_keys.size(); ++i) {
            GFont font = m_keys[i].font;
            // Labels grow with their size: the key's own font scaled is about the one that
            // fits, so few steps are measured.
            font.height(std::max<LONG>(40, std::lround(font.height() * scale / 2) * 2));
            fitFont(font, m_keys[i].label, m_keys[i].shiftedLabel, room);
            m_fonts.push_back(font);
        }
        m_fontsScale = scale;
    }
    return m_fonts;
}

void OnScreenKeyboard::draw(CDC *dc, const CRect &rect)
{
    if (!dc)
        return;
    const double scale = scaleToFit(rect.Width(), rect.Height());
    std::vector<GFont> *fonts = scale < 1.0 ? &scaledFonts(scale) : nullptr;
    CDCSave save(*dc);
    const CRect whole(rect.left, rect.top, rect.left + scaled(m_width, scale),
                      rect.top + scaled(m_height, scale));
    dc->FillSolidRect(whole, Background);
    CBrush frame(Frame);
    dc->FrameRect(whole, &frame);
    dc->SetBkMode(TRANSPARENT);
    const bool shifted = m_shift || m_shiftLock;
    const GMargin border(scaled(m_border.top, scale), scaled(m_border.bottom, scale),
                         scaled(m_border.left, scale), scaled(m_border.right, scale));
    for (int i = 0; i < m_keys.size(); ++i) {
        OnScreenKey &key = m_keys[i];
        key.screenRect = scaled(key.rect, scale);
        key.screenRect.OffsetRect(rect.left, rect.top);
        const CRect &r = key.screenRect;
        const int x[4] = {r.left, r.left + border.left, r.right - border.right, r.right};
        const int y[4] = {r.top, r.top + border.top, r.bottom - border.bottom, r.bottom};
        // The nine parts row by row, each with its image.
        const Image parts[3][3] = {
            {TopLeft, Top, TopRight}, {Left, Middle, Right}, {BottomLeft, Bottom, BottomRight}};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                CRect part(x[column], y[row], x[column + 1], y[row + 1]);
                m_images[parts[row][column]].draw(dc, part);
            }
        GFont &font = fonts ? (*fonts)[static_cast<size_t>(i)] : key.font;
        font.select(dc);
        CRect middle(x[1], y[1], x[2], y[2]);
        dc->DrawText(CString(shifted ? key.shiftedLabel : key.label), &middle,
                     DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

int OnScreenKeyboard::onButtonClicked(CPoint point)
{
    int result = NoKey;
    for (int i = 0; i < m_keys.size(); ++i) {
        const OnScreenKey &key = m_keys[i];
        if (!key.screenRect.PtInRect(point))
            continue;
        if (key.kind == OnScreenKey::Shift) {
            m_shift = !m_shift;
            result = ShiftChanged;
        } else if (key.kind == OnScreenKey::ShiftLock) {
            m_shiftLock = !m_shiftLock;
            result = ShiftChanged;
        } else {
            if (m_clicks)
                playClick();
            const int code = m_shift || m_shiftLock ? key.shiftedCode : key.code;
            m_shift = false;
            // A key press and its release, as a real keyboard gives them to the focused widget.
            if (QWidget *focus = QApplication::focusWidget()) {
                const QString text(QChar(static_cast<char16_t>(code)));
                QCoreApplication::postEvent(
                    focus, new QKeyEvent(QEvent::KeyPress, qtKey(code), Qt::NoModifier, text));
                QCoreApplication::postEvent(
                    focus, new QKeyEvent(QEvent::KeyRelease, qtKey(code), Qt::NoModifier, text));
            }
            result = Typed;
        }
    }
    return result;
}

void OnScreenKeyboard::playClick()
{
    if (m_sound.isEmpty())
        return;
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        logLine("The click sound is not played: there is no sound device");
        return;
    }
    if (!m_player) {
        m_player = std::make_shared<QSoundEffect>();
        m_player->setSource(QUrl::fromLocalFile(zeviq::toQString(m_sound)));
    }
    m_player->play();
}
