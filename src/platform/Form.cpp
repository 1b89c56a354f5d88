#include "platform/Form.h"

#include "platform/Forms.h"
#include "platform/WindowManagerSync.h"

#include <QCloseEvent>
#include <QPointer>

#include <vector>

namespace platform {
namespace {

// The forms whose Load step is running, the innermost last.
std::vector<QPointer<Form>>& loadsRunning() {
    static std::vector<QPointer<Form>> forms;
    return forms;
}

} // namespace

Form::Form(FormId id, QWidget* parent) : QWidget(parent), id_(id) {
    setObjectName(id.name());
}

Form::~Form() = default;

void Form::whenLoaded(std::function<void()> action) {
    afterLoad_.push_back(std::move(action));
}

void Form::whenUnloading(std::function<void()> action) {
    beforeUnload_.push_back(std::move(action));
}

void Form::runLoad() {
    if (loaded_)
        return;
    if (!initialized_) {
        initialized_ = true;
        initialize();
    }
    loaded_ = true;
    {
        // Loads nest (a load may show another window), so the innermost is the last.
        loadsRunning().emplace_back(this);
        struct Finished {
            ~Finished() { loadsRunning().pop_back(); }
        } finished;
        load();
    }
    // A box of the load runs an event loop, in which the form may have been unloaded (the
    // exam clock running out under it): nothing more is opened for it then.
    for (const auto& action : afterLoad_) {
        if (!loaded_)
            return;
        action();
    }
}

void Form::runUnload() {
    if (!loaded_)
        return;
    loaded_ = false;
    unloading();
    for (const auto& action : beforeUnload_)
        action();
    hide();
}

void Form::runFirstShown() {
    if (!loaded_ || firstShownRun_)
        return;
    firstShownRun_ = true;
    firstShown();
}

Form* Form::loading() {
    const auto& running = loadsRunning();
    return running.empty() ? nullptr : running.back().data();
}

void Form::setVisible(bool visible) {
    if (visible && !isVisible() && isWindow()) {
        if (!shownBefore_) {
            shownBefore_ = true;
            maximised_ = windowState().testFlag(Qt::WindowMaximized);
        } else if (maximised_) {
            // The user may have restored or minimised it, and on X11 the window manager
            // clears the state of a hidden window: the program asks for it again.
            setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) |
                           Qt::WindowMaximized);
        }
        awaitWithdrawal(*this);
    }
    QWidget::setVisible(visible);
}

void Form::frameClosed() {
    Forms::unload(id_);
    if (!Forms::anyVisible())
        Forms::show(Forms::mainWindow());
}

void Form::closeEvent(QCloseEvent* event) {
    // A close request reaches a form only from its frame (the program itself unloads
    // forms through Forms); whether the window goes is decided in frameClosed().
    event->ignore();
    frameClosed();
}

} // namespace platform
