#include "BankRecipe.h"
#include "GuiTest.h"
#include "TestBank.h"
#include "test_exhibit_support.h"

#include "question/Exhibit.h"
#include "exam/Form2C.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QPushButton>
#include <QTest>

#include <optional>

using platform::Forms::find;
using platform::Forms::isLoaded;
using testing_support::TestBank;

namespace {

// The rule of the exhibit button shared by the seven question windows, driven through a
// small question window over exam 1's answer key.
class ExhibitButtonTest : public testing_support::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        const QString single = QStringLiteral("single_answer");
        // Rows 2 and 3 hold an empty string and a null diagram, and both count as having no
        // picture. The two pictures use the same colours swapped, so the pixel at (5,5) tells
        // which one is on screen.
        const testing_support::BankRecipe recipe =
            testing_support::BankRecipe()
                .withPicture(
                    QStringLiteral("first.png"),
                    exhibit_test::twoColourImage(40, 20, exhibit_test::kRed, exhibit_test::kBlue))
                .withPicture(
                    QStringLiteral("second.png"),
                    exhibit_test::twoColourImage(40, 20, exhibit_test::kBlue, exhibit_test::kRed))
                .add(1, {1, {1, 0, 0, 0}, {}, 0, single, QStringLiteral("first.png")})
                .add(1, {2, {1, 0, 0, 0}, {}, 0, single, QString()})
                .add(1, {3, {1, 0, 0, 0}, {}, 0, single, QVariant()})
                .add(1, {4, {1, 0, 0, 0}, {}, 0, single, QStringLiteral("second.png")});
        bank.emplace(TestBank::open(testing_support::makeBank(workDir(), recipe)));
        Module2::Main(session());
        window = std::make_unique<exhibit_test::StandInQuestionWindow>(
            platform::FormId("QuestionWindow"), QStringLiteral("IIS_Exam11"), 0, session());
        // runLoad opens the view before the window is shown; the setup fails unless the view lands
        // on a current row.
        window->runLoad();
        window->show();
        view = window->findChild<question::DataView*>(QStringLiteral("iis"));
        button = window->findChild<QPushButton*>(QStringLiteral("Picture1"));
        ASSERT_NE(view, nullptr);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(view->hasCurrentRow());
    }
    // The window is destroyed before the base TearDown runs.
    void TearDown() override {
        window.reset();
        GuiTest::TearDown();
    }
    // moveTo scans from the first row; an id that is not in the bank leaves the view past its last
    // row, with no current row.
    void moveTo(int id) {
        view->moveFirst();
        while (view->hasCurrentRow() && view->field(QStringLiteral("ID")).toInt() != id)
            view->moveNext();
    }

    std::optional<TestBank> bank;
    std::unique_ptr<exhibit_test::StandInQuestionWindow> window;
    question::DataView* view = nullptr;
    QPushButton* button = nullptr;
};

