// What helps the candidate find their way in the exam window: how many questions there
// are, the clock's warnings as the time runs low, boxes as tall as their texts with
// nothing moving as the exhibit button comes and goes, names a screen reader speaks for
// every control, and a tab order that follows the screen.
#include "ItemReviewTest.h"
#include "ScreenReader.h"

#include "platform/Forms.h"
#include "platform/Ticker.h"
#include "session/Windows.h"

#include <QAccessible>
#include <QApplication>
#include <QScrollBar>

using exam_test::Question;
using exam_test::questionById;
namespace Forms = platform::Forms;

namespace {

class ExamAidsTest : public exam_test::ItemReviewTest {
protected:
    QString clock() const { return control<QLabel>("lblClock")->text(); }
    QString warning() const { return control<QLabel>("lblTimeWarning")->text(); }
    bool clockLooksWarned() const {
        const QLabel* label = control<QLabel>("lblClock");
        return label->autoFillBackground() && label->palette().color(QPalette::Window) !=
                                                  examWindow()->palette().color(QPalette::Window);
    }
    // The window laid out on a 1280 x 1024 screen.
    void layOut(QWidget* window) {
        window->setWindowState(Qt::WindowNoState);
        window->setGeometry(0, 0, 1280, 1024);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
};

TEST_F(ExamAidsTest, TheNumberOfDrawnQuestionsStandsBesideTheQuestionNumber) {
    openExam(1);
    auto* ofCount = control<QLabel>("lblOfCount");
    EXPECT_EQ(ofCount->text(), QStringLiteral("of 71"));
    EXPECT_TRUE(ofCount->isVisible());
    EXPECT_EQ(ofCount->text(), QStringLiteral("of %1").arg(drawOrder().size()));
    // Beside the number, on its line.
    const QRect number = control<QLabel>("LblRec_Count")->geometry();
    EXPECT_GT(ofCount->geometry().left(), number.left());
    EXPECT_TRUE(ofCount->geometry().intersects(
        QRect(ofCount->geometry().left(), number.top(), 1, number.height())));
}

TEST_F(ExamAidsTest, TheClockWarnsAtTenAndAtFiveMinutesLeftAndRunsOn) {
    openExam(1);
    passSeconds(80 * 60 - 1);
    EXPECT_EQ(clock(), QStringLiteral("00:10:01"));
    EXPECT_TRUE(warning().isEmpty());
    EXPECT_FALSE(clockLooksWarned());

    passSeconds(1);
    EXPECT_EQ(clock(), QStringLiteral("00:10:00"));
    EXPECT_EQ(warning(), QStringLiteral("Less than 10 minutes left"));
    EXPECT_TRUE(clockLooksWarned());
    const QColor tenMinutes = control<QLabel>("lblClock")->palette().color(QPalette::Window);

    passSeconds(299);
    EXPECT_EQ(clock(), QStringLiteral("00:05:01"));
    EXPECT_EQ(warning(), QStringLiteral("Less than 10 minutes left"));
    passSeconds(1);
    EXPECT_EQ(warning(), QStringLiteral("Less than 5 minutes left"));
    EXPECT_NE(control<QLabel>("lblClock")->palette().color(QPalette::Window), tenMinutes);

    // Nothing asked, nothing stopped: the clock runs on and the exam goes on.
    EXPECT_TRUE(desktop().messages.empty());
    EXPECT_TRUE(examWindow()->findChild<platform::Ticker*>()->isRunning());
    passSeconds(60);
    EXPECT_EQ(clock(), QStringLiteral("00:04:00"));
    click("CmdNextQ");
    EXPECT_EQ(shownNumber(), QStringLiteral("2"));
    // The item review screen shows the time and the warning too.
    openReview();
    EXPECT_EQ(control<QLabel>("lblClock", windows::frmItemReview)->text(),
              QStringLiteral("00:04:00"));
    EXPECT_EQ(control<QLabel>("lblTimeWarning", windows::frmItemReview)->text(),
              QStringLiteral("Less than 5 minutes left"));
}

QString spokenName(QWidget* control) {
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(control);
    return spoken == nullptr ? QString() : spoken->text(QAccessible::Name);
}

// A screen reader hears the time itself in both windows, the warning's words, and the
// counts of the item review screen's summary.
TEST_F(ExamAidsTest, AScreenReaderHearsTheTimeTheWarningAndTheSummary) {
    openExam(1);
    passSeconds(1);
    EXPECT_EQ(spokenName(control<QLabel>("lblClock")), QStringLiteral("Time left: 01:29:59"));
    EXPECT_FALSE(control<QLabel>("lblTimeWarning")->isVisibleTo(examWindow()));

    passSeconds(81 * 60 + 2);
    EXPECT_EQ(clock(), QStringLiteral("00:08:57"));
    EXPECT_EQ(warning(), QStringLiteral("Less than 10 minutes left"));
    EXPECT_EQ(spokenName(control<QLabel>("lblClock")), QStringLiteral("Time left: 00:08:57"));
    EXPECT_EQ(spokenName(control<QLabel>("lblTimeWarning")),
              QStringLiteral("Less than 10 minutes left"));
    EXPECT_TRUE(control<QLabel>("lblTimeWarning")->isVisible());

    answer(1);
    openReview();
    const auto onReview = [this](const char* name) {
        return spokenName(control<QLabel>(name, windows::frmItemReview));
    };
    EXPECT_EQ(onReview("lblClock"), QStringLiteral("Time left: 00:08:57"));
    EXPECT_EQ(onReview("lblTimeWarning"), QStringLiteral("Less than 10 minutes left"));
    EXPECT_EQ(onReview("lblSummary"),
              QStringLiteral("71 questions: 1 answered, 70 unanswered, 0 marked for review."));
    EXPECT_EQ(onReview("lblSummary"),
              control<QLabel>("lblSummary", windows::frmItemReview)->text());
    passSeconds(1);
    EXPECT_EQ(onReview("lblClock"), QStringLiteral("Time left: 00:08:56"));
}

// The warning that begins while the item review screen is in front: that screen shows it
// with the clock's warning ground, and the exam window shows the same on the way back,
// nothing left over from the warning before.
TEST_F(ExamAidsTest, AWarningThatBeginsBehindTheItemReviewScreenShowsRightInBothWindows) {
    exam::Form211* window = openExam(1);
    // Before the first tick there is no warning on either screen.
    openReview();
    EXPECT_TRUE(control<QLabel>("lblTimeWarning", windows::frmItemReview)->text().isEmpty());
    EXPECT_FALSE(control<QLabel>("lblClock", windows::frmItemReview)->autoFillBackground());
    click("cmdReturn", windows::frmItemReview);
    passSeconds(80 * 60 + 1);
    EXPECT_EQ(warning(), QStringLiteral("Less than 10 minutes left"));
    const QColor tenMinutes = control<QLabel>("lblClock")->palette().color(QPalette::Window);

    exam::frmItemReview* screen = openReview();
    auto* reviewClock = control<QLabel>("lblClock", windows::frmItemReview);
    auto* reviewLine = control<QLabel>("lblTimeWarning", windows::frmItemReview);
    const auto looksWarned = [screen](const QLabel* clock, const QColor& ground) {
        return clock->autoFillBackground() &&
               clock->palette().color(QPalette::Window) !=
                   screen->palette().color(QPalette::Window) &&
               clock->palette().color(QPalette::Window) == ground;
    };
    EXPECT_TRUE(looksWarned(reviewClock, tenMinutes));
    EXPECT_EQ(reviewLine->text(), QStringLiteral("Less than 10 minutes left"));

    passSeconds(300);
    EXPECT_EQ(reviewClock->text(), QStringLiteral("00:04:59"));
    EXPECT_EQ(reviewLine->text(), QStringLiteral("Less than 5 minutes left"));
    const QColor fiveMinutes = control<QLabel>("lblClock")->palette().color(QPalette::Window);
    EXPECT_NE(fiveMinutes, tenMinutes);
    EXPECT_TRUE(looksWarned(reviewClock, fiveMinutes));

    click("cmdReturn", windows::frmItemReview);
    ASSERT_TRUE(window->isVisible());
    settle();
    EXPECT_EQ(warning(), QStringLiteral("Less than 5 minutes left"));
    EXPECT_TRUE(looksWarned(control<QLabel>("lblClock"), fiveMinutes));
    // What is on the screen is what the window draws now: no sign or word of the warning
    // before is left over beside the line.
    auto* line = control<QLabel>("lblTimeWarning");
    const QRect around = QRect(line->mapTo(window, QPoint(0, 0)), line->size())
                             .adjusted(-line->width(), 0, 0, 0)
                             .intersected(window->rect());
    const QImage drawn = window->grab(around).toImage();
    const QImage shown =
        window->screen()
            ->grabWindow(window->winId(), around.x(), around.y(), around.width(), around.height())
            .toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
              drawn.convertToFormat(QImage::Format_RGB32));
}

TEST_F(ExamAidsTest, TheQuestionAndTheChoicesTakeTheHeightTheirTextsNeed) {
    // Every question of exam 1: a question of twelve lines, a choice of one line and one of
    // four.
    const auto setEverywhere = [this](const QString& column, const QString& text) {
        sqlite::Statement update =
            bank->database().prepare(QStringLiteral("UPDATE IIS_Exam1 SET %1 = ?").arg(column));
        update.bind(1, text);
        update.step();
    };
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines << QStringLiteral("Line %1 of the question.").arg(i);
    setEverywhere(QStringLiteral("question"), lines.join(QLatin1Char('\n')));
    setEverywhere(QStringLiteral("answer1"), QStringLiteral("One line."));
    setEverywhere(QStringLiteral("answer2"), QStringLiteral("First\nSecond\nThird\nFourth"));
    exam::Form211* window = openExam(1);
    layOut(window);

    auto* question = control<QPlainTextEdit>("text2(0)");
    auto* oneLine = control<QPlainTextEdit>("text2(1)");
    auto* fourLines = control<QPlainTextEdit>("text2(2)");
    ASSERT_EQ(question->toPlainText(), lines.join(QLatin1Char('\n')));
    for (QPlainTextEdit* box : {question, oneLine, fourLines}) {
        EXPECT_EQ(box->verticalScrollBar()->maximum(), 0) << box->objectName().toStdString();
        EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_TRUE(box->isReadOnly());
    }
    EXPECT_GT(fourLines->height(), oneLine->height());
    EXPECT_GT(question->height(), fourLines->height());
    // What the texts do not need is left below the choices, not spread over the boxes.
    const QWidget* panel = question->parentWidget();
    EXPECT_LT(control<QPlainTextEdit>("text2(5)")->geometry().bottom(), panel->height() * 3 / 4);

    // A question longer than the screen takes its share and scrolls.
    Forms::unload(windows::Form211);
    settle();
    session().QuestionNumber = 0;
    setEverywhere(QStringLiteral("question"), QString(6000, QLatin1Char('Q')));
    window = openExam(1);
    layOut(window);
    question = control<QPlainTextEdit>("text2(0)");
    panel = question->parentWidget();
    EXPECT_GT(question->verticalScrollBar()->maximum(), 0);
    EXPECT_LE(question->height(), panel->height() / 2);
    EXPECT_GT(question->height(), panel->height() / 4);
    EXPECT_LE(window->minimumSizeHint().height(), 1024);
}

TEST_F(ExamAidsTest, NothingMovesAsTheExhibitButtonComesAndGoes) {
    exam::Form211* window = openExam(1);
    layOut(window);
    const auto places = [this] {
        std::vector<QRect> rects;
        for (const char* name : {"cmdPrevQ", "CmdNextQ", "Command1", "cmdReviewItems", "cmdEndExam",
                                 "text2(0)", "text2(1)", "text2(5)"})
            rects.push_back(control<QWidget>(name)->geometry());
        return rects;
    };
    std::optional<std::vector<QRect>> before;
    int shownWith = 0;
    int shownWithout = 0;
    // Every drawn question, so that the draw's order cannot decide whether both kinds of
    // question are met: the exam draws all of its questions, some of them with an exhibit.
    const size_t drawn = drawOrder().size();
    for (size_t k = 1; k <= drawn; ++k) {
        const bool exhibit = exam_test::hasExhibit(questionById(1, shownId()));
        (exhibit ? shownWith : shownWithout) += 1;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (!before)
            before = places();
        EXPECT_EQ(places(), *before) << "question " << k;
        if (k < drawn)
            click("CmdNextQ");
    }
    EXPECT_GT(shownWith, 0);
    EXPECT_GT(shownWithout, 0);
}

// Every control the candidate meets, named and described for a screen reader.
void expectEveryControlNamed(platform::Form* window) {
    ASSERT_NE(window, nullptr);
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(spoken, nullptr) << name.toStdString();
        EXPECT_FALSE(spoken->text(QAccessible::Name).isEmpty()) << name.toStdString();
        EXPECT_FALSE(control->accessibleDescription().isEmpty()) << name.toStdString();
    }
}

