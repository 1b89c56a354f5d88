/*
 * Checks the exam values shared through Module1 and Module2. All of them start at zero or empty.
 * SetExamMinutes and ShowExamTitleAndPassScore fill in fixed numbers and label texts, and
 * hasExhibit counts a null or empty picture path as no exhibit.
 */
#include "GuiTest.h"

#include "data/Module1.h"
#include "shell/Module2.h"

#include <QLabel>

namespace {

using SharedStateTest = testing_support::GuiTest;

TEST_F(SharedStateTest, EverythingStartsUnset) {
    EXPECT_EQ(Module1::ExamMode, 0);
    EXPECT_EQ(Module1::WrongAnswersExam, 0);
    EXPECT_EQ(Module1::ExamMinutes, 0);
    EXPECT_EQ(Module1::ExamQuestionCount, 0);
    EXPECT_EQ(Module1::PassScore, 0);
    EXPECT_TRUE(Module1::CandidateName.isEmpty());
    EXPECT_TRUE(Module1::ExhibitPicturePath.isNull());
    EXPECT_EQ(Module2::QuestionNumber, 0);
}

TEST_F(SharedStateTest, FixedParametersAreSetByTheirProcedures) {
    Module1::SetExamMinutes();
    EXPECT_EQ(Module1::ExamMinutes, 90);

    QLabel title;
    QLabel passScore;
    Module1::ShowExamTitleAndPassScore(title, passScore);
    EXPECT_EQ(title.text(), QStringLiteral("Velcora(r)Kortane+ practice Exam"));
    EXPECT_EQ(Module1::PassScore, 750);
    // The label shows the pass score out of 1000.
    EXPECT_EQ(passScore.text(), QStringLiteral("750/1000"));
}

TEST_F(SharedStateTest, NullOrEmptyExhibitPathMeansNoExhibit) {
    EXPECT_FALSE(Module1::hasExhibit());
    // A null QString, like the empty one at start, still means no exhibit; only a non-empty path
    // counts.
    Module1::ExhibitPicturePath = QString();
    EXPECT_FALSE(Module1::hasExhibit());
    Module1::ExhibitPicturePath = QStringLiteral("exhibits/net1.svg");
    EXPECT_TRUE(Module1::hasExhibit());
}

} // namespace
