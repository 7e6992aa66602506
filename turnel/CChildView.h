// CChildView: the kiosk view, the one window the visit logger shows. It owns the sixteen screen
// states and makes one current, gathers the input line that scanners, card readers, the
// keyboard and function keys type into, draws header, footer and the bar of picture buttons
// around the current screen, and keeps the session totals and the current member.
#ifndef TURNEL_CCHILDVIEW_H
#define TURNEL_CCHILDVIEW_H

#include <array>
#include <memory>
#include <vector>

#include <QImage>

#include "Button.h"
#include "PictureLoader.h"
#include "TextCursor.h"
#include "dabrik/Member.h"
#include "lintrel/CPicture.h"
#include "mfc/CWnd.h"
#include "pellum/Card.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKTime.h"

class OnScreenKeyboard;
class StateHandler;
class XDC;

// Posted by the door-release thread after it wrote a door state (wParam: the state).
constexpr UINT WM_DOORSTATE = WM_APP + 1;
// Sent by the application object after every options load.
constexpr UINT WM_OPTIONSLOADED = WM_APP + 2;

class CChildView : public CWnd {
public:
    // State indexes.
    enum State {
        StateNone = 0,
        StateInfo = 1,
        StateError = 2,
        StateWarning = 3,
        StateSuccess = 4,
        StateColor = 5,
        StateScanCard = 6,
        StateLogVisit = 7,
        StateSetMode = 8,
        StateExitProgram = 9,
        StateClearSession = 10,
        StateDoorControl = 11,
        StateVisitorIn = 12,
        StateVisitorOut = 13,
        StateRegistration = 14,
        StateSelfRegistration = 15,
        StatePreRegistration = 16,
        StateCount = 17
    };
    // Kiosk modes.
    enum Mode { ModeAuto = 0, ModeEntry = 1, ModeExit = 2 };
    // Input modes of the line.
    enum InputMode { InputText = 0, InputDigits = 3 };
    // Case folding flags of the line.
    enum CaseFolding { FoldNone = 0, FoldUpper = 1, FoldLower = 2 };
    // Bar buttons.
    enum ButtonId {
        ButtonCancel = 1,
        ButtonGuestIn = 2,
        ButtonGuestOut = 3,
        ButtonVisitorIn = 4,
        ButtonVisitorOut = 5,
        ButtonReleaseDoor = 6,
        ButtonActivateDoor = 7,
        ButtonLockDoor = 8,
        ButtonUnlockDoor = 9
    };
    // Timers.
    static constexpr UINT_PTR TimerState = 2;
    static constexpr UINT_PTR TimerScanner = 3;
    static constexpr UINT_PTR TimerTotals = 4;
    static constexpr UINT ScannerMs = 300;
    static constexpr UINT TotalsMs = 1000;
    // How long one scan, key or click may wait in all for a database file another program
    // holds before it gives up with the error screen.
    static constexpr int BusyWaitMs = 3000;
    // Menu commands of the modes.
    static constexpr UINT CommandAutoMode = 30001;
    static constexpr UINT CommandEntryMode = 30002;
    static constexpr UINT CommandExitMode = 30003;
    // The context menu's member commands, which nothing of the kiosk carries out.
    static constexpr UINT CommandSearchMember = 30007;
    static constexpr UINT CommandSelectMember = 30008;

    CChildView();
    ~CChildView() override;

    // Switches to state with param and text; the view goes on to nextState with nextParam
    // (0: the current one) after timeoutMs (0: no timeout) or at the next key, click or scan.
    // An index whose slot is empty leaves the previous screen current.
    void setState(int state, int param, const zeviq::ZKString &text, int nextState, int nextParam,
                  int timeoutMs);
    // Completes a pending transition; true when one was pending.
    bool goToNextState();
    // Enables or disables the first bar button with that id.
    void showButton(int id, bool enabled);
    // Hands the input line (a parsed stripe while one was captured) to the current screen,
    // empties it and reads the totals; true.
    bool submitInput();
    // Hides the text cursor, ends stripe capture, empties line, stripe buffer and allowed
    // characters and sets the line settings to 0.
    void resetInput();
    // Reads the session totals of the kiosk's facility now and returns them.
    void updateTotals(int &members, int &guests);
    // The totals of the last read.
    void getTotals(int &members, int &guests) const;
    void refreshTotals();
    // Starts loading the current member's photo.
    void loadPicture();
    // Builds the bar button array and fills the bar from the options.
    void createButtons();
    // The enabling rules of the bar buttons, applied at every paint.
    void updateButtons();
    // The action of a bar button.
    void onButton(int id);
    // Keyboards, screens, buttons and state 6; run by creation or the first paint.
    void initView();
    // Changes the mode when it differs, and repaints.
    void setMode(int mode);

