// The key table shared by the key handlers and the accelerators.
#include "src/keys.h"

#include <Qt>

namespace mfc::detail {

namespace {

struct KeyPair {
    UINT vk;
    int qt;
};

// Searched from the top in both directions, so order matters where a code occurs twice. Return and
// Enter both become VK_RETURN, but VK_RETURN turns back into Key_Return, the earlier pair.
constexpr KeyPair Keys[] = {
    {VK_BACK, Qt::Key_Backspace}, {VK_TAB, Qt::Key_Tab},       {VK_RETURN, Qt::Key_Return},
    {VK_RETURN, Qt::Key_Enter},   {VK_SHIFT, Qt::Key_Shift},   {VK_CONTROL, Qt::Key_Control},
    {VK_MENU, Qt::Key_Alt},       {VK_ESCAPE, Qt::Key_Escape}, {VK_SPACE, Qt::Key_Space},
    {VK_PRIOR, Qt::Key_PageUp},   {VK_NEXT, Qt::Key_PageDown}, {VK_END, Qt::Key_End},
    {VK_HOME, Qt::Key_Home},      {VK_LEFT, Qt::Key_Left},     {VK_UP, Qt::Key_Up},
    {VK_RIGHT, Qt::Key_Right},    {VK_DOWN, Qt::Key_Down},     {VK_INSERT, Qt::Key_Insert},
    {VK_DELETE, Qt::Key_Delete},
};

} // namespace

UINT virtualKeyFromQt(int qtKey)
{
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) {
        return static_cast<UINT>(qtKey); // the same codes in both
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        // Both sets number the function keys without gaps, so the offset carries over: Key_F6 is 5
        // past Key_F1 and gives VK_F1 + 5.
        return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
    }
    for (const auto &k : Keys) {
        if (k.qt == qtKey) {
            return k.vk;
        }
    }
    return 0;
}

int qtKeyFromVirtualKey(UINT vk)
{
    // Letters match as capitals, which is how both sets number them; a lower-case 'a' is not taken
    // for the A key here.
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) {
        return static_cast<int>(vk);
    }
    // The upper bound is exclusive: VK_F1 + 23 is F24, the last one accepted.
    if (vk >= VK_F1 && vk < VK_F1 + 24) {
        return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
    }
    for (const auto &k : Keys) {
        if (k.vk == vk) {
            return k.qt;
        }
    }
    return 0;
}

} // namespace mfc::detail
