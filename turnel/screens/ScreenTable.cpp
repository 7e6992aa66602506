// The table of the kiosk's screens, one line per state index.
#include "screens/ScreenTable.h"

#include <iterator>

#include "screens/MessageHandler.h"

namespace {

template <class Screen>
std::unique_ptr<StateHandler> make(CChildView *view, int index)
{
    return std::make_unique<Screen>(view, index);
}

struct Screen {
    int index;
    std::unique_ptr<StateHandler> (*create)(CChildView *, int);
};

const Screen Screens[] = {
    {1, make<turnel::InfoMessageHandler>},    {2, make<turnel::ErrorMessageHandler>},
    {3, make<turnel::WarningMessageHandler>}, {4, make<turnel::SuccessMessageHandler>},
    {5, make<turnel::ColorMessageHandler>},
};

} // namespace

std::unique_ptr<StateHandler> createScreen(CChildView *view, int index)
{
    for (const Screen &screen : Screens) {
        if (screen.index == index) {
            return screen.create(view, index);
        }
    }
    return make<turnel::InfoMessageHandler>(view, index);
}