    // Typed input as the window's key and character handlers take it: a character (8
    // backspace, 13 Enter, 27 Escape) and a virtual key F1-F24 with the Shift and Ctrl states.
    void typeCharacter(UINT ch);
    void functionKey(UINT vk, bool shift, bool ctrl);

    int stateIndex() const { return m_state; }
    int stateParam() const { return m_param; }
    int nextStateIndex() const { return m_nextState; }
    int nextStateParam() const { return m_nextParam; }
    StateHandler *currentHandler() const { return m_handler; }
    StateHandler *handler(int index) const;
    // Puts a screen in the slot of index (1-16) in place of the one made there; the kiosks
    // that share this view bring screens of their own.
    void setHandler(int index, std::unique_ptr<StateHandler> handler);
    bool isTimerRunning(UINT_PTR id) const;
    // The door state last written by the door-release thread.
    int doorState() const { return m_doorState; }
    bool isCapturingStripe() const { return m_stripeCapture != 0; }
    const zeviq::ZKString &stripeBuffer() const { return m_stripe; }
    bool isInitialised() const { return m_initialised; }
    OnScreenKeyboard *keyboard(int layout) const;
    TextCursor &textCursor() { return m_cursor; }
    const std::vector<Button *> &bar() const { return m_bar; }
    Button *findButton(int id);
    // The photo, or null while it is not loaded or the loader still has it.
    const CPicture *photo() const;
    // The current member's membership card, drawn instead of the photo with the option
    // "DisplayMembershipCard".
    Card &card() { return m_card; }
    // Rectangles of the last paint.
    const CRect &footerRect() const { return m_footerRect; }
    const CRect &headerRect() const { return m_headerRect; }
    const CRect &stateRect() const { return m_stateRect; }
    // The right-hand footer text: members and guests present, and the room left.
    zeviq::ZKString totalsText() const;
    // The left-hand footer text: the mode and the door state.
    zeviq::ZKString modeText() const;
    // Paints the whole view into dc (the client area's size), as a paint does.
    void paint(CDC &dc);

    // Read and written by the screens.
    Member m_member;
    zeviq::ZKString m_input;
    // 0 or less: no limit.
    int m_maxInputLength = 0;
    int m_caseFolding = FoldNone;
    int m_inputMode = InputText;
    // Empty: any character.
    zeviq::ZKString m_allowedChars;
    // The text handed over with the last switch; the message screens show it.
    zeviq::ZKString m_stateText;
    int m_mode = ModeAuto;
    int m_previousVisits = 0;
    // Of the current paint.
    COLORREF m_bgColor = 0xFFFFFF;
    COLORREF m_textColor = 0;

protected:
    int OnCreate() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC *dc) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnKeyDown(UINT ch, UINT repeat, UINT flags) override;
    void OnTimer(UINT_PTR id) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnContextMenu(CWnd *wnd, CPoint point) override;
    void OnClose() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool addCharacter(UINT ch);
    void deleteCharacter();
    void beep();
    void startTimer(int slot, UINT_PTR id, UINT ms);
    void stopTimer(int slot);
    void onScannerTimer();
    void onOptionsLoaded();
    void drawFooter(XDC &dc, CRect &client);
    void drawHeader(XDC &dc, CRect &client);
    void drawKeyboard(XDC &dc, const CRect &client, CRect &area);
    void drawBackground(CDC &dc, const CRect &client);
    void setKeyboardClicks();
    void guestButton(bool in);

    std::array<std::unique_ptr<StateHandler>, StateCount> m_states;
    int m_state = StateNone;
    int m_nextState = StateNone;
    int m_param = 0;
    int m_nextParam = 0;
    StateHandler *m_handler = nullptr;
    zeviq::ZKString m_stripe;
    // The sentinel that started the capture; 0 while not capturing.
    UINT m_stripeCapture = 0;
    std::unique_ptr<OnScreenKeyboard> m_keyboards[3];
    TextCursor m_cursor;
    CRect m_footerRect;
    CRect m_headerRect;
    CRect m_stateRect;
    // The ids of running timers: state timeout, scanner, totals.
    UINT_PTR m_timers[4] = {};
    std::vector<Button *> m_bar;
    std::vector<Button> m_buttons;
    zeviq::ZKTime m_totalsTime{false};
    // Counts the reads of the totals, so that a line whose screens read them reads no more.
    unsigned m_totalsReads = 0;
    int m_members = 0;
    int m_guests = 0;
    CPicture m_photo;
    Card m_card;
    PictureLoader m_loader{this, &m_photo};
    QImage m_background;
    zeviq::ZKString m_backgroundFile;
    int m_doorState = 0;
    bool m_initialised = false;
};

#endif
