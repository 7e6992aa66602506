// StateHandler: the base of every kiosk screen. The kiosk view holds one per state index, lets
// the current one draw the area between header and footer and offers it the typed characters,
// the submitted line and the clicks; a screen moves the kiosk on only through the view.
#ifndef TURNEL_STATEHANDLER_H
#define TURNEL_STATEHANDLER_H

#include "mfc/afxtypes.h"
#include "screens/TextButton.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKString.h"

class CChildView;
class XDC;

class StateHandler {
public:
    // The colour answer that keeps the view's own (the Normal style's).
    static constexpr COLORREF DefaultColor = 0xFF000000;
    // Flags of layoutButtons.
    static constexpr unsigned ByColumn = 0x01;
    static constexpr unsigned CenterH = 0x02;
    static constexpr unsigned AlignRight = 0x04;
    static constexpr unsigned CenterV = 0x08;
    static constexpr unsigned AlignBottom = 0x10;
    static constexpr unsigned MeasureOnly = 0x20;
    // The values, and string ids, of the confirmation buttons.
    static constexpr int YesId = 20094;
    static constexpr int NoId = 20041;
    // Answers of getKeyboard.
    enum Keyboard { NoKeyboard = 0, FullKeyboard = 1, Keypad = 2 };

    // view may be null (a screen that draws alone); it must outlive the screen.
    StateHandler(CChildView *view, int index);
    virtual ~StateHandler();
    StateHandler(const StateHandler &) = delete;
    StateHandler &operator=(const StateHandler &) = delete;

    // Draws the screen into area.
    virtual void draw(XDC &dc, CRect &area) = 0;
    // The view's submitted input line; true when used.
    virtual bool onInput(const zeviq::ZKString &line);
    // Each typed character, before the view edits its line; true when used.
    virtual bool onChar(UINT ch);
    // The colours of the whole view while this screen is current; DefaultColor keeps the
    // view's.
    virtual COLORREF getBackgroundColor();
    virtual COLORREF getTextColor();
    // Called by the view after every switch to this state. The base enables the guest and
    // visitor bar buttons as the modules and options allow and disables Cancel.
    virtual bool activate(int param);
    // The left button released at x, y, after the bar and the on-screen keyboard had theirs.
    virtual bool onClick(int x, int y);
    // The on-screen keyboard shown while this screen is current.
    virtual int getKeyboard();
    // Whether the Cancel bar button may leave this screen.
    virtual bool canCancel();
    // Switches the view to this state with param and an empty text, coming back to this state
    // with nextParam after timeoutMs (0: no timeout): the steps of a multi-step screen.
    virtual bool enter(int param, int nextParam, int timeoutMs);
    // A navigation key pressed (Page Up, Page Down, End, Home and the arrows, as their virtual
    // keys), which types no character; true when used.
    virtual bool onKeyDown(UINT vk);
    // The height this screen's content takes in an area that wide, at its layout's own
    // spacing; the view gives the on-screen keyboard no more than the room left. The base: 0.
    virtual int contentHeight(XDC &dc, int width);

    // Forwards to the view; nothing without one.
    void setState(int state, int param, const zeviq::ZKString &text, int nextState, int nextParam,
                  int timeoutMs);
    void showButton(int id, bool enabled);
    // The first of this screen's buttons whose value is id; null when none is.
    TextButton *findButton(int id);
    // The first button of the list whose last drawn rectangle holds x, y; null when none does.
    static TextButton *buttonAt(zeviq::ZKArray<TextButton> &buttons, int x, int y);
    // Places the buttons in cells of the widest and highest text plus 8, gaps apart, in rows
    // (or columns with ByColumn) that wrap at area's edge, shifts the block by the flags and
    // draws them; MeasureOnly draws nothing. Returns the block's height.
    static int layoutButtons(zeviq::ZKArray<TextButton> &buttons, XDC &dc, const CRect &area,
                             unsigned flags, int hGap, int vGap);
    // Replaces this screen's buttons by Yes and No, white on green and on red in the
    // FieldValue style's face, size and style.
    void setYesNoButtons();

    CChildView *view() const { return m_view; }
    int index() const { return m_index; }
    int param() const { return m_param; }
    zeviq::ZKArray<TextButton> &buttons() { return m_buttons; }

protected:
    CChildView *m_view;
    int m_index;
    // The kind a screen takes from its activation.
    int m_param = 0;
    // The current step of a screen driven in steps.
    int m_step = 0;
    zeviq::ZKArray<TextButton> m_buttons;
};

#endif
