/*
 * Tests the review browser, which the main window's exam menu opens over an exam's answer key.
 * SetUp builds a bank with exam 1's seven keys stored out of ID order, two for exam 2 and none for
 * exam 3, then starts the main window with Module2::Main. Each test triggers a menu item and
 * drives the review with its buttons and with a Ticker fired by hand. It reads the results back
 * from widgets found by object name and from the session's exam mode and exhibit path.
 * ShowOnlyChoicesTest drives question::ChoiceControls directly over four bare check boxes and four
 * option buttons, and compares the show-only mode with the default one.
 */
#include "BankRecipe.h"
#include "GuiTest.h"
#include "ScreenReader.h"
#include "TestBank.h"

#include "platform/Forms.h"
#include "platform/Ticker.h"
#include "question/ChoiceControls.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <optional>

using platform::Forms::find;
using testing_support::TestBank;

namespace {

// Exam 1's key, stored out of ID order on purpose; the review shows it in ID order.
struct KeyRow {
    // One stored answer-key row. type is kept exactly as written, with a capital letter, a
    // trailing space or an empty string, to test the match on "single_answer". In diagram, an
    // empty QString and a null QVariant are kept apart on purpose.
    int id;
    std::vector<int> key;
    const char* type;
    QVariant diagram;
};

// 1005's key is a single mark; 1030's has two marks although its type says single answer, which
// tests which mark the option buttons pick.
const std::vector<KeyRow> kExam1 = {
    {1005, {0, 0, 0, 1}, "single_answer", QString()},
    {1001, {0, 1, 0, 0}, "single_answer", QStringLiteral("exhibits/q1001.png")},
    {1030, {0, 1, 1, 0}, "single_answer", QString()},
    {1002, {1, 0, 1, 0}, "multiple_answer", QVariant()},
    {1009, {0, 0, 0, 1}, "Single_answer", QStringLiteral("exhibits/q1009.png")},
    {1012, {1, 0, 0, 0}, "single_answer ", QString()},
    {1020, {0, 1, 0, 1}, "", QString()},
};
// The order the review must show exam 1 in: the ids above sorted in ascending order.
const QStringList kExam1InIdOrder = {"1001", "1002", "1005", "1009", "1012", "1020", "1030"};

class ReviewBrowserTest : public testing_support::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        testing_support::BankRecipe recipe;
        for (const KeyRow& row : kExam1)
            recipe.add(1, {row.id, row.key, {}, 0, QString::fromLatin1(row.type), row.diagram});
        recipe.add(2, {2001, {1, 0, 0, 0}}).add(2, {2002, {0, 0, 1, 0}});
        // Exam 3's answer key stays empty.
        bank.emplace(TestBank::open(testing_support::makeBank(workDir(), recipe)));
        // Module2::Main brings up the main window for the session. The ASSERT after it ends SetUp,
        // and with it the test, when Form1 is missing.
        Module2::Main(session());
        form1 = find(windows::Form1);
        ASSERT_NE(form1, nullptr);
    }

    platform::Form* openFromMenu(int exam) {
        // The menu item's object name is built from the exam number, for example
        // "menuFileSubExam1".
        auto* item = form1->findChild<QAction*>(QStringLiteral("menuFileSubExam%1").arg(exam));
        EXPECT_NE(item, nullptr);
        item->trigger();
        // The review is looked up afterwards, so the result is null when triggering the item
        // loaded no window for that exam.
        return find(windows::review(exam));
    }

    static void click(QWidget* window, const char* button) {
        auto* target = window->findChild<QPushButton*>(QString::fromLatin1(button));
        // An ASSERT inside a void helper returns from the helper only; the test goes on after
        // recording the failure.
        ASSERT_NE(target, nullptr) << button;
        QTest::mouseClick(target, Qt::LeftButton);
    }
    static QString idShown(QWidget* window) {
        return window->findChild<QLineEdit*>(QStringLiteral("Text1"))->text();
    }
    static QString counter(QWidget* window, int exam) {
        // The exam number appears twice in the label's name, giving "LblRec_Count11" for exam 1
        // and "LblRec_Count22" for exam 2.
        return window->findChild<QLabel*>(QStringLiteral("LblRec_Count%1%1").arg(exam))->text();
    }
    static QString clock(QWidget* window) {
        return window->findChild<QLabel*>(QStringLiteral("lblClock"))->text();
    }
    static void tick(QWidget* window, int times) {
        // The review's own Ticker is found by type and fired by hand, so the clock advances one
        // count per fire without real time passing. Every fire must report success.
        auto* timer = window->findChild<platform::Ticker*>();
        ASSERT_NE(timer, nullptr);
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(timer->fire());
    }
    static QWidget* exhibitButton(QWidget* window) {
        return window->findChild<QPushButton*>(QStringLiteral("Picture1"));
    }
    // The presentation as the user sees it: "options:" with the selected ones, or
    // "checks:" with the ticked ones.
    static QString presentation(QWidget* window) {
        // For each of the four positions, a visible option button that is selected, or a visible
        // check box that is ticked, adds its number. For example, option 2 selected on question
        // 1001 gives "options:2".
        QString shown;
        bool options = false;
        bool checks = false;
        for (int k = 1; k <= 4; ++k) {
            auto* option = window->findChild<QRadioButton*>(QStringLiteral("Option%1").arg(k));
            auto* check = window->findChild<QCheckBox*>(QStringLiteral("Check%1").arg(k));
            options |= option->isVisible();
            checks |= check->isVisible();
            if (option->isVisible() && option->isChecked())
                shown += QString::number(k);
            if (check->isVisible() && check->isChecked())
                shown += QString::number(k);
        }
        // Only one of the two sets may be visible, and the prefix says which one it was.
        EXPECT_NE(options, checks) << "exactly one set of choice controls shows";
        return (options ? QStringLiteral("options:") : QStringLiteral("checks:")) + shown;
    }

    std::optional<TestBank> bank;
    platform::Form* form1 = nullptr;
};

