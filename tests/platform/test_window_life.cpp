#include "GuiTest.h"
#include "ModalBoxes.h"

#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "platform/Ticker.h"
#include "session/Windows.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>
#include <optional>

using platform::Form;
namespace Forms = platform::Forms;

namespace {

constexpr platform::FormId kNoSuchForm{"NoSuchForm"};
constexpr platform::FormId kProbe{"Probe"};

int probesCreated = 0;

// A window that counts its Initialize and Load steps and keeps a little state.
class ProbeForm final : public Form {
public:
    ProbeForm() : Form(kProbe), edit(new QLineEdit(this)), ticker(this) {
        ++probesCreated;
        connect(&ticker, &platform::Ticker::tick, this, [this] { ++ticks; });
        whenLoaded([this] { openedAfterLoad = loads; });
        whenUnloading([this] { ++*unloadsSeen; });
    }

    int initializes = 0;
    int loads = 0;
    int openedAfterLoad = -1;
    int ticks = 0;
    QLineEdit* edit;
    platform::Ticker ticker;
    static inline int* unloadsSeen = nullptr;
    // What the next probes' Load step does besides, if anything.
    static inline std::function<void(ProbeForm&)> duringLoad;
    int loadsFinished = 0;

protected:
    void initialize() override { ++initializes; }
    void load() override {
        ++loads;
        ticker.setInterval(10);
        if (duringLoad)
            duringLoad(*this);
        ++loadsFinished;
    }
};

class WindowLifeTest : public testing_support::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        probesCreated = 0;
        unloads = 0;
        ProbeForm::unloadsSeen = &unloads;
        ProbeForm::duringLoad = nullptr;
        Forms::registerForm(kProbe, [] { return std::make_unique<ProbeForm>(); });
    }

    static ProbeForm* probe() { return static_cast<ProbeForm*>(Forms::find(kProbe)); }

    int unloads = 0;
};

TEST_F(WindowLifeTest, FirstShowingRunsInitializeThenLoadThenTheLoadedWork) {
    EXPECT_EQ(Forms::find(kProbe), nullptr);
    Forms::show(kProbe);
    ASSERT_NE(probe(), nullptr);
    EXPECT_EQ(probe()->initializes, 1);
    EXPECT_EQ(probe()->loads, 1);
    EXPECT_EQ(probe()->openedAfterLoad, 1); // ran after Load had finished
    EXPECT_TRUE(probe()->isVisible());
}

TEST_F(WindowLifeTest, HidingAndShowingKeepsTheSameFormAndItsState) {
    Forms::show(kProbe);
    ProbeForm* first = probe();
    first->edit->setText(QStringLiteral("kept"));
    Forms::hide(kProbe);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(Forms::isLoaded(kProbe));
    Forms::show(kProbe);
    EXPECT_EQ(probe(), first);
    EXPECT_EQ(first->edit->text(), QStringLiteral("kept"));
    EXPECT_EQ(first->initializes, 1);
    EXPECT_EQ(first->loads, 1);
    EXPECT_EQ(probesCreated, 1);
}

TEST_F(WindowLifeTest, UnloadRunsItsWorkAndTheNextShowingLoadsAfresh) {
    Forms::show(kProbe);
    QPointer<ProbeForm> first = probe();
    first->edit->setText(QStringLiteral("typed"));
    Forms::unload(kProbe);
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(Forms::isLoaded(kProbe));
    settle();
    EXPECT_TRUE(first.isNull());

    Forms::show(kProbe);
    ASSERT_NE(probe(), nullptr);
    EXPECT_EQ(probe()->loads, 1);
    EXPECT_TRUE(probe()->edit->text().isEmpty());
    EXPECT_EQ(probesCreated, 2);
}

TEST_F(WindowLifeTest, DiscardGivesAFreshObjectOnNextUse) {
    Forms::show(kProbe);
    Forms::unload(kProbe);
    Forms::unload(kProbe);
    EXPECT_EQ(Forms::find(kProbe), nullptr);
    EXPECT_NE(Forms::load(kProbe), nullptr);
    EXPECT_EQ(probe()->initializes, 1);
    EXPECT_EQ(probesCreated, 2);
}

TEST_F(WindowLifeTest, AFormMayUnloadItselfFromItsOwnHandler) {
    Forms::show(kProbe);
    QPointer<ProbeForm> form = probe();
    QObject::connect(&form->ticker, &platform::Ticker::tick, form, [] { Forms::unload(kProbe); });
    EXPECT_TRUE(form->ticker.fire());
    // Still alive inside the handler's caller; gone once the event loop turns.
    EXPECT_FALSE(form.isNull());
    EXPECT_FALSE(Forms::isLoaded(kProbe));
    settle();
    EXPECT_TRUE(form.isNull());
}

