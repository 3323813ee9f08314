#pragma once

class QWidget;

namespace platform {

// Keeps a window of the program from ever taking the keyboard focus from the user's
// application: it is shown without activation, a click into it activates nothing, and window
// managers are told it takes no input (X11 WM_HINTS input False). The on-screen keyboard posts
// synthetic keys, so no window of the program needs to type. Call before the window is shown;
// a window already shown keeps its place and stays mapped.
void makeNonActivating(QWidget* window);

}  // namespace platform