TEST_F(ExhibitButtonTest, LookUpCopiesTheDiagramAndShowsTheButtonOnlyForAPicture) {
    const struct {
        int id;
        QVariant path;
        bool shown;
    } cases[] = {
        {1, QStringLiteral("first.png"), true},
        {2, QString(), false},
        {3, QVariant(), false},
        {4, QStringLiteral("second.png"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        moveTo(c.id);
        question::lookUpExhibit(session(), *view, *button);
        EXPECT_EQ(button->isVisible(), c.shown);
        EXPECT_EQ(session().ExhibitPicturePath.isNull(), c.path.isNull());
        EXPECT_EQ(session().ExhibitPicturePath.toString(), c.path.toString());
    }
    // Past the last row there is no question, and no exhibit.
    view->moveLast();
    view->moveNext();
    question::lookUpExhibit(session(), *view, *button);
    EXPECT_FALSE(button->isVisible());
    EXPECT_TRUE(session().ExhibitPicturePath.isNull());
}

TEST_F(ExhibitButtonTest, ClickOnAShownButtonWithoutAPictureDoesNothing) {
    for (const int id : {2, 3}) {
        SCOPED_TRACE(id);
        moveTo(id);
        // Shown by design (before any move applied the rule), and a picture of another
        // question still in ExhibitPicturePath: the click reads this question's own.
        button->show();
        session().ExhibitPicturePath = QStringLiteral("first.png");
        QTest::mouseClick(button, Qt::LeftButton);
        // The click reads the current row, not the stale path in the session, so no exhibit window
        // opens and the question window stays up.
        EXPECT_FALSE(isLoaded(windows::Form2C));
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(session().hasExhibit());
    }
}

TEST_F(ExhibitButtonTest, ClickShowsTheCurrentQuestionsPictureAndHidesTheWindow) {
    moveTo(4);
    // A stale path from question 1 is overwritten by question 4's own second.png.
    session().ExhibitPicturePath = QStringLiteral("first.png");
    QTest::mouseClick(button, Qt::LeftButton);
    auto* form2c = platform::Forms::findAs<exam::Form2C>(windows::Form2C);
    ASSERT_NE(form2c, nullptr);
    EXPECT_TRUE(form2c->isVisible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(session().ExhibitPicturePath.toString(), QStringLiteral("second.png"));
    const QImage shown = exhibit_test::shownPicture(form2c);
    // Only second.png is blue at (5,5), so this pixel proves the current question's picture was
    // shown.
    EXPECT_TRUE(exhibit_test::isNear(shown.pixelColor(5, 5), exhibit_test::kBlue));
}

TEST_F(ExhibitButtonTest, AnExhibitWindowLeftLoadedIsOpenedAfresh) {
    moveTo(1);
    QTest::mouseClick(button, Qt::LeftButton);
    platform::Form* first = find(windows::Form2C);
    ASSERT_NE(first, nullptr);
    // Hidden without its Return: the next click must not show the old picture.
    first->hide();
    window->show();
    moveTo(4);
    QTest::mouseClick(button, Qt::LeftButton);
    auto* form2c = platform::Forms::findAs<exam::Form2C>(windows::Form2C);
    ASSERT_NE(form2c, nullptr);
    // The old, hidden Form2C is replaced by a new one that loads the new picture without a fault.
    EXPECT_NE(form2c, first);
    EXPECT_EQ(form2c->picture().fault(), exam::ExhibitPicture::Fault::None);
    const QImage shown = exhibit_test::shownPicture(form2c);
    EXPECT_TRUE(exhibit_test::isNear(shown.pixelColor(5, 5), exhibit_test::kBlue));
}

TEST_F(ExhibitButtonTest, ViewThatCouldNotOpenHasNoExhibit) {
    // NoSuchTable makes the view fail to open, which posts a message during runLoad.
    exhibit_test::StandInQuestionWindow broken(platform::FormId("Broken"),
                                               QStringLiteral("NoSuchTable"), 0, session());
    broken.runLoad();
    ASSERT_FALSE(desktop().messages.empty());
    auto* brokenView = broken.findChild<question::DataView*>(QStringLiteral("iis"));
    auto* brokenButton = broken.findChild<QPushButton*>(QStringLiteral("Picture1"));
    broken.show();
    session().ExhibitPicturePath = QStringLiteral("first.png");
    // Even with a stale path in the session, a view with no row keeps the button hidden, and a
    // forced click through openExhibit loads no exhibit.
    question::lookUpExhibit(session(), *brokenView, *brokenButton);
    EXPECT_FALSE(brokenButton->isVisible());
    brokenButton->show();
    question::openExhibit(session(), *brokenView, broken);
    EXPECT_FALSE(isLoaded(windows::Form2C));
    EXPECT_TRUE(broken.isVisible());
}

TEST(ExhibitReturnWindows, FollowExamModeAndWrongAnswersExamInOrder) {
    using platform::FormId;
    const struct {
        int examMode;
        int wrongAnswersExam;
        std::vector<FormId> windows;
    } cases[] = {
        {1, 0, {windows::Form211}},
        {2, 0, {windows::Form211}},
        {3, 0, {windows::Form211}},
        {1, 1, {windows::Form41}},
        {2, 2, {windows::Form42}},
        {3, 3, {windows::Form43}},
        {11, 0, {windows::Form11}},
        {22, 0, {windows::Form12}},
        {33, 0, {windows::Form13}},
        {0, 0, {}},
        // States the program never reaches, shown by the steps as they stand.
        {2, 1, {windows::Form41, windows::Form211}},
        {22, 2, {windows::Form12, windows::Form42}},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh session. Review modes 11, 22 and 33 are started as
        // startReview(mode / 11), so 22 gives review 2.
        session::ExamSession session;
        if (c.examMode >= 11)
            session.startReview(c.examMode / 11);
        else if (c.examMode != 0)
            session.startPracticeExam(c.examMode);
        // A wrong-answers exam, when opened, is added on top of the mode already set.
        if (c.wrongAnswersExam != 0)
            session.openWrongAnswers(c.wrongAnswersExam);
        ASSERT_EQ(session.ExamMode(), c.examMode);
        QStringList shown;
        for (const FormId window : session.exhibitReturnWindows())
            shown << window.name();
        QStringList expected;
        for (const FormId window : c.windows)
            expected << window.name();
        // The lists are compared in order, so the two-window cases also fix which window comes
        // first.
        EXPECT_EQ(shown, expected) << c.examMode << "/" << c.wrongAnswersExam;
    }
}

} // namespace
