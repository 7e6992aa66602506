// CSplash and CSplashWnd: a borderless, topmost picture shown while a program starts, which
// closes after its time, once the main window exists, at a key or click, or when killed.
#ifndef LINTREL_CSPLASH_H
#define LINTREL_CSPLASH_H

#include "lintrel/CPicture.h"
#include "mfc/CWnd.h"

class CSplashWnd;

constexpr unsigned short SPLASH_CLOSE_ON_INPUT = 1;
constexpr unsigned short SPLASH_ALWAYS = 2;
constexpr unsigned short SPLASH_CLOSE_ON_TIME = 4;
constexpr unsigned SPLASH_NO_TIMER = 0xFFFFFFFF;

// Qt draws on the GUI thread only: the splash window lives there and shows as soon as the
// start-up lets events run. The object deletes itself once its window is gone, and the
// caller's variable is cleared then at the latest.
class CSplash : public CObject {
public:
    CSplash(const zeviq::ZKString &file, unsigned duration, unsigned short flags,
            CSplash **backPointer);
    CSplash(unsigned resourceId, unsigned duration, unsigned short flags, CSplash **backPointer);
    ~CSplash() override;
    CSplash(const CSplash &) = delete;
    CSplash &operator=(const CSplash &) = delete;

    // Closes the splash now; any thread may call it. Null, or a splash whose window is gone,
    // is ignored; the caller's variable is cleared once, before the window is asked to close.
    static void Kill(CSplash *splash);
    // Makes the window; FALSE (no window) when the command line asks for no splash.
    virtual BOOL InitInstance();
    CWnd *GetMainWnd() const;

protected:
    virtual CWnd *OnCreateSplashWnd(const zeviq::ZKString &file, unsigned duration,
                                    unsigned short flags);
    virtual CWnd *OnCreateSplashWnd(unsigned resourceId, unsigned duration, unsigned short flags);

private:
    friend class CSplashWnd;
    void start();
    void finish();

    CSplash **m_backPointer;
    zeviq::ZKString m_file;
    unsigned m_resourceId = 0;
    unsigned m_duration;
    unsigned short m_flags;
    CSplashWnd *m_wnd = nullptr;
};

constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;

class CSplashWnd : public CWnd {
public:
    explicit CSplashWnd(CSplash *owner) : m_owner(owner), m_splash(owner) {}

    virtual BOOL Create(const zeviq::ZKString &file, unsigned duration, unsigned short flags);
    virtual BOOL Create(unsigned resourceId, unsigned duration, unsigned short flags);
    CSplash *owner() const { return m_owner; }

    static DWORD g_dwStyleDefault;
    static DWORD g_dwStyleDefaultEx;

protected:
    BOOL PreCreateWindow(CREATESTRUCT &cs) override;
    int OnCreate() override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    void OnKeyDown(UINT ch, UINT repeat, UINT flags) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void PostNcDestroy() override;

private:
    friend class CSplash;
    BOOL createWindow();
    void closeOnInput();

    CSplash *m_owner;  // null once closing has begun
    CSplash *m_splash; // the splash that ends with this window
    CPicture m_picture;
    unsigned m_duration = SPLASH_NO_TIMER;
    unsigned short m_flags = 0;
};

#endif
