// The candidate's display choices in the question windows: the text size keys (Ctrl+Plus,
// Ctrl+Minus, Ctrl+0) and the Display button's colour schemes, in every question window
// at once, kept in the bank between runs.
#include "ExamTest.h"
#include "PermissionsHold.h"

#include "question/DisplayScheme.h"
#include "question/DisplayTools.h"
#include "question/QuestionPanel.h"

#include <QFile>
#include <QFocusFrame>
#include <QFontMetricsF>
#include <QImage>
#include <QMenu>
#include <QTextDocument>
#include <QToolButton>

#include <cmath>

namespace {

namespace Forms = platform::Forms;
using exam_test::Question;
using question::Scheme;
using question::Shade;

// The colour drawn at a point of a control (read from its window's picture).
QColor pixelAt(QWidget* window, QWidget* control, QPoint inControl) {
    // The grab is made in device pixels, so on a screen with a pixel ratio above one its picture
    // is larger than the window's logical size.
    const QImage picture = window->grab().toImage();
    // mapTo gives the point in the window's logical coordinates, and the pixel ratio turns it into
    // the picture's pixels: at ratio 2, logical point (10, 5) becomes picture pixel (20, 10).
    const QPoint at = control->mapTo(window, inControl) * picture.devicePixelRatio();
    return picture.pixelColor(at);
}

// Every test begins with startProgram, and the helpers below rely on the windows and the session
// that it sets up.
class DisplayChoicesTest : public exam_test::ExamTest {
protected:
    void TearDown() override {
        // The scheme belongs to the application, which outlives the test.
        question::showScheme(Scheme::Standard);
        ExamTest::TearDown();
    }

    // Every question window open at once: the exam (hidden behind its answer, as the
    // answer's window keeps it), its answer, the review of exam 2, the wrong answers of
    // exam 2 and a drill over exam 2's questions.
    std::vector<platform::Form*> openQuestionWindows() {
        std::vector<platform::Form*> windows;
        windows.push_back(openExam(1));
        // Command1 in the exam window opens the show-answer window; that is why the exam is
        // expected hidden afterwards.
        click("Command1");
        // The click has already opened this window, so it is looked up rather than shown.
        windows.push_back(Forms::find(windows::Form5));
        windows.push_back(Forms::show(windows::review(2)));
        windows.push_back(Forms::show(windows::wrongAnswers(2)));
        // The drill takes at most the first five questions of exam 2's mix; with fewer, it takes
        // them all.
        std::vector<session::DrillQuestion> drilled;
        for (const Question& question : testing_support::examMixQuestions(2)) {
            if (drilled.size() < 5)
                drilled.push_back({2, question.id});
        }
        // The drill is set up in the session before its window is shown, so that the window has
        // questions to draw.
        session().startDrill(drilled);
        windows.push_back(Forms::show(windows::frmDrill));
        for (platform::Form* window : windows) {
            EXPECT_NE(window, nullptr);
            // EXPECT_NE does not stop the test, so each later check guards against a null window
            // itself.
            EXPECT_TRUE(window != nullptr && window->isLoaded());
            // Only windows[0], the exam, is expected to be hidden; every other window must be
            // visible.
            EXPECT_TRUE(window != nullptr && window->isVisible() == (window != windows[0]));
        }
        return windows;
    }

    static std::vector<QPlainTextEdit*> questionTexts(QWidget* window) {
        auto* panel = window->findChild<question::QuestionPanel*>();
        EXPECT_NE(panel, nullptr);
        // The question box comes first, then the choice boxes in the panel's order.
        std::vector<QPlainTextEdit*> texts{panel->questionBox()};
        texts.insert(texts.end(), panel->choiceBoxes().begin(), panel->choiceBoxes().end());
        return texts;
    }

