#pragma once

class QWidget;

namespace platform {

// Waits, briefly and without running events, until the window manager has let go of a
// window that was hidden: on X11 it withdraws the window (clearing its WM_STATE and its
// _NET_WM_STATE, putting back the size it had before it was maximised) some moments
// after the program unmaps it. A window mapped again before that is treated by the window
// manager as the old window going, not as a new one coming: the maximised state the
// program gives it is wiped and the window comes up small in a corner. ICCCM asks a
// client to wait for the withdrawal before it maps the window again; this is that wait.
// Nothing happens on other platforms, for a window never shown, or without a window
// manager.
void awaitWithdrawal(const QWidget& window);

} // namespace platform
