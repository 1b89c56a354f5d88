#include "platform/Form.h"

#include "platform/Forms.h"
#include "platform/WindowManagerSync.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <utility>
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
        fitToScreen();
        awaitWithdrawal(*this);
    }
    QWidget::setVisible(visible);
}

void Form::fitToScreen() {
    QLayout* own = layout();
    const QScreen* onScreen = screen();
    if (scroller_ != nullptr || own == nullptr || onScreen == nullptr)
        return;
    // Room for the window's frame: known once the window has been on screen, otherwise
    // the title bar and borders the style would draw.
    QSize frame = frameGeometry().size() - geometry().size();
    if (!testAttribute(Qt::WA_WState_Created) || frame.isEmpty()) {
        const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        frame = QSize(2 * border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border);
    }
    const QSize room = onScreen->availableGeometry().size() - frame;
    // A layout of fixed size holds the window at the size it asks for, not at its minimum.
    QSize smallest = own->sizeConstraint() == QLayout::SetFixedSize ? own->totalSizeHint()
                                                                    : own->totalMinimumSize();
    // Wrapped texts need more lines on a narrow screen than their minimum says.
    if (own->hasHeightForWidth())
        smallest.setHeight(std::max(smallest.height(), own->totalHeightForWidth(room.width())));
    if (smallest.width() <= room.width() && smallest.height() <= room.height())
        return;

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("formContent"));
    // Every control moves, laid out or not; the ones not hidden on purpose show with it.
    // The layout goes first: it would drop a control moved away from under it.
    std::vector<std::pair<QWidget*, bool>> controls;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            controls.emplace_back(child, !(child->isHidden() &&
                                           child->testAttribute(Qt::WA_WState_ExplicitShowHide)));
    }
    content->setLayout(own); // takes the layout off the window, with its settings
    for (const auto& [child, shown] : controls) {
        if (child->parentWidget() != content)
            child->setParent(content);
        if (shown)
            child->show();
    }
    // A layout of fixed size has fixed the window's size to it; now the content keeps it.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    scroller_ = new QScrollArea(this);
    scroller_->setObjectName(QStringLiteral("formScroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(true);
    scroller_->viewport()->setAutoFillBackground(false); // the window's own ground shows
    scroller_->setWidget(content);
    content->setAutoFillBackground(false); // the scroll area made it opaque
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroller_);
    // A window not maximised takes the content's size, as much of it as the screen holds.
    if (!windowState().testFlag(Qt::WindowMaximized))
        resize(content->sizeHint().boundedTo(room));
}

void Form::frameClosed() {
    Forms::unload(id_);
    if (!Forms::anyVisible())
        Forms::show(Forms::mainWindow());
}

void Form::keepAboveMainWindow() {
    const QWidget* main = Forms::find(Forms::mainWindow());
    if (main == nullptr || main == this || main->windowHandle() == nullptr)
        return;
    winId();
    windowHandle()->setTransientParent(main->windowHandle());
}

void Form::closeEvent(QCloseEvent* event) {
    // A close request reaches a form only from its frame (the program itself unloads
    // forms through Forms); whether the window goes is decided in frameClosed().
    event->ignore();
    frameClosed();
}

} // namespace platform
