/*
 * Keeps the run's modes in two integers and a drill flag. A practice exam stores its exam number
 * and a review stores the number times 11, and the queries decode ExamMode back from that.
 * exhibitReturnWindows combines all three to choose the windows that are shown again.
 */
#include "session/ExamSession.h"

#include "data/ExamConstants.h"
#include "session/Windows.h"

namespace session {
namespace {

// The review codes are the exam number written twice.
constexpr int kReviewCodeFactor = 11;

bool isExamNumber(int exam) {
    return exam >= 1 && exam <= 3;
}

} // namespace

void ExamSession::startPracticeExam(int exam) {
    examMode_ = exam;
}

void ExamSession::startReview(int exam) {
    examMode_ = exam * kReviewCodeFactor;
}

void ExamSession::openWrongAnswers(int exam) {
    wrongAnswersExam_ = exam;
}

void ExamSession::endExam() {
    QuestionNumber = 0;
    wrongAnswersExam_ = 0;
    examMode_ = 0;
}

void ExamSession::reset() {
    *this = ExamSession();
}

bool ExamSession::isPracticeExam() const {
    return isExamNumber(examMode_);
}

int ExamSession::practiceExam() const {
    return isPracticeExam() ? examMode_ : 0;
}

int ExamSession::reviewExam() const {
    const int exam = examMode_ / kReviewCodeFactor;
    // For example, 22 gives exam 2 with remainder 0. Practice code 2 gives 0 with remainder 2, and
    // 0 gives exam 0, so both read as no review.
    return examMode_ % kReviewCodeFactor == 0 && isExamNumber(exam) ? exam : 0;
}

void ExamSession::startDrill(std::vector<DrillQuestion> questions) {
    drilling_ = true;
    drillQuestions_ = std::move(questions);
}

void ExamSession::endDrill() {
    drilling_ = false;
    drillQuestions_.clear();
}

std::vector<platform::FormId> ExamSession::exhibitReturnWindows() const {
    // A review left behind keeps its ExamMode and its hidden window: the drill alone returns.
    if (drilling_)
        return {windows::frmDrill};
    std::vector<platform::FormId> shown;
    if (const int reviewed = reviewExam(); reviewed != 0)
        shown.push_back(windows::review(reviewed));
    for (int exam = 1; exam <= 3; ++exam) {
        // The else lets a wrong-answer window take the place of the exam window of the same exam:
        // ExamMode 2 with WrongAnswersExam 2 yields Form42 alone. A review code never equals 1 to
        // 3, so Form211 appears at most once.
        if (wrongAnswersExam_ == exam)
            shown.push_back(windows::wrongAnswers(exam));
        else if (examMode_ == exam)
            shown.push_back(windows::Form211);
    }
    return shown;
}

bool ExamSession::hasExhibit() const {
    // A null QVariant and an empty string both count as no exhibit.
    return !ExhibitPicturePath.isNull() && !ExhibitPicturePath.toString().isEmpty();
}

void ExamSession::SetExamMinutes() {
    ExamMinutes = exam_constants::kMinutesPerExam;
}

} // namespace session
