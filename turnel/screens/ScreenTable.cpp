// The table of the kiosk's screens, one line per state index.
#include "screens/ScreenTable.h"

#include <iterator>

#include "screens/ClearSessionHandler.h"
#include "screens/DoorControlHandler.h"
#include "screens/ExitProgramHandler.h"
#include "screens/LogVisitHandler.h"
#include "screens/MessageHandler.h"
#include "screens/PreRegistrationHandler.h"
#include "screens/RegistrationHandler.h"
#include "screens/ScanCardHandler.h"
#include "screens/SelfRegistrationHandler.h"
#include "screens/SetModeHandler.h"
#include "screens/VisitorInHandler.h"
#include "screens/VisitorOutHandler.h"

namespace {

// Makes the screen object for a state index. Each use of make yields a function of the same
// signature for another class, which lets plain pointers to them stand in one table; createScreen
// searches it and gives the caller ownership of the result.
template <class Screen>
std::unique_ptr<StateHandler> make(CChildView *view, int index)
{
    return std::make_unique<Screen>(view, index);
}

struct Screen {
    int index;
    std::unique_ptr<StateHandler> (*create)(CChildView *, int);
};

// Found by the index written in each row, not by position. The numbers must agree with the states
// used elsewhere: setState(7, ...) in ScanCardHandler means LogVisitHandler here.
const Screen Screens[] = {
    {1, make<turnel::InfoMessageHandler>},
    {2, make<turnel::ErrorMessageHandler>},
    {3, make<turnel::WarningMessageHandler>},
    {4, make<turnel::SuccessMessageHandler>},
    {5, make<turnel::ColorMessageHandler>},
    {6, make<ScanCardHandler>},
    {7, make<LogVisitHandler>},
    {8, make<SetModeHandler>},
    {9, make<ExitProgramHandler>},
    {10, make<ClearSessionHandler>},
    {11, make<DoorControlHandler>},
    {12, make<VisitorInHandler>},
    {13, make<VisitorOutHandler>},
    {14, make<RegistrationHandler>},
    {15, make<SelfRegistrationHandler>},
    {16, make<PreRegistrationHandler>},
};

} // namespace

std::unique_ptr<StateHandler> createScreen(CChildView *view, int index)
{
    for (const Screen &screen : Screens) {
        if (screen.index == index) {
            return screen.create(view, index);
        }
    }
    // An index such as 0 or 17 gets a plain message screen, so the caller never receives null.
    return make<turnel::InfoMessageHandler>(view, index);
}
