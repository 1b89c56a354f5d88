/*
 * Gives each GUI test a temporary working folder, a scripted desktop, a manual ticker and a fresh
 * session with its forms registered, and restores the previous folder and desktop afterwards.
 * setExamMode turns a numeric code into a practice exam, a review or the wrong-answers view.
 * settle flushes pending deletions around a short wait, and shownToolTip reads back the text and
 * size of the tool tip that a widget shows.
 */
#include "GuiTest.h"

#include "platform/Forms.h"
#include "platform/QtDesktop.h"
#include "platform/Ticker.h"
#include "shell/Module2.h"

#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

namespace testing_support {

void GuiTest::SetUp() {
    // An ASSERT in SetUp stops the setup, so a test never runs in the wrong folder.
    ASSERT_TRUE(workDir_.isValid());
    previousDir_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(workDir_.path()));
    // setDesktop takes ownership, so desktop_ keeps only a raw pointer for the test to script; the
    // desktop it replaces is kept for TearDown.
    auto scripted = std::make_unique<ScriptedDesktop>();
    desktop_ = scripted.get();
    previousDesktop_ = platform::setDesktop(std::move(scripted));
    platform::Ticker::setManual(true);
    session_.reset();
    Module2::registerForms(session_);
}

void GuiTest::useRealDesktop() {
    // Called more than once, this still installs only one real desktop, and the scripted one is
    // set aside only the first time.
    if (!scriptedAside_)
        scriptedAside_ = platform::setDesktop(std::make_unique<platform::QtDesktop>());
}

void GuiTest::TearDown() {
    platform::Forms::discardAll();
    settle();
    // The scripted desktop is put back before the previous one, so the final state is the desktop
    // that was there before SetUp.
    if (scriptedAside_)
        platform::setDesktop(std::move(scriptedAside_));
    platform::setDesktop(std::move(previousDesktop_));
    QDir::setCurrent(previousDir_);
}

void GuiTest::setExamMode(int code) {
    // Codes 1 to 3 start that practice exam, and 11, 22 and 33 review exam 1, 2 or 3. Any other
    // code, including 0, ends the exam and opens its wrong answers.
    if (code >= 1 && code <= 3) {
        session_.startPracticeExam(code);
    } else if (code != 0 && code % 11 == 0) {
        session_.startReview(code / 11);
    } else {
        // The question number and the wrong-answer count are read before endExam, and the number
        // is written back after it, so the wrong-answers view opens from the state the exam was
        // in.
        const int question = session_.QuestionNumber;
        const int wrongAnswers = session_.WrongAnswersExam();
        session_.endExam();
        session_.QuestionNumber = question;
        session_.openWrongAnswers(wrongAnswers);
    }
}

void GuiTest::settle(int milliseconds) {
    // Deletions queued before and during the wait are both dispatched, so no form that called
    // deleteLater outlives the call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(milliseconds);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ShownToolTip shownToolTip(QWidget* widget, const QPoint& at) {
    // Hidden first, so that isVisible below reflects only this help event.
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &help);
    ShownToolTip shown;
    if (!QToolTip::isVisible())
        return shown;
    QTextDocument document;
    document.setHtml(QToolTip::text());
    // Invisible break opportunities (zero-width spaces) are not part of what is read.
    shown.text = document.toPlainText().remove(QChar(0x200B));
    // The size is taken from the visible top-level window of tool-tip type.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::ToolTip)
            shown.size = window->size();
    }
    // Hidden again, so the next call or test starts with no tool tip shown.
    QToolTip::hideText();
    return shown;
}

} // namespace testing_support
