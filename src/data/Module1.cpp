/*
 * Sets and clears the exam state held in Module1's variables. The minutes and the pass score come
 * from exam_constants, and the title and the score fraction are written into the labels the caller
 * passes in.
 */
#include "data/Module1.h"

#include "data/ExamConstants.h"

#include <QLabel>

namespace Module1 {

void SetExamMinutes() {
    ExamMinutes = exam_constants::kMinutesPerExam;
}

void ShowExamTitleAndPassScore(QLabel& lblExamTitle, QLabel& lblPassScore) {
    lblExamTitle.setText(QStringLiteral("Velcora(r)Kortane+ practice Exam"));
    PassScore = exam_constants::kPassScore;
    lblPassScore.setText(QString::number(PassScore) + QStringLiteral("/") +
                         QString::number(exam_constants::kScoreScale));
}

// A null QVariant and one that holds empty text both count as having no exhibit.
bool hasExhibit() {
    return !ExhibitPicturePath.isNull() && !ExhibitPicturePath.toString().isEmpty();
}

void resetState() {
    ExamMode = 0;
    WrongAnswersExam = 0;
    ExamMinutes = 0;
    ExamQuestionCount = 0;
    PassScore = 0;
    CandidateName.clear();
    ExhibitPicturePath = QVariant();
}

} // namespace Module1
