#include "platform/WindowManagerSync.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace platform {
namespace {

// Longer than any window manager takes to withdraw a window; past it the window is shown
// anyway rather than the program hanging on a window manager that never answers.
constexpr std::chrono::milliseconds kLongestWait{500};
constexpr std::chrono::milliseconds kPollInterval{2};

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t wmStateAtom(xcb_connection_t* connection) {
    static const xcb_atom_t atom = [connection] {
        const char name[] = "WM_STATE";
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }();
    return atom;
}

// Whether the window manager still manages the window: its WM_STATE is there and is not
// WithdrawnState (0).
bool managed(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t wmState) {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, wmState, wmState, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return false;
    return *static_cast<const quint32*>(xcb_get_property_value(reply.get())) != 0;
}

} // namespace

void awaitWithdrawal(const QWidget& window) {
    // The offscreen platform answers for X11 too, without a connection of its own.
    if (!window.isWindow() || !window.testAttribute(Qt::WA_WState_Created) ||
        QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 == nullptr ? nullptr : x11->connection();
    if (connection == nullptr)
        return;
    const xcb_atom_t wmState = wmStateAtom(connection);
    if (wmState == XCB_ATOM_NONE)
        return;
    const auto id = static_cast<xcb_window_t>(window.internalWinId());
    const auto until = std::chrono::steady_clock::now() + kLongestWait;
    while (managed(connection, id, wmState) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(kPollInterval);
}

} // namespace platform
