// The table of the kiosk's screens: which class the view makes at each state index.
#ifndef TURNEL_SCREENTABLE_H
#define TURNEL_SCREENTABLE_H

#include <memory>

class CChildView;
class StateHandler;

// The screen of state index (1-16) for view; a placeholder message screen for an index
// whose screen is not built.
std::unique_ptr<StateHandler> createScreen(CChildView *view, int index);

#endif