    // The size of a window's question and choice texts in points; all of them must agree,
    // and each is drawn in a face of that size (to the nearest pixel).
    static qreal shownTextSize(QWidget* window) {
        // -1 marks "no size yet", since a real point size is positive; the first text sets the
        // size that every other text must match.
        qreal size = -1;
        for (QPlainTextEdit* text : questionTexts(window)) {
            const qreal shown = text->font().pointSizeF();
            if (size < 0)
                size = shown;
            EXPECT_NEAR(shown, size, 0.01) << text->objectName().toStdString();
            // Points turn into pixels as points × dpi / 72: 12 pt at 96 dpi is 16 pixels.
            const qreal pixels = shown * text->logicalDpiY() / 72.0;
            // The face actually chosen may round to a whole pixel, hence the tolerance of one.
            EXPECT_NEAR(QFontInfo(text->font()).pixelSize(), pixels, 1.0)
                << text->objectName().toStdString();
            // The document draws with its own default font, so its height must match the widget's
            // font height, or the text would be laid out at the old size.
            EXPECT_NEAR(QFontMetricsF(text->font()).height(),
                        QFontMetricsF(text->document()->defaultFont()).height(), 0.01);
        }
        return size;
    }

    static void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // The key must land in this particular window, so it is raised and activated, and the
        // helper waits until it is active before the click.
        window->raise();
        window->activateWindow();
        // ASSERT inside this void helper ends only the helper; the test carries on after it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, key, modifiers);
    }

    // What the bank holds, once the event loop has turned (the choice is written then).
    QString stored(const char* name) {
        settle();
        // A bank where nothing was ever chosen has no settings table, so its absence is reported
        // as "<no table>" rather than running a query against a missing table.
        const bool table = bank->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master "
                                                       "WHERE name = 'corvanti_settings'"))
                               .toInt() > 0;
        if (!table)
            return QStringLiteral("<no table>");
        return bank
            ->scalar(QStringLiteral("SELECT value FROM corvanti_settings WHERE name = '%1'")
                         .arg(QString::fromLatin1(name)))
            .toString();
    }

    static void chooseFromDisplayMenu(QWidget* window, const QString& entry) {
        auto* button = window->findChild<QToolButton*>(QStringLiteral("cmdDisplay"));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->menu(), nullptr);
        // The signal is emitted by hand, as opening the menu would, so anything hooked to it has
        // run before the entries are read.
        Q_EMIT button->menu()->aboutToShow();
        for (QAction* action : button->menu()->actions()) {
            // Only the first entry whose text matches is triggered.
            if (action->text() == entry) {
                action->trigger();
                return;
            }
        }
        FAIL() << "no entry " << entry.toStdString();
    }

    // The program ends and starts again over the same bank: every window goes, a new
    // session, and the application's colours as a new process has them.
    void restart() {
        // Discarding every window and letting the event loop turn lets pending writes and closes
        // finish before the new start.
        Forms::discardAll();
        settle();
        // A new process starts at Standard, so the scheme left by the earlier run is reset before
        // startProgram reads the bank.
        question::showScheme(Scheme::Standard);
        session() = session::ExamSession();
        startProgram();
    }
};

// One step of the text-size test: the window that gets the key, the key and its modifiers, and the
// percent every window shows afterwards.
struct Press {
    int window; // index into the open windows
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int percent; // what every window shows afterwards
};