// A box runs an event loop of its own, in which its window may be unloaded (the exam
// clock does so). The window must outlive the box: the box is its child and lives on the
// stack of the handler that asked.
TEST_F(WindowLifeTest, AFormUnloadedUnderItsOwnBoxIsDeletedOnlyAfterTheBoxHasReturned) {
    using platform::Desktop;
    useRealDesktop();
    const std::function<void(QWidget*)> asks[] = {
        [](QWidget* parent) {
            const Desktop::Button answer =
                platform::msgBox(parent, QStringLiteral("Go on?"), Desktop::Buttons::YesNo,
                                 Desktop::Icon::Question, {}, Desktop::Button::Yes);
            EXPECT_EQ(answer, Desktop::Button::No); // closed as by Escape
        },
        [](QWidget* parent) {
            const std::optional<QString> text = platform::desktop().inputBox(
                parent, QStringLiteral("Name?"), QStringLiteral("Corvanti"), QStringLiteral("A"));
            EXPECT_FALSE(text.has_value()); // closed as by Cancel
        },
    };
    for (const auto& ask : asks) {
        Forms::show(kProbe);
        QPointer<ProbeForm> form = probe();
        QPointer<QWidget> box;
        bool aliveInsideTheBox = false;
        testing_support::InsideNextBox inside([&](QWidget* open) {
            box = open;
            Forms::unload(kProbe);
            // Whatever deletion is due at this level happens now, inside the box's loop.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            aliveInsideTheBox = !form.isNull();
        });
        ask(form->edit); // a control of the form: the box belongs to its window
        EXPECT_TRUE(inside.ran());
        EXPECT_TRUE(aliveInsideTheBox);
        EXPECT_TRUE(box.isNull()); // closed and gone with the frame that opened it
        EXPECT_FALSE(testing_support::anyBoxShown());
        ASSERT_FALSE(form.isNull()); // the caller still finds its window, unloaded
        EXPECT_FALSE(form->isLoaded());
        EXPECT_FALSE(Forms::isLoaded(kProbe));
        settle();
        EXPECT_TRUE(form.isNull());
    }
    EXPECT_EQ(unloads, 2);
}

// A box with no parent belongs to no window, yet a form's handler or load may ask it and
// resume once it returns: the form unloaded meanwhile lives on until the box has gone.
// A box its load asked closes as the form goes, and nothing more of the load is done.
TEST_F(WindowLifeTest, AFormUnloadedUnderABoxNoWindowOwnsOutlivesTheBox) {
    using platform::Desktop;
    useRealDesktop();
    const auto askUnowned = [] {
        return platform::msgBox(nullptr, QStringLiteral("Too few questions."));
    };
    struct Asker {
        const char* who;
        bool fromLoad;
    };
    for (const Asker asker : {Asker{"handler", false}, Asker{"load", true}}) {
        SCOPED_TRACE(asker.who);
        QPointer<ProbeForm> form;
        bool aliveInsideTheBox = false;
        bool formAfterTheBox = false;
        const auto ask = [&](ProbeForm& self) {
            const Desktop::Button answer = askUnowned();
            EXPECT_EQ(answer, Desktop::Button::Ok);
            formAfterTheBox = !form.isNull() && !self.isLoaded();
        };
        testing_support::InsideNextBox inside([&](QWidget* box) {
            form = static_cast<ProbeForm*>(Forms::find(kProbe));
            Forms::unload(kProbe);
            // Whatever deletion is due at this level happens now, inside the box's loop.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            aliveInsideTheBox = !form.isNull();
            // A box of the load has closed with its window; this one is answered here.
            if (!asker.fromLoad)
                static_cast<QDialog*>(box)->accept();
        });
        if (asker.fromLoad) {
            ProbeForm::duringLoad = ask;
            EXPECT_EQ(Forms::show(kProbe), nullptr); // unloaded while it loaded
            ProbeForm::duringLoad = nullptr;
        } else {
            Forms::show(kProbe);
            ask(*probe());
        }
        EXPECT_TRUE(inside.ran());
        EXPECT_TRUE(aliveInsideTheBox);
        EXPECT_TRUE(formAfterTheBox);
        EXPECT_FALSE(testing_support::anyBoxShown());
        ASSERT_FALSE(form.isNull());
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->loadsFinished, 1);
        // The work that waits for the load was not done for a form already unloaded.
        EXPECT_EQ(form->openedAfterLoad, asker.fromLoad ? -1 : 1);
        EXPECT_FALSE(Forms::isLoaded(kProbe));
        settle();
        EXPECT_TRUE(form.isNull());
    }
    EXPECT_EQ(unloads, 2);
}

TEST_F(WindowLifeTest, TimersOfHiddenWindowsKeepTicking) {
    platform::Ticker::setManual(false);
    Forms::show(kProbe);
    probe()->ticker.setInterval(10); // restart the timer in real mode
    Forms::hide(kProbe);
    EXPECT_TRUE(QTest::qWaitFor([] { return probe()->ticks >= 3; }, 2000));
    platform::Ticker::setManual(true);
}

TEST_F(WindowLifeTest, FrameCloseUnloadsAndBringsBackTheMainWindow) {
    Forms::show(windows::Form1);
    Forms::show(kProbe);
    Forms::hide(windows::Form1);
    probe()->close();
    EXPECT_FALSE(Forms::isLoaded(kProbe));
    EXPECT_EQ(unloads, 1);
    ASSERT_NE(Forms::find(windows::Form1), nullptr);
    EXPECT_TRUE(Forms::find(windows::Form1)->isVisible());
}

TEST_F(WindowLifeTest, UnknownWindowsAreIgnored) {
    EXPECT_EQ(Forms::show(kNoSuchForm), nullptr);
    Forms::hide(kNoSuchForm);
    Forms::unload(kNoSuchForm);
    EXPECT_TRUE(Forms::loadedForms().isEmpty());
}

} // namespace
