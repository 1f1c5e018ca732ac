#pragma once
// Closes a program's window from outside, as a window manager's close button does.
#include <sys/types.h>

namespace Marrowen::e2e {

// Sends WM_DELETE_WINDOW to the top-level X window of process `pid` (by its _NET_WM_PID) on the display of
// $DISPLAY; false when there is no display or no such window.
bool CloseWindowOf(pid_t pid);

}  // namespace Marrowen::e2e
