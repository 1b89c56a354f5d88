// Striking out a choice in the drill: as in the exam window, a right-click or Shift with the
// choice's key strikes it out and back, marks nothing and leaves the choice open to be
// chosen. The strikes live for one run of the drill and go nowhere in the bank.
#include "DrillTest.h"

#include <QAccessible>
#include <QApplication>

using namespace drill_test;

namespace {

class DrillStrikeOutTest : public DrillTest {
protected:
    static QPlainTextEdit* choiceText(drill::frmDrill* window, int k) {
        return window->findChild<QPlainTextEdit*>(QStringLiteral("txtChoice%1").arg(k));
    }
    static std::vector<int> shownStruck(drill::frmDrill* window) {
        std::vector<int> struck;
        for (int k = 1; k <= 4; ++k)
            struck.push_back(choiceText(window, k)->font().strikeOut() ? 1 : 0);
        return struck;
    }
    static std::vector<int> shownMarks(drill::frmDrill* window) {
        std::vector<int> marks;
        for (int k = 1; k <= 4; ++k) {
            auto* box = window->findChild<QCheckBox*>(QStringLiteral("chkChoice%1").arg(k));
            marks.push_back(box->checkState() != Qt::Unchecked ? 1 : 0);
        }
        return marks;
    }
    static void rightClickText(drill::frmDrill* window, int k) {
        QTest::mouseClick(choiceText(window, k)->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    }
    static void typeInto(drill::frmDrill* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused != nullptr ? focused : window, key, modifiers);
    }
    static QString spokenDescription(drill::frmDrill* window, int k) {
        auto* box = window->findChild<QCheckBox*>(QStringLiteral("chkChoice%1").arg(k));
        auto* option = window->findChild<QRadioButton*>(QStringLiteral("Option%1").arg(k));
        QWidget* shown = option != nullptr && option->isVisible() ? static_cast<QWidget*>(option)
                                                                  : static_cast<QWidget*>(box);
        return QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Description);
    }
    bool bankHasStrikes() {
        return bank->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = "
                                           "'attempt_struck_choices'"))
                   .toInt() != 0;
    }
};

TEST_F(DrillStrikeOutTest, AStrikeMarksNothingStaysWithItsQuestionAndEndsWithTheRun) {
    drill::frmDrill* window = startDrill({kHardware}); // 1001, 1002, 2001
    ASSERT_NE(window, nullptr);
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* check = part<QPushButton>(window, "cmdCheck");
    const int first = shownQuestion(window);

    rightClickText(window, 2);
    typeInto(window, Qt::Key_C, Qt::ShiftModifier);
    typeInto(window, Qt::Key_4, Qt::ShiftModifier);
    typeInto(window, Qt::Key_4, Qt::ShiftModifier); // struck and restored
    EXPECT_EQ(shownStruck(window), (std::vector<int>{0, 1, 1, 0}));
    EXPECT_TRUE(spokenDescription(window, 3).endsWith(QStringLiteral(", struck out")))
        << spokenDescription(window, 3).toStdString();
    EXPECT_EQ(shownMarks(window), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(check->isEnabled()); // nothing chosen: nothing to check

    // A struck choice is still chosen, by a click on its text.
    clickChoiceText(window, 2);
    EXPECT_EQ(shownMarks(window), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(shownStruck(window), (std::vector<int>{0, 1, 1, 0}));
    EXPECT_TRUE(check->isEnabled());
    QTest::mouseClick(check, Qt::LeftButton);
    settle();
    // Checked: the choices are closed, the strikes stay drawn beside the verdicts.
    rightClickText(window, 1);
    EXPECT_EQ(shownStruck(window), (std::vector<int>{0, 1, 1, 0}));
    ASSERT_EQ(window->results().size(), 1U);
    EXPECT_EQ(window->results()[0].given, (std::array<bool, 4>{false, true, false, false}));

    // The next question has strikes of its own.
    QTest::mouseClick(part<QPushButton>(window, "cmdNext"), Qt::LeftButton);
    settle();
    ASSERT_NE(shownQuestion(window), first);
    EXPECT_EQ(shownStruck(window), (std::vector<int>{0, 0, 0, 0}));
    rightClickText(window, 4);
    EXPECT_EQ(shownStruck(window), (std::vector<int>{0, 0, 0, 1}));

    // A new run of the drill starts without strikes.
    answer(window, false);
    QTest::mouseClick(part<QPushButton>(window, "cmdNext"), Qt::LeftButton);
    settle();
    answer(window, false);
    QTest::mouseClick(part<QPushButton>(window, "cmdNext"), Qt::LeftButton);
    settle();
    ASSERT_TRUE(window->showsSummary());
    QTest::mouseClick(part<QPushButton>(window, "cmdDrillMissed"), Qt::LeftButton);
    settle();
    ASSERT_FALSE(window->showsSummary());
    for (std::size_t asked = 0; asked < 3 && !window->showsSummary(); ++asked) {
        EXPECT_EQ(shownStruck(window), (std::vector<int>{0, 0, 0, 0}))
            << "question " << shownQuestion(window);
        answer(window, true);
        QTest::mouseClick(part<QPushButton>(window, "cmdNext"), Qt::LeftButton);
        settle();
    }

    // Nothing of the strikes reaches the bank.
    EXPECT_FALSE(bankHasStrikes());
    EXPECT_TRUE(desktop().messages.empty());
}

} // namespace
