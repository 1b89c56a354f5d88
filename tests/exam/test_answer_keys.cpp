// Answering without aiming at the small boxes: the keys 1 to 4 and A to D, and a click on a
// choice's letter or text, act as a click on that choice's option button or check box,
// for single- and multiple-answer questions alike. Keys typed into a text field stay
// there, and the access keys keep their work.
#include "ItemReviewTest.h"

#include "platform/Forms.h"
#include "session/Windows.h"

#include <QApplication>

using exam_test::isSingle;
using exam_test::Question;
using exam_test::questionById;
namespace Forms = platform::Forms;

namespace {

class AnswerKeysTest : public exam_test::ItemReviewTest {
protected:
    // A key as the candidate types it: to the control that has the focus.
    static void type(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    }
    std::vector<int> shownChoices() const {
        std::vector<int> marks;
        for (int k = 1; k <= 4; ++k)
            marks.push_back(choice(k)->isChecked() ? 1 : 0);
        return marks;
    }
    void leaveAndComeBack() {
        const bool last = shownNumber() == QStringLiteral("71");
        click(last ? "cmdPrevQ" : "CmdNextQ");
        click(last ? "CmdNextQ" : "cmdPrevQ");
    }
};

struct KeyCase {
    Qt::Key key;
    int choice;
};

const KeyCase kKeys[] = {{Qt::Key_1, 1}, {Qt::Key_2, 2}, {Qt::Key_3, 3}, {Qt::Key_4, 4},
                         {Qt::Key_A, 1}, {Qt::Key_B, 2}, {Qt::Key_C, 3}, {Qt::Key_D, 4}};

TEST_F(AnswerKeysTest, EachKeyPicksItsChoiceOfASingleAnswerQuestion) {
    openAndFocus(1);
    ASSERT_TRUE(nextUntil(1, isSingle));
    const int id = shownId();
    // Wherever the focus is: on the question's text, a button, a choice.
    const std::vector<QWidget*> focused = {control<QPlainTextEdit>("text2(0)"),
                                           control<QPushButton>("CmdNextQ"),
                                           control<QRadioButton>("Option1")};
    std::size_t turn = 0;
    for (const KeyCase& pressed : kKeys) {
        SCOPED_TRACE(pressed.choice);
        focused[turn++ % focused.size()]->setFocus();
        type(pressed.key);
        std::vector<int> expected(4, 0);
        expected[static_cast<std::size_t>(pressed.choice - 1)] = 1;
        EXPECT_EQ(shownChoices(), expected);
        const QByteArray check = "Check" + QByteArray::number(pressed.choice);
        EXPECT_TRUE(control<QCheckBox>(check.constData())->isChecked());
    }
    EXPECT_EQ(shownId(), id); // no key moved on
    leaveAndComeBack();
    EXPECT_EQ(storedMarks(1, id), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_TRUE(control<QRadioButton>("Option4")->isChecked());
}

TEST_F(AnswerKeysTest, KeysTickAndClearTheChoicesOfAMultipleAnswerQuestion) {
    openAndFocus(1);
    ASSERT_TRUE(nextUntil(1, [](const Question& q) { return !isSingle(q); }));
    const int id = shownId();
    control<QPlainTextEdit>("text2(0)")->setFocus();
    type(Qt::Key_1);
    type(Qt::Key_C);
    type(Qt::Key_4, Qt::KeypadModifier);
    EXPECT_EQ(shownChoices(), (std::vector<int>{1, 0, 1, 1}));
    // A capital A as well, typed with Caps Lock on (Shift with the letter strikes it out).
    QTest::keyClick(QApplication::focusWidget(), 'A');
    EXPECT_EQ(shownChoices(), (std::vector<int>{0, 0, 1, 1}));
    leaveAndComeBack();
    EXPECT_EQ(storedMarks(1, id), (std::vector<int>{0, 0, 1, 1}));
}

TEST_F(AnswerKeysTest, TheChoicesShowTheirLettersAndAClickOnALetterOrTextPicksTheChoice) {
    openExam(1);
    for (int k = 0; k < 4; ++k) {
        const QByteArray name = "lblChoice" + QByteArray(1, static_cast<char>('A' + k));
        auto* letter = control<QLabel>(name.constData());
        ASSERT_NE(letter, nullptr) << name.constData();
        EXPECT_TRUE(letter->isVisible());
        EXPECT_EQ(letter->text(), QString(QChar('A' + k)));
    }
    const auto clickText = [this](const char* box) {
        QPlainTextEdit* text = control<QPlainTextEdit>(box);
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
    };

    ASSERT_TRUE(nextUntil(1, isSingle));
    clickText("text2(4)"); // the text of choice 3
    EXPECT_EQ(shownChoices(), (std::vector<int>{0, 0, 1, 0}));
    clickWidget(control<QLabel>("lblChoiceB"));
    EXPECT_EQ(shownChoices(), (std::vector<int>{0, 1, 0, 0}));

    click("CmdNextQ");
    ASSERT_TRUE(nextUntil(1, [](const Question& q) { return !isSingle(q); }));
    const int id = shownId();
    clickText("text2(1)");
    clickWidget(control<QLabel>("lblChoiceD"));
    EXPECT_EQ(shownChoices(), (std::vector<int>{1, 0, 0, 1}));
    clickText("text2(5)"); // choice 4 again: cleared
    EXPECT_EQ(shownChoices(), (std::vector<int>{1, 0, 0, 0}));
    // Dragging over a choice's text selects it and picks nothing.
    QPlainTextEdit* second = control<QPlainTextEdit>("text2(2)");
    QTest::mousePress(second->viewport(), Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseMove(second->viewport(), QPoint(120, 8));
    QTest::mouseRelease(second->viewport(), Qt::LeftButton, {}, QPoint(120, 8));
    EXPECT_EQ(shownChoices(), (std::vector<int>{1, 0, 0, 0}));
    leaveAndComeBack();
    EXPECT_EQ(storedMarks(1, id), (std::vector<int>{1, 0, 0, 0}));
}

TEST_F(AnswerKeysTest, KeysTypedIntoATextFieldOrWithCtrlOrAltAreNotTaken) {
    exam::Form211* window = openAndFocus(1);
    ASSERT_TRUE(nextUntil(1, [](const Question& q) { return !isSingle(q); }));
    // A field the candidate can type into (a note, say) keeps what is typed.
    auto* note = new QLineEdit(window);
    note->show();
    note->setFocus();
    type(Qt::Key_A);
    type(Qt::Key_2);
    EXPECT_EQ(note->text(), QStringLiteral("a2"));
    EXPECT_EQ(shownChoices(), (std::vector<int>{0, 0, 0, 0}));
    delete note;

    control<QPlainTextEdit>("text2(0)")->setFocus();
    type(Qt::Key_A, Qt::ControlModifier); // selects the question's text
    type(Qt::Key_B, Qt::AltModifier);
    type(Qt::Key_5);
    EXPECT_EQ(shownChoices(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(control<QPlainTextEdit>("text2(0)")->textCursor().hasSelection());
}

TEST_F(AnswerKeysTest, TheAccessKeysKeepTheirWorkBesideTheNewOnes) {
    exam::Form211* window = openAndFocus(1);
    const std::vector<int> order = drawOrder();
    QTest::keyClick(window, Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownId() == order[1]; }, 2000));
    QTest::keyClick(window, Qt::Key_M, Qt::AltModifier); // Mark for review
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAsMarkedForReview(); }, 2000));
    EXPECT_EQ(storedReviewMarks(1), std::vector<int>{order[1]});
    QTest::keyClick(window, Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownId() == order[0]; }, 2000));
    EXPECT_FALSE(shownAsMarkedForReview());
    QTest::keyClick(window, Qt::Key_R, Qt::AltModifier); // Review Items
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return reviewScreen() && reviewScreen()->isVisible(); }, 2000));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(AnswerKeysTest, TheOtherQuestionWindowsKeepTheirPlainChoices) {
    openExam(1);
    click("Command1"); // Show Answer Now !
    platform::Form* answerWindow = Forms::find(windows::Form5);
    ASSERT_NE(answerWindow, nullptr);
    EXPECT_EQ(answerWindow->findChild<QLabel*>(QStringLiteral("lblChoiceA")), nullptr);
    const auto before = answerWindow->findChild<QCheckBox*>(QStringLiteral("Check1"))->isChecked();
    QTest::keyClick(answerWindow, Qt::Key_1);
    EXPECT_EQ(answerWindow->findChild<QCheckBox*>(QStringLiteral("Check1"))->isChecked(), before);
}

} // namespace