TEST_F(ExamAidsTest, EveryControlHasANameAndADescriptionForAScreenReader) {
    openExam(1);
    ASSERT_TRUE(nextUntil(1, [](const Question& q) { return q.type == "single_answer"; }));
    const int id = shownId();
    expectEveryControlNamed(examWindow());

    auto* option = control<QRadioButton>("Option2");
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(option);
    const QString text = QStringLiteral("Choice 2 of question %1").arg(id);
    EXPECT_EQ(spoken->text(QAccessible::Name), QStringLiteral("Choice B, ") + text);
    EXPECT_EQ(spoken->text(QAccessible::Description),
              QStringLiteral("Choice B, ") + text + QStringLiteral(", not selected"));
    clickWidget(option);
    const int answeredNumber = shownNumber().toInt();
    EXPECT_EQ(spoken->text(QAccessible::Description),
              QStringLiteral("Choice B, ") + text + QStringLiteral(", selected"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control<QPlainTextEdit>("text2(0)"))
                  ->text(QAccessible::Name),
              QStringLiteral("Question %1 of 71").arg(shownNumber()));
    // Kept up to date with the question shown.
    click("CmdNextQ");
    EXPECT_EQ(spoken->text(QAccessible::Name),
              QStringLiteral("Choice B, Choice 2 of question %1").arg(shownId()));

    markForReview();

    openReview();
    expectEveryControlNamed(reviewScreen());
    // Each cell of the list says what its own column shows.
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(list())->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->columnCount(), 5);
    const auto spokenCells = [table](int number) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << table->cellAt(number - 1, column)->text(QAccessible::Name);
        return cells;
    };
    const auto words = [this](int number) {
        return QStringLiteral("Question %1 of exam 1").arg(drawOrder()[number - 1]);
    };
    EXPECT_EQ(spokenCells(answeredNumber),
              (QStringList{QStringLiteral("Question %1").arg(answeredNumber),
                           QStringLiteral("Answered"), QStringLiteral("Not marked for review"),
                           QStringLiteral("Time spent 0:00"), words(answeredNumber)}));
    EXPECT_EQ(spokenCells(answeredNumber + 1),
              (QStringList{QStringLiteral("Question %1").arg(answeredNumber + 1),
                           QStringLiteral("Unanswered"), QStringLiteral("Marked for review"),
                           QStringLiteral("Time spent 0:00"), words(answeredNumber + 1)}));
}

