// Where a drill's questions come from: the new ones (never seen, the practice pool's
// included), those due for review by the study model (counted live, most overdue first,
// moved by a drill answer at once), the objectives within a category; what a drill stores
// and what it never touches.
#include "DrillTest.h"

#include <QGroupBox>

#include <set>

using namespace drill_test;

namespace {

constexpr qint64 kTenDays = 10 * 86400;

class DrillSourcesTest : public DrillTest {
protected:
    static void click(QWidget* window, const char* button) {
        QTest::mouseClick(part<QPushButton>(window, button), Qt::LeftButton);
        settle();
    }
    static QString dueText(drill::frmDrillSetup* setup) {
        return part<QRadioButton>(setup, "optSourceDue")->text();
    }
    std::vector<qlonglong> askedIds() {
        std::vector<qlonglong> ids;
        for (const session::DrillQuestion& question : session().drillQuestions())
            ids.push_back(question.id);
        return ids;
    }
    // Four practice pool questions 9001 to 9004, key on the first choice, 9001 and 9002 in
    // Hardware under objective 1.2, 9003 and 9004 in Networking under 2.1.
    void addPracticePool() {
        bank->addObjective(QStringLiteral("1.1"), kHardware, QStringLiteral("Install parts"), 1,
                           {1001});
        bank->addObjective(QStringLiteral("1.2"), kHardware, QStringLiteral("Mind cables"), 1,
                           {1002});
        bank->addObjective(QStringLiteral("2.1"), kNetworking, QStringLiteral("Address hosts"), 1,
                           {1003, 1004});
        for (int id = 9001; id <= 9004; ++id) {
            const int category = id <= 9002 ? kHardware : kNetworking;
            bank->exec(
                QStringLiteral(
                    "INSERT INTO pool_questions (ID, question, answer1, answer2, answer3, "
                    "answer4, correctanswer1, explanation, question_type, catid, "
                    "objective) VALUES (%1, 'Question %1 of exam 0', 'a', 'b', 'c', 'd', "
                    "1, 'Explanation of question %1', 'single_answer', %2, '%3')")
                    .arg(id)
                    .arg(category)
                    .arg(category == kHardware ? QStringLiteral("1.2") : QStringLiteral("2.1")));
        }
    }
    static QListWidgetItem* categoryItem(drill::frmDrillSetup* setup, int number) {
        auto* list = part<QListWidget>(setup, "lstCategories");
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->data(Qt::UserRole).toInt() == number)
                return list->item(row);
        }
        return nullptr;
    }
};

// The sources in the order offered, the new questions first.
TEST_F(DrillSourcesTest, NewQuestionsAreTheFirstSource) {
    drill::frmDrillSetup* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    const QList<QRadioButton*> options =
        part<QGroupBox>(setup, "fraSource")->findChildren<QRadioButton*>();
    ASSERT_EQ(options.size(), 4);
    EXPECT_EQ(options[0]->text(), QStringLiteral("New questions (never seen)"));
    EXPECT_EQ(options[1]->text(), QStringLiteral("Due for review (0)"));
    EXPECT_EQ(options[3]->text(), QStringLiteral("All questions"));
}

// An exam ten days ago: all six of its questions are due, the missed ones (due a day after,
// so the most overdue) first. The count follows the ticked categories and exams; the drill
// asks them in that order; a right drill answer takes its question off at once.
TEST_F(DrillSourcesTest, DueQuestionsCountedLiveMostOverdueFirstAndMovedByADrillAnswer) {
    recordFirstAttempt(kTenDays);
    drill::frmDrillSetup* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    tickOnly(setup, {});
    EXPECT_EQ(dueText(setup), QStringLiteral("Due for review (6)"));
    tickOnly(setup, {kHardware});
    EXPECT_EQ(dueText(setup), QStringLiteral("Due for review (2)"));
    part<QRadioButton>(setup, "optExam2")->click();
    EXPECT_EQ(dueText(setup), QStringLiteral("Due for review (0)"));
    part<QRadioButton>(setup, "optAllExams")->click();
    tickOnly(setup, {});
    part<QRadioButton>(setup, "optSourceDue")->click();
    part<QRadioButton>(setup, "optSizeAll")->click();
    EXPECT_EQ(setup->matching(), 6);
    drill::frmDrill* window = start(setup);
    ASSERT_NE(window, nullptr);
    // Missed (Again, due after a day), then right (Good, due after two); then by ID.
    EXPECT_EQ(askedIds(), (std::vector<qlonglong>{1002, 1005, 1006, 1001, 1003, 1004}));
    ASSERT_EQ(shownQuestion(window), 1002);
    answer(window, true);
    EXPECT_EQ(drillAnswers(), 1);
    desktop().messageAnswers.push_back(platform::Desktop::Button::Yes); // ends with some left
    click(window, "cmdEndDrill");
    click(window, "cmdClose");

    setup = openSetup();
    ASSERT_NE(setup, nullptr);
    tickOnly(setup, {});
    EXPECT_EQ(dueText(setup), QStringLiteral("Due for review (5)"));
}