TEST_F(DisplayChoicesTest, EveryTextSizeStepShowsInEveryQuestionWindowAtOnce) {
    startProgram();
    const std::vector<platform::Form*> windows = openQuestionWindows();
    // Each window's size at 100 percent, before any key is pressed, is the base that every later
    // step scales.
    std::vector<qreal> designed;
    for (platform::Form* window : windows)
        designed.push_back(shownTextSize(window));

    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers keypad = Qt::ControlModifier | Qt::KeypadModifier;
    // Each step moves by 25 percent: 100 to 125, 150, 175 and 200. Plus at 200 stays at 200 and
    // Minus at 100 stays at 100, so these are the limits. Ctrl+0 returns to 100. Ctrl+= counts as
    // plus, and the keypad keys work the same as the main keys.
    const Press presses[] = {
        {1, Qt::Key_Plus, ctrl, 125},    {2, Qt::Key_Equal, ctrl, 150},
        {3, Qt::Key_Plus, keypad, 175},  {4, Qt::Key_Plus, ctrl, 200},
        {1, Qt::Key_Plus, ctrl, 200},    {2, Qt::Key_Minus, ctrl, 175},
        {3, Qt::Key_Minus, keypad, 150}, {4, Qt::Key_0, ctrl, 100},
        {1, Qt::Key_Minus, ctrl, 100},   {2, Qt::Key_Plus, ctrl, 125},
        {3, Qt::Key_Plus, keypad, 150},  {4, Qt::Key_0, keypad, 100},
    };
    for (const Press& step : presses) {
        press(windows[static_cast<std::size_t>(step.window)], step.key, step.modifiers);
        for (std::size_t w = 0; w < windows.size(); ++w) {
            // The expected size is the window's base size × percent / 100; for example, a 10 pt
            // base at 150 percent must show 15 pt, within 0.05.
            EXPECT_NEAR(shownTextSize(windows[w]), designed[w] * step.percent / 100.0, 0.05)
                << windows[w]->formId() << " after a key in window " << step.window;
        }
        EXPECT_EQ(session().TextSizePercent, step.percent);
    }
    // The last step returns to 100, and that is the value the bank must hold.
    EXPECT_EQ(stored("text_size_percent"), QStringLiteral("100"));
}

TEST_F(DisplayChoicesTest, TheTextSizeIsKeptInTheBankAcrossARestart) {
    startProgram();
    platform::Form* exam = openExam(1);
    const qreal designed = shownTextSize(exam);
    press(exam, Qt::Key_Plus, Qt::ControlModifier);
    press(exam, Qt::Key_Plus, Qt::ControlModifier);
    // Two steps of 25 from 100 give 150.
    EXPECT_EQ(stored("text_size_percent"), QStringLiteral("150"));

    restart();
    // A different exam is opened after the restart, so the size cannot come from the earlier
    // exam's window.
    exam = openExam(2);
    ASSERT_NE(exam, nullptr);
    EXPECT_NEAR(shownTextSize(exam), designed * 1.5, 0.05);
    // The drill, opened later in the run, comes up at the same size.
    session().startDrill({{2, testing_support::examMixQuestions(2).front().id}});
    platform::Form* drill = Forms::show(windows::frmDrill);
    ASSERT_NE(drill, nullptr);
    EXPECT_NEAR(shownTextSize(drill), shownTextSize(exam), 0.05);
}

TEST_F(DisplayChoicesTest, AReadOnlyBankKeepsTheSizeForTheRunAndSaysNothing) {
    startProgram();
    platform::Form* exam = openExam(1);
    const qreal designed = shownTextSize(exam);
    // The exam has drawn; from here on the bank may only be read.
    const QString path = QDir(workDir()).filePath(schema::kBankFileName);
    // Owner and group may only read the bank from here on.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    {
        testing_support::PermissionsHold hold;
        press(exam, Qt::Key_Plus, Qt::ControlModifier);
        chooseFromDisplayMenu(exam, QStringLiteral("Dark"));
        settle(); // the choice would be written now
    }
    // The size still follows the key for this run: one step gives 1.25 times the base size.
    EXPECT_NEAR(shownTextSize(exam), designed * 1.25, 0.05);
    EXPECT_EQ(question::shownScheme(), Scheme::Dark);
    // A bank that cannot be written produces no message to the candidate.
    EXPECT_TRUE(desktop().messages.empty());
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    // The settings table was never created, so neither the size nor the scheme reached the bank.
    EXPECT_EQ(stored("text_size_percent"), QStringLiteral("<no table>"));
}

