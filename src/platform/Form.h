#pragma once

#include "platform/FormId.h"

#include <QWidget>

#include <functional>
#include <vector>

class QScrollArea;

namespace platform {

// A window of the program. A form is created on its first showing: Initialize runs,
// then Load, then whatever waits for the load to finish (data views open), then the
// window is shown and its first-showing work runs. Afterwards it is mostly hidden and
// shown again and keeps its state; unloading ends it, and the next showing builds a fresh
// one. See Forms for the operations by name.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(FormId id, QWidget* parent = nullptr);
    ~Form() override;

    FormId formId() const { return id_; }

    // Work to do once the load has finished (data views opening), in order of registration.
    void whenLoaded(std::function<void()> action);
    // Work to do when the form unloads (data views closing, which writes pending changes).
    void whenUnloading(std::function<void()> action);

    // Called by Forms; not meant for the windows themselves.
    void runLoad();
    void runUnload();
    void runFirstShown();
    bool isLoaded() const { return loaded_; }

    // The form whose Load step is running, the innermost if loads are nested; nullptr
    // when none is. A box asked without a parent during a load belongs to that form.
    static Form* loading();

    // A window maximised when it is first shown comes up maximised at every showing, in
    // whatever state it was left: its maximised state is set again before it is mapped,
    // once the window manager has let go of it from its last showing.
    void setVisible(bool visible) override;

    // The scroll area the window's content was moved into because the screen could not
    // hold the content at its smallest; nullptr while the window fits.
    QScrollArea* contentScroller() const { return scroller_; }

protected:
    // The window's Initialize and Load steps.
    virtual void initialize() {}
    virtual void load() {}
    // The window's own clean-up when it unloads, before its data views close.
    virtual void unloading() {}
    // Runs once, the first time the loaded window is on screen (shown through Forms):
    // what the candidate should be asked only with the window in view. Not run for a
    // form unloaded during its load.
    virtual void firstShown() {}
    // The frame's close box. By default the form unloads, and the main window comes back
    // if nothing else of the program would be visible.
    virtual void frameClosed();

    void closeEvent(QCloseEvent* event) override;

    // Makes a small window belong to the main window, once the main window has a handle on
    // screen: the window manager keeps it above the main window and out of the task bar.
    void keepAboveMainWindow();

private:
    // On a screen smaller than the window's smallest layout (a small screen at a large
    // scale) the content goes into a scroll area, so that the window fits the screen and
    // every control can still be reached; on a screen that holds it, nothing changes.
    void fitToScreen();

    FormId id_;
    QScrollArea* scroller_ = nullptr;
    std::vector<std::function<void()>> afterLoad_;
    std::vector<std::function<void()>> beforeUnload_;
    bool initialized_ = false;
    bool loaded_ = false;
    bool firstShownRun_ = false;
    bool shownBefore_ = false;
    bool maximised_ = false;
};

} // namespace platform
