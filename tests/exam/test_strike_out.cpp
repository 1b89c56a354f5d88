// Striking out a choice in the exam window: a right-click on the choice's box, letter or
// text, or Shift with its key, draws its text struck through and dimmed and tells a screen
// reader so; the same again restores it. A strike marks nothing and clears no mark, the
// struck choice can still be chosen, and the strikes stay with their question (by its ID)
// through Next, Previous and the jumps of the item review screen.
#include "ItemReviewTest.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>

#include <algorithm>
#include <set>
#include <utility>

using exam_test::isSingle;
using exam_test::Question;
namespace Forms = platform::Forms;

namespace {

const char* const kChoiceTexts[] = {"text2(1)", "text2(2)", "text2(4)", "text2(5)"};

class StrikeOutTest : public exam_test::ItemReviewTest {
protected:
    QPlainTextEdit* text(int k) const { return control<QPlainTextEdit>(kChoiceTexts[k - 1]); }
    QLabel* letter(int k) const {
        const QByteArray name = "lblChoice" + QByteArray(1, static_cast<char>('A' + k - 1));
        return control<QLabel>(name.constData());
    }
    // The choices shown struck out (1) or not (0): the text's font strikes it through.
    std::vector<int> shownStruck() const {
        std::vector<int> struck;
        for (int k = 1; k <= 4; ++k)
            struck.push_back(text(k)->font().strikeOut() ? 1 : 0);
        return struck;
    }
    std::vector<int> shownChoices() const {
        std::vector<int> marks;
        for (int k = 1; k <= 4; ++k)
            marks.push_back(choice(k)->isChecked() ? 1 : 0);
        return marks;
    }
    // The darkest pixel of a choice's text as drawn on the screen: black for text drawn
    // plainly, lighter for dimmed text.
    int darkestDrawn(int k) const {
        QPlainTextEdit* box = text(k);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QImage drawn = box->viewport()->grab().toImage();
        int darkest = 255;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                darkest = std::min(darkest, qGray(drawn.pixel(x, y)));
        }
        return darkest;
    }
    QString spokenDescription(int k) const {
        return QAccessible::queryAccessibleInterface(choice(k))->text(QAccessible::Description);
    }
    // A key as the candidate types it: to the control that has the focus.
    static void type(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    }
    // The strikes the bank holds for an exam: (ID, choice).
    std::set<std::pair<int, int>> storedStrikes(int exam) {
        std::set<std::pair<int, int>> strikes;
        if (bank->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = "
                                        "'attempt_struck_choices'"))
                .toInt() == 0)
            return strikes;
        const std::vector<QVariant> ids = bank->column(
            QStringLiteral("SELECT ID FROM attempt_struck_choices WHERE exam = %1 ORDER BY ID, "
                           "choice")
                .arg(exam));
        const std::vector<QVariant> choices = bank->column(
            QStringLiteral("SELECT choice FROM attempt_struck_choices WHERE exam = %1 ORDER BY "
                           "ID, choice")
                .arg(exam));
        for (std::size_t i = 0; i < ids.size(); ++i)
            strikes.insert({ids[i].toInt(), choices[i].toInt()});
        return strikes;
    }
};

