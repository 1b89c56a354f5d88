// The question windows with their question and choice texts at the largest size (200 %),
// on a 1280 x 1024 screen under a window manager: each window fits the screen, no control
// is cut or pushed out of it, and the texts keep at least a line in view and scroll inside
// their boxes. Screenshots of the exam window in Dark and High contrast at that size are
// saved in the folder CORVANTI_SHOTS names, when it names one.
#include "DesktopTest.h"

#include "platform/ElidedLabel.h"
#include "platform/Forms.h"
#include "question/DisplayTools.h"
#include "question/QuestionPanel.h"
#include "session/Windows.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>

#include <iostream>
#include <string>

namespace {

namespace Forms = platform::Forms;
using platform::FormId;

class LargeTextTest : public desktop_test::DesktopTest {
protected:
    void TearDown() override {
        question::showScheme(question::Scheme::Standard);
        DesktopTest::TearDown();
    }

    // Ctrl+Plus in the window, as the candidate presses it.
    static void pressLarger(QWidget* window) {
        window->raise();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Plus, Qt::ControlModifier);
    }

    void checkWindow(FormId id) {
        QWidget* window = Forms::find(id);
        ASSERT_NE(window, nullptr) << id;
        ASSERT_TRUE(window->isVisible()) << id;
        desktop_test::settledWindow(*window);
        settle(100);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        std::cout << id << ": " << window->frameGeometry().width() << " x "
                  << window->frameGeometry().height() << " on " << area.width() << " x "
                  << area.height() << "\n";
        EXPECT_TRUE(area.adjusted(0, 0, 1, 1).contains(window->frameGeometry())) << id;
        EXPECT_NE(window->findChild<QToolButton*>(QStringLiteral("cmdDisplay")), nullptr) << id;

        auto* panel = window->findChild<question::QuestionPanel*>();
        ASSERT_NE(panel, nullptr) << id;
        std::vector<QPlainTextEdit*> texts{panel->questionBox()};
        texts.insert(texts.end(), panel->choiceBoxes().begin(), panel->choiceBoxes().end());
        for (QPlainTextEdit* text : texts) {
            const std::string name = text->objectName().toStdString();
            EXPECT_EQ(session().TextSizePercent, 200);
            // At the largest size, at least one whole line of the text shows; the rest is
            // reached with the box's own scroll bar.
            EXPECT_GE(text->viewport()->height(),
                      static_cast<int>(QFontMetricsF(text->font()).lineSpacing()))
                << id << ": " << name;
            EXPECT_TRUE(text->verticalScrollBar()->isVisible()) << id << ": " << name;
        }
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisible() || control->isWindow() ||
                desktop_test::insideScrollArea(*control, *window))
                continue;
            const std::string name = desktop_test::controlName(*control);
            if (desktop_test::textMustFit(*control)) {
                EXPECT_LE(control->sizeHint().width(), control->width())
                    << id << " cuts the text of " << name;
            }
            const QRect onScreen(control->mapTo(window, QPoint(0, 0)), control->size());
            EXPECT_TRUE(window->rect().contains(onScreen))
                << id << ": " << name << " lies outside the window";
            EXPECT_EQ(control->visibleRegion().boundingRect().size(), control->size())
                << id << ": " << name << " is cut by its frame";
        }
    }
};

TEST_F(LargeTextTest, EveryQuestionWindowHoldsItsTextsAtTheLargestSize) {
    setExamMode(1);
    QWidget* exam = Forms::show(windows::Form211);
    ASSERT_NE(exam, nullptr);
    desktop_test::settledWindow(*exam);
    for (int step = 0; step < 5; ++step)
        pressLarger(exam);
    ASSERT_EQ(session().TextSizePercent, 200);
    checkWindow(windows::Form211);

    question::chooseScheme(session(), question::Scheme::HighContrast);
    settle(100);
    desktop_test::saveShot(*exam, QStringLiteral("exam-200-high-contrast.png"));
    question::chooseScheme(session(), question::Scheme::Dark);
    settle(100);
    desktop_test::saveShot(*exam, QStringLiteral("exam-200-dark.png"));
    question::chooseScheme(session(), question::Scheme::Standard);

    click(windows::Form211, "Command1");
    checkWindow(windows::Form5);
    click(windows::Form5, "cmdEnd");

    Forms::unload(windows::Form211);
    setExamMode(11);
    Forms::show(windows::Form11);
    checkWindow(windows::Form11);
    Forms::hide(windows::Form11);

    setExamMode(2);
    session().openWrongAnswers(2);
    Forms::show(windows::Form42);
    checkWindow(windows::Form42);
    Forms::hide(windows::Form42);

    Forms::show(windows::frmDrillSetup);
    click(windows::frmDrillSetup, "cmdStart");
    checkWindow(windows::frmDrill);
}

} // namespace
