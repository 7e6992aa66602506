// OnScreenKeyboard: the keyboard a touch-screen kiosk draws in its own view, a numeric keypad or
// a QWERTY keyboard with shift and shift lock, which types the key clicked into the widget
// that has the keyboard focus.
#ifndef FENNICK_ONSCREENKEYBOARD_H
#define FENNICK_ONSCREENKEYBOARD_H

#include <memory>
#include <vector>

#include "lintrel/GFont.h"
#include "lintrel/GMargin.h"
#include "lintrel/StartPage.h"
#include "mfc/CDC.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKString.h"

class QSoundEffect;

class OnScreenKey {
public:
    enum Kind { Character = 0, Shift = 1, ShiftLock = 2 };

    // Relative to the keyboard's top-left corner.
    CRect rect;
    // Where the last draw put the key; empty before the first.
    CRect screenRect;
    zeviq::ZKString label;
    zeviq::ZKString shiftedLabel;
    int code = 0;
    int shiftedCode = 0;
    int kind = Character;
    // Fitted so that both labels fit the key's middle.
    GFont font;
};

class OnScreenKeyboard {
public:
    enum Layout { Qwerty = 1, Keypad = 2 };
    // What a click did.
    enum Click { NoKey = 0, Typed = 1, ShiftChanged = 2 };

    // Any layout but the keypad is the QWERTY keyboard.
    explicit OnScreenKeyboard(int layout = Qwerty);

    CSize size() const { return CSize(m_width, m_height); }
    void click(bool on) { m_clicks = on; }
    // Draws with the keyboard's top-left corner at the rectangle's and keeps where each key
    // went, for the clicks that follow. A rectangle narrower or lower than the keyboard gets it
    // scaled down to fit, its proportions kept and each label's font fitted to its smaller key.
    void draw(CDC *dc, const CRect &rect);
    // The largest part of the keyboard's size, up to 1, that fits within width x height.
    double scaleToFit(int width, int height) const;
    // A point in the coordinates of the last draw.
    int onButtonClicked(CPoint point);

    const zeviq::ZKArray<OnScreenKey> &keys() const { return m_keys; }
    bool isShift() const { return m_shift; }
    bool isShiftLock() const { return m_shiftLock; }
    // Whether the click sound was found.
    bool hasClickSound() const { return !m_sound.isEmpty(); }

private:
    void addKey(const zeviq::ZKString &label, const zeviq::ZKString &shiftedLabel, int code,
                int shiftedCode, int width = 1, int height = 1, int kind = OnScreenKey::Character);
    void addCharacters(const char16_t *plain, const char16_t *shifted);
    void addBlank();
    void endRow();
    void layOutKeypad();
    void layOutQwerty();
    void playClick();
    // The keys' fonts for a scale below 1, fitted once per scale.
    std::vector<GFont> &scaledFonts(double scale);

    zeviq::ZKArray<OnScreenKey> m_keys;
    int m_layout;
    // Corners top-left, top-right, bottom-left, bottom-right; edges left, right, top, bottom;
    // the middle.
    CSimpleImage m_images[9];
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    GMargin m_margin{5, 5, 5, 5};
    GMargin m_spacing{1, 1, 1, 1};
    GMargin m_border;
    CSize m_unit;
    bool m_shift = false;
    bool m_shiftLock = false;
    zeviq::ZKString m_sound;
    bool m_clicks = false;
    // Made at the first click that sounds, shared by copies.
    std::shared_ptr<QSoundEffect> m_player;
    double m_fontsScale = 0;
    std::vector<GFont> m_fonts;
};

#endif