// Each part of a choice takes the right-click: the option button or check box, the letter,
// the text. What the candidate sees: the text struck through and dimmed; what a screen
// reader hears: "struck out". A second right-click restores the choice.
TEST_F(StrikeOutTest, ARightClickOnAnyPartOfAChoiceStrikesItOutAndASecondRestoresIt) {
    openAndFocus(1);
    for (const bool single : {true, false}) {
        SCOPED_TRACE(single ? "single answer" : "multiple answer");
        ASSERT_TRUE(nextUntil(1, [single](const Question& q) { return isSingle(q) == single; }));
        const int plainDarkness = darkestDrawn(1);
        struct Part {
            int choice;
            std::function<void()> rightClick;
        };
        const Part parts[] = {
            {1, [this] { clickWidget(choice(1), Qt::RightButton); }},
            {2, [this] { clickWidget(letter(2), Qt::RightButton); }},
            {3,
             [this] {
                 QTest::mouseClick(text(3)->viewport(), Qt::RightButton, {}, {20, 8});
             }},
        };
        for (const Part& part : parts) {
            SCOPED_TRACE(part.choice);
            const int k = part.choice;
            std::vector<int> struck(4, 0);
            part.rightClick();
            struck[static_cast<std::size_t>(k - 1)] = 1;
            EXPECT_EQ(shownStruck(), struck);
            EXPECT_GT(darkestDrawn(k), plainDarkness + 60);
            EXPECT_NE(text(k)->palette().color(QPalette::Text),
                      text(k)->parentWidget()->palette().color(QPalette::Text));
            EXPECT_TRUE(spokenDescription(k).endsWith(QStringLiteral(", not selected, struck out")))
                << spokenDescription(k).toStdString();
            EXPECT_EQ(shownChoices(), (std::vector<int>{0, 0, 0, 0})); // nothing marked
            part.rightClick();
            EXPECT_EQ(shownStruck(), (std::vector<int>{0, 0, 0, 0}));
            EXPECT_EQ(darkestDrawn(k), plainDarkness);
            EXPECT_FALSE(spokenDescription(k).contains(QStringLiteral("struck")));
        }
        // The Menu key strikes the choice whose control has the focus.
        choice(4)->setFocus();
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                  choice(4)->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(choice(4), &menuKey);
        EXPECT_EQ(shownStruck(), (std::vector<int>{0, 0, 0, 1}));
        click("CmdNextQ");
    }
    EXPECT_TRUE(desktop().messages.empty());
}

