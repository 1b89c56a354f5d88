// The session the windows share: everything starts unset, the menus and the score sheet's
// Exit move it through its modes, and the fixed parameters are set by their procedures.
#include "session/ExamSession.h"
#include "session/Windows.h"

#include <gtest/gtest.h>

namespace {

using session::ExamSession;

TEST(ExamSessionTest, EverythingStartsUnset) {
    const ExamSession session;
    EXPECT_EQ(session.ExamMode(), 0);
    EXPECT_EQ(session.WrongAnswersExam(), 0);
    EXPECT_EQ(session.ExamMinutes, 0);
    EXPECT_EQ(session.ExamQuestionCount, 0);
    EXPECT_EQ(session.PassScore, 0);
    EXPECT_TRUE(session.CandidateName.isEmpty());
    EXPECT_TRUE(session.ExhibitPicturePath.isNull());
    EXPECT_EQ(session.QuestionNumber, 0);
    EXPECT_FALSE(session.isPracticeExam());
}

TEST(ExamSessionTest, MenusSetTheModeByItsCodes) {
    ExamSession session;
    for (int exam = 1; exam <= 3; ++exam) {
        session.startPracticeExam(exam);
        EXPECT_EQ(session.ExamMode(), exam);
        EXPECT_TRUE(session.isPracticeExam());
        EXPECT_EQ(session.practiceExam(), exam);
        EXPECT_EQ(session.reviewExam(), 0);

        session.startReview(exam);
        EXPECT_EQ(session.ExamMode(), 11 * exam);
        EXPECT_FALSE(session.isPracticeExam());
        EXPECT_EQ(session.practiceExam(), 0);
        EXPECT_EQ(session.reviewExam(), exam);
    }
}

TEST(ExamSessionTest, ExitEndsTheExamAndKeepsNameAndParameters) {
    ExamSession session;
    session.startPracticeExam(2);
    session.CandidateName = QStringLiteral("Ada");
    session.QuestionNumber = 17;
    session.openWrongAnswers(2);
    session.SetExamMinutes();
    session.PassScore = 750;
    session.ExhibitPicturePath = QStringLiteral("exhibits/net1.svg");

    session.endExam();
    EXPECT_EQ(session.ExamMode(), 0);
    EXPECT_EQ(session.WrongAnswersExam(), 0);
    EXPECT_EQ(session.QuestionNumber, 0);
    EXPECT_EQ(session.CandidateName, QStringLiteral("Ada"));
    EXPECT_EQ(session.ExamMinutes, 90);
    EXPECT_EQ(session.PassScore, 750);
    EXPECT_EQ(session.ExhibitPicturePath.toString(), QStringLiteral("exhibits/net1.svg"));

    session.reset();
    EXPECT_TRUE(session.CandidateName.isEmpty());
    EXPECT_EQ(session.ExamMinutes, 0);
    EXPECT_TRUE(session.ExhibitPicturePath.isNull());
}

TEST(ExamSessionTest, NullOrEmptyExhibitPathMeansNoExhibit) {
    ExamSession session;
    EXPECT_FALSE(session.hasExhibit());
    session.ExhibitPicturePath = QString();
    EXPECT_FALSE(session.hasExhibit());
    session.ExhibitPicturePath = QStringLiteral("exhibits/net1.svg");
    EXPECT_TRUE(session.hasExhibit());
}

TEST(ExamSessionTest, EveryWindowIdNamesItsWindowOnce) {
    EXPECT_EQ(windows::wrongAnswers(2).name(), QLatin1String("Form42"));
    EXPECT_EQ(windows::review(3).name(), QLatin1String("Form13"));
    const platform::FormId all[] = {
        windows::Form1,  windows::frmSplash, windows::Dialog,  windows::Form211, windows::Form5,
        windows::Form2C, windows::Form3,     windows::Form41,  windows::Form42,  windows::Form43,
        windows::Form11, windows::Form12,    windows::Form13,  windows::Form31,  windows::Form32,
        windows::Form33, windows::Form34,    windows::frmAbout};
    for (const platform::FormId& a : all) {
        int same = 0;
        for (const platform::FormId& b : all)
            same += a == b ? 1 : 0;
        EXPECT_EQ(same, 1) << a.latin1();
    }
}

} // namespace
