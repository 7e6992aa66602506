// The message screens of the kiosk: the state text of the last switch, centred and wrapped, in
// the default colours (info), the Error, Warning or Accepted style (error, warning, success) or
// the application object's colour-message colours.
#ifndef TURNEL_MESSAGEHANDLER_H
#define TURNEL_MESSAGEHANDLER_H

#include "screens/StateHandler.h"

namespace turnel {

class MessageHandler : public StateHandler {
public:
    using StateHandler::StateHandler;
    void draw(XDC &dc, CRect &area) override;
};

class InfoMessageHandler : public MessageHandler {
public:
    using MessageHandler::MessageHandler;
};

class ErrorMessageHandler : public MessageHandler {
public:
    using MessageHandler::MessageHandler;
    COLORREF getBackgroundColor() override;
    COLORREF getTextColor() override;
};

class WarningMessageHandler : public MessageHandler {
public:
    using MessageHandler::MessageHandler;
    COLORREF getBackgroundColor() override;
    COLORREF getTextColor() override;
};

class SuccessMessageHandler : public MessageHandler {
public:
    using MessageHandler::MessageHandler;
    COLORREF getBackgroundColor() override;
    COLORREF getTextColor() override;
};

class ColorMessageHandler : public MessageHandler {
public:
    using MessageHandler::MessageHandler;
    COLORREF getBackgroundColor() override;
    COLORREF getTextColor() override;
};

} // namespace turnel

#endif