// A screen reader tells an option button from a check box, so a candidate hears whether one
// answer or several are asked for: in the exam window for both kinds of question, and in
// the show-answer window.
TEST_F(ExamAidsTest, OptionButtonsAreAnnouncedAsOptionButtonsAndCheckBoxesAsCheckBoxes) {
    openExam(1);
    ASSERT_TRUE(nextUntil(1, [](const Question& q) { return q.type == "single_answer"; }));
    clickWidget(control<QRadioButton>("Option3"));
    QAccessibleInterface* option =
        QAccessible::queryAccessibleInterface(control<QRadioButton>("Option3"));
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->role(), QAccessible::RadioButton);
    EXPECT_TRUE(option->state().checked);
    EXPECT_FALSE(
        QAccessible::queryAccessibleInterface(control<QRadioButton>("Option1"))->state().checked);
    ASSERT_NE(option->actionInterface(), nullptr);
    EXPECT_TRUE(option->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::toggleAction()));
    testing_support::ChoiceKinds met = testing_support::expectChoicesAnnouncedByKind(examWindow());
    EXPECT_EQ(met.optionButtons, 4);
    EXPECT_GE(met.checkBoxes, 4);

    ASSERT_TRUE(nextUntil(1, [](const Question& q) { return q.type == "multiple_answer"; }));
    clickWidget(control<QCheckBox>("Check2"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control<QCheckBox>("Check2"))->role(),
              QAccessible::CheckBox);
    testing_support::expectChoicesAnnouncedByKind(examWindow());

    // Choosing by the screen reader's own action marks the choice as a click does.
    ASSERT_TRUE(nextUntil(1, [](const Question& q) { return q.type == "single_answer"; }));
    auto* second = control<QRadioButton>("Option2");
    QAccessible::queryAccessibleInterface(second)->actionInterface()->doAction(
        QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(second->isChecked());
    EXPECT_TRUE(control<QCheckBox>("Check2")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("Check3")->isChecked());

    click("Command1");
    met = testing_support::expectChoicesAnnouncedByKind(Forms::find(windows::Form5));
    EXPECT_GE(met.checkBoxes + met.optionButtons, 4);
}