TEST_F(DisplayChoicesTest, ASchemeShowsInEveryOpenWindowAtOnceAndStandardIsTheDesignedLook) {
    startProgram();
    const std::vector<platform::Form*> windows = openQuestionWindows();
    platform::Form* exam = windows[0];
    settle();
    // These pictures of the Standard look, taken after settling, must be matched exactly once
    // Standard is chosen again.
    const QImage designedExam = exam->grab().toImage();
    const QImage designedAnswer = windows[1]->grab().toImage();
    auto* instruction = exam->findChild<QLabel*>(QStringLiteral("lblBestChoice"));
    ASSERT_NE(instruction, nullptr);
    EXPECT_EQ(instruction->palette().color(QPalette::WindowText), QColor(Qt::red));

    for (const Scheme scheme : {Scheme::HighContrast, Scheme::Dark}) {
        // The scheme is chosen from the answer window for one scheme and from the wrong-answers
        // window for the other, showing that any window's menu changes them all.
        chooseFromDisplayMenu(windows[scheme == Scheme::Dark ? 3 : 1],
                              question::schemeName(scheme));
        const QPalette palette = question::schemePalette(scheme, QApplication::palette());
        for (platform::Form* window : windows) {
            // The exam window is hidden behind its answer, so its ground is not read from a
            // picture.
            if (!window->isVisible())
                continue;
            // The window's own ground, drawn a little inside its corner.
            const QColor ground = window->grab().toImage().pixelColor(3, 3);
            // A luminance under 0.05 means a dark ground in both schemes.
            const double lightness = question::relativeLuminance(ground);
            EXPECT_LT(lightness, 0.05) << window->formId() << " " << ground.name().toStdString();
            for (QPlainTextEdit* text : questionTexts(window)) {
                // High contrast must reach a ratio of 7 between text and its base; Dark must reach
                // 4.5.
                EXPECT_GE(question::contrastRatio(text->palette().color(QPalette::Text),
                                                  text->palette().color(QPalette::Base)),
                          scheme == Scheme::Dark ? 4.5 : 7.0)
                    << window->formId() << " " << text->objectName().toStdString();
            }
        }
        EXPECT_EQ(instruction->palette().color(QPalette::WindowText),
                  question::shade(Shade::Instruction, scheme));
        // The edges of the boxes and buttons show on the dark ground.
        auto* answer = windows[1]->findChild<question::QuestionPanel*>()->questionBox();
        auto* end = windows[1]->findChild<QPushButton*>(QStringLiteral("cmdEnd"));
        for (QWidget* edged : {static_cast<QWidget*>(answer), static_cast<QWidget*>(end)}) {
            // x = 0, half-way down, is a pixel on the control's left edge.
            EXPECT_EQ(pixelAt(windows[1], edged, QPoint(0, edged->height() / 2)),
                      question::shade(Shade::Edge, scheme))
                << edged->objectName().toStdString();
        }
        EXPECT_EQ(windows[1]->palette().color(QPalette::Window),
                  question::shade(Shade::FormGround, scheme));
        // The exam window takes the scheme palette's Window colour, while the answer window takes
        // the FormGround shade.
        EXPECT_EQ(exam->palette().color(QPalette::Window), palette.color(QPalette::Window));
        // The bank holds the scheme as the integer value of its enum.
        EXPECT_EQ(stored("colour_scheme"), QString::number(static_cast<int>(scheme)));
    }

    // Standard is chosen from the drill window, a third window's menu.
    chooseFromDisplayMenu(windows[4], QStringLiteral("Standard"));
    EXPECT_EQ(instruction->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Returning to Standard must redraw every pixel as it was first drawn.
    EXPECT_EQ(exam->grab().toImage(), designedExam);
    EXPECT_EQ(windows[1]->grab().toImage(), designedAnswer);
    EXPECT_EQ(stored("colour_scheme"), QStringLiteral("0"));
}

TEST_F(DisplayChoicesTest, ColoursGivenWhileASchemeShowsTakeItsShades) {
    startProgram();
    platform::Form* exam = openExam(1);
    // The scheme is chosen before the answer window exists, so that window must take the scheme as
    // it opens.
    chooseFromDisplayMenu(exam, QStringLiteral("High contrast"));
    // The show-answer window opens after the choice, and the clock warns later still.
    click("Command1");
    platform::Form* answer = Forms::find(windows::Form5);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->palette().color(QPalette::Window),
              question::shade(Shade::FormGround, Scheme::HighContrast));
    auto* notice = answer->findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->palette().color(QPalette::WindowText),
              question::shade(Shade::Instruction, Scheme::HighContrast));
    click("cmdEnd", windows::Form5);
    auto* clock = exam->findChild<QLabel*>(QStringLiteral("lblClock"));
    ASSERT_NE(clock, nullptr);
    // The exam gives 90 minutes, so 85 minutes leaves 5 and the clock enters its later warning.
    passSeconds(85 * 60);
    EXPECT_EQ(clock->palette().color(QPalette::Window),
              question::shade(Shade::AlarmGround, Scheme::HighContrast));
    EXPECT_EQ(clock->palette().color(QPalette::WindowText),
              question::shade(Shade::Clock, Scheme::HighContrast));
}