// Another window asks the set-up to open on the due questions: once.
TEST_F(DrillSourcesTest, ARequestOpensTheSetUpOnTheDueSourceOnce) {
    recordFirstAttempt(kTenDays);
    session().drillSourceRequest = QStringLiteral("due");
    drill::frmDrillSetup* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(part<QRadioButton>(setup, "optSourceDue")->isChecked());
    EXPECT_EQ(setup->choice().source, drill::Source::Due);
    EXPECT_TRUE(session().drillSourceRequest.isEmpty());
    click(setup, "cmdCancel");
    setup = openSetup();
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(part<QRadioButton>(setup, "optSourceAll")->isChecked());
}

// The category weakness is the study model's: a category whose mastery is below 75 %.
TEST_F(DrillSourcesTest, WeakCategoriesComeFromTheMastery) {
    recordFirstAttempt();
    drill::frmDrillSetup* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(categoryItem(setup, kHardware)->text(),
              QStringLiteral("\u26A0 Hardware \u2014 mastery 50 %, weak; 3 questions"));
    EXPECT_EQ(categoryItem(setup, kHardware)->checkState(), Qt::Checked);
    EXPECT_EQ(part<QLabel>(setup, "lblTicked")->text(),
              QStringLiteral("Ticked: the weak categories, whose mastery over your exams and "
                             "drills is below 75 %."));
}

// New questions are those never answered in an exam or a drill, the practice pool's
// included; a drill over them asks the pool's questions too, and a drill answer stores the
// pool question (exam 0) with its source, never touching the exams' tables.
TEST_F(DrillSourcesTest, NewQuestionsIncludeThePoolAndADrillOverThemIsStored) {
    addPracticePool();
    recordFirstAttempt();
    drill::frmDrillSetup* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(part<QCheckBox>(setup, "chkPool")->isVisible());
    tickOnly(setup, {kHardware});
    part<QRadioButton>(setup, "optSourceNew")->click();
    part<QRadioButton>(setup, "optSizeAll")->click();
    EXPECT_EQ(setup->matching(), 3); // 2001, 9001, 9002 (1001, 1002 seen in the exam)
    part<QCheckBox>(setup, "chkPool")->setChecked(false);
    EXPECT_EQ(setup->matching(), 1);
    part<QCheckBox>(setup, "chkPool")->setChecked(true);
    part<QRadioButton>(setup, "optExam1")->click();
    EXPECT_EQ(setup->matching(), 2); // the pool goes with any exam

    const BankSnapshot before = examTables();
    drill::frmDrill* window = start(setup);
    ASSERT_NE(window, nullptr);
    const std::vector<qlonglong> asked = askedIds();
    EXPECT_EQ(std::set<qlonglong>(asked.begin(), asked.end()), (std::set<qlonglong>{9001, 9002}));
    EXPECT_TRUE(part<QLabel>(window, "lblSource")
                    ->text()
                    .startsWith(QStringLiteral("Practice pool, question 900")));
    clickChoiceText(window, 1); // the key
    click(window, "cmdCheck");
    EXPECT_EQ(part<QLabel>(window, "lblVerdict")->text(), QStringLiteral("\u2714 Right."));
    EXPECT_EQ(bank->scalar(QStringLiteral("SELECT source || ' ' || exam || ' ' || question_id "
                                          "|| ' ' || correct FROM progress_drill_answers")),
              QStringLiteral("drill 0 %1 1").arg(asked.front()));
    click(window, "cmdNext");
    click(window, "cmdClose");
    EXPECT_EQ(examTables(), before);

    // Seen now: one new pool question is left in Hardware.
    setup = openSetup();
    ASSERT_NE(setup, nullptr);
    tickOnly(setup, {kHardware});
    part<QRadioButton>(setup, "optSourceNew")->click();
    EXPECT_EQ(setup->matching(), 2); // 2001 and the other pool question
}

// The objectives of the current category, each with its questions here; unticking one
// leaves its questions out.
TEST_F(DrillSourcesTest, ObjectivesWithinACategory) {
    addPracticePool();
    drill::frmDrillSetup* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    auto* categories = part<QListWidget>(setup, "lstCategories");
    categories->setCurrentItem(categoryItem(setup, kHardware));
    auto* objectives = part<QListWidget>(setup, "lstObjectives");
    ASSERT_TRUE(objectives->isVisible());
    ASSERT_EQ(objectives->count(), 2);
    EXPECT_EQ(objectives->item(0)->text(), QStringLiteral("1.1 Install parts \u2014 1 question"));
    EXPECT_EQ(objectives->item(1)->text(), QStringLiteral("1.2 Mind cables \u2014 3 questions"));
    tickOnly(setup, {kHardware});
    part<QRadioButton>(setup, "optSizeAll")->click();
    EXPECT_EQ(setup->matching(), 5); // 1001, 1002, 2001, 9001, 9002
    objectives->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(setup->matching(), 2); // 1001, and 2001 without an objective
    part<QCheckBox>(setup, "chkPool")->setChecked(false);
    EXPECT_EQ(objectives->item(1)->text(), QStringLiteral("1.2 Mind cables \u2014 1 question"));

    categories->setCurrentItem(categoryItem(setup, kNetworking));
    ASSERT_EQ(objectives->count(), 1);
    EXPECT_EQ(objectives->item(0)->text(), QStringLiteral("2.1 Address hosts \u2014 2 questions"));
    EXPECT_EQ(objectives->item(0)->checkState(), Qt::Checked);
    categories->setCurrentItem(categoryItem(setup, kHardware));
    EXPECT_EQ(objectives->item(1)->checkState(), Qt::Unchecked); // kept
}

} // namespace
