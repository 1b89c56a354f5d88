// The drill's set-up: the Review menu's last item, the categories with their results and
// the weak ones ticked, the number of questions that match as the choice changes, and
// Start and "only questions I answered wrongly..." refused with their reasons.
#include "DrillTest.h"

#include <QAccessible>
#include <QMenu>

using namespace drill_test;

namespace {

class DrillSetupTest : public DrillTest {
protected:
    // Finds a category's row by the number kept in its Qt::UserRole data rather than by its
    // position, and returns nullptr when the list has no such category.
    static QListWidgetItem* categoryItem(drill::frmDrillSetup* setup, int number) {
        auto* list = part<QListWidget>(setup, "lstCategories");
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->data(Qt::UserRole).toInt() == number)
                return list->item(row);
        }
        return nullptr;
    }
    static bool ticked(drill::frmDrillSetup* setup, int number) {
        return categoryItem(setup, number)->checkState() == Qt::Checked;
    }
    static QString matchingText(drill::frmDrillSetup* setup) {
        return part<QLabel>(setup, "lblMatching")->text();
    }
    static bool startEnabled(drill::frmDrillSetup* setup) {
        return part<QPushButton>(setup, "cmdStart")->isEnabled();
    }
};

// The Review menu is the main window's mnuFile. Drill must be its sixth and last action, straight
// after Progress, with no shortcut. Opening it and then cancelling must unload the set-up and
// leave the main window shown.
TEST_F(DrillSetupTest, DrillIsTheLastItemOfTheReviewMenuAfterProgress) {
    Module2::Main(session());
    auto* review = Forms::find(windows::Form1)->findChild<QMenu*>(QStringLiteral("mnuFile"));
    ASSERT_NE(review, nullptr);
    const QList<QAction*> items = review->actions();
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[4]->objectName(), QStringLiteral("mnuProgress"));
    EXPECT_EQ(items[5]->objectName(), QStringLiteral("mnuDrill"));
    EXPECT_EQ(items[5]->text(), QStringLiteral("&Drill..."));
    EXPECT_TRUE(items[5]->shortcut().isEmpty());

    drill::frmDrillSetup* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->isVisible());
    QTest::mouseClick(part<QPushButton>(setup, "cmdCancel"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(Forms::isLoaded(windows::frmDrillSetup));
    EXPECT_TRUE(Forms::find(windows::Form1)->isVisible());
}

// With a history, the weak categories are ticked, each line shows its mastery, the empty
// category is not offered, and the count follows every change of the choice. One attempt
// of two questions a category says little: the prior (at the candidate's mean, 50 %) keeps
// Networking's two right answers below 75 %.
TEST_F(DrillSetupTest, CountsFollowTheExamsCategoriesAndMissedQuestions) {
    recordFirstAttempt();
    drill::frmDrillSetup* setup = openSetup();
    ASSERT_NE(setup, nullptr);

    // All three categories that have results come out weak here, so all three are ticked. Unused
    // has neither a result nor a question, so it stays unticked.
    EXPECT_TRUE(ticked(setup, kHardware));
    EXPECT_TRUE(ticked(setup, kNetworking));
    EXPECT_TRUE(ticked(setup, kSecurity));
    EXPECT_FALSE(ticked(setup, kUnused));
    // The question counts cover every exam: Hardware has 1001, 1002 and 2001, and Networking has
    // 1003, 1004, 2002 and 3001.
    EXPECT_EQ(categoryItem(setup, kHardware)->text(),
              QStringLiteral("\u26A0 Hardware \u2014 mastery 50 %, weak; 3 questions"));
    EXPECT_EQ(categoryItem(setup, kNetworking)->text(),
              QStringLiteral("\u26A0 Networking \u2014 mastery 74 %, weak; 4 questions"));
    EXPECT_EQ(categoryItem(setup, kUnused)->text(),
              QStringLiteral("Unused \u2014 no result yet; no questions"));
    // A category without questions is still listed, but it is not enabled, so it cannot be ticked.
    EXPECT_FALSE(categoryItem(setup, kUnused)->flags() & Qt::ItemIsEnabled);

    // Each case picks the exam radio button, ticks exactly the given categories and chooses the
    // source, then expects this many matching questions.
    struct Case {
        const char* exam;
        std::vector<int> categories;
        bool missedOnly;
        int matching;
    };
    // Traced from the fixture: all exams with Hardware and Security give 1001, 1002, 2001, 1005,
    // 1006 and 2003, which is six. Exam 1 alone keeps four of them. Exam 2's only Networking
    // question is 2002, and the three categories together hold all ten. In exam 1, Networking is
    // just 1003 and 1004, both answered right, so missed-only finds none. Exam 3 holds only 3001,
    // a Networking question.
    const Case cases[] = {
        {"optAllExams", {kHardware, kSecurity}, false, 6},
        {"optExam1", {kHardware, kSecurity}, false, 4},
        {"optExam2", {kNetworking}, false, 1},
        {"optAllExams", {kHardware, kNetworking, kSecurity}, false, 10},
        {"optAllExams", {kHardware, kSecurity}, true, 3}, // 1002, 1005, 1006
        {"optExam1", {kNetworking}, true, 0},
        {"optExam3", {kHardware, kSecurity}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.exam << " missed " << c.missedOnly);
        part<QRadioButton>(setup, c.exam)->click();
        tickOnly(setup, c.categories);
        part<QRadioButton>(setup, c.missedOnly ? "optSourceMissed" : "optSourceAll")->click();
        EXPECT_EQ(setup->matching(), c.matching);
        // Start is enabled only when something matches. The label then begins either with the
        // count and a space or with the refusal prefix.
        EXPECT_EQ(startEnabled(setup), c.matching > 0);
        const QString expectedStart = c.matching > 0
                                          ? QString::number(c.matching) + QLatin1Char(' ')
                                          : QStringLiteral("No drill can start: ");
        EXPECT_TRUE(matchingText(setup).startsWith(expectedStart))
            << matchingText(setup).toStdString();
    }
    // Networking has questions, but none of them was missed, so the refusal speaks of missed
    // answers. With only Unused ticked, no ticked category has any question, which gives a
    // different reason.
    part<QRadioButton>(setup, "optAllExams")->click();
    tickOnly(setup, {kNetworking});
    part<QRadioButton>(setup, "optSourceMissed")->click();
    EXPECT_EQ(matchingText(setup),
              QStringLiteral("No drill can start: no question of the ticked categories was "
                             "answered wrongly or left unanswered before."));
    tickOnly(setup, {kUnused});
    EXPECT_EQ(matchingText(setup), QStringLiteral("No drill can start: tick at least one "
                                                  "category that has questions."));

    // How many: 10, 20, 50 or all, never more than match.
    part<QRadioButton>(setup, "optSourceAll")->click();
    // Ten questions match and the size asked for is ten, so the label says that every one of them
    // is asked.
    tickOnly(setup, {});
    part<QRadioButton>(setup, "optSize10")->click();
    EXPECT_EQ(matchingText(setup),
              QStringLiteral("10 questions match; the drill asks all of them."));
}

// Without a history every category is ticked and the missed questions cannot be asked for.
TEST_F(DrillSetupTest, WithoutHistoryEveryCategoryIsTickedAndMissedOnlyIsRefused) {
    drill::frmDrillSetup* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    for (int category : {kHardware, kNetworking, kSecurity})
        EXPECT_TRUE(ticked(setup, category)) << category;
    EXPECT_EQ(setup->matching(), 10);
    // Without a recorded attempt, Missed and Due have nothing to draw from, so both are disabled
    // and lblMissedReason shows why.
    EXPECT_FALSE(part<QRadioButton>(setup, "optSourceMissed")->isEnabled());
    EXPECT_FALSE(part<QRadioButton>(setup, "optSourceDue")->isEnabled());
    auto* reason = part<QLabel>(setup, "lblMissedReason");
    EXPECT_TRUE(reason->isVisible());
    EXPECT_EQ(reason->text(), QStringLiteral("Not available yet: no answer is recorded. Take a "
                                             "practice exam or a drill first."));
    EXPECT_EQ(part<QLabel>(setup, "lblTicked")->text(),
              QStringLiteral("No results yet: every category is ticked."));
}

// A bank made before the history: the set-up reads it without making any table.
TEST_F(DrillSetupTest, ABankWithoutHistoryTablesIsReadAndLeftAsItIs) {
    // Dropping the five progress tables leaves a bank of the older shape, which the set-up must
    // still read. The snapshot taken after opening and cancelling must equal the one taken before,
    // so the set-up writes nothing and creates no table, and it shows no message.
    for (const char* table : {"progress_drill_answers", "progress_answers", "progress_categories",
                              "progress_attempts", "progress_version"})
        bank->exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
    const BankSnapshot before = BankSnapshot::take(bankPath);
    drill::frmDrillSetup* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(desktop().messages.empty());
    EXPECT_EQ(setup->matching(), 10);
    EXPECT_FALSE(part<QRadioButton>(setup, "optSourceMissed")->isEnabled());
    QTest::mouseClick(part<QPushButton>(setup, "cmdCancel"), Qt::LeftButton);
    settle();
    EXPECT_EQ(BankSnapshot::take(bankPath), before);
}

// Category names as typed, never as markup.
TEST_F(DrillSetupTest, CategoryNamesArePlainText) {
    drill::frmDrillSetup* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    // kSecurityName holds tags and an ampersand. The item text must start with the name as typed
    // and the tooltip must equal it, and every label must use Qt::PlainText so that no text is
    // rendered as markup.
    const QListWidgetItem* security = categoryItem(setup, kSecurity);
    EXPECT_TRUE(security->text().startsWith(kSecurityName)) << security->text().toStdString();
    EXPECT_EQ(security->toolTip(), kSecurityName);
    for (QLabel* label : setup->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

// A category without questions in the chosen exams is greyed, unticked and said to be
// unavailable; its tick comes back with its questions.
TEST_F(DrillSetupTest, ACategoryWithoutQuestionsIsUntickedAndSaidToBeUnavailable) {
    drill::frmDrillSetup* setup = openSetup(); // no history: every category is ticked
    ASSERT_NE(setup, nullptr);
    auto* list = part<QListWidget>(setup, "lstCategories");
    // The list's accessible table interface gives what assistive tools read. spoken maps a
    // category to its cell in column 0.
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(list)->tableInterface();
    ASSERT_NE(table, nullptr);
    const auto spoken = [&](int category) {
        return table->cellAt(list->row(categoryItem(setup, category)), 0);
    };
    // An available category is enabled, ticked, reported as checked, named as shown and has no
    // description. An unavailable one is the reverse, and its accessible name gains ",
    // unavailable".
    const auto expectAvailable = [&](int category, bool available) {
        SCOPED_TRACE(category);
        QListWidgetItem* item = categoryItem(setup, category);
        EXPECT_EQ(bool(item->flags() & Qt::ItemIsEnabled), available);
        EXPECT_EQ(ticked(setup, category), available);
        QAccessibleInterface* cell = spoken(category);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(bool(cell->state().checked), available);
        EXPECT_EQ(cell->text(QAccessible::Name),
                  item->text() + (available ? QString() : QStringLiteral(", unavailable")));
        EXPECT_EQ(cell->text(QAccessible::Description).isEmpty(), available);
    };
    expectAvailable(kHardware, true);
    expectAvailable(kUnused, false);
    EXPECT_EQ(spoken(kUnused)->text(QAccessible::Description),
              QStringLiteral("Cannot be ticked: it has no questions in the chosen exams"));

    // Exam 3 holds only 3001, a Networking question, so Hardware and Security lose their questions
    // and their ticks. Going back to all exams ticks them again, while Unused stays off and all
    // ten questions match once more.
    part<QRadioButton>(setup, "optExam3")->click();
    expectAvailable(kHardware, false);
    expectAvailable(kSecurity, false);
    part<QRadioButton>(setup, "optAllExams")->click();
    expectAvailable(kHardware, true);
    expectAvailable(kSecurity, true);
    expectAvailable(kUnused, false);
    EXPECT_EQ(setup->matching(), 10);
}

// Escape leaves the set-up as Cancel does.
TEST_F(DrillSetupTest, EscapeLeavesTheSetUp) {
    drill::frmDrillSetup* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    // The key is sent to the category list, a control inside the set-up, so the set-up must act on
    // an Escape that reaches it from one of its controls.
    QTest::keyClick(part<QListWidget>(setup, "lstCategories"), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(Forms::isLoaded(windows::frmDrillSetup));
    EXPECT_TRUE(Forms::find(windows::Form1)->isVisible());
}

} // namespace