TEST_F(DisplayChoicesTest, TheSchemeIsKeptAcrossARestart) {
    startProgram();
    chooseFromDisplayMenu(openExam(1), QStringLiteral("Dark"));
    restart();
    // After the restart the scheme in force is the one read back from the bank.
    EXPECT_EQ(question::shownScheme(), Scheme::Dark);
    platform::Form* review = Forms::show(windows::review(1));
    ASSERT_NE(review, nullptr);
    auto* clock = review->findChild<QLabel*>(QStringLiteral("lblClock"));
    EXPECT_EQ(clock->palette().color(QPalette::WindowText),
              question::shade(Shade::Clock, Scheme::Dark));
    EXPECT_EQ(review->palette().color(QPalette::Window),
              question::shade(Shade::ReviewGround, Scheme::Dark));
    // The menu shows the scheme in force.
    auto* button = review->findChild<QToolButton*>(QStringLiteral("cmdDisplay"));
    ASSERT_NE(button, nullptr);
    Q_EMIT button->menu()->aboutToShow();
    QStringList checked;
    for (QAction* action : button->menu()->actions()) {
        if (action->isChecked())
            checked << action->text();
    }
    // Exactly one entry, Dark, is checked.
    EXPECT_EQ(checked, QStringList{QStringLiteral("Dark")});
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Display"));
}

TEST_F(DisplayChoicesTest, KeyboardFocusIsFramedInTheFocusShade) {
    startProgram();
    platform::Form* exam = openExam(1);
    // The focus frame is tested only in the active window, so the exam is made active first.
    QApplication::setActiveWindow(exam);
    ASSERT_TRUE(QTest::qWaitForWindowActive(exam));
    for (const Scheme scheme : {Scheme::Dark, Scheme::HighContrast}) {
        chooseFromDisplayMenu(exam, question::schemeName(scheme));
        for (const char* name : {"CmdNextQ", "cmdPrevQ"}) {
            auto* button = control<QPushButton>(name);
            // Tab focus is keyboard focus, the kind the frame marks.
            button->setFocus(Qt::TabFocusReason);
            // Settling lets the frame move to the newly focused button before it is checked.
            settle();
            ASSERT_TRUE(button->hasFocus());
            auto* frame = exam->findChild<QFocusFrame*>(QStringLiteral("focusFrame"));
            ASSERT_NE(frame, nullptr);
            EXPECT_TRUE(frame->isVisible());
            EXPECT_TRUE(frame->geometry().contains(button->geometry())) << name;
            // Drawn just outside the button's left edge, half-way down.
            EXPECT_EQ(pixelAt(exam, button, QPoint(-1, button->height() / 2)),
                      question::shade(Shade::Focus, scheme))
                << name;
        }
    }
    chooseFromDisplayMenu(exam, QStringLiteral("Standard"));
    auto* frame = exam->findChild<QFocusFrame*>(QStringLiteral("focusFrame"));
    // Under Standard there is no focus frame, or the frame is hidden.
    EXPECT_TRUE(frame == nullptr || !frame->isVisible());
}

} // namespace