// Tab from the first control on: each control it reaches stands after the one before, in
// reading order (lower down, or on the same line further right).
std::vector<QWidget*> tabWalk(QWidget* window, QWidget* first) {
    std::vector<QWidget*> walked;
    first->setFocus();
    for (QWidget* at = QApplication::focusWidget(); at != nullptr && walked.size() < 60;) {
        if (!walked.empty() && at == walked.front())
            break;
        walked.push_back(at);
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
    }
    (void)window;
    return walked;
}

void expectReadingOrder(QWidget* window, const std::vector<QWidget*>& walked) {
    for (std::size_t i = 1; i < walked.size(); ++i) {
        const QRect a(walked[i - 1]->mapTo(window, QPoint(0, 0)), walked[i - 1]->size());
        const QRect b(walked[i]->mapTo(window, QPoint(0, 0)), walked[i]->size());
        const bool below = b.top() > a.bottom();
        const bool sameLineRight =
            b.top() <= a.bottom() && a.top() <= b.bottom() && b.left() > a.left();
        EXPECT_TRUE(below || sameLineRight) << walked[i - 1]->objectName().toStdString() << " then "
                                            << walked[i]->objectName().toStdString();
    }
}

TEST_F(ExamAidsTest, TabFollowsTheScreenInBothWindows) {
    exam::Form211* window = openExam(1);
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(nextUntil(1, [](const Question& q) { return exam_test::hasExhibit(q); }));
    const std::vector<QWidget*> walked = tabWalk(window, control<QLineEdit>("Text1"));
    std::vector<QString> names;
    for (QWidget* w : walked)
        names.push_back(w->objectName());
    for (const char* name :
         {"Text1", "chkMarkForReview", "LblPause", "text2(0)", "text2(5)", "cmdPrevQ", "CmdNextQ",
          "Command1", "Picture1", "cmdReviewItems", "cmdEndExam"})
        EXPECT_NE(std::find(names.begin(), names.end(), QString::fromLatin1(name)), names.end())
            << name;
    expectReadingOrder(window, walked);

    exam::frmItemReview* screen = openReview();
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    const std::vector<QWidget*> onScreen =
        tabWalk(screen, control<QRadioButton>("optAll", windows::frmItemReview));
    ASSERT_GE(onScreen.size(), 4U);
    expectReadingOrder(screen, onScreen);
}

TEST_F(ExamAidsTest, TheItemReviewScreenFitsTheScreenWithItsButtonsInReach) {
    openExam(1);
    exam::frmItemReview* screen = openReview();
    layOut(screen);
    EXPECT_LE(screen->minimumSizeHint().height(), 1024);
    EXPECT_LE(screen->minimumSizeHint().width(), 1280);
    for (const char* name : {"cmdReturn", "cmdEndExam", "optAll", "optMarked", "lstItems"}) {
        QWidget* w = control<QWidget>(name, windows::frmItemReview);
        EXPECT_TRUE(screen->rect().contains(QRect(w->mapTo(screen, QPoint(0, 0)), w->size())))
            << name;
    }
}

} // namespace