// Shift with a choice's digit or letter strikes it out and back; the keys alone still choose.
TEST_F(StrikeOutTest, ShiftWithAChoicesKeyStrikesItOutAndTheKeyAloneStillChoosesIt) {
    openAndFocus(1);
    ASSERT_TRUE(nextUntil(1, [](const Question& q) { return !isSingle(q); }));
    control<QPlainTextEdit>("text2(0)")->setFocus();
    const Qt::Key keys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4,
                            Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D};
    // Wherever the focus is: on the question's text, the question's ID, a button, a choice.
    const std::vector<QWidget*> focused = {control<QPlainTextEdit>("text2(0)"),
                                           control<QLineEdit>("Text1"),
                                           control<QPushButton>("CmdNextQ"), choice(3)};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(i);
        const int k = static_cast<int>(i % 4) + 1;
        focused[i % focused.size()]->setFocus();
        std::vector<int> struck(4, 0);
        struck[static_cast<std::size_t>(k - 1)] = 1;
        type(keys[i], Qt::ShiftModifier);
        EXPECT_EQ(shownStruck(), struck);
        EXPECT_EQ(shownChoices(), (std::vector<int>{0, 0, 0, 0}));
        type(keys[i], Qt::ShiftModifier);
        EXPECT_EQ(shownStruck(), (std::vector<int>{0, 0, 0, 0}));
    }
    const int id = shownId();
    type(Qt::Key_C, Qt::ShiftModifier);
    type(Qt::Key_3); // the struck choice is still chosen by its key
    type(Qt::Key_A);
    EXPECT_EQ(shownChoices(), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(shownStruck(), (std::vector<int>{0, 0, 1, 0}));
    // The access keys keep their work.
    type(Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this, id] { return shownId() != id; }, 2000));
    EXPECT_EQ(shownStruck(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(storedMarks(1, id), (std::vector<int>{1, 0, 1, 0}));
}

// A struck choice stays struck as the candidate comes back to its question; striking writes
// no mark to the answer sheet, clears none, sets no mark for review; the struck choice can
// still be chosen, and that choice is stored as any other.
TEST_F(StrikeOutTest, StrikesStayWithTheirQuestionAcrossNextAndPreviousAndWriteNoMark) {
    openAndFocus(1);
    const std::vector<int> order = drawOrder();
    const int first = shownId();
    clickWidget(choice(1), Qt::RightButton);
    clickWidget(choice(3), Qt::RightButton);
    EXPECT_EQ(storedStrikes(1), (std::set<std::pair<int, int>>{{first, 1}, {first, 3}}));
    click("CmdNextQ");
    const int second = shownId();
    ASSERT_EQ(second, order[1]);
    EXPECT_EQ(shownStruck(), (std::vector<int>{0, 0, 0, 0})); // another question's
    answer(2);
    clickWidget(letter(2), Qt::RightButton); // a chosen choice struck out: still chosen
    EXPECT_EQ(shownChoices(), (std::vector<int>{0, 1, 0, 0}));
    click("CmdNextQ");
    click("cmdPrevQ");
    EXPECT_EQ(shownStruck(), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(shownChoices(), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(storedMarks(1, second), (std::vector<int>{0, 1, 0, 0}));
    click("cmdPrevQ");
    ASSERT_EQ(shownId(), first);
    EXPECT_EQ(shownStruck(), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(storedMarks(1, first), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(shownAsMarkedForReview());
    EXPECT_TRUE(storedReviewMarks(1).empty());

    // The struck choice 3 is chosen: it is marked and stored, and stays struck.
    answer(3);
    click("CmdNextQ");
    click("cmdPrevQ");
    EXPECT_EQ(shownChoices(), (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(shownStruck(), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(storedMarks(1, first), (std::vector<int>{0, 0, 1, 0}));
    // Restored: the choice's text is drawn as before and the bank forgets the strike.
    clickWidget(choice(1), Qt::RightButton);
    EXPECT_EQ(shownStruck(), (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(storedStrikes(1), (std::set<std::pair<int, int>>{{first, 3}, {second, 2}}));
    EXPECT_TRUE(desktop().messages.empty());
}

// A question reached from the item review screen, out of the order of Next and Previous,
// shows its own strikes: they belong to its ID, not to a place in the order.
TEST_F(StrikeOutTest, AQuestionReachedFromTheItemReviewScreenKeepsItsStrikes) {
    openAndFocus(1);
    const std::vector<int> order = drawOrder();
    const auto goTo = [this](int number) {
        openReview();
        list()->setCurrentIndex(indexOfNumber(number));
        QTest::keyClick(list(), Qt::Key_Return);
        ASSERT_TRUE(examWindow()->isVisible());
        ASSERT_EQ(shownNumber(), QString::number(number));
        QApplication::setActiveWindow(examWindow());
        ASSERT_TRUE(QTest::qWaitForWindowActive(examWindow()));
    };
    goTo(30);
    ASSERT_EQ(shownId(), order[29]);
    clickWidget(choice(4), Qt::RightButton);
    goTo(2);
    ASSERT_EQ(shownId(), order[1]);
    EXPECT_EQ(shownStruck(), (std::vector<int>{0, 0, 0, 0}));
    type(Qt::Key_B, Qt::ShiftModifier);
    goTo(30);
    EXPECT_EQ(shownStruck(), (std::vector<int>{0, 0, 0, 1}));
    click("CmdNextQ"); // question 31, then back by Previous to 30
    EXPECT_EQ(shownStruck(), (std::vector<int>{0, 0, 0, 0}));
    click("cmdPrevQ");
    EXPECT_EQ(shownStruck(), (std::vector<int>{0, 0, 0, 1}));
    goTo(2);
    EXPECT_EQ(shownStruck(), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(storedStrikes(1), (std::set<std::pair<int, int>>{{order[29], 4}, {order[1], 2}}));
    // A strike is no answer: the item review screen lists both questions as unanswered.
    openReview();
    EXPECT_EQ(listedRows()[29][1], QStringLiteral("\u25CB Unanswered"));
    EXPECT_EQ(listedRows()[1][1], QStringLiteral("\u25CB Unanswered"));
}

} // namespace