TEST_F(ReviewBrowserTest, MenuOpensTheReviewOverTheFirstQuestionAndHidesTheMainWindow) {
    const struct {
        int exam;
        int examMode;
        const char* caption;
        const char* firstId;
    } cases[] = {{1, 11, "Review - Exam #1", "1001"}, {2, 22, "Review - Exam #2", "2001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exam);
        platform::Form* review = openFromMenu(c.exam);
        ASSERT_NE(review, nullptr);
        EXPECT_EQ(session().ExamMode(), c.examMode);
        EXPECT_TRUE(review->isVisible());
        EXPECT_FALSE(form1->isVisible());
        EXPECT_EQ(review->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_TRUE(review->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(idShown(review), QString::fromLatin1(c.firstId));
        EXPECT_EQ(counter(review, c.exam), QStringLiteral("1"));
        // Until the first tick the clock shows its initial text.
        EXPECT_EQ(clock(review), QStringLiteral("ClockDisplay"));
        EXPECT_TRUE(exhibitButton(review)->isVisible());
        // End must bring back the main window before the next case opens its menu item.
        click(review, "cmdEnd");
        EXPECT_TRUE(form1->isVisible());
    }
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(ReviewBrowserTest, ShowsEachQuestionWithItsKeyAndText) {
    platform::Form* review = openFromMenu(1);
    // Initialize arranged the first question before the window was shown.
    EXPECT_EQ(presentation(review), QStringLiteral("options:2"));
    // The question's text is in text2(0). The four choices are in text2(1), text2(2), text2(4) and
    // text2(5); index 3 is not used for a choice.
    EXPECT_EQ(review->findChild<QPlainTextEdit*>(QStringLiteral("text2(0)"))->toPlainText(),
              QStringLiteral("Question 1001 of exam 1"));
    const int indexes[] = {1, 2, 4, 5};
    for (int k = 0; k < 4; ++k) {
        auto* choice =
            review->findChild<QPlainTextEdit*>(QStringLiteral("text2(%1)").arg(indexes[k]));
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->toPlainText(), QStringLiteral("Choice %1 of question 1001").arg(k + 1));
        EXPECT_TRUE(choice->isReadOnly());
    }
    EXPECT_EQ(review->findChild<QPlainTextEdit*>(QStringLiteral("Text3"))->toPlainText(),
              QStringLiteral("Explanation of question 1001"));
    // The ID box is shown but disabled, and Text4 stays hidden.
    EXPECT_FALSE(review->findChild<QLineEdit*>(QStringLiteral("Text1"))->isEnabled());
    EXPECT_FALSE(review->findChild<QLineEdit*>(QStringLiteral("Text4"))->isVisible());

    // Only "single_answer" exactly gives option buttons; with two marks the higher shows.
    const std::map<QString, QString> expected = {
        {"1002", "checks:13"}, {"1005", "options:4"}, {"1009", "checks:4"},
        {"1012", "checks:1"},  {"1020", "checks:24"}, {"1030", "options:3"},
    };
    // Starting on 1001, each Next must reach the next id in ascending order. 1009, 1012 and 1020
    // show check boxes because their type is not exactly "single_answer". 1030's marks {0, 1, 1,
    // 0} select option 3, the higher one.
    for (int step = 1; step < kExam1InIdOrder.size(); ++step) {
        click(review, "CmdNextQ");
        const QString id = idShown(review);
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(id, kExam1InIdOrder[step]);
        EXPECT_EQ(presentation(review), expected.at(id));
    }
}

TEST_F(ReviewBrowserTest, BrowsingStopsAtBothEndsWithTheCounterTakenBack) {
    platform::Form* review = openFromMenu(1);
    // Previous on the first question neither moves the view nor lowers the counter below 1.
    click(review, "cmdPrevQ");
    EXPECT_EQ(idShown(review), QStringLiteral("1001"));
    EXPECT_EQ(counter(review, 1), QStringLiteral("1"));
    EXPECT_EQ(presentation(review), QStringLiteral("options:2"));

    // The counter follows the position from 1 to 7. Two more presses of Next at 1030 leave both
    // the id and the counter unchanged.
    for (int step = 2; step <= kExam1InIdOrder.size(); ++step) {
        click(review, "CmdNextQ");
        EXPECT_EQ(counter(review, 1), QString::number(step));
    }
    EXPECT_EQ(idShown(review), QStringLiteral("1030"));
    click(review, "CmdNextQ");
    click(review, "CmdNextQ");
    EXPECT_EQ(idShown(review), QStringLiteral("1030"));
    EXPECT_EQ(counter(review, 1), QStringLiteral("7"));
    EXPECT_EQ(presentation(review), QStringLiteral("options:3"));

    // Going back, the counter drops one step at a time, in step with the ids.
    for (int step = kExam1InIdOrder.size() - 1; step >= 1; --step) {
        click(review, "cmdPrevQ");
        EXPECT_EQ(counter(review, 1), QString::number(step));
        EXPECT_EQ(idShown(review), kExam1InIdOrder[step - 1]);
    }
    click(review, "cmdPrevQ");
    EXPECT_EQ(idShown(review), QStringLiteral("1001"));
    EXPECT_EQ(counter(review, 1), QStringLiteral("1"));
}

TEST_F(ReviewBrowserTest, ExhibitButtonFollowsTheQuestionAfterEachMove) {
    platform::Form* review = openFromMenu(1);
    QWidget* button = exhibitButton(review);
    EXPECT_TRUE(button->isVisible());
    // 1002's path is null; 1005, 1012, 1020 and 1030 have empty paths; only 1009 has a picture
    // among the questions after 1001.
    const std::map<QString, QVariant> exhibits = {
        {"1002", QVariant()}, {"1005", QString()}, {"1009", "exhibits/q1009.png"},
        {"1012", QString()},  {"1020", QString()}, {"1030", QString()},
    };
    for (int step = 1; step < kExam1InIdOrder.size(); ++step) {
        click(review, "CmdNextQ");
        const QVariant& exhibit = exhibits.at(idShown(review));
        SCOPED_TRACE(idShown(review).toStdString());
        // The button shows only for a path that is not empty. The session's path must also keep
        // null apart from empty: a null path stays null rather than turning into "".
        EXPECT_EQ(button->isVisible(), !exhibit.toString().isEmpty());
        EXPECT_EQ(session().ExhibitPicturePath.toString(), exhibit.toString());
        EXPECT_EQ(session().ExhibitPicturePath.isNull(), exhibit.isNull());
    }
    // From 1030, two presses of Previous reach 1012, which has no picture; one more reaches 1009,
    // which has one.
    click(review, "cmdPrevQ");
    click(review, "cmdPrevQ");
    EXPECT_EQ(idShown(review), QStringLiteral("1012"));
    EXPECT_FALSE(button->isVisible());
    click(review, "cmdPrevQ");
    EXPECT_TRUE(button->isVisible());
}

TEST_F(ReviewBrowserTest, EndShowsTheMainWindowAndReopeningStartsAtQuestionOneWithTheClockGoingOn) {
    platform::Form* review = openFromMenu(1);
    // Five ticks show 00:00:05.
    tick(review, 5);
    EXPECT_EQ(clock(review), QStringLiteral("00:00:05"));
    click(review, "CmdNextQ");
    click(review, "CmdNextQ");
    ASSERT_EQ(idShown(review), QStringLiteral("1005"));
    // 1005 has an empty exhibit path, so the button hides after the move.
    EXPECT_FALSE(exhibitButton(review)->isVisible());

    click(review, "cmdEnd");
    EXPECT_TRUE(form1->isVisible());
    EXPECT_FALSE(review->isVisible());
    // Only hidden: the same window, its ExamMode kept, its view already back on question 1.
    EXPECT_EQ(find(windows::Form11), review);
    EXPECT_EQ(session().ExamMode(), 11);
    // End already puts the hidden window back on 1001, before it is reopened.
    EXPECT_EQ(idShown(review), QStringLiteral("1001"));
    // The clock counts on while the window is hidden.
    tick(review, 3);
    EXPECT_EQ(clock(review), QStringLiteral("00:00:08"));

    // Reopening from the menu shows the same window at counter 1, with 1001's exhibit path back in
    // the session. The clock goes on from 8, so the next tick shows 00:00:09.
    EXPECT_EQ(openFromMenu(1), review);
    EXPECT_TRUE(review->isVisible());
    EXPECT_FALSE(form1->isVisible());
    EXPECT_EQ(idShown(review), QStringLiteral("1001"));
    EXPECT_EQ(counter(review, 1), QStringLiteral("1"));
    EXPECT_EQ(presentation(review), QStringLiteral("options:2"));
    EXPECT_TRUE(exhibitButton(review)->isVisible());
    EXPECT_EQ(session().ExhibitPicturePath.toString(), QStringLiteral("exhibits/q1001.png"));
    EXPECT_EQ(clock(review), QStringLiteral("00:00:08"));
    tick(review, 1);
    EXPECT_EQ(clock(review), QStringLiteral("00:00:09"));
    click(review, "CmdNextQ");
    EXPECT_EQ(counter(review, 1), QStringLiteral("2"));
}

TEST_F(ReviewBrowserTest, CloseBoxEndsTheReviewWithoutUnloadingIt) {
    platform::Form* review = openFromMenu(1);
    tick(review, 2);
    click(review, "CmdNextQ");
    // The close box behaves like End: the window is hidden but stays loaded. On reopening, the
    // counter is back at 1 and the two ticks before the close are kept.
    review->close();
    EXPECT_TRUE(form1->isVisible());
    EXPECT_FALSE(review->isVisible());
    EXPECT_EQ(openFromMenu(1), review);
    EXPECT_EQ(counter(review, 1), QStringLiteral("1"));
    EXPECT_EQ(clock(review), QStringLiteral("00:00:02"));
}

TEST_F(ReviewBrowserTest, ClockCountsUpInHoursMinutesAndSeconds) {
    platform::Form* review = openFromMenu(1);
    tick(review, 1);
    EXPECT_EQ(clock(review), QStringLiteral("00:00:01"));
    // 1 + 59 = 60 ticks give 00:01:00; 60 + 3539 = 3599 give 00:59:59; one more, 3600, gives
    // 01:00:00.
    tick(review, 59);
    EXPECT_EQ(clock(review), QStringLiteral("00:01:00"));
    tick(review, 3539);
    EXPECT_EQ(clock(review), QStringLiteral("00:59:59"));
    tick(review, 1);
    EXPECT_EQ(clock(review), QStringLiteral("01:00:00"));
    auto* clockLabel = review->findChild<QLabel*>(QStringLiteral("lblClock"));
    EXPECT_EQ(clockLabel->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_TRUE(clockLabel->font().bold());
}

TEST_F(ReviewBrowserTest, ClockHoldsAtItsLargestCountAndTheWindowWorksOn) {
    platform::Form* review = openFromMenu(1);
    // 32767 ticks: 32767 = 9 × 3600 + 6 × 60 + 7, giving 09:06:07.
    tick(review, 32767);
    EXPECT_EQ(clock(review), QStringLiteral("09:06:07"));
    // Past the 16-bit count the clock stays at its last value; nothing fails.
    tick(review, 100);
    EXPECT_EQ(clock(review), QStringLiteral("09:06:07"));
    click(review, "CmdNextQ");
    EXPECT_EQ(idShown(review), QStringLiteral("1002"));
    click(review, "cmdEnd");
    EXPECT_TRUE(form1->isVisible());
    // The clock stopping at its limit does not end the program: the main window comes back and
    // quit is never called.
    EXPECT_EQ(desktop().quitCalls, 0);
}

TEST_F(ReviewBrowserTest, TwoReviewsKeepTheirOwnQuestionCounterAndClock) {
    platform::Form* first = openFromMenu(1);
    tick(first, 4);
    click(first, "CmdNextQ");
    click(first, "cmdEnd");

    // Exam 2 opens a second, separate window with its own mode 22 and a clock that has not ticked
    // yet.
    platform::Form* second = openFromMenu(2);
    ASSERT_NE(second, first);
    EXPECT_EQ(session().ExamMode(), 22);
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(counter(second, 2), QStringLiteral("1"));
    EXPECT_EQ(clock(second), QStringLiteral("ClockDisplay"));
    tick(second, 1);
    EXPECT_EQ(clock(second), QStringLiteral("00:00:01"));
    click(second, "CmdNextQ");
    EXPECT_EQ(idShown(second), QStringLiteral("2002"));
    EXPECT_EQ(counter(second, 2), QStringLiteral("2"));
    // The first review's clock keeps counting behind the second.
    tick(first, 2);
    EXPECT_EQ(clock(first), QStringLiteral("00:00:06"));
    EXPECT_EQ(clock(second), QStringLiteral("00:00:01"));
    EXPECT_EQ(counter(first, 1), QStringLiteral("1"));
    EXPECT_EQ(idShown(first), QStringLiteral("1001"));

    click(second, "cmdEnd");
    EXPECT_EQ(openFromMenu(1), first);
    EXPECT_EQ(session().ExamMode(), 11);
    EXPECT_EQ(clock(first), QStringLiteral("00:00:06"));
    // After the second review's End, Form12 is still loaded as well.
    EXPECT_TRUE(platform::Forms::isLoaded(windows::Form12));
}

TEST_F(ReviewBrowserTest, EmptyAnswerKeyOpensWithoutAQuestionAndItsButtonsDoNoHarm) {
    platform::Form* review = openFromMenu(3);
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->isVisible());
    // With no key rows, the ID box is empty and the counter still reads 1.
    EXPECT_EQ(idShown(review), QString());
    EXPECT_EQ(counter(review, 3), QStringLiteral("1"));
    for (const char* button : {"CmdNextQ", "cmdPrevQ", "CmdNextQ", "cmdPrevQ"}) {
        click(review, button);
        EXPECT_EQ(counter(review, 3), QStringLiteral("1")) << button;
        EXPECT_EQ(idShown(review), QString());
    }
    // The exhibit button, shown since creation, finds no question and does nothing.
    session().ExhibitPicturePath = QStringLiteral("exhibits/from-elsewhere.png");
    QTest::mouseClick(exhibitButton(review), Qt::LeftButton);
    EXPECT_FALSE(platform::Forms::isLoaded(windows::Form2C));
    EXPECT_TRUE(review->isVisible());
    tick(review, 1);
    EXPECT_EQ(clock(review), QStringLiteral("00:00:01"));
    click(review, "cmdEnd");
    EXPECT_TRUE(form1->isVisible());
    EXPECT_EQ(counter(review, 3), QStringLiteral("1"));
    // isVisible is false for any child of a hidden window, so after End this holds whatever the
    // button's own state is.
    EXPECT_FALSE(exhibitButton(review)->isVisible());
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(ReviewBrowserTest, ChangesOnScreenAreNeverStored) {
    platform::Form* review = openFromMenu(1);
    // Option 4 clicked on question 1001 (key: choice 2); the option buttons only show.
    QTest::mouseClick(review->findChild<QRadioButton*>(QStringLiteral("Option4")), Qt::LeftButton);
    EXPECT_EQ(presentation(review), QStringLiteral("options:4"));
    auto* explanation = review->findChild<QPlainTextEdit*>(QStringLiteral("Text3"));
    explanation->setPlainText(QStringLiteral("typed over"));
    // Moving to 1002 leaves behind the typed explanation and the clicked option. Ticking Check2
    // there is undone by the Previous and Next that follow, which reload 1001 as "options:2" and
    // 1002 as "checks:13".
    click(review, "CmdNextQ");
    // A check box of a multiple-answer question ticked on screen.
    QTest::mouseClick(review->findChild<QCheckBox*>(QStringLiteral("Check2")), Qt::LeftButton);
    click(review, "cmdPrevQ");
    EXPECT_EQ(presentation(review), QStringLiteral("options:2"));
    EXPECT_EQ(explanation->toPlainText(), QStringLiteral("Explanation of question 1001"));
    click(review, "CmdNextQ");
    EXPECT_EQ(presentation(review), QStringLiteral("checks:13"));
    click(review, "cmdEnd");

    // The four key columns are joined into one string per row with ||, giving "0100" for 1001 and
    // "1010" for 1002, the values from kExam1.
    EXPECT_EQ(bank->column(QStringLiteral("SELECT correctanswer1 || correctanswer2 || "
                                          "correctanswer3 || correctanswer4 FROM IIS_Exam11 "
                                          "WHERE ID IN (1001, 1002) ORDER BY ID")),
              (std::vector<QVariant>{QStringLiteral("0100"), QStringLiteral("1010")}));
    EXPECT_EQ(bank->scalar(QStringLiteral("SELECT explanation FROM IIS_Exam11 WHERE ID = 1001")),
              QVariant(QStringLiteral("Explanation of question 1001")));
}

TEST_F(ReviewBrowserTest, MissingBankIsReportedAndTheWindowStaysUsable) {
    // The windows are dropped and the TestBank is closed before the bank file is removed; the main
    // window is then started again without a bank.
    platform::Forms::discardAll();
    settle();
    bank.reset();
    ASSERT_TRUE(QFile::remove(workDir() + QStringLiteral("/kortane09.mdb")));
    Module2::Main(session());
    form1 = find(windows::Form1);
    platform::Form* review = openFromMenu(1);
    ASSERT_NE(review, nullptr);
    // Opening reports at least one message. The later clicks, including the exhibit button, add
    // none and load no exhibit window.
    EXPECT_FALSE(desktop().messages.empty());
    const size_t reported = desktop().messages.size();
    click(review, "CmdNextQ");
    click(review, "cmdPrevQ");
    QTest::mouseClick(exhibitButton(review), Qt::LeftButton);
    EXPECT_FALSE(platform::Forms::isLoaded(windows::Form2C));
    EXPECT_EQ(desktop().messages.size(), reported);
    click(review, "cmdEnd");
    EXPECT_TRUE(form1->isVisible());
}

// The shared presentation helper as the review windows use it: the option buttons show
// the key and never touch the marks.
class ShowOnlyChoicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The widgets are children of window, which owns them. The window is shown so that
        // isVisible reflects each control's own visibility.
        for (size_t k = 0; k < 4; ++k) {
            checks[k] = new QCheckBox(&window);
            options[k] = new QRadioButton(&window);
        }
        window.show();
    }
    void setMarks(const std::array<Qt::CheckState, 4>& marks) {
        for (size_t k = 0; k < 4; ++k) {
            // Each box is made tristate only when its mark is greyed and set back to two-state
            // otherwise, so a greyed case leaves nothing behind for the next case.
            checks[k]->setTristate(marks[k] == Qt::PartiallyChecked);
            checks[k]->setCheckState(marks[k]);
        }
    }
    QString selected() const {
        QString result;
        for (size_t k = 0; k < 4; ++k) {
            if (options[k]->isChecked())
                result += QString::number(k + 1);
        }
        return result;
    }

    QWidget window;
    std::array<QCheckBox*, 4> checks{};
    std::array<QRadioButton*, 4> options{};
};

TEST_F(ShowOnlyChoicesTest, SelectsTheHighestMarkIncludingGreyedAndLeavesTheMarks) {
    // ShowOnly mode with nullptr for the third argument: the options only show the key.
    question::ChoiceControls choices(checks, options, nullptr,
                                     question::ChoiceControls::Options::ShowOnly);
    const Qt::CheckState no = Qt::Unchecked;
    const Qt::CheckState yes = Qt::Checked;
    const Qt::CheckState greyed = Qt::PartiallyChecked;
    const struct {
        std::array<Qt::CheckState, 4> marks;
        const char* selected;
    } cases[] = {
        {{no, yes, no, no}, "2"},     {{no, no, greyed, no}, "3"}, {{no, yes, yes, no}, "3"},
        {{yes, no, no, greyed}, "4"}, {{no, no, no, no}, ""},
    };
    for (const auto& c : cases) {
        setMarks(c.marks);
        choices.ArrangeChoiceControls(QStringLiteral("single_answer"));
        EXPECT_EQ(selected(), QString::fromLatin1(c.selected));
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(checks[k]->checkState(), c.marks[k]) << "mark " << k + 1 << " untouched";
            EXPECT_FALSE(checks[k]->isVisible());
            EXPECT_TRUE(options[k]->isVisible());
        }
    }
    // A click selects that option alone, still without touching the marks.
    setMarks({no, yes, no, no});
    // Clicking option 1 selects it alone. Clicking it again leaves it selected, because an option
    // button is not cleared by a second click. Marks 1 and 2 keep their states throughout.
    QTest::mouseClick(options[0], Qt::LeftButton);
    EXPECT_EQ(selected(), QStringLiteral("1"));
    QTest::mouseClick(options[0], Qt::LeftButton);
    EXPECT_EQ(selected(), QStringLiteral("1"));
    EXPECT_EQ(checks[0]->checkState(), Qt::Unchecked);
    EXPECT_EQ(checks[1]->checkState(), Qt::Checked);
}

TEST_F(ShowOnlyChoicesTest, ExamWindowOptionsStillMarkTheChoiceAndAGreyedMarkCounts) {
    // Default options, unlike ShowOnly: arranging turns the greyed mark 3 into a full tick.
    // Clicking option 2 ticks box 2 and clears box 3, so the options write back to the marks.
    question::ChoiceControls choices(checks, options);
    setMarks({Qt::Unchecked, Qt::Unchecked, Qt::PartiallyChecked, Qt::Unchecked});
    choices.ArrangeChoiceControls(QStringLiteral("single_answer"));
    EXPECT_EQ(selected(), QStringLiteral("3"));
    EXPECT_EQ(checks[2]->checkState(), Qt::Checked);
    QTest::mouseClick(options[1], Qt::LeftButton);
    EXPECT_EQ(selected(), QStringLiteral("2"));
    EXPECT_EQ(checks[1]->checkState(), Qt::Checked);
    EXPECT_EQ(checks[2]->checkState(), Qt::Unchecked);
}

// A screen reader hears the key of a single-answer question as a selected option button, and
// the key of a question with several answers on check boxes.
TEST_F(ReviewBrowserTest, OptionButtonsAreAnnouncedAsOptionButtonsAndCheckBoxesAsCheckBoxes) {
    platform::Form* review = openFromMenu(1);
    ASSERT_EQ(presentation(review), QStringLiteral("options:2"));
    // The keyed choice 2 of 1001 must be announced with the radio button role and a checked state.
    QAccessibleInterface* keyed =
        QAccessible::queryAccessibleInterface(review->findChild<QRadioButton*>("Option2"));
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(keyed->role(), QAccessible::RadioButton);
    EXPECT_TRUE(keyed->state().checked);
    testing_support::ChoiceKinds met = testing_support::expectChoicesAnnouncedByKind(review);
    EXPECT_EQ(met.optionButtons, 4);
    click(review, "CmdNextQ");
    ASSERT_EQ(presentation(review), QStringLiteral("checks:13"));
    met = testing_support::expectChoicesAnnouncedByKind(review);
    // 1002 is a multiple-answer question, so its key is announced on at least four check boxes.
    EXPECT_GE(met.checkBoxes, 4);
}

} // namespace
